// The wake-up scan's idle files update, spread over the scan's steps.
//
// The update runs once a cycle, at the first silent list turn after the key's end: a one-second
// pause, the storing of every reading of the temporary file into its vehicle's idle file
// (Saving_All_Idle_Data_Files), then the acquisition date file (Update_Acquisition_Date_File).
// With a fleet of hundreds that is hundreds of file writes: done in one step it would hold the
// window for a large part of a second. Each step here does one slice of the work, at least one
// item and then as many as fit in about Files_Slice_Us, and the window loop turns between two
// slices. RF_Files_Updating stays set from the update's start to its end, so the transport
// sends nothing meanwhile, and the scan sends nothing either (Scan_States::None): the order of
// the commands on the line is that of a single-step update. As it refuses every frame, the update
// begins only while the line is the scan's; the line handed on in its pause puts it off (nothing
// was done yet), and once its work has begun it goes on to its end whoever has the line (the line
// steps the scan meanwhile, link/line_owner.h). Its end, or its putting off, gives the line on.
//
// The phases, in order:
//   Pause       the one-second pause
//   Open        "Updating files : " and the temporary file's lines read
//   Store       the lines stored, a slice at a time: each writes its vehicle's idle file
//   Reopen      the temporary file emptied for the next readings, RF_Idle_Files_Updated
//   Page        the vehicles heard in neither list marked absent (Mark_Absent_Vehicles)
//   Lists       the vehicle list file, the rescan list, the pending status list
//   Dates       the last reading of each listed vehicle's idle file, a slice at a time
//   Dates_Write the acquisition date file written; the update ends
// A failure of the storing part ends that part with its trace line and goes on with the
// acquisition date file, as the update does when Saving_All_Idle_Data_Files fails.
#include "rf/engine/clsRFControlsSetup.h"

#include "idle_data/fleet_port.h"
#include "link/line_owner.h"
#include "platform/clock.h"
#include "rf/engine/modRFProcess_files.h"
#include "rf/engine/modRFProcess_folder.h"
#include "rf/engine/rf_display_port.h"
#include "config/rf_globals.h"
#include "shell/modErrorLog.h"
#include "shell/modKestrelOn_commands.h"

#include <chrono>

namespace {

using steady = std::chrono::steady_clock;

// True while the slice begun at `start` may take one more item.
bool slice_left(steady::time_point start, int64_t budget_us) {
    return std::chrono::duration_cast<std::chrono::microseconds>(steady::now() - start).count() < budget_us;
}

}  // namespace

void clsRFControlsSetup::Scan_Files_Update_Begin() {
    Set_Scan_Message(3);
    Scan_State = Scan_States::None;
    Files_Update_Done = vb::True;
    RF_Files_Updating = vb::True;
    modRFProcess::Publish_Scan_Time_File(WKScanMessageID);
    Files_Job = Files_Update_Job{};
    Files_Job.Active = true;
    Files_Job.At = Files_Update_Job::Phase::Pause;
    Files_Job.Resume = kclock::tick_count() + 1000;
}

bool clsRFControlsSetup::Scan_Files_Update_Step() {
    using Phase = Files_Update_Job::Phase;
    Files_Update_Job& j = Files_Job;
    if (j.At == Phase::Pause) {
        // The line left the scan before the update began its work: the update is put off (the
        // link refuses every frame while it runs), and the scan's next silent list turn with the
        // line begins it again.
        if (!Line_Is_Ours()) {
            Scan_Files_Update_Give_Back();
            modKestrelOn::Log_To_Interface("Update put off, line handed on : " + Seconds_Since_Midnight());
            return true;
        }
        if (kclock::tick_count() < j.Resume) return false;
        // The silent list turn that began the update had its reply after all, late: the vehicle
        // it names is listed (and read) first, and the next silent list turn updates the files.
        if (!Late_Heard.isEmpty()) {
            Scan_Files_Update_Give_Back();
            modKestrelOn::Log_To_Interface("Update put off, late list reply : " + Seconds_Since_Midnight());
            return true;
        }
        j.At = Phase::Open;
    }
    const auto start = steady::now();
    if (j.At < Phase::Dates) {
        if (!Saving_All_Idle_Data_Files()) return false;
        j.At = Phase::Dates;
        if (!slice_left(start, Files_Slice_Us)) return false;
    }
    if (j.At == Phase::Dates) {
        if (j.Next_Vehicle == 0 && j.Vehicles.isEmpty()) {
            const std::optional<QStringList> vehicles = modRFProcess::Acquisition_Date_Vehicles();
            if (!vehicles) {
                // No listed vehicle: the acquisition date file stays as it was.
                Scan_Files_Update_End();
                return true;
            }
            j.Vehicles = *vehicles;
            j.Date_Lines.clear();
        }
        while (j.Next_Vehicle < j.Vehicles.size()) {
            modRFProcess::Add_Acquisition_Date_Line(j.Vehicles[j.Next_Vehicle++], j.Date_Lines);
            if (!slice_left(start, Files_Slice_Us)) return false;
        }
        j.At = Phase::Dates_Write;
        return false;
    }
    modRFProcess::Write_Acquisition_Date_File(j.Date_Lines);
    Scan_Files_Update_End();
    return true;
}

bool clsRFControlsSetup::Saving_All_Idle_Data_Files() {
    using Phase = Files_Update_Job::Phase;
    Files_Update_Job& j = Files_Job;
    const auto start = steady::now();
    try {
        switch (j.At) {
        case Phase::Pause:
        case Phase::Open: {
            modKestrelOn::Log_To_Interface("Updating files : " + Seconds_Since_Midnight());
            auto lines = Read_Idle_Temp_Lines();
            j.Lines = lines ? std::move(*lines) : QVector<modRFProcess::Temp_Reading>();
            j.Next = 0;
            // No temporary file to read (traced): nothing to store.
            j.At = lines ? Phase::Store : Phase::Reopen;
            return false;
        }
        case Phase::Store:
            // The reading ends in the step that stores its last line.
            while (j.Next < j.Lines.size()) {
                Store_Idle_Temp_Line(j.Lines[j.Next++]);
                if (j.Next < j.Lines.size() && !slice_left(start, Files_Slice_Us)) return false;
            }
            End_Idle_Temp_Reading();
            j.Lines.clear();
            j.At = Phase::Reopen;
            return false;
        case Phase::Reopen:
            // A temporary file that cannot be emptied ends the storing part here.
            j.At = Saving_All_Reopen_Temp() ? Phase::Page : Phase::Dates;
            return j.At == Phase::Dates;
        case Phase::Page:
            RF_Display().Mark_Absent_Vehicles();
            Status_List_Changed = true;
            j.At = Phase::Lists;
            return false;
        case Phase::Lists:
            Fleet().Write_Vehicle_List();
            Load_Rescan_List();
            Write_Pending_Status_List();
            j.At = Phase::Dates;
            return true;
        case Phase::Dates:
        case Phase::Dates_Write: return true;
        }
    } catch (const vb::VbError& e) {
        vb::Err().set(e);
        modErrorLog::Write_Scan_History_Log(QStringLiteral("Saving_All_Idle_Data_Files"));
        vb::Err().Clear();
        Idle_Temp_Mode = 0;
    }
    j.At = Phase::Dates;
    return true;
}

void clsRFControlsSetup::Scan_Files_Update_Give_Back() {
    Files_Job = Files_Update_Job{};
    RF_Files_Updating = vb::False;
    Files_Update_Done = vb::False;
    Scan_Counters.Files_Update_Due = false;
    Scan_State = Scan_States::List;
    Set_Scan_Message(1);
    // The link refused every frame meanwhile: whoever has the line now is given it.
    line_owner::Give_Next();
}

void clsRFControlsSetup::Scan_Files_Update_End() {
    Files_Job = Files_Update_Job{};
    RF_Files_Updating = vb::False;
    // The link refused every frame meanwhile: whoever has the line now is given it.
    line_owner::Give_Next();
    Scan_Counters.Files_Update_Due = false;
    Scan_State = Scan_States::List;
    Set_Scan_Message(2);
    Scan_Counters.Wake_Count = 0;
    Scan_Counters.Slot_Due = true;
    Scan_Counters.Slot_Sent = false;
    Scan_Counters.Next_Wake_Slot = kclock::tick_count();
    Scan_Counters.Second_Wake_Phase = true;
}
