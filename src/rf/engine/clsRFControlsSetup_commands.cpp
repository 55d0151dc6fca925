// The RF master radio's command set: what the engine takes from its replies (read by the command
// catalogue's reply shapes) and the routines built directly on the commands (a vehicle's status
// under its own number, checking a vehicle, waking one vehicle).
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

QString clsRFControlsSetup::Format_Install_Date(const QString& text) {
    const QString t = vb::Trim(text);
    if (t.size() != 14) return {};
    return t.mid(0, 4) + '-' + t.mid(4, 2) + '-' + t.mid(6, 2) + ' ' + t.mid(8, 2) + ':' + t.mid(10, 2) + ':' + t.mid(12, 2);
}

RF_Idle_Data clsRFControlsSetup::Analyze_Downloaded_RF_Idle_Data_String(const QString& reply) {
    const std::optional<command_catalogue::Reply> r =
        command_catalogue::Reply_Fits({command_catalogue::Reply_Shape::Idle_Reading, {}, 1}, reply);
    if (!r || r->answers_any) return {};
    return Idle_Data_Of(r->reading);
}

RF_Idle_Data clsRFControlsSetup::Idle_Data_Of(const command_catalogue::Idle_Reading_Reply& reading) {
    RF_Idle_Data d;
    try {
        for (size_t k = 0; k < 5; ++k) d.Counters[k] = Tools().SecondsToDate_V2(reading.counters[k]);
        d.Version = vb::Trim(reading.version);
        d.Install_Date = Format_Install_Date(reading.date);
        d.Acquisition_Date = vb::Format_Date(vb::Now(), QStringLiteral("yyyy-mm-dd hh:mm:ss"));
        d.Vehicle = reading.vehicle;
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

std::optional<uint8_t> clsRFControlsSetup::Vehicle_Status_Answer(const QString& vehicle) {
    // The reply's shape names the vehicle asked: a reply naming another is not taken.
    const std::optional<command_catalogue::Reply> reply =
        CommunicationProcess().Send_For_Reply(command_catalogue::Fleet_Text(command_catalogue::Fleet::RFSR, vehicle));
    if (!reply || reply->answers_any || reply->vehicle_status.vehicle != vehicle) return std::nullopt;
    return reply->vehicle_status.status;
}

bool clsRFControlsSetup::Check_RF_Vehicle_Number(QString& RFDID) {
    RFDID = vb::Trim(RFDID);
    return Vehicle_Status_Answer(RFDID).has_value();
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
