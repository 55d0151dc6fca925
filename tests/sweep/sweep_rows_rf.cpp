// The RF edition's own windows: the RF display with its menus, the search box and the
// notification menu, the RF address window, the vehicle administration, and the access code
// panel that leads to the configuration window.
#include "sweep/sweep_rows.h"

#include "rf/display/clsRFShow.h"
#include "rf/display/frmInputBox.h"
#include "rf/display/frmRFShow.h"
#include "rf/display/vehicle_page.h"
#include "idle_data/modDataProcess.h"
#include "rf/engine/clsRFControlsSetup.h"
#include "config_window/rf_panel.h"
#include <QFileInfo>
#include <QListWidget>
#include "idle_data/clsVehAdmin.h"
#include "idle_data/frmVehAdmin.h"
#include "rf/engine/modRFProcess_files.h"
#include "config/rf_globals.h"
#include <QTableView>
#include <QTest>
#include <memory>
#include "platform/workbook.h"
#include "reports/report_test_support.h"
#include "shell/clsStartupRun.h"

#include <gtest/gtest.h>

namespace sweep {

namespace {

const RFPanel::Panel_Controls& panel() { return RFPanel::Controls(); }

// Clicks the first vehicle the scan lists as heard (awake or asleep), as a user picks one.
void pick_heard(Program& p) {
    // The two casts give null when a panel control is not a list control, and the assertion stops
    // the helper before either pointer is used. A failed assertion returns from this function
    // alone, so the lambda that called it carries on with its own button click.
    auto* awake = dynamic_cast<forms::ListControl*>(panel().lstVehicles);
    auto* asleep = dynamic_cast<forms::ListControl*>(panel().lstSleepVehicles);
    ASSERT_TRUE(awake && asleep);
    // One vehicle in either list is enough to go on. The rows that call this helper set a limit of
    // 40000 with within(), which leaves room for the click and its frames after a wait of up to
    // 30000 here.
    ASSERT_TRUE(settle([&] { return awake->ListCount() > 0 || asleep->ListCount() > 0; }, 30000))
        << "the scan lists no vehicle; the fleet's last frames: " << [&] {
               // This lambda builds the failure text and runs when the assertion fails, not on the
               // normal path.
               QStringList out;
               const auto frames = p.fleet().frames();
               // The last 120 frames at most are listed: with 150 frames the loop starts at 30,
               // with 50 it starts at 0. The size is compared before the subtraction because it is
               // unsigned, and 50 - 120 would wrap round to a huge index.
               for (size_t i = frames.size() > 120 ? frames.size() - 120 : 0; i < frames.size(); ++i)
                   out << QString("%1:%2").arg(frames[i].ms).arg(QString::fromLatin1(frames[i].frame));
               return out.join(' ').toStdString();
           }();
    // The count is read again after the wait, and the awake list is preferred when both lists hold
    // vehicles.
    forms::Control* list = awake->ListCount() > 0 ? panel().lstVehicles : panel().lstSleepVehicles;
    auto* view = qobject_cast<QListWidget*>(list->widget());
    ASSERT_NE(view, nullptr);
    // Item views take their mouse events on the viewport, and visualItemRect() gives coordinates
    // in that viewport, so the click goes there and not to the list widget itself.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(view->item(0)).center());
}

}  // namespace

void rf_panel_rows(Table& t) {
    // These eight buttons get a hidden row for the other editions. The RF rows below use the same
    // names, so a button added to the tab needs an entry in both places.
    for (const char* c : {"cmdWakeupScan", "cmdStopCheckRF", "cmdConnectRF", "cmdDoScan", "cmdRFSaveFile", "cmdSpecificSave",
                          "cmdDiagnostic", "cmdGetSignal"})
        t.add("frmConfig", c).on(NO_RF).hidden("the wireless tab belongs to the RF edition");
    t.add("frmConfig", "cmdConnectRF").on(RF)
        .does("links to the vehicle selected in the list of vehicles heard")
        .within(40000)
        .by([](Program& p) {
            // The scan refreshes its lists: the user picks the vehicle and clicks at once.
            pick_heard(p);
            click(*panel().cmdConnectRF);
        })
        // The vehicle is checked, then the status loop runs relayed to it.
        .sends({"^RFSR", "^RFTX"});
    t.add("frmConfig", "cmdDoScan").on(RF)
        .does("the idle scan of the vehicle selected")
        .within(40000)
        .by([](Program& p) {
            // The scan refreshes its lists: the user picks the vehicle and clicks at once.
            pick_heard(p);
            click(*panel().cmdDoScan);
        })
        .sends({"^RFIL"});
    t.add("frmConfig", "cmdGetSignal").on(RF)
        .does("the signal strength of the device chosen")
        .by([](Program&) {
            // choose_in_list() drops the list down and clicks entry 0 as a user would, trying
            // twice before it reports a failure. The pattern below accepts a frame that starts
            // with RFGS or with RFPS.
            choose_in_list(*panel().cboSignalDevice, 0);
            click(*panel().cmdGetSignal);
        })
        .sends({"^RF(GS|PS)"});
    t.add("frmConfig", "cmdDiagnostic").on(RF)
        .does("the RF diagnostic")
        .sends({"RFDT"});
    t.add("frmConfig", "cmdSpecificSave").on(RF)
        .does("the selected vehicle's idle file")
        .within(40000)
        .by([](Program& p) {
            // The scan refreshes its lists: the user picks the vehicle and clicks at once.
            pick_heard(p);
            click(*panel().cmdSpecificSave);
        })
        .sends({"^RFIL"});
    // The first step checks that the scan is stopped. Without that, a scan still running from
    // before would satisfy the final check even if the button did nothing.
    t.add("frmConfig", "cmdWakeupScan").on(RF)
        .does("after the vehicle commands (each stops the running activity), starts the wake-up scan again")
        .first([](Program&) { EXPECT_FALSE(RFControlsSetup().RF_WakeupScan_Status()) << "the wake-up scan still runs"; })
        .sends({"RFDT", "RFRW"})
        .holds([] { return RFControlsSetup().RF_WakeupScan_Status(); });
    // This needs the running scan that the row above started.
    t.add("frmConfig", "cmdStopCheckRF").on(RF)
        .does("stops the wake-up scan and empties its lists")
        .holds([] {
            // The cast may give null, so the return line tests the pointer before it asks for the
            // count. A panel without that list fails the row instead of crashing it.
            auto* awake = dynamic_cast<forms::ListControl*>(panel().lstVehicles);
            return !RFControlsSetup().RF_WakeupScan_Status() && awake && awake->ListCount() == 0;
        });
    // The stop row above left the scan off. It has to run again here because the save row that
    // follows asks a running scan for its update.
    t.add("frmConfig", "cmdWakeupScan").on(RF)
        .does("starts the wake-up scan again")
        .sends({"RFDT", "RFRW"})
        .holds([] { return RFControlsSetup().RF_WakeupScan_Status(); });
    t.add("frmConfig", "cmdRFSaveFile").on(RF)
        .does("asks the running wake-up scan for an idle files update: the acquisition dates written")
        .writes([] { return modRFProcess::Acquisition_Date_File(); })
        .within(30000);
}

// The rows follow one opening of the address window: the menu shows it, read fills it, write sends
// it back, and cancel closes it. Moving the menu row down would leave the buttons without a
// window.
void rf_side_window_rows(Table& t) {
    t.add("frmConfig", "mnuRFApplicaton").on(RF).does("the RF address window").shows("frmAddressProg");
    t.add("frmAddressProg", "cmdRead").on(RF)
        .does("reads the module's RF settings into the window")
        .sends({"RFEN?", "RFLA?", "RFNP?", "RFPA?", "RFAD?0"})
        .holds([] { return control<forms::TextBox>("frmAddressProg", "txtPANID").Text() == "4660"; });
    // No row types into the window between the read and the write, so the frames carry what the
    // read left there. The 4660 checked in txtPANID above comes back here as RFPA4660.
    t.add("frmAddressProg", "cmdWrite").on(RF)
        .does("writes the window's RF settings to the module")
        .sends({"RFEN1", "RFLA", "RFNP1", "RFPA4660", "RFAD"});
    t.add("frmAddressProg", "cmdCancel").on(RF).does("closes the window").hides_window("frmAddressProg");
    for (const char* c : {"cmdRead", "cmdWrite", "cmdCancel"})
        t.add("frmAddressProg", c).on(NO_RF).hidden("the RF address window has no menu entry without the RF display");
}

namespace {

frmRFShow& rfshow() { return frmRFShow_(); }

// The cell label that shows that vehicle (-1 when none does).
int cell_of(const QString& vehicle) {
    // Walks the label indexes that exist and returns the first match. A hidden label does not
    // count even if its caption still holds the number. The caption is trimmed and the argument is
    // not, so callers pass the bare number: " A7 " matches "A7".
    frmRFShow& f = rfshow();
    for (int i : f.lblVeh.indexes())
        if (f.lblVeh(i).Visible() && f.lblVeh(i).Caption().trimmed() == vehicle) return i;
    return -1;
}

// Index 0 is a valid cell, so the test is for zero or more, with -1 meaning absent from the page.
bool on_page(const QString& vehicle) { return cell_of(vehicle) >= 0; }

// Whether the page shows the vehicle as heard (not absent).
bool heard(const QString& vehicle) {
    // Reads the display's page data, not the labels, because the status is kept there. The first
    // entry with that name decides; a vehicle that is not listed counts as not heard.
    const Vehicle_Page& page = RFShow().Listed_Page;
    for (int i = 0; i < page.Count; ++i)
        if (page.Names.value(i).trimmed() == vehicle) return page.Statuses.value(i) != vehicle_page::Absent;
    return false;
}

// The vehicle's idle file is there and the idle files are not being written (the display's
// commands wait for that: they do nothing meanwhile).
bool idle_file_written(const QString& vehicle) {
    // Both halves are needed: a file can exist while the scan is still writing it, and the flag
    // alone says nothing about this vehicle's file.
    return QFileInfo::exists(modDataProcess::Idle_File_Name(vehicle)) && RF_Files_Updating == vb::False;
}

// Clicks the vehicle's cell (the left button selects it, the right one opens its menu).
void click_cell(const QString& vehicle, Qt::MouseButton button = Qt::LeftButton) {
    // The wait proves that the vehicle has a cell, so the lookup in the next line does not hand -1
    // to the label array. The cell is looked up again at the click because the scan may have moved
    // it during the wait.
    ASSERT_TRUE(settle([&] { return on_page(vehicle); }, 20000)) << vehicle.toStdString() << " is not on the page";
    click(rfshow().lblVeh(cell_of(vehicle)), button);
}

// The notification icon's right button: the program's handler of the icon's context click
// (the offscreen platform has no system tray to click in).
void open_notification_menu(Program&) { rfshow().Tray_Mouse_Message(517, 0); }

}  // namespace

namespace {

// Gives null when the grid's widget is not a table view; the caller asserts on that.
QTableView* vehicle_grid() { return qobject_cast<QTableView*>(frmVehAdmin_().msgVehList->widget()); }

// A right click on the consumption cell of the first vehicle's row: the grid's pop-up menu.
void right_click_consumption(Program&) {
    QTableView* v = vehicle_grid();
    ASSERT_NE(v, nullptr);
    // The click goes to model row 1, so the model must have at least two rows. With a single row
    // the index would be invalid and its rectangle empty, and the click would miss the cell.
    ASSERT_TRUE(settle([v] { return v->model()->rowCount() > 1; }, 2000)) << "no vehicle in the list";
    const QPoint at = v->visualRect(v->model()->index(1, 4)).center();
    QTest::mouseClick(v->viewport(), Qt::RightButton, {}, at);
}

// Reads the same cell, row 1 and column 4, that right_click_consumption() clicks; the two must
// stay in step. Trimming lets a cell of blanks count as deleted.
QString consumption() { return frmVehAdmin_().msgVehList->TextMatrix(1, 4).trimmed(); }

}  // namespace

void vehicle_admin_rows(Table& t) {
    for (const char* m : {"mnuQuit", "mnuUpdatList", "mnuCopyCell", "mnuPasteCell", "mnuDeleteCell"})
        t.add("frmVehAdmin", m).on(NO_RF).never_shown("the vehicle administration is opened from the RF display");
    {
        // The copy and paste rows share this string. It is held by a shared pointer because their
        // lambdas run after this function has returned, when a reference to a local would be
        // dangling.
        auto copied = std::make_shared<QString>();
        t.add("frmVehAdmin", "mnuCopyCell").on(RF)
            .does("the consumption cell's pop-up menu copies the cell")
            .first([copied](Program&) {
                // The cell gets a known value and is then read back through consumption(), so
                // later comparisons use the same trimmed form. The value passes through the rows
                // in turn: "2.5" copied, the cell emptied, "2.5" pasted back, "2.5" found in the
                // saved file.
                frmVehAdmin_().msgVehList->setTextMatrix(1, 4, "2.5");
                *copied = consumption();
            })
            .popup(right_click_consumption)
            .holds([copied] { return VehAdmin().Copied_Text == *copied && !copied->isEmpty(); });
        // Comes between copy and paste so that the cell is empty before the paste. Otherwise the
        // paste check would pass on the old value.
        t.add("frmVehAdmin", "mnuDeleteCell").on(RF)
            .does("deletes the cell's value")
            .popup(right_click_consumption)
            .holds([] { return consumption().isEmpty(); });
        t.add("frmVehAdmin", "mnuPasteCell").on(RF)
            .does("pastes the copied value back")
            .popup(right_click_consumption)
            .holds([copied] { return consumption() == *copied; });
    }
    t.add("frmVehAdmin", "mnuUpdatList").on(RF)
        .does("writes the vehicle list with its consumptions")
        .writes([] { return Vehicle_Admin_File; })
        .holds([] {
            // A file that cannot be read gives an empty list, so the check returns false. The 2.5
            // looked for is the one the paste row put back, which is why this row comes after it.
            const QStringList lines = textfile::read_lines(Vehicle_Admin_File).value_or(QStringList());
            return lines.join('\n').contains("2.5");
        });
    t.add("frmVehAdmin", "mnuQuit").on(RF).does("closes the window").hides_window("frmVehAdmin");
}

void rf_display_rows(Table& t) {
    // The other editions never show the RF display nor its search box.
    for (const char* m : {"mnuRFShow", "mnuNetLogin", "mnuCompilFrom", "mnuSortMode", "mnuSimAction", "mnuSysAction"})
        t.add("frmRFShow", m, Every).on(NO_RF).never_shown("the RF display belongs to the RF edition");
    t.add("frmRFShow", "mnuVehDelete").on(NO_RF).never_shown("the RF display belongs to the RF edition");
    for (const char* c : {"cmdOK", "cmdCancel"})
        t.add("frmInputBox", c).on(NO_RF).never_shown("the vehicle search belongs to the RF display");

    // ---- The RF display, as the RF edition starts: connected, the fleet being heard -------------
    t.add("frmRFShow", "mnuSortMode", 1).on(RF)
        .does("sorts the page by vehicle number: the item ticked, the cells in name order")
        .leads_to("A7 and B12 on the page", [] { return on_page("A7") && on_page("B12"); })
        .sends_nothing()
        .holds([] {
            // Besides the mode and the ticks, the cell numbers are compared: A7 in cell 2 and B12
            // in cell 5 pass, the reverse fails. The row asks for both vehicles on the page first,
            // since a missing one would give -1 and make the comparison meaningless.
            return RFShow().Sort_Mode == 1 && rfshow().mnuSortMode(1).Checked() && !rfshow().mnuSortMode(0).Checked() &&
                   cell_of("A7") < cell_of("B12");
        });
    // Starts from mode 1, so the check that item 1 is unticked shows that the tick has moved. The
    // order of the cells is not checked here.
    t.add("frmRFShow", "mnuSortMode", 2).on(RF)
        .does("sorts the page by status: the item ticked")
        .holds([] { return RFShow().Sort_Mode == 2 && rfshow().mnuSortMode(2).Checked() && !rfshow().mnuSortMode(1).Checked(); });
    // Leaves the page in mode 0 for the rows that follow.
    t.add("frmRFShow", "mnuSortMode", 0).on(RF)
        .does("back to the order heard")
        .holds([] { return RFShow().Sort_Mode == 0 && rfshow().mnuSortMode(0).Checked(); });
    for (int i : {0, 1})
        t.add("frmRFShow", "mnuSimAction", i).on(RF)
            .disabled("the visualisation menu is enabled only in a copy that views another program's scan");
    t.add("frmRFShow", "mnuRFShow", 5).on(RF)
        .does("the selected vehicle's idle counters over the radio, into its idle file: message 88")
        .within(40000)
        .leads_to("A7 heard, the idle files not being written", [] { return heard("A7") && RF_Files_Updating == vb::False; })
        .by([](Program&) {
            // The scan may move the cells between the look and the click: the user sees which
            // cell got selected and clicks again.
            for (int attempt = 0; attempt < 3 && RFShow().Selected_Vehicle.trimmed() != "A7"; ++attempt) {
                // At most three tries, and none when A7 is already selected. The wait after each
                // click gives the display time to take the selection before the loop tests it
                // again.
                click_cell("A7");
                settle([] { return RFShow().Selected_Vehicle.trimmed() == "A7"; }, 1000);
            }
            // A failure is recorded here without leaving the lambda, so the menu entry is still
            // clicked.
            EXPECT_EQ(RFShow().Selected_Vehicle.trimmed(), "A7");
            // Given while the scan writes idle files, the command runs once they are written.
            click_menu(rfshow().mnuRFShow(5));
        })
        .answer(88, forms::vbOK)
        .message(88)
        .sends({"^RF.*A7"});
    {
        // The first step stores the number of workbooks opened so far, and the check compares
        // against it. The lambdas share ownership because they outlive this function.
        auto count = std::make_shared<size_t>(0);
        t.add("frmRFShow", "mnuRFShow", 2).on(RF)
            .does("with a vehicle's cell selected, its idle file goes to a new workbook: that vehicle's readings")
            .first([count](Program&) {
                // Relies on the row above, which left A7 selected; no selection is made here.
                EXPECT_EQ(RFShow().Selected_Vehicle, "A7");
                *count = workbook::opened_documents().size();
            })
            .leads_to("A7's idle file written", [] { return idle_file_written("A7"); })
            .holds([count] {
                const auto& docs = workbook::opened_documents();
                // Exactly one new workbook must have been opened, and it must be on disk: with 2
                // before, the list must now hold 3. The file is tested before the next line opens
                // it.
                if (docs.size() != *count + 1 || !QFileInfo::exists(docs.back())) return false;
                const reports_test::Book book(docs.back());
                // The text of each cell is gathered into one list. QStringList::contains()
                // compares whole strings, so a cell "A70" would not pass for "A7". The absence of
                // B12 shows that the workbook is limited to the selected vehicle.
                QStringList texts;
                for (auto it = book.cells.begin(); it != book.cells.end(); ++it)
                    texts << it.value().toObject().value("value").toVariant().toString();
                return texts.contains("A7") && !texts.contains("B12");
            });
    }
    {
        auto count = std::make_shared<size_t>(0);
        t.add("frmRFShow", "mnuCompilFrom", 0).on(RF)
            .does("compiles the idle files of the vehicles on the page into a workbook")
            .first([count](Program&) { *count = workbook::opened_documents().size(); })
            .leads_to("A7's idle file written", [] { return idle_file_written("A7"); })
            .holds([count] { return workbook::opened_documents().size() > *count; })
            .within(20000);
        // Depends on nobody being logged in to the server yet, so it stays ahead of the server
        // rows added further down.
        t.add("frmRFShow", "mnuCompilFrom", 1).on(RF)
            .does("the server's idle files: not logged in, message 98")
            .message(98);
        // The file name is worked out while the table is being built, not when the row runs. The
        // file itself exists by then, since the rows above wait for it to be written.
        t.add("frmRFShow", "mnuCompilFrom", 2).on(RF)
            .does("compiles the idle file chosen on the disk into a workbook")
            .first([count](Program&) { *count = workbook::opened_documents().size(); })
            .choose_file(modDataProcess::Idle_File_Name("A7"))
            .holds([count] { return workbook::opened_documents().size() > *count; })
            .within(20000);
    }
    {
        auto all_absent = std::make_shared<bool>(false);
        t.add("frmRFShow", "mnuRFShow", 4).on(RF)
            .does("every vehicle shown absent at once, then the wake-up scan hears the fleet again")
            .leads_to("A7 heard", [] { return heard("A7"); })
            .by([all_absent](Program&) {
                // The statuses are looked at right after the click, inside this step, because the
                // scan soon hears the vehicles again and a check made at the end could miss the
                // moment.
                click_menu(rfshow().mnuRFShow(4));
                // An empty page must not pass, so the flag starts from Count > 0. After that, one
                // vehicle with another status is enough to clear it.
                const Vehicle_Page& page = RFShow().Listed_Page;
                *all_absent = page.Count > 0;
                for (int i = 0; i < page.Count; ++i)
                    if (page.Statuses.value(i) != vehicle_page::Absent) *all_absent = false;
            })
            .sends({"^RF"})
            .within(30000)
            .holds([all_absent] { return *all_absent && heard("A7"); });
    }
    t.add("frmInputBox", "cmdOK").on(RF)
        .does("Ctrl+F opens the search box; a number on the page selects its cell")
        .first([](Program&) {
            // The box is opened with the keyboard and waited for before its text box is looked up.
            // The row's condition then confirms the typed text before OK is clicked.
            press_key(rfshow(), Qt::Key_F, Qt::ControlModifier);
            EXPECT_TRUE(settle([] { return form_shown("frmInputBox"); }, 10000)) << "no search box";
            type_into(control<forms::TextBox>("frmInputBox", "txtInput"), "B12");
        })
        .leads_to("the search box shown, B12 typed",
                  [] { return form_shown("frmInputBox") && control<forms::TextBox>("frmInputBox", "txtInput").Text() == "B12"; })
        .hides_window("frmInputBox")
        .holds([] { return RFShow().Selected_Vehicle == "B12"; });
    // Nothing is typed this time. B12, selected by the row above, must still be the selected
    // vehicle, which shows that cancel left the selection alone.
    t.add("frmInputBox", "cmdCancel").on(RF)
        .does("the search box closes without a search")
        .first([](Program&) { press_key(rfshow(), Qt::Key_F, Qt::ControlModifier); })
        .leads_to("the search box shown", [] { return form_shown("frmInputBox"); })
        .hides_window("frmInputBox")
        .holds([] { return RFShow().Selected_Vehicle == "B12"; });
    // Stays after the rows that need B12 on the page, namely the sort by number and the search.
    t.add("frmRFShow", "mnuVehDelete").on(RF)
        .does("the cell's pop-up menu removes the vehicle from the page")
        .popup([](Program&) { click_cell("B12", Qt::RightButton); })
        .holds([] { return !on_page("B12"); });
    t.add("frmRFShow", "mnuRFShow", 6).on(RF).does("the vehicle administration window").shows("frmVehAdmin");
    // Added straight after the row that opens the administration window, because its rows work in
    // that window and the last of them closes it.
    vehicle_admin_rows(t);
    t.add("frmRFShow", "mnuSysAction", 2).on(RF)
        .does("the notification menu's start-up entry: ticked, the program starts with the session")
        .popup(open_notification_menu)
        .holds([] { return rfshow().mnuSysAction(2).Checked() && StartupRun().Applications_Init(); });
    // Clicks the same entry as the row above, and so leaves the program without a start at login
    // once the sweep is done.
    t.add("frmRFShow", "mnuSysAction", 2).on(RF)
        .does("unticked again: no start with the session")
        .popup(open_notification_menu)
        .holds([] { return !rfshow().mnuSysAction(2).Checked() && !StartupRun().Applications_Init(); });
    // The display is minimised first, so a normal window state at the end comes from the menu
    // entry.
    t.add("frmRFShow", "mnuSysAction", 0).on(RF)
        .does("restores the minimised display")
        .first([](Program&) { rfshow().setWindowState(forms::vbMinimized); })
        .popup(open_notification_menu)
        .holds([] { return rfshow().WindowState() == forms::vbNormal && form_shown("frmRFShow"); });
    // Quitting closes the windows that the rows below still work in, so this row is set apart with
    // alone().
    t.add("frmRFShow", "mnuSysAction", 1).on(RF)
        .alone()
        .does("the notification menu's quit: the exit sequence runs, every window closes")
        .popup(open_notification_menu)
        .holds([] { return Program_State.Closing != vb::False && !form_shown("frmRFShow"); })
        .within(15000);
    // The server's windows (the chooser's OK stops the running scan: they come last before the
    // link closes and opens again).
    server_rows(t);
    // Entry 1 serves both ways: this row disconnects and the next one connects. They must stay a
    // pair, because the rows after them need the link.
    t.add("frmRFShow", "mnuRFShow", 1).on(RF)
        .does("disconnects: the scan stops, the port is closed")
        .holds([] { return !connected() && !RFControlsSetup().RF_WakeupScan_Status(); });
    t.add("frmRFShow", "mnuRFShow", 1).on(RF)
        .does("connects again: the module is found and the wake-up scan runs")
        .sends({"^RF"})
        .holds([] { return connected(); });
    t.add("frmRFShow", "mnuRFShow", 3).on(RF)
        .does("the access code panel of the password dialog")
        .shows("frmPassword")
        .holds([] { return control("frmPassword", "fraPWD", 0).Visible(); });
    t.add("frmPassword", "cmdCancel", 0).on(RF).does("cancel closes it").hides_window("frmPassword");
    // The dialog was closed by the cancel row, so it is opened a second time for the OK button.
    t.add("frmRFShow", "mnuRFShow", 3).on(RF).does("the access code panel again").shows("frmPassword");
    t.add("frmPassword", "cmdOK", 0).on(RF)
        .does("the access code opens the configuration window in place of the RF display")
        .first([](Program&) { type_into(control<forms::TextBox>("frmPassword", "txtPassword", 0), "mirt"); })
        .hides_window("frmPassword")
        .shows("frmConfig");
    // Comes last because its rows need the configuration window, which the access code row has
    // just opened.
    rf_panel_rows(t);
}

}  // namespace sweep
