// The RF master radio's command set: what the engine takes from its replies (read by the command
// catalogue's reply shapes) and the routines built directly on the commands (a vehicle's status
// under its own number, checking a vehicle, waking one vehicle).
#include "rf/engine/clsRFControlsSetup.h"

#include "link/command_catalogue.h"
#include "link/clsCommunicationProcess.h"
#include "config/program_records.h"
#include "platform/clock.h"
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

// ---- Late answers -------------------------------------------------------------------------------

void clsRFControlsSetup::Collect_Late_Answers() {
    using command_catalogue::Fleet;
    for (const clsCommunicationProcess::Late_Answer& a : CommunicationProcess().Take_Late_Answers()) {
        const command_catalogue::Fleet_Row* row = command_catalogue::Find_Fleet(a.frame);
        if (row && row->id == Fleet::RFIL && !a.reply.reading.vehicle.isEmpty()) {
            Late_Readings.insert(a.reply.reading.vehicle, a.reply.text);
            continue;
        }
        const QString& vehicle = a.reply.vehicle_status.vehicle;
        if (!row || vehicle.isEmpty()) continue;
        // A list turn's reply, or the reply of an absent vehicle asked in this cycle's rescan (unless
        // the vehicle is being woken: that status request is the wake-up's).
        bool heard = Wakeup_Scan_Active && row->id == Fleet::RFLS;
        if (row->id == Fleet::RFSR) {
            if (Wakeup_Scan_Active && !(Wake_Job.Active && Wake_Job.Vehicle == vehicle))
                for (int i = 0; i < Scan_Counters.Rescan_Index && i < Rescan_List.size() && !heard; ++i)
                    heard = a.frame == vb::Trim(command_catalogue::Fleet_Text(Fleet::RFSR, Rescan_List[i]));
            // Any other status request's reply says the vehicle answered.
            if (!heard) Late_Status.insert(vehicle, a.reply.vehicle_status.status);
        }
        if (heard) Late_Heard.push_back({vehicle, a.reply.vehicle_status.status, a.reply.text});
    }
}

std::optional<uint8_t> clsRFControlsSetup::Take_Late_Status(const QString& vehicle) {
    Collect_Late_Answers();
    const auto it = Late_Status.constFind(vehicle);
    if (it == Late_Status.constEnd()) return std::nullopt;
    const uint8_t status = *it;
    Late_Status.erase(it);
    return status;
}

void clsRFControlsSetup::Forget_Late_Status(const QString& vehicle) { (void)Take_Late_Status(vehicle); }

void clsRFControlsSetup::Wait_For_Late_Answer(command_catalogue::Fleet request, const QString& vehicle,
                                               const std::function<bool()>& came) {
    // While a late reply may still come (the link keeps each unanswered frame's until the latest
    // a reply is taken), the window loop runs; it ends as soon as the vehicle's answer is in.
    const int64_t latest = int64_t{command_catalogue::Late_Reply_Limit_Timeouts} *
                           clsCommunicationProcess::Reply_Timeout(command_catalogue::Fleet_Text(request, vehicle));
    kclock::wait_until([&] {
        Collect_Late_Answers();
        return came() || CommunicationProcess().Late_Replies_Due() == 0 || Program_State.Closing != vb::False;
    }, latest);
}

std::optional<uint8_t> clsRFControlsSetup::Await_Late_Status(const QString& vehicle) {
    Wait_For_Late_Answer(command_catalogue::Fleet::RFSR, vehicle, [&] { return Late_Status.contains(vehicle); });
    return Take_Late_Status(vehicle);
}

QString clsRFControlsSetup::Await_Late_Reading(const QString& vehicle) {
    Wait_For_Late_Answer(command_catalogue::Fleet::RFIL, vehicle, [&] { return Late_Readings.contains(vehicle); });
    Collect_Late_Answers();
    return Late_Readings.take(vehicle);
}

std::optional<uint8_t> clsRFControlsSetup::Ask_Vehicle_Status(const QString& vehicle, bool await_late) {
    // The request goes out in any case (the wake-ups and requests keep their order on the air);
    // unanswered in time, a late reply to it or to a request before it names the vehicle.
    if (const std::optional<uint8_t> status = Vehicle_Status_Answer(vehicle)) return status;
    if (const std::optional<uint8_t> late = Take_Late_Status(vehicle)) return late;
    return await_late ? Await_Late_Status(vehicle) : std::nullopt;
}

bool clsRFControlsSetup::Check_RF_Vehicle_Number(QString& RFDID) {
    RFDID = vb::Trim(RFDID);
    Forget_Late_Status(RFDID);
    return Ask_Vehicle_Status(RFDID, true).has_value();
}

bool clsRFControlsSetup::Wakeing_Up_RF_Device(const QString& RFDID) {
    QString id = vb::Trim(RFDID);
    if (!vehicle_text::Is_Valid_Vehicle_Number(id)) return false;
    Forget_Late_Status(id);
    constexpr int attempts = 6;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (!CommunicationProcess().Send_TX(command_catalogue::Fleet_Text(command_catalogue::Fleet::RFRW1))) return false;
        modTime::Wait_Milliseconds(command_catalogue::Fleet_Of(command_catalogue::Fleet::RFRW1).settle_ms);
        // A late answer to one attempt comes during the next one's pause; the last is awaited.
        if (Ask_Vehicle_Status(id, attempt + 1 == attempts)) return true;
    }
    return false;
}
