// The wake-up scan's status: the vehicle status list during the scan, the status message it
// shows and publishes, and the list of absent vehicles to rescan taken from the page.
//
// The display's page holds the fleet; "KRX_vehstatuslist.dat" (and its published copy) is
// written from it when the scan asks (RF_Display_Port::Write_Status_List). Replacing a file
// costs the disk a few milliseconds, up to a tenth of a second on a busy machine: written for
// every vehicle heard, with a fleet of hundreds, that was nearly all of the scan's time per
// step. The scan tells the display what changed (the page changes at once) and marks the list
// pending; it writes it from its own timer at most every 2 s - the rate at which the viewers read
// it - and at once at each cycle's files update and when the scan stops. A timed write falls
// between two steps or at a step's end, never inside a reply wait. The published list is thus
// about 2 s behind the page at most; it holds statuses only, never a reading.
#include "rf/engine/clsRFControlsSetup.h"

#include "config/program_records.h"
#include "platform/textfile.h"
#include "rf/engine/modRFProcess_folder.h"
#include "rf/engine/rf_display_port.h"

#include <QTimer>
#include <chrono>

void clsRFControlsSetup::Schedule_Status_List_Write() {
    if (Status_List_Due) return Write_Pending_Status_List();
    if (!Status_List_Changed) return;
    if (!Status_List_Timer) {
        Status_List_Timer = std::make_unique<QTimer>();
        Status_List_Timer->setSingleShot(true);
        QObject::connect(Status_List_Timer.get(), &QTimer::timeout, [this] {
            // A step's reply wait runs the window loop: a write then would hold up the reply's
            // handling. The list is written when that step has done its work.
            if (In_Step) Status_List_Due = true;
            else Write_Pending_Status_List();
        });
    }
    if (!Status_List_Timer->isActive()) Status_List_Timer->start(Status_List_Interval_Ms);
}

void clsRFControlsSetup::Write_Pending_Status_List() {
    if (Status_List_Timer) Status_List_Timer->stop();
    Status_List_Due = false;
    if (!Status_List_Changed) return;
    // The exit sequence removes the list right after stopping the scan: it is not written.
    if (Program_State.Closing != vb::False) {
        Status_List_Changed = false;
        return;
    }
    // The write's flush turns the window loop: a step running meanwhile leaves the list pending
    // again rather than writing it under this write.
    if (Status_List_Writing) return;
    struct Writing {
        bool& flag;
        explicit Writing(bool& f) : flag(f) { flag = true; }
        ~Writing() { flag = false; }
    } writing(Status_List_Writing);
    const textfile::Background_Flush flush;
    const auto start = std::chrono::steady_clock::now();
    // A change told during the write's flush leaves the list pending again.
    Status_List_Changed = false;
    RF_Display().Write_Status_List();
    ++Status_List_Writes;
    const int64_t us =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    Max_Status_List_Write_Us = std::max(Max_Status_List_Write_Us, us);
}

// ---- The scan's status message and the rescan list -------------------------------------------

void clsRFControlsSetup::Set_Scan_Message(uint8_t id) {
    modRFProcess::Set_Scan_Message_Number(id);
    RF_Display().Show_Scan_Status(id);
    WKScanMessageID = id;
}

void clsRFControlsSetup::Load_Rescan_List() {
    int16_t n = 0;
    const QString text = RF_Display().Absent_Vehicles(n);
    Rescan_Count = n;
    Rescan_List = n > 0 ? vb::Split(text, QStringLiteral(";")) : QStringList();
}
