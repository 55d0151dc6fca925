// The vehicle administration window driven offscreen: the shown and stored figures in both unit
// systems, the fuel marks, the consumption editor, the Copy/Paste/Delete pop-up (scrolled grid
// included), the heading tooltip, the list update, and the faults of the close.
#include "vehadmin/vehadmin_fixture.h"

#include "idle_data/fleet_port.h"
#include "idle_data/vehadmin_lock.h"
#include "platform/runtime/vb.h"
#include "texts/clsLanguageProcess.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace vehadmin_test;

namespace {

const QByteArray Three_Vehicles =
    "1.5\r\n1.45\r\n2.5\r\n33.0\r\n52.0\r\n2.41\r\n2.8\r\n 3 \r\nT-101;0;3.1\r\nT-102;1;2.2\r\nT-103;0;2.9\r\n";

class VehAdminWindow : public VehAdminFiles {
protected:
    frmVehAdmin& f() { return frmVehAdmin_(); }
    forms::Grid& grid() { return *f().msgVehList; }
    QTableView* view() { return qobject_cast<QTableView*>(grid().widget()); }
    QString cell(int row, int col) { return grid().TextMatrix(row, col); }

    void open() {
        f().Show();
        QApplication::processEvents();
    }
    // The window's close as the user makes it (title-bar box).
    void close() {
        f().Unload(forms::vbFormControlMenu);
        QApplication::processEvents();
    }

    QPoint cell_center(int row, int col) {
        return view()->visualRect(view()->model()->index(row, col)).center();
    }
    void click(int row, int col) { QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, cell_center(row, col)); }
    void double_click(int row, int col) {
        click(row, col);
        QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, cell_center(row, col));
    }
    // A right click on a cell: the visible items of the pop-up that opened (none: empty), after
    // choosing `choose` in it.
    QStringList right_click(int row, int col, const QString& choose = {}) {
        QStringList seen;
        bool fired = false;
        QTimer::singleShot(150, [&] {
            fired = true;
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            QAction* pick = nullptr;
            for (QAction* a : menu->actions()) {
                if (!a->isVisible()) continue;
                seen << a->text();
                if (a->text() == choose) pick = a;
            }
            menu->close();
            if (pick) pick->trigger();
        });
        QTest::mouseClick(view()->viewport(), Qt::RightButton, {}, cell_center(row, col));
        QElapsedTimer t;
        t.start();
        while (!fired && t.elapsed() < 10000) QTest::qWait(20);
        return seen;
    }
    void enter_in_editor(const QString& typed) {
        forms::TextBox& ed = *f().txtInput;
        QTest::keyClicks(ed.widget(), typed);
        QTest::keyClick(ed.widget(), Qt::Key_Return);
    }
    void move_over_heading(int col) {
        QHeaderView* h = view()->horizontalHeader();
        const QPoint p(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2);
        QMouseEvent e(QEvent::MouseMove, p, h->viewport()->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(h->viewport(), &e);
    }
};

TEST_F(VehAdminWindow, ShowsTheFileAndStoresNothingWhenNothingChanged) {
    list(" 3 \r\nT-101\r\nT-102\r\nT-103\r\n");
    admin(Three_Vehicles);
    open();
    EXPECT_EQ(f().txtFuelPrice(0).Text(), "1.5");
    EXPECT_EQ(f().txtGazEmission(1).Text(), "2.8");
    const QString row2[5] = {"2", "T-102", "", "X", "2.2"};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(cell(2, c), row2[c]) << c;
    EXPECT_EQ(cell(1, 2), "X");
    EXPECT_EQ(cell(4, 1), "");
    // Layout: 255 rows, the widths of the five columns, 20 rows high.
    EXPECT_EQ(grid().Rows(), 255);
    EXPECT_EQ(VehAdmin().Grid_Width, 4000);
    EXPECT_EQ(grid().Width(), 4400);
    EXPECT_EQ(grid().Height(), 20 * grid().RowHeight(1));
    EXPECT_EQ(grid().RowHeight(0), 2 * grid().RowHeight(1));  // the heading row holds two lines
    EXPECT_EQ(f().fraStatistics->Left(), 300 + 4400 + 200);
    // Headings and captions in the current language (English).
    EXPECT_EQ(cell(0, 1), "VEHICLE");
    EXPECT_EQ(cell(0, 4), "FUEL CONSUMPT.");
    EXPECT_EQ(f().fraConsomm->Caption(), "Fuel consumpt. (l/h)");
    EXPECT_EQ(f().mnuUpdatList->Caption(), "List update");
    close();
    EXPECT_EQ(admin_bytes(), Three_Vehicles);
}

// Fault: each close in US units re-rounded the stored metric figures through two decimals.
TEST_F(VehAdminWindow, UsUnitsShowConvertedAndStoreOnlyWhatChanged) {
    list(" 1 \r\nT-101\r\n");
    VehAdmin().Update_Fuel_Data_File();  // creates the default file
    const QByteArray created = admin_bytes();
    Program_Settings.Unit_System = 1;
    open();
    const QString shown[7] = {"4.92", "4.92", ".55", "19.26", "31.07", "5.27", "5.95"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(f().Cost_Box(i).Text(), shown[i]) << i;
    EXPECT_EQ(f().lblUsure(0).Caption(), "Min (miles)");
    close();
    EXPECT_EQ(admin_bytes(), created);

    open();
    f().txtFuelPrice(0).setText("5");
    close();
    EXPECT_EQ(admin_bytes(), QByteArray(created).replace(0, 3, "1.32"));
}

// Fault: closing a window that never showed the stored data wrote the defaults over the file.
TEST_F(VehAdminWindow, AWindowThatNeverShowedTheDataWritesNothing) {
    admin(Three_Vehicles);  // no vehicle list: nothing is shown at start-up
    EXPECT_FALSE(VehAdmin().Update_Fuel_Data_File());
    VehAdmin().Init_Application();
    VehAdmin().Save_Price_List_File();
    EXPECT_EQ(admin_bytes(), Three_Vehicles);
    // Opened, it shows the stored figures; closed unchanged, it writes nothing.
    open();
    EXPECT_EQ(f().txtConsomm->Text(), "2.5");
    EXPECT_EQ(cell(3, 1), "T-103");
    close();
    EXPECT_EQ(admin_bytes(), Three_Vehicles);
}

// Fault: saving while the grid held no vehicle wrote the default figures over the cost boxes.
TEST_F(VehAdminWindow, TheCostBoxesAreStoredWhenTheGridHoldsNoVehicle) {
    admin("1.5\r\n1.45\r\n2.5\r\n33.0\r\n52.0\r\n2.41\r\n2.8\r\n 0 \r\n");
    list(" 0 \r\n");
    open();
    EXPECT_EQ(f().txtFuelPrice(1).Text(), "1.45");
    f().txtFuelPrice(1).setText("1,7");
    close();
    EXPECT_EQ(admin_bytes(), QByteArray("1.5\r\n1.7\r\n2.5\r\n33.0\r\n52.0\r\n2.41\r\n2.8\r\n 0 \r\n"));
}

TEST_F(VehAdminWindow, FuelMarksMoveOnlyOnNamedRows) {
    list(" 3 \r\nT-101\r\nT-102\r\nT-103\r\n");
    admin(Three_Vehicles);
    open();
    click(2, 2);  // gas on the diesel row
    EXPECT_EQ(cell(2, 2), "X");
    EXPECT_EQ(cell(2, 3), "");
    click(5, 3);  // a row without a name
    EXPECT_EQ(cell(5, 3), "");
    click(1, 1);  // the name column only remembers the cell
    EXPECT_EQ(VehAdmin().Selected_Row, 1);
    EXPECT_EQ(VehAdmin().Selected_Col, 1);
    EXPECT_EQ(cell(1, 2), "X");
    close();
    EXPECT_TRUE(admin_bytes().contains("T-102;0;2.2\r\n"));
    EXPECT_TRUE(admin_bytes().contains("T-101;0;3.1\r\n"));
}

TEST_F(VehAdminWindow, TheConsumptionEditor) {
    list(" 3 \r\nT-101\r\nT-102\r\nT-103\r\n");
    admin(Three_Vehicles);
    open();
    forms::TextBox& ed = *f().txtInput;
    double_click(3, 4);
    ASSERT_TRUE(ed.Visible());
    EXPECT_NEAR(ed.Left(), grid().CellLeft(), 1);
    EXPECT_EQ(ed.Width(), 1200 - 10);
    // The editor's own right-click menu never opens.
    EXPECT_EQ(ed.widget()->contextMenuPolicy(), Qt::NoContextMenu);
    enter_in_editor("3,5");
    EXPECT_EQ(cell(3, 4), "3.5");
    EXPECT_FALSE(ed.Visible());

    // ";" cannot be typed; pasted in, Enter refuses it and the cell stays.
    double_click(1, 4);
    QTest::keyClicks(ed.widget(), "4;1");
    EXPECT_EQ(ed.Text(), "41");
    ed.setText("4;1");
    QTest::keyClick(ed.widget(), Qt::Key_Return);
    ASSERT_EQ(answers_.msgboxes.size(), 1u);
    EXPECT_EQ(cell(1, 4), "3.1");
    EXPECT_TRUE(ed.Visible());

    // A press on the window's background hides the editor and keeps the cell.
    QTest::mouseClick(f().client_area(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(ed.Visible());
    EXPECT_EQ(cell(1, 4), "3.1");

    // Enter on an empty editor: the vehicle takes the general consumption when stored.
    double_click(2, 4);
    ed.setText("");
    QTest::keyClick(ed.widget(), Qt::Key_Return);
    EXPECT_EQ(cell(2, 4), "");
    close();
    EXPECT_TRUE(admin_bytes().endsWith("T-101;0;3.1\r\nT-102;1;2.5\r\nT-103;0;3.5\r\n"));
    EXPECT_EQ(ed.widget() ? ed.widget()->contextMenuPolicy() : Qt::DefaultContextMenu, Qt::DefaultContextMenu);
}

TEST_F(VehAdminWindow, ThePopUpOnTheConsumptionColumn) {
    list(" 3 \r\nT-101\r\nT-102\r\nT-103\r\n");
    admin(Three_Vehicles);
    open();
    EXPECT_EQ(right_click(1, 4), (QStringList{"Copy", "Paste", "Delete"}));
    EXPECT_EQ(right_click(9, 4), (QStringList{"Copy", "Paste", "Delete"}));  // a row without a name
    EXPECT_TRUE(right_click(1, 3).isEmpty());
    EXPECT_TRUE(right_click(1, 1).isEmpty());
    // Paste before any Copy stores an empty text.
    right_click(2, 4, "Paste");
    EXPECT_EQ(cell(2, 4), "");
    right_click(1, 4, "Copy");
    right_click(3, 4, "Paste");
    EXPECT_EQ(cell(3, 4), "3.1");
    right_click(1, 4, "Delete");
    EXPECT_EQ(cell(1, 4), "");
    EXPECT_EQ(cell(1, 1), "T-101");
}

// Fault: the right-click row ignored the scroll position, so Paste or Delete hit another vehicle.
TEST_F(VehAdminWindow, TheRightClickTakesTheRowUnderThePointerInAScrolledGrid) {
    QByteArray l = " 60 \r\n";
    for (int i = 1; i <= 60; ++i) l += "V" + QByteArray::number(i) + "\r\n";
    list(l);
    open();
    grid().setTopRow(40);
    QApplication::processEvents();
    ASSERT_GT(grid().TopRow(), 30);
    ASSERT_TRUE(view()->visualRect(view()->model()->index(45, 4)).isValid());
    right_click(45, 4, "Delete");
    EXPECT_EQ(cell(45, 4), "");
    for (int row : {1, 5, 44, 46}) EXPECT_EQ(cell(row, 4), "2.08") << row;
    // The editor opens over the cell shown, not over the row of that height from the top.
    double_click(50, 4);
    const QRect r = view()->visualRect(view()->model()->index(50, 4));
    const double shown_top = (r.top() + view()->viewport()->geometry().top()) * 15.0;
    EXPECT_NEAR(f().txtInput->Top(), shown_top, 30);
    enter_in_editor("7");
    EXPECT_EQ(cell(50, 4), "7");
    // The heading stays above the scrolled rows.
    EXPECT_TRUE(view()->horizontalHeader()->isVisible());
    EXPECT_EQ(grid().RowAt(grid().RowHeight(0) / 2), 0);
}

TEST_F(VehAdminWindow, TheHeadingTooltipInBothLanguages) {
    list(" 1 \r\nT-101\r\n");
    open();
    move_over_heading(4);
    EXPECT_EQ(grid().ToolTipText(), "Fuel consumption");
    move_over_heading(3);
    EXPECT_EQ(grid().ToolTipText(), "");
    close();
    LanguageProcess().LanguageID = 1;
    open();
    EXPECT_EQ(cell(0, 3), "DIÉSEL");
    EXPECT_EQ(f().mnuCopyCell->Caption(), "Copier");
    EXPECT_EQ(f().fraGasEmission->Caption(), "Émission carburant (kgs/h)");
    move_over_heading(4);
    EXPECT_EQ(grid().ToolTipText(), "Consommation de carburant");
}

TEST_F(VehAdminWindow, TheListUpdateKeepsTheHeadingsAndTheEdits) {
    list(" 3 \r\nT-101\r\nT-102\r\nT-103\r\n");
    admin(Three_Vehicles);
    open();
    f().txtUsure(1).setText("60");
    click(1, 3);  // T-101 on diesel
    list(" 2 \r\nt-101\r\nT-200\r\n");
    EXPECT_EQ(VehAdmin().Update_Fuel_Price_List_File(), 2);
    EXPECT_EQ(cell(0, 0), "No.");
    EXPECT_EQ(cell(0, 4), "FUEL CONSUMPT.");
    EXPECT_EQ(cell(1, 1), "T-101");
    EXPECT_EQ(cell(1, 3), "X");
    EXPECT_EQ(cell(2, 1), "T-200");
    EXPECT_EQ(cell(3, 1), "");
    EXPECT_EQ(admin_bytes(), QByteArray("1.5\r\n1.45\r\n2.5\r\n33.0\r\n60\r\n2.41\r\n2.8\r\n 2 \r\n"
                                        "T-101;1;3.1\r\nT-200;0;2.08\r\n"));
}

// What the window asks of the RF fleet, recorded: the RF display's page writes the vehicle list
// (here: `page`) when it lists vehicles.
struct Fleet_Recorder final : Fleet_Port {
    bool listed = false;
    QByteArray page;
    QStringList calls;
    bool Vehicles_Listed() override {
        calls << "listed?";
        return listed;
    }
    void Write_Vehicle_List() override {
        calls << "write";
        write_bytes(Vehicle_List_File, page);
    }
    void Resume_Wakeup_Scan() override { calls << "resume"; }
};

// The list update takes the RF display's page as the list only when the page lists vehicles and
// this program is no viewer; the window's close lets the paused scan go on.
TEST_F(VehAdminWindow, TheListUpdateTakesTheRFPageAndTheCloseResumesTheScan) {
    Fleet_Recorder fleet;
    const ports::Slot<Fleet_Port>::Override recorder(Fleet_Slot(), fleet);
    list(" 3 \r\nT-101\r\nT-102\r\nT-103\r\n");
    admin(Three_Vehicles);
    fleet.page = " 2 \r\nT-101\r\nT-200\r\n";
    open();
    fleet.calls.clear();
    EXPECT_EQ(VehAdmin().Update_Fuel_Price_List_File(), 3);  // an empty page: the file's list stays
    EXPECT_EQ(fleet.calls, QStringList{"listed?"});
    fleet.listed = true;
    EXPECT_EQ(VehAdmin().Update_Fuel_Price_List_File(), 2);
    EXPECT_EQ(fleet.calls, (QStringList{"listed?", "listed?", "write"}));
    EXPECT_EQ(cell(2, 1), "T-200");

    // A viewer writes nothing of the scanning program's: the page is not asked.
    Network_Folder.Valid = vb::True;
    Network_Folder.Enabled = vb::True;
    fleet.calls.clear();
    VehAdmin().Update_Fuel_Price_List_File();
    EXPECT_TRUE(fleet.calls.isEmpty());
    Network_Folder = Network_Folder_Setting{};

    close();
    EXPECT_EQ(fleet.calls, QStringList{"resume"});
}

// Edits are not lost when the window is activated again before it is closed.
TEST_F(VehAdminWindow, ActivationStoresTheEditsBeforeShowingTheFileAgain) {
    list(" 3 \r\nT-101\r\nT-102\r\nT-103\r\n");
    admin(Three_Vehicles);
    open();
    f().txtConsomm->setText("2.6");
    struct Other : forms::Form {
        Other() : forms::Form("frmOther") {}
    } other;
    other.raise_activate();
    f().raise_activate();
    EXPECT_EQ(f().txtConsomm->Text(), "2.6");
    EXPECT_TRUE(admin_bytes().startsWith("1.5\r\n1.45\r\n2.6\r\n"));
}

// A close whose edits cannot be stored offers to try again.
TEST_F(VehAdminWindow, AFailedSaveAtTheCloseCanBeRetried) {
    list(" 3 \r\nT-101\r\nT-102\r\nT-103\r\n");
    admin(Three_Vehicles);
    open();
    f().txtFuelPrice(0).setText("1.8");
    vehadmin_lock::wait_ms() = 200;
    auto other = std::make_unique<vehadmin_lock::Guard>(Vehicle_Admin_File);
    ASSERT_TRUE(other->locked());
    answers_.push_msgbox([&](const forms::MsgBoxCall&) {
        other.reset();  // the other program is done
        return forms::vbRetry;
    });
    close();
    ASSERT_EQ(answers_.msgboxes.size(), 1u);
    EXPECT_TRUE(answers_.msgboxes[0].prompt.contains("another program"));
    EXPECT_TRUE(admin_bytes().startsWith("1.8\r\n"));
}

}  // namespace

namespace {

// The window in each language and unit system: the unit captions follow both; with
// $KR_VEHADMIN_SHOTS set, a picture of each is saved there for a person to look at.
TEST_F(VehAdminWindow, CaptionsInEachLanguageAndUnitSystem) {
    list(" 3 \r\nT-101\r\nT-102\r\nT-103\r\n");
    admin(Three_Vehicles);
    struct Case {
        int language, unit;
        const char* consumption_frame;
        const char* wear_max;
        const char* name;
    };
    const Case cases[] = {{0, 0, "Fuel consumpt. (l/h)", "Max (kms)", "en-metric"},
                          {0, 1, "Fuel consumpt. (gal/h)", "Max (miles)", "en-us"},
                          {1, 0, "Consomm.-carburant (l/h)", "Max. (kms)", "fr-metric"},
                          {1, 1, "Consomm.-carburant (gal/h)", "Max. (miles)", "fr-us"}};
    const QString shots = qEnvironmentVariable("KR_VEHADMIN_SHOTS");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LanguageProcess().LanguageID = static_cast<vb::Byte>(c.language);
        Program_Settings.Unit_System = static_cast<uint8_t>(c.unit);
        open();
        EXPECT_EQ(f().fraConsomm->Caption(), QString::fromUtf8(c.consumption_frame));
        EXPECT_EQ(f().lblUsure(1).Caption(), QString::fromUtf8(c.wear_max));
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            f().window()->grab().save(QDir(shots).filePath(QString::fromLatin1(c.name) + ".png"));
        }
        close();
        EXPECT_EQ(admin_bytes(), Three_Vehicles);
    }
}

}  // namespace
