// The status list and the signal poll's device list while the wake-up scan hears a fleet: the
// page changes at every hearing, the status list file follows at the files update, at the stop
// and from its own timer within about 2 s, and the device list holds what a rebuild gives.
#include "rf_engine_support.h"

#include "platform/forms/controls.h"
#include "platform/textfile.h"
#include "rf/display/clsRFShow.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

using namespace rftest;

namespace {

class ScanStatusListTest : public RFEngineTest {
protected:
    static QStringList status_list() {
        return textfile::read_lines(modRFProcess::Local_Status_List_File()).value_or(QStringList());
    }
    // The status list a save of the page writes now.
    static QStringList page_lines() {
        const Vehicle_Page& p = RFShow().Listed_Page;
        QStringList out;
        for (int k = 0; k < p.Count; ++k) out << p.Names[k] + ';' + QString::number(p.Statuses[k]);
        return out;
    }
    static QStringList combo_items() {
        QStringList out;
        if (auto* c = dynamic_cast<forms::ListControl*>(RFPanel::Controls().cboSignalDevice))
            for (int i = 0; i < c->ListCount(); ++i) out << c->List(i);
        return out;
    }
    static QStringList list_items(forms::Control* control) {
        QStringList out;
        if (auto* l = dynamic_cast<forms::ListControl*>(control))
            for (int i = 0; i < l->ListCount(); ++i) out << l->List(i);
        return out;
    }
};

}  // namespace

// Twelve vehicles heard in one cycle: the file is written from the list's timer, at most once
// per 2 s of real time, and at the files update - not once per hearing - and after the files
// update and after the stop it holds exactly the page.
TEST_F(ScanStatusListTest, WrittenAtTheFilesUpdateAndAtTheStop) {
    use_fake_time();
    set_scan_times(7, 2);
    for (int i = 1; i <= 12; ++i) fleet().add_vehicle(vehicle("V" + QByteArray::number(i), i % 4 == 0 ? 0 : 1));
    clsRFControlsSetup& rf = RFControlsSetup();
    const uint64_t writes_before = rf.Status_List_Writes;
    QElapsedTimer real;
    real.start();
    ASSERT_TRUE(start_scan());
    ASSERT_TRUE(run_until([&rf] { return rf.Scan_State_Snapshot().Files_Update_Done && rf.Scan_State_Snapshot().Scan_State != clsRFControlsSetup::Scan_States::None; },
                          30000));
    const int64_t real_ms = real.elapsed();
    EXPECT_EQ(RFShow().Listed_Page.Count, 12);
    QStringList lines = status_list();
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[1], "12");
    EXPECT_EQ(lines.mid(2), page_lines());
    EXPECT_FALSE(rf.Status_List_Pending());
    // The timer's writes in the real time the cycle took (a busy machine makes it longer, and
    // the timer writes more often in it), and the files update's; one write per hearing makes
    // twelve in the few seconds a machine takes to hear the fleet.
    const uint64_t writes = rf.Status_List_Writes - writes_before;
    EXPECT_LE(writes, static_cast<uint64_t>(real_ms / 2000 + 2)) << "in " << real_ms << " ms";

    // A vehicle that turns its key on is heard with its new status; the stop writes it.
    fleet().set_status("V4", 1);
    ASSERT_TRUE(run_until([] {
        const Vehicle_Page& p = RFShow().Listed_Page;
        return p.Count >= 4 && p.Names[3] == "V4" && p.Statuses[3] == 1;
    }, 30000));
    rf.Stop_Current_RF_Activity();
    EXPECT_FALSE(rf.Status_List_Pending());
    lines = status_list();
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines.mid(2), page_lines());
    EXPECT_EQ(lines[5], "V4;1");
}

// In a long cycle (no files update for minutes) a vehicle heard reaches the file from the
// list's own timer, about 2 s later.
TEST_F(ScanStatusListTest, AHearingReachesTheFileWithinSeconds) {
    set_scan_times(600, 300);
    fleet().add_vehicle(vehicle("BUS 5", 1));
    ASSERT_TRUE(start_scan());
    ASSERT_TRUE(run_until([] { return RFShow().Listed_Page.Count == 1; }, 20000));
    EXPECT_TRUE(run_until([] { return status_list().mid(2) == QStringList{"BUS 5;1"}; }, 6000)) << status_list().join(" | ").toStdString();
    RFControlsSetup().Stop_Current_RF_Activity();
}

// The device list grows with each vehicle in its place (repeaters, key vehicles, keyless
// vehicles) and is rebuilt when it was changed behind the scan's back.
TEST_F(ScanStatusListTest, DeviceListHoldsWhatARebuildGives) {
    make_master(3);
    use_fake_time();
    set_scan_times(7, 2);
    for (const char* v : {"K1", "A1", "A2"}) fleet().add_vehicle(vehicle(v, v[0] == 'A' ? 1 : 0));
    ASSERT_TRUE(start_scan());
    const RFPanel::Panel_Controls& c = RFPanel::Controls();
    ASSERT_TRUE(run_until([&c] { return list_items(c.lstVehicles).size() + list_items(c.lstSleepVehicles).size() == 3; }, 30000));
    EXPECT_EQ(combo_items(), QStringList({"PAN1", "PAN2"}) + list_items(c.lstVehicles) + list_items(c.lstSleepVehicles));
    // Changed behind the scan's back: the next vehicle rebuilds it.
    auto* combo = dynamic_cast<forms::ListControl*>(c.cboSignalDevice);
    ASSERT_NE(combo, nullptr);
    combo->Clear();
    combo->AddItem("stale");
    fleet().add_vehicle(vehicle("K2", 0));
    fleet().add_vehicle(vehicle("A3", 1));
    ASSERT_TRUE(run_until([&c] { return list_items(c.lstVehicles).size() + list_items(c.lstSleepVehicles).size() == 5; }, 30000));
    const QStringList expected = QStringList{"PAN1", "PAN2"} + list_items(c.lstVehicles) + list_items(c.lstSleepVehicles);
    RFControlsSetup().Stop_Current_RF_Activity();
    EXPECT_EQ(combo_items(), expected);
    EXPECT_EQ(list_items(c.lstVehicles).size(), 3);
}

// The stop's status list write turns the window loop; an exit that runs then (the user's
// "Quitter") closes the program and takes the panel: the stop touches the panel no more.
TEST_F(ScanStatusListTest, AnExitDuringTheStopsListWriteLeavesThePanelAlone) {
    use_fake_time();
    set_scan_times(60, 10);
    fleet().add_vehicle(vehicle("V1"));
    clsRFControlsSetup& rf = RFControlsSetup();
    forms::Control* button = RFPanel::Controls().cmdWakeupScan;
    ASSERT_NE(button, nullptr);
    // The write's flush turns the window loop unless the disk was done before the program looked
    // (a busy machine): the exit then runs later, and the stop is tried again.
    bool judged = false;
    for (int attempt = 0; attempt < 5 && !judged; ++attempt) {
        ASSERT_TRUE(start_scan());
        ASSERT_TRUE(run_until([&rf] { return rf.Status_List_Pending(); }, 30000));
        ASSERT_NE(RFPanel::Caption_Of(button), RFPanel::RF_Caption("RFDoWakeupScan"));
        bool exit_ran = false, during_write = false;
        QString at_exit;  // what the panel showed when the exit ran
        QTimer::singleShot(0, [&] {
            Program_State.Closing = vb::True;
            exit_ran = true;
            during_write = rf.Status_List_Being_Written();
            at_exit = RFPanel::Caption_Of(button);
        });
        rf.Stop_Current_RF_Activity();
        const bool closed = Program_State.Closing != vb::False;
        Program_State.Closing = vb::False;
        ASSERT_TRUE(exit_ran && closed) << "the stop did not turn the window loop";
        EXPECT_FALSE(rf.RF_WakeupScan_Status());
        if (!during_write) continue;
        judged = true;
        EXPECT_EQ(RFPanel::Caption_Of(button), at_exit) << "the stop went on with the panel after the exit";
    }
    EXPECT_TRUE(judged) << "the exit never ran during the list write";
}
