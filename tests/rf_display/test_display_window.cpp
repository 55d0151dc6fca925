// The RF display window: grid, selection and search, the commands on the selected vehicle, the
// vehicle list file at start-up, the keyboard, the status bars and the USB adapter's events.
#include "rf_display_support.h"

#include "idle_data/modDataProcess.h"
#include "link/clsSetupComm.h"
#include "config_window/rf_panel.h"
#include "rf/engine/modRFProcess_folder.h"
#include "rf/engine/rf_display_port.h"
#include "rf/display/modRFProcess_visualisation.h"
#include "rf/display/modRFShow.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>

using namespace rfdisplaytest;

namespace {

QByteArray file_bytes(const QString& path) { return textfile::read_bytes(path).value_or(QByteArray("<none>")); }

void press_key(forms::Form& form, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(form.window(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(form.window(), &release);
}

}  // namespace

TEST_F(DisplayTest, GridFromTheScreenAndBars) {
    EXPECT_EQ(page().Columns, 9);
    EXPECT_EQ(page().Rows, 20);
    EXPECT_EQ(page().Capacity, 180);
    EXPECT_TRUE(rf().lblVeh.exists(179));
    EXPECT_FALSE(rf().lblVeh.exists(180));
    // Cells fill the grid column by column.
    EXPECT_EQ(rf().lblVeh(1).Left(), rf().lblVeh(0).Left());
    EXPECT_GT(rf().lblVeh(1).Top(), rf().lblVeh(0).Top());
    EXPECT_GT(rf().lblVeh(20).Left(), rf().lblVeh(0).Left());
    EXPECT_EQ(rf().lblVeh(20).Top(), rf().lblVeh(0).Top());
    // A screen too small for one cell still gives one.
    uint8_t c = 0, r = 0;
    page().Grid_Size(100, 100, c, r);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(r, 1);
    // Each heading stands above its value, and the headings fit their panels.
    EXPECT_LT(rf().staRFShow(0).Top(), rf().staRFShow(1).Top());
    // (In the bars' font: the design's, or a smaller one in a window too narrow for it.)
    const QFontMetrics bar_font(rf().staRFShow(0).Font());
    EXPECT_GE(rf().staRFShow(0).Panels(6).Width(), forms::px_to_twips(bar_font.horizontalAdvance(QString::fromUtf8("Véhicules présent."))));
    EXPECT_FALSE(rf().mnuInternet->Enabled());
    EXPECT_FALSE(rf().mnuInternet->submenu()->isEnabled()) << "drawn disabled in the menu bar";
    EXPECT_FALSE(rf().mnuRFShow(2).Enabled()) << "Excel waits for a selection";
}

// The grid is sized from the screen; a window smaller than the screen shows the part that fits,
// above the status bars, and scroll bars reach the cells past its edges. A window large enough
// for the cells in use shows no scroll bar.
TEST_F(DisplayTest, GridScrollsWhenTheWindowIsSmallerThanItsCells) {
    frmRFShow& f = rf();
    // The window made three quarters as large as the screen (it opens larger on a screen this small).
    f.Move(1000, 1000, 0.75 * 14950, 0.75 * (9820 - 800));
    auto view_bottom = [&] { return f.picGridView->Top() + f.picGridView->Height(); };
    // A cell's rectangle in the view's coordinates is inside the view.
    auto in_view = [&](int i) {
        const double top = f.picGrid->Top() + f.lblVeh(i).Top(), left = f.picGrid->Left() + f.lblVeh(i).Left();
        return top >= 0 && left >= 0 && top + f.lblVeh(i).Height() <= f.picGridView->Height() + 1 &&
               left + f.lblVeh(i).Width() <= f.picGridView->Width() + 1;
    };
    QStringList names;
    QVector<uint8_t> statuses;
    for (int i = 0; i < 10; ++i) names << QStringLiteral("V%1").arg(i), statuses << 1;
    list(names, statuses);
    EXPECT_FALSE(f.vsbGrid->Visible());
    EXPECT_FALSE(f.hsbGrid->Visible());
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(in_view(i)) << i;

    // A full page of 180 in a window of three quarters of the screen: 20 rows and 9 columns do
    // not fit, the view ends above the status bars, and both bars reach the last cells.
    for (int i = 10; i < 180; ++i) names << QStringLiteral("V%1").arg(i), statuses << 1;
    list(names, statuses);
    ASSERT_TRUE(f.vsbGrid->Visible());
    ASSERT_TRUE(f.hsbGrid->Visible());
    EXPECT_LE(view_bottom(), f.staRFShow(0).Top() + 1);
    EXPECT_LE(f.hsbGrid->Top() + f.hsbGrid->Height(), f.staRFShow(0).Top() + 1);
    EXPECT_FALSE(in_view(19)) << "the column's last cell lies past the view";
    // The user pages down and right with clicks on the bars' tracks.
    for (int n = 0; n < 100 && f.vsbGrid->Value() < f.vsbGrid->Max(); ++n)
        QTest::mouseClick(f.vsbGrid->widget(), Qt::LeftButton, {}, QPoint(5, f.vsbGrid->widget()->height() - 20));
    for (int n = 0; n < 100 && f.hsbGrid->Value() < f.hsbGrid->Max(); ++n)
        QTest::mouseClick(f.hsbGrid->widget(), Qt::LeftButton, {}, QPoint(f.hsbGrid->widget()->width() - 20, 5));
    EXPECT_EQ(f.vsbGrid->Value(), f.vsbGrid->Max());
    EXPECT_EQ(f.hsbGrid->Value(), f.hsbGrid->Max());
    // Scrolled to the end: the last row of the last columns is in view, the first row is not.
    EXPECT_TRUE(in_view(179));
    EXPECT_TRUE(in_view(159));
    EXPECT_FALSE(in_view(160));
    EXPECT_FALSE(in_view(0));

    // The search brings the found vehicle into view.
    QString wanted = "V0";
    ASSERT_TRUE(page().Searching_Vehicle(wanted));
    EXPECT_TRUE(in_view(0));

    // Maximised to the screen's size the whole grid fits: no bar.
    f.Move(0, 0, 14950, 9820);
    f.Place_Grid_View();
    EXPECT_FALSE(f.vsbGrid->Visible());
    EXPECT_FALSE(f.hsbGrid->Visible());
    for (int i : {0, 19, 160, 179}) EXPECT_TRUE(in_view(i)) << i;
}

// "a7" heard while A7 is listed updates A7; no cell is added and nothing is asked.
// Maximised, and after the user resizes it, the grid's view follows the window: it and its
// scroll bars fill the room above the status bars of the mode shown (the scanning bars, or the
// viewer's), so the rows that fit the larger window show without a bar.
TEST_F(DisplayTest, GridViewFollowsTheWindowMaximisedAndResized) {
    frmRFShow& f = rf();
    QStringList names;
    QVector<uint8_t> statuses;
    for (int i = 0; i < 180; ++i) names << QStringLiteral("V%1").arg(i), statuses << 1;
    list(names, statuses);
    f.Show();
    // What the view and its visible bars leave free of the room: right and below, in pixels.
    auto gaps = [&f] {
        QCoreApplication::processEvents();
        QWidget* area = f.picGridView->widget()->parentWidget();
        int bottom = area->height();
        for (int bar = 0; bar < 4; ++bar)
            if (f.staRFShow(bar).widget()->isVisibleTo(f.window())) bottom = std::min(bottom, f.staRFShow(bar).widget()->y());
        QRect r = f.picGridView->widget()->geometry();
        for (forms::ScrollBar* b : {&f.vsbGrid.get(), &f.hsbGrid.get()})
            if (b->widget()->isVisibleTo(f.window())) r |= b->widget()->geometry();
        return QPoint(area->width() - r.right() - 1, bottom - r.bottom() - 1);
    };
    for (bool viewer : {false, true}) {
        SCOPED_TRACE(viewer ? "visualisation" : "scanning");
        modRFProcess::Set_Visualisation_Mode(viewer);
        f.setWindowState(forms::vbNormal);
        EXPECT_EQ(gaps(), QPoint(0, 0));
        const int normal_height = f.picGridView->widget()->height();
        f.setWindowState(forms::vbMaximized);
        EXPECT_EQ(gaps(), QPoint(0, 0));
        EXPECT_GT(f.picGridView->widget()->height(), normal_height);
        f.setWindowState(forms::vbNormal);
        EXPECT_EQ(gaps(), QPoint(0, 0));
        EXPECT_EQ(f.picGridView->widget()->height(), normal_height);
        // The user drags the window's corner.
        const QSize before = f.window()->size();
        f.window()->resize(before + QSize(-80, 60));
        EXPECT_EQ(gaps(), QPoint(0, 0));
        EXPECT_EQ(f.picGridView->widget()->height(), normal_height + 60);
        f.window()->resize(before);
    }
    modRFProcess::Set_Visualisation_Mode(false);
}

TEST_F(DisplayTest, HeardVehicleUpdatesItsCell) {
    list({"12", "A7"}, {1, 255});
    clear_sim_frames();
    RF_Display().Vehicle_Heard("a7", 0, false);
    EXPECT_EQ(page().Listed_Page.Names, (QStringList{"12", "A7"}));
    EXPECT_EQ(page().Listed_Page.Statuses, (QVector<uint8_t>{1, 0}));
    EXPECT_EQ(rf().shpStatus(1).FillColor(), 0x0000FF);
    EXPECT_TRUE(rf_frames().isEmpty()) << rf_frames().join(' ').toStdString();
    // The status list follows when the scan writes it.
    RF_Display().Write_Status_List();
    EXPECT_EQ(file_bytes(modRFProcess::Local_Status_List_File()), QByteArray("0\r\n2\r\n12;1\r\nA7;0\r\n"));
}

// A new vehicle joins only when the scan confirmed it (it answered under its own number).
TEST_F(DisplayTest, NewVehicleConfirmedBeforeItJoins) {
    RF_Display().Vehicle_Heard("A7", 1, false);  // no A7 in range: RFSR unanswered
    EXPECT_EQ(page().Listed_Page.Count, 0);
    RF_Display().Vehicle_Heard("A8", 1, true);  // with the confirming reply's status
    EXPECT_EQ(page().Listed_Page.Names, QStringList{"A8"});
    EXPECT_EQ(page().Listed_Page.Statuses, QVector<uint8_t>{1});
    EXPECT_TRUE(rf().lblVeh(0).Visible());
    EXPECT_EQ(rf().lblVeh(0).Caption(), "A8");
    EXPECT_EQ(rf().shpStatus(0).FillColor(), 0x00FF00);
}

// A full page traces the two failures, keeps its vehicles and still saves the status list.
TEST_F(DisplayTest, FullPageTracesAndDoesNotAdd) {
    const int full = clsRFShow::Page_Capacity;
    QStringList names;
    for (int i = 0; i < full; ++i) names << QString::number(10000 + i);
    list(names, QVector<uint8_t>(full, 1));
    RF_Display().Vehicle_Heard("NEW", 1, true);
    RF_Display().Write_Status_List();
    EXPECT_EQ(page().Listed_Page.Count, full);
    EXPECT_EQ(page().Listed_Page.Names.size(), full);
    const QStringList t = trace();
    EXPECT_EQ(t.filter("Show_Unit").size(), 1) << t.join('\n').toStdString();
    EXPECT_EQ(t.filter("Add_Vehicle_Number").size(), 1);
    EXPECT_EQ(textfile::read_lines(modRFProcess::Local_Status_List_File()).value_or(QStringList()).size(), full + 2);
}

// The selection names a vehicle: sorting and vehicles joining move its cell, and the counters
// download acts on that vehicle.
TEST_F(DisplayTest, SelectionFollowsItsVehicle) {
    fleet().add_vehicle(vehicle("Z9", 1));
    fleet().add_vehicle(vehicle("M5", 1));
    wake_fleet("M5");
    list({"Z9", "A1"}, {1, 1});
    page().Selecting_Vehicle_File_toExport(0);
    EXPECT_EQ(page().Selected_Vehicle, "Z9");
    EXPECT_TRUE(rf().mnuRFShow(2).Enabled());
    rf().mnuSortMode_Click(1);
    EXPECT_EQ(grid(), (QStringList{"A1", "Z9"}));
    EXPECT_EQ(rf().lblVeh(1).ForeColor(), 0x008000);
    EXPECT_TRUE(rf().lblVeh(1).FontBold());
    EXPECT_FALSE(rf().lblVeh(0).FontBold());
    RF_Display().Vehicle_Heard("M5", 1, true);
    EXPECT_EQ(grid(), (QStringList{"A1", "M5", "Z9"}));
    EXPECT_EQ(page().Selected_Index, 2);
    EXPECT_TRUE(rf().lblVeh(2).FontBold());
    uint8_t key = 0;
    int16_t error = -1;
    EXPECT_EQ(page().Vehicle_Selected_for_Counters_Download(key, error), "Z9");
    EXPECT_EQ(error, 0);
    clear_sim_frames();
    rf().mnuRFShow_Click(5);
    EXPECT_TRUE(rf_frames().contains("RFILZ9")) << rf_frames().join(' ').toStdString();
    EXPECT_FALSE(rf_frames().contains("RFILM5"));
    EXPECT_EQ(messages_of(88), 1);
    EXPECT_EQ(RF_Scan_Suspended, vb::False);
    // A click on the selected vehicle deselects it: Excel off, no vehicle for the download.
    page().Selecting_Vehicle_File_toExport(2);
    EXPECT_FALSE(rf().mnuRFShow(2).Enabled());
    EXPECT_EQ(page().Vehicle_Selected_for_Counters_Download(key, error), "");
    EXPECT_EQ(error, 73);
}

// The counters download of an absent vehicle: message 87 and no radio traffic.
TEST_F(DisplayTest, DownloadOfAbsentVehicleGives87WithoutTraffic) {
    list({"12", "A7"}, {1, 255});
    page().Selecting_Vehicle_File_toExport(1);
    clear_sim_frames();
    rf().mnuRFShow_Click(5);
    EXPECT_EQ(messages_of(87), 1);
    EXPECT_TRUE(rf_frames().isEmpty()) << rf_frames().join(' ').toStdString();
    page().Reset_Vehicles_Label_Color();
    rf().mnuRFShow_Click(5);
    EXPECT_EQ(messages_of(73), 1);
}

TEST_F(DisplayTest, SearchBox) {
    // Ctrl+F opens the search box; Ctrl+Shift+F does not.
    press_key(rf(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier, "F");
    EXPECT_FALSE(forms::instance_exists<frmInputBox>() && frmInputBox_().is_loaded());
    press_key(rf(), Qt::Key_F, Qt::ControlModifier, "f");
    ASSERT_TRUE(forms::instance_exists<frmInputBox>() && frmInputBox_().is_loaded());
    EXPECT_TRUE(frmInputBox_().Visible());
    EXPECT_EQ(frmInputBox_().Owner(), &rf());
    frmInputBox_().cmdCancel_Click();
    EXPECT_FALSE(frmInputBox_().is_loaded());

    // On an empty page: nothing, no message.
    rf().Open_Search_Box();
    frmInputBox_().txtInput->setText("12");
    frmInputBox_().cmdOK_Click();
    EXPECT_TRUE(answers_.msgboxes.empty());

    list({"A12", "B2"}, {1, 0});
    rf().Open_Search_Box();
    EXPECT_EQ(frmInputBox_().txtInput->Text(), "");
    frmInputBox_().txtInput->setText(" a12 ");
    frmInputBox_().cmdOK_Click();
    EXPECT_EQ(page().Selected_Vehicle, "A12");
    EXPECT_TRUE(rf().lblVeh(0).FontBold());
    // Searching the selected vehicle deselects it; an unknown number gives 87.
    QString again = "a12";
    EXPECT_TRUE(page().Searching_Vehicle(again));
    EXPECT_EQ(page().Selected_Vehicle, "");
    QString unknown = "C3";
    EXPECT_FALSE(page().Searching_Vehicle(unknown));
    EXPECT_EQ(messages_of(87), 1);
    rf().Open_Search_Box();
    frmInputBox_().txtInput->setText("../x");
    frmInputBox_().cmdOK_Click();
    EXPECT_EQ(messages_of(87), 2);
}

// In the search box, Return searches (the "Rechercher" button is the box's default) and Escape
// closes the box; the box opens centred on the RF display.
TEST_F(DisplayTest, SearchBoxAnswersReturnAndEscape) {
    list({"A12", "B2"}, {1, 0});
    rf().Show();
    rf().Open_Search_Box();
    frmInputBox& box = frmInputBox_();
    QCoreApplication::processEvents();
    EXPECT_NEAR(box.window()->frameGeometry().center().x(), rf().window()->frameGeometry().center().x(), 2);
    EXPECT_NEAR(box.window()->frameGeometry().center().y(), rf().window()->frameGeometry().center().y(), 2);
    QWidget* input = box.txtInput->widget();
    input->setFocus();
    QTest::keyClicks(input, "b2");
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_EQ(page().Selected_Vehicle, "B2");
    EXPECT_FALSE(box.is_loaded());
    rf().Open_Search_Box();
    QTest::keyClick(frmInputBox_().txtInput->widget(), Qt::Key_Escape);
    EXPECT_FALSE(frmInputBox_().is_loaded());
    EXPECT_EQ(page().Selected_Vehicle, "B2");
}

// An empty page says what to expect; the first vehicle takes the hint away.
TEST_F(DisplayTest, EmptyPageSaysWhatToExpect) {
    list({}, {});
    EXPECT_TRUE(rf().lblEmptyPage->Visible());
    const QString hint = rf().lblEmptyPage->Caption();
    EXPECT_TRUE(hint.contains("scan") || hint.contains("balayage")) << hint.toStdString();
    list({"A12"}, {1});
    EXPECT_FALSE(rf().lblEmptyPage->Visible());
}

// The Excel command on the selection; a double click on the selected label first deselects it.
TEST_F(DisplayTest, ExcelExportOfTheSelection) {
    list({"12", "A7"}, {1, 1});
    EXPECT_EQ(rf().Export_Vehicle_File(""), 82);
    const QString file = modDataProcess::Idle_File_Name("12");
    ASSERT_TRUE(textfile::write_lines(file, {modDataProcess::Idle_Table_Header(), "12   2024-03-01 10:00:00   1   2   3   4   5   "}));
    EXPECT_EQ(rf().Export_Vehicle_File(file), 79);
    page().Selecting_Vehicle_File_toExport(0);
    EXPECT_EQ(page().File_Selected_To_Export(), file);
    rf().lblVeh_MouseDown(0, forms::vbLeftButton, 0, 10, 10);
    rf().lblVeh_DblClick(0);
    EXPECT_EQ(messages_of(82), 1);
    // A file of another format: message 79 names it.
    page().Selecting_Vehicle_File_toExport(0);
    rf().mnuRFShow_Click(2);
    ASSERT_FALSE(answers_.msgboxes.empty());
    EXPECT_EQ(answers_.msgboxes.back().prompt, QFileInfo(file).fileName() + "\r\n" + testenv::prompt_of(79));
    Program_State.Excel_Available = vb::False;
    rf().mnuRFShow_Click(2);
    EXPECT_EQ(messages_of(126), 1);
}

// Right button on a label, then "Effacer": the vehicle leaves the page, not the files yet.
TEST_F(DisplayTest, RemoveVehicleFromThePopup) {
    list({"12", "A7", "B2"}, {1, 255, 0});
    page().RF_Vehicles_Listing(1);
    page().RemovingVehicle = "a7";
    rf().mnuVehDelete_Click();
    EXPECT_EQ(page().Listed_Page.Names, (QStringList{"12", "B2"}));
    EXPECT_EQ(grid(), (QStringList{"12", "B2"}));
    EXPECT_FALSE(rf().lblVeh(2).Visible());
    EXPECT_EQ(page().RemovingVehicle, "");
    EXPECT_EQ(file_bytes(Vehicle_List_File), QByteArray(" 3\r\n12\r\nA7\r\nB2\r\n"));
    page().RemovingVehicle = "zz";
    rf().mnuVehDelete_Click();
    EXPECT_EQ(page().Listed_Page.Count, 2);
    EXPECT_EQ(page().RemovingVehicle, "");
}

// A vehicle list whose count line says more than it holds: the page has the names read, and the
// file written back holds no empty name.
TEST_F(DisplayTest, VehicleListCountIsTheNamesRead) {
    ASSERT_TRUE(textfile::write_bytes(Vehicle_List_File, " 3\r\n12\r\nA7\r\n"));
    page().RFShow_Form_Init();
    EXPECT_EQ(page().Listed_Page.Count, 2);
    EXPECT_EQ(grid(), (QStringList{"12", "A7"}));
    EXPECT_EQ(rf().shpStatus(0).FillColor(), 0xFFFFFF);
    EXPECT_EQ(rf().staRFShow(1).Panels(5).Text(), "2");
    page().RF_Vehicles_Listing(1);
    EXPECT_EQ(file_bytes(Vehicle_List_File), QByteArray(" 2\r\n12\r\nA7\r\n"));
}

// A fleet larger than the screen's grid: every listed vehicle keeps a cell (the grid grows past
// its last column and scrolls), and the vehicle list written back loses none of them.
TEST_F(DisplayTest, FleetLargerThanTheScreenKeepsEveryVehicle) {
    ASSERT_EQ(page().Capacity, 180);
    QByteArray file = " 200\r\n";
    for (int i = 0; i < 200; ++i) file += QByteArray::number(1000 + i) + "\r\n";
    ASSERT_TRUE(textfile::write_bytes(Vehicle_List_File, file));
    page().RFShow_Form_Init();
    ASSERT_EQ(page().Listed_Page.Count, 200);
    ASSERT_TRUE(rf().lblVeh.exists(199));
    EXPECT_EQ(rf().lblVeh(199).Caption(), "1199");
    EXPECT_TRUE(rf().lblVeh(199).Visible());
    EXPECT_GT(rf().lblVeh(180).Left(), rf().lblVeh(179).Left()) << "a new column past the screen's last";
    EXPECT_EQ(rf().staRFShow(1).Panels(5).Text(), "200");
    page().RF_Vehicles_Listing(1);
    EXPECT_EQ(file_bytes(Vehicle_List_File), file);
}

// Visualisation: a damaged or half-written published list leaves the page as it was; the same
// list loaded twice is drawn once.
TEST_F(DisplayTest, PublishedListReadIntoAScratchPage) {
    const QString root = QDir(testenv::root()).filePath("share");
    ASSERT_TRUE(QDir().mkpath(root));
    modRFProcess::Create_Backup_Tree(root);
    Network_Folder.Root_Path = root;
    modRFProcess::Set_Network_Folder(Network_Folder);
    Network_Folder.Enabled = vb::True;
    ASSERT_TRUE(textfile::write_lines(Network_Status_List_File, {"1", "2", "12;1", "A7;255"}));
    EXPECT_EQ(page().Load_Network_Status_List(), 0);
    EXPECT_EQ(grid(), (QStringList{"12", "A7"}));
    EXPECT_EQ(rf().staRFShow(3).Panels(2).Text(), "2");
    EXPECT_EQ(rf().shpNetFdr->FillColor(), 0x00FF00);
    rf().lblVeh(0).setCaption("drawn");
    EXPECT_EQ(page().Load_Network_Status_List(), 0);
    EXPECT_EQ(rf().lblVeh(0).Caption(), "drawn") << "an unchanged list is not drawn again";
    ASSERT_TRUE(textfile::write_lines(Network_Status_List_File, {"1", "3", "B2;1", "C3;0"}));
    EXPECT_EQ(page().Load_Network_Status_List(), 62);
    EXPECT_EQ(page().Listed_Page.Names, (QStringList{"12", "A7"}));
    EXPECT_EQ(page().Listed_Page.Count, 2);
    QFile::remove(Network_Status_List_File);
    EXPECT_EQ(page().Load_Network_Status_List(), 1);
}

// Without a notification area, minimising keeps the window reachable; the notification menu's
// restore brings it back in its normal state.
TEST_F(DisplayTest, MinimiseWithoutNotificationArea) {
    rf().Show();
    rf().setWindowState(forms::vbMaximized);
    rf().setWindowState(forms::vbMinimized);
    QCoreApplication::processEvents();
    EXPECT_TRUE(rf().Visible());
    EXPECT_EQ(rf().Saved_Window_State, forms::vbMaximized);
    rf().mnuSysAction_Click(0);
    EXPECT_EQ(rf().WindowState(), forms::vbNormal);
    EXPECT_TRUE(rf().Visible());
}

// The USB adapter pulled out: with the reactivate box ticked the port closes, the trace names the
// lost cable and message 92 tells the user; unticked, the next watchdog tick reconnects.
TEST_F(DisplayTest, AdapterPulledOut) {
    auto* reactivate = RFPanel::Controls().chkReactivateScan;
    ASSERT_NE(reactivate, nullptr);
    reactivate->setValue(1);
    ASSERT_TRUE(start_scan());
    EXPECT_EQ(RF_Watchdog_Enabled, vb::False);
    rf().SysInfo1_DeviceRemoveComplete("COM7");  // another device: nothing
    EXPECT_NE(Program_State.Connected, vb::False);
    rf().SysInfo1_DeviceRemoveComplete("COM1");
    EXPECT_EQ(Program_State.Connected, vb::False);
    const QStringList lines = trace().filter("SysInfo1_DeviceRemoveComplete");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains("-2147221503")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QString::fromUtf8("Câble USB déconnecté!"))) << lines[0].toStdString();
    EXPECT_EQ(messages_of(92), 1);
    RFControlsSetup().Stop_Current_RF_Activity();

    // Unticked: no message, and the watchdog reconnects and starts the scan again.
    rf().mnuRFShow_Click(1);
    ASSERT_NE(Program_State.Connected, vb::False);
    RFControlsSetup().Stop_Current_RF_Activity();
    reactivate->setValue(0);
    ASSERT_TRUE(start_scan());
    EXPECT_TRUE(rf().tmrMonitoring->Enabled());
    rf().SysInfo1_DeviceRemoveComplete("COM1");
    EXPECT_EQ(Program_State.Connected, vb::False);
    EXPECT_EQ(messages_of(92), 1);
    RFControlsSetup().Stop_Current_RF_Activity();
    RF_Watchdog_Enabled = vb::True;
    rf().tmrMonitoring_Timer();
    EXPECT_NE(Program_State.Connected, vb::False);
    EXPECT_EQ(trace().filter("Ouverture de la communication USB").size(), 1);
    rf().tmrMonitoring_Timer();
    EXPECT_TRUE(RFControlsSetup().RF_WakeupScan_Status());
}

// The adapter pulled out while a reading's idle file is written: the removal waits for the write,
// and the next look at the devices closes the link.
TEST_F(DisplayTest, AnAdapterPulledOutWhileAFileIsWrittenIsSeenAfterwards) {
    ASSERT_TRUE(start_scan());
    rf().Poll_Serial_Devices();  // the devices as they are now
    RF_Files_Updating = vb::True;
    sim().disconnect_now();
    rf().Poll_Serial_Devices();
    EXPECT_NE(Program_State.Connected, vb::False);
    RF_Files_Updating = vb::False;
    rf().Poll_Serial_Devices();
    EXPECT_EQ(Program_State.Connected, vb::False);
    EXPECT_EQ(trace().filter("SysInfo1_DeviceRemoveComplete").size(), 1);
    RFControlsSetup().Stop_Current_RF_Activity();
}

// The quick and standard editions keep the window hidden and inert: one trace line per device
// event, nothing else.
TEST_F(DisplayTest, EditionsWithoutRFOnlyTraceDeviceEvents) {
    set_edition(EditionKind::Quick);
    rf().SysInfo1_DeviceRemoveComplete("COM1");
    rf().SysInfo1_DeviceArrival("COM1");
    set_edition(EditionKind::RF);
    EXPECT_NE(Program_State.Connected, vb::False);
    EXPECT_EQ(trace().filter("SysInfo1_DeviceRemoveComplete").size(), 1);
    EXPECT_EQ(trace().filter("SysInfo1_DeviceArrival").size(), 1);
    EXPECT_TRUE(answers_.msgboxes.empty());
}

// The wake-up scan resumes when the access code dialog or the vehicle administration closes.
TEST_F(DisplayTest, ResumeWakeupScan) {
    RF_Scan_Suspended = vb::True;
    modRFShow::Resume_Wakeup_Scan();
    EXPECT_EQ(RF_Scan_Suspended, vb::False) << "no scan runs: the pause ends all the same";
    EXPECT_EQ(RF_New_Cycle_Requested, vb::False);
    ASSERT_TRUE(start_scan());
    RF_Scan_Suspended = vb::True;
    modRFShow::Resume_Wakeup_Scan();
    EXPECT_EQ(RF_Scan_Suspended, vb::False);
    EXPECT_EQ(RF_New_Cycle_Requested, vb::True);
    RFControlsSetup().Stop_Current_RF_Activity();
}
