// The RF master radio's command set: reply parsing and the two routines built directly on the
// commands (checking a vehicle under its number, waking one vehicle).
#include "rf/engine/clsRFControlsSetup.h"

#include "link/command_catalogue.h"
#include "link/clsCommunicationProcess.h"
#include "platform/runtime/vb.h"
#include "shell/vehicle_text.h"
#include "shell/clsTools.h"
#include "shell/modErrorLog.h"
#include "shell/modTime.h"

namespace {

void trace_error(const vb::VbError& e, const QString& where) {
    vb::Err().set(e);
    modErrorLog::Write_Scan_History_Log(where);
    vb::Err().Clear();
}

}  // namespace

QString clsRFControlsSetup::Remote_Vehicle_Number(QString& vehDat, uint8_t& VehStatus) {
    VehStatus = 0;
    vehDat = vb::Trim(vehDat);
    if (vehDat.isEmpty()) return {};
    const int blank = vehDat.lastIndexOf(QLatin1Char(' '));
    if (blank < 0 || blank == vehDat.size() - 1) return {};
    const QString vehicle = vb::Trim(vehDat.left(blank));
    // A number that could leave the data folder or break a ";" line is no vehicle.
    if (!vehicle_text::Is_Valid_Vehicle_Number(vehicle)) return {};
    try {
        const double v = vb::Val(vb::Trim(vehDat.mid(blank + 1)));
        VehStatus = vb::CByte(v);
    } catch (const vb::VbError& e) {
        VehStatus = 0;
        trace_error(e, QStringLiteral("Remote_Vehicle_Number"));
    }
    return vehicle;
}

QString clsRFControlsSetup::Format_Install_Date(const QString& text) {
    const QString t = vb::Trim(text);
    if (t.size() != 14) return {};
    return t.mid(0, 4) + '-' + t.mid(4, 2) + '-' + t.mid(6, 2) + ' ' + t.mid(8, 2) + ':' + t.mid(10, 2) + ':' + t.mid(12, 2);
}

RF_Idle_Data clsRFControlsSetup::Analyze_Downloaded_RF_Idle_Data_String(const QString& reply) {
    RF_Idle_Data d;
    const QString text = vb::Trim(reply);
    if (text.isEmpty()) return d;
    try {
        const QStringList items = vb::Split(text, QStringLiteral(" "));
        const int n = items.size();
        if (n < 8) return d;
        for (int k = 0; k < 5; ++k) d.Counters[k] = Tools().SecondsToDate_V2(vb::Val(items[n - 5 + k]));
        d.Version = vb::Trim(items[n - 6]);
        d.Install_Date = Format_Install_Date(items[n - 7]);
        d.Acquisition_Date = vb::Format_Date(vb::Now(), QStringLiteral("yyyy-mm-dd hh:mm:ss"));
        d.Vehicle = vb::Trim(QStringList(items.mid(0, n - 7)).join(QLatin1Char(' ')));
        if (!vehicle_text::Is_Valid_Vehicle_Number(d.Vehicle)) return RF_Idle_Data{};
    } catch (const vb::VbError& e) {
        trace_error(e, QStringLiteral("Analyze_Downloaded_RF_Idle_Data_String"));
        return RF_Idle_Data{};
    }
    return d;
}

bool clsRFControlsSetup::Scan_Command(Scan_States state, command_catalogue::Fleet& command) {
    using command_catalogue::Fleet;
    switch (state) {
    case Scan_States::List: command = Fleet::RFLS; return true;
    case Scan_States::Read: command = Fleet::RFIL; return true;
    case Scan_States::Repeater_Test: command = Fleet::RFDT; return true;
    case Scan_States::Rescan: command = Fleet::RFSR; return true;
    case Scan_States::None: break;
    }
    return false;
}

bool clsRFControlsSetup::Reply_Item_Count_Fits(command_catalogue::Fleet_Reply shape, int items) {
    using command_catalogue::Fleet_Reply;
    switch (shape) {
    case Fleet_Reply::Vehicle_Status: return items >= 2 && items <= 4;
    case Fleet_Reply::Idle_Reading: return items > 7;
    // The network allows up to 16 PANs: a chain test names up to 15 repeaters.
    case Fleet_Reply::Repeater_List: return items >= 1 && items <= 16;
    case Fleet_Reply::Signal:
    case Fleet_Reply::Repeater: return items == 1;
    case Fleet_Reply::Relayed: return items >= 1;
    case Fleet_Reply::None: break;
    }
    return false;
}

bool clsRFControlsSetup::Valid_RF_Reply(Scan_States state, const QString& reply) {
    command_catalogue::Fleet command{};
    if (reply.isEmpty() || !Scan_Command(state, command)) return false;
    const int items = static_cast<int>(vb::Split(reply, QStringLiteral(" ")).size());
    return Reply_Item_Count_Fits(command_catalogue::Fleet_Of(command).reply, items);
}

bool clsRFControlsSetup::Check_RF_Vehicle_Number(QString& RFDID) {
    RFDID = vb::Trim(RFDID);
    QString reply = CommunicationProcess().Send_Command(command_catalogue::Fleet_Text(command_catalogue::Fleet::RFSR, RFDID));
    uint8_t status = 0;
    const QString vehicle = Remote_Vehicle_Number(reply, status);
    return !vehicle.isEmpty() && vehicle == RFDID;
}

bool clsRFControlsSetup::Wakeing_Up_RF_Device(const QString& RFDID) {
    QString id = vb::Trim(RFDID);
    if (!vehicle_text::Is_Valid_Vehicle_Number(id)) return false;
    for (int attempt = 0; attempt < 6; ++attempt) {
        if (!CommunicationProcess().Send_TX(command_catalogue::Fleet_Text(command_catalogue::Fleet::RFRW1))) return false;
        modTime::Wait_Milliseconds(command_catalogue::Fleet_Of(command_catalogue::Fleet::RFRW1).settle_ms);
        if (Check_RF_Vehicle_Number(id)) return true;
    }
    return false;
}
