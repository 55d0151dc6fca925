// The RF panel of the configuration window: its build (places and sizes in twips, captions,
// settings), the repeater PAN labels and lamps, the two layouts and the removal.
#include "rf_panel_support.h"

#include "platform/forms/forms.h"
#include "rf/engine/clsRFControlsSetup.h"
#include "rf/engine/modRFProcess_files.h"
#include "rf/engine/rf_panel_view_port.h"
#include "texts/clsLanguageProcess.h"
#include "texts/text_tables.h"
#include "../forms/layout_check.h"
#include "../layout/text_ink.h"

#include <gtest/gtest.h>

using namespace rfpanel_test;
using forms::Control;

namespace {

// Builds the RF panel inside the configuration window before each test, drives it through the
// RFPanel functions and compares the result with fixed numbers and texts. The tests reach the
// controls in two ways: through the pointers of RFPanel::Controls(), and by name through the
// window, which also shows whether a control exists at all. Several tests check that both ways
// agree, since a control added or removed has to change the window and the pointers together.
// Repeater tests set Module_RF_Block before they ask for the repeater controls.
class Panel : public ::testing::Test {
protected:
    // The window is loaded before Init_Application, which adds the panel's controls to it.
    void SetUp() override {
        QDir().mkpath(QDir(testenv::root()).filePath("Brenmore Technologie/KestrelOn/Temp"));
        frmConfig_().Load();
        RFPanel::Init_Application();
    }
    // Asks RFPanel again at each use, so a test sees lamps appear after Setup_Slave_PAN_Controls
    // and pointers turn null after a removal.
    static const RFPanel::Panel_Controls& c() { return RFPanel::Controls(); }
    // Throws on an unknown name, so the test fails with that name instead of going through a null
    // pointer. Tests that expect a control to be absent call find_control themselves.
    static Control& named(const char* name) {
        Control* x = frmConfig_().find_control(QString::fromLatin1(name));
        if (!x) throw std::runtime_error(std::string("no control ") + name);
        return *x;
    }
    struct Rect {
        double left, top, width, height;
    };
    static Rect rect(const Control& x) { return {x.Left(), x.Top(), x.Width(), x.Height()}; }
};

}  // namespace

// Places are relative to the containing frame, which is why fraListScan and cmdWakeupScan can both
// stand at 150, 250.
TEST_F(Panel, ResultingGeometryInTwips) {
    struct Row {
        const char* name;
        double left, top, width, height;  // left/top < 0: not checked (placed by the window)
    };
    // The numbers depend on each other, so one change moves several rows. Across: 150 + 3250 + 150
    // gives 3550 for fraRFStatus, 3550 + 1850 + 150 gives 5550 for fraRFSignal, and 5550 + 2500 +
    // 150 gives the panel's 8200. Down: 3204 + 1252 + 150 gives its 4606. The idle columns stand
    // 1268 apart: 1418 + 4 * 1268 = 6490.
    const Row rows[] = {
        {"fraRFAnalyze", -1, -1, 8200, 4606},   {"fraListScan", 150, 250, 3250, 2804},
        {"fraRFStatus", 3550, 250, 1850, 1342}, {"fraRFSignal", 5550, 250, 2500, 1342},
        {"fraRFParams1", 3550, 1692, 4500, 1010}, {"cmdRFSaveFile", 3550, 2802, 2400, 252},
        {"cmdSpecificSave", 6100, 2802, 1950, 252}, {"fraRFIdleTimes1", 150, 3204, 7900, 1252},
        {"fraRFDiagnostic", -1, -1, 8200, 1700}, {"fraPAN_PC", 150, 250, 5000, 600},
        {"fraSlavePANs", 150, 950, 5000, 600},  {"cmdDiagnostic", 5450, 450, 1200, 252},
        // Inside the frames.
        {"cmdWakeupScan", 150, 250, 1000, 252}, {"cmdStopCheckRF", 1200, 250, 600, 252},
        {"chkReactivateScan", 1950, 250, 800, 220}, {"lstVehicles", 150, 582, 1400, 1580},
        {"lstSleepVehicles", 1600, 582, 1400, 1580}, {"lblListCount", 150, 2212, 500, 220},
        {"lblListCountTot", 150, 2482, 500, 220}, {"lblVehKey", 700, 2212, 600, 220},
        {"lblVehKeyless", 2150, 2212, 800, 220}, {"lblRFConnected", 150, 922, 1500, 220},
        {"lblRFIdleName5", 150, 652, 1068, 220}, {"lblRFIdleTimes5", 150, 882, 1068, 220},
        {"lblRFIdleName0", 1418, 652, 1068, 220}, {"lblRFIdleTimes4", 6490, 882, 1068, 220},
        {"lblElapsed", 3770, 250, 600, 220},    {"lblSlavePAN0", 150, 250, 600, 220},
        {"txtRFScanPeriod1", 2150, 250, 330, 252}, {"lblSignal", 1650, -1, 650, 240},
        {"shpPANStatus", 810, 250, 192, 192},   {"chkRFMasterPAN", 2730, 250, 1200, 220},
    };
    for (const Row& r : rows) {
        const Rect got = rect(named(r.name));
        // Left and top are skipped separately: lblSignal has its left checked at 1650 and its top
        // left out.
        if (r.left >= 0) {
            EXPECT_EQ(got.left, r.left) << r.name;
        }
        if (r.top >= 0) {
            EXPECT_EQ(got.top, r.top) << r.name;
        }
        EXPECT_EQ(got.width, r.width) << r.name;
        EXPECT_EQ(got.height, r.height) << r.name;
    }
    // The save buttons span fraRFParams1 with 150 between them; three right edges line up.
    EXPECT_EQ(named("cmdSpecificSave").Left() + named("cmdSpecificSave").Width(),
              named("fraRFParams1").Left() + named("fraRFParams1").Width());
    // All at 8050: 150 + 7900, 3550 + 4500 and 5550 + 2500.
    for (const char* f : {"fraRFIdleTimes1", "fraRFParams1"})
        EXPECT_EQ(named(f).Left() + named(f).Width(), named("fraRFSignal").Left() + named("fraRFSignal").Width()) << f;
    // Width and height of fraRFAnalyze, fraListScan and lstVehicles as built; the layout switches
    // work from these saved sizes.
    EXPECT_EQ(RFPanel::Full_Layout_Sizes(), (std::array<float, 6>{8200, 4606, 3250, 2804, 1400, 1580}));
}

TEST_F(Panel, ControlsAtBuild) {
    EXPECT_FALSE(c().fraRFAnalyze->Visible());
    EXPECT_FALSE(c().fraRFDiagnostic->Visible());
    EXPECT_FALSE(c().lblSlavePAN[0]->Visible());
    EXPECT_FALSE(c().shpPANStatus[0]->Visible());
    // Visible() gives the control's own setting: this frame reads as visible while fraRFAnalyze
    // around it is hidden.
    EXPECT_TRUE(c().fraListScan->Visible());
    // Before the language step.
    EXPECT_EQ(c().cmdWakeupScan->Caption(), "");
    EXPECT_EQ(c().cmdStopCheckRF->Caption(), "");
    EXPECT_EQ(c().cmdDoScan->Caption(), "");
    EXPECT_EQ(c().fraListScan->Caption(), QString::fromUtf8("Liste des véhicules"));
    EXPECT_TRUE(c().fraListScan->FontBold());
    // Indexes start at 0 and the PAN numbers shown at 1.
    EXPECT_EQ(c().lblSlavePAN[0]->Caption(), "PAN  1");
    EXPECT_EQ(c().lblSignal->Caption(), "00.0 %");
    // One minute and ten seconds.
    EXPECT_EQ(c().txtRFScanPeriod1->Text(), "01");
    // Suffix 1 is the minutes box and suffix 0 the seconds box, here and in the key duration
    // below.
    EXPECT_EQ(c().txtRFScanPeriod0->Text(), "00");
    EXPECT_EQ(c().txt0KeyDuration1->Text(), "00");
    EXPECT_EQ(c().txt0KeyDuration0->Text(), "10");
    EXPECT_EQ(dynamic_cast<forms::TextBox*>(c().txtRFScanPeriod0)->MaxLength(), 0);
    EXPECT_EQ(dynamic_cast<forms::ListControl*>(c().cboSignalDevice)->ListCount(), 0);
    EXPECT_EQ(dynamic_cast<forms::ListControl*>(c().lstVehicles)->ListCount(), 0);
    auto* bar = dynamic_cast<forms::ProgressBar*>(c().prgSignal);
    // Stops the test here, because the next lines use the pointer.
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Max(), 255);
    EXPECT_EQ(bar->Scrolling(), 1);
    EXPECT_EQ(c().cboSignalDevice->Width(), 1600);
    EXPECT_FALSE(c().chkRFPAN->Enabled());
    EXPECT_EQ(c().chkRFMasterPAN->Alignment(), 1);
    EXPECT_EQ(c().fraRFAnalyze->ForeColor(), forms::RGB(0, 0, 255));
    EXPECT_EQ(c().fraRFDiagnostic->ForeColor(), forms::RGB(0, 0, 255));
    // Read left to right: the period row, the duration row and the idle row.
    auto left_to_right = [](std::initializer_list<Control*> row) {
        // Compares each control with its right neighbour: same top, and a real gap, since edges
        // that merely touch fail the strict comparison. The row must not be empty, as the loop
        // looks one past its first element.
        for (auto it = row.begin(); it + 1 != row.end(); ++it) {
            EXPECT_EQ((*it)->Top(), (*(it + 1))->Top());
            EXPECT_LT((*it)->Left() + (*it)->Width(), (*(it + 1))->Left());
        }
    };
    left_to_right({c().lblRFScanPeriod, c().txtRFScanPeriod1, c().lbl2Points[0], c().txtRFScanPeriod0,
                   c().lblTimeHint[0], c().lblElapsed});
    left_to_right({c().lbl0KeyDuration, c().txt0KeyDuration1, c().lbl2Points[1], c().txt0KeyDuration0, c().lblTimeHint[1]});
    // Index 5 comes first: it stands at 150, and index 0 follows at 1418.
    left_to_right({c().lblRFIdleName[5], c().lblRFIdleName[0], c().lblRFIdleName[1], c().lblRFIdleName[2],
                   c().lblRFIdleName[3], c().lblRFIdleName[4]});
    // Built once: a second call adds nothing and keeps every variable.
    Control* list = c().lstVehicles;
    const size_t count = frmConfig_().Controls().size();
    RFPanel::Init_Application();
    // The same pointer shows the list was not replaced, and the unchanged count shows nothing was
    // added twice.
    EXPECT_EQ(c().lstVehicles, list);
    EXPECT_EQ(frmConfig_().Controls().size(), count);
}

// Switching the activity off has to undo both marks, the blue and the bold, and return the button
// to the normal face colour.
TEST_F(Panel, ButtonColoursOfARunningActivity) {
    EXPECT_EQ(RFPanel::Normal_Button_Color(), forms::vbButtonFace);
    RF_Panel_Display().Show_Activity_Active(RF_Activity::Wakeup_Scan, true);
    EXPECT_EQ(c().cmdWakeupScan->BackColor(), forms::RGB(0, 0, 255));
    EXPECT_TRUE(c().cmdWakeupScan->FontBold());
    RF_Panel_Display().Show_Activity_Active(RF_Activity::Wakeup_Scan, false);
    EXPECT_EQ(c().cmdWakeupScan->BackColor(), forms::vbButtonFace);
    EXPECT_FALSE(c().cmdWakeupScan->FontBold());
}

// Every text of the panel shows whole, in both languages.
TEST_F(Panel, TextsFitInBothLanguages) {
    frmConfig& f = frmConfig_();
    f.Show();
    // Both frames are hidden at build, so they are shown before the layout is examined.
    c().fraRFAnalyze->setVisible(true);
    c().fraRFDiagnostic->setVisible(true);
    // Puts the diagnostic frame 100 below the analysis frame, so the two do not overlap while both
    // are shown.
    c().fraRFDiagnostic->setTop(c().fraRFAnalyze->Top() + c().fraRFAnalyze->Height() + 100);
    Module_RF_Block = modsim::master_block(5);
    // Five PANs bring in the added repeater labels, so their texts are examined too.
    int16_t n = 5;
    RFPanel::Setup_Slave_PAN_Controls(n);
    for (const bool french : {false, true}) {
        texts::apply_table(f, texts::RF_Panel, french);
        texts::apply_table(f, texts::RF_Panel_Diagnostic, french);
        QStringList mine;
        for (const QString& p : layoutcheck::problems(f)) {
            // A problem text begins with its control's name; whatever follows the first colon or
            // opening bracket is cut off before the lookup.
            const QString who = p.section(':', 0, 0).section('(', 0, 0);
            Control* x = f.find_control(who);
            // Climbs from the control through its containers, so a label deep inside a panel frame
            // counts. Problems elsewhere in the window are dropped, as are those whose name is not
            // found, since the loop then has nothing to climb.
            for (Control* up = x; up; up = up->Container())
                if (up == c().fraRFAnalyze || up == c().fraRFDiagnostic) {
                    mine << p;
                    break;
                }
        }
        EXPECT_TRUE(mine.isEmpty()) << (french ? "French: " : "English: ") << mine.join("\n").toStdString();
    }
}

// The panel's boxes of one line show their text in the middle of their height: the greyed
// elapsed-time box too, whose time ("00:05") has nowhere to break in its narrow width.
TEST_F(Panel, OneLineBoxesShowTheirTextMidHeight) {
    frmConfig& f = frmConfig_();
    f.Show();
    c().fraRFAnalyze->setVisible(true);
    for (const char* elapsed : {"00:05", "59:59"}) {
        RFPanel::Set_Caption(c().lblElapsed, QString::fromLatin1(elapsed));  // as the scan shows it
        QStringList mine;
        for (const QString& p : textink::off_centre_lines(f)) {
            // These lines end the name with a space, not a colon as the layout problems do.
            Control* x = f.find_control(p.section(' ', 0, 0).section('(', 0, 0));
            for (Control* up = x; up; up = up->Container())
                if (up == c().fraRFAnalyze) {
                    mine << p;
                    break;
                }
        }
        EXPECT_TRUE(mine.isEmpty()) << elapsed << ": " << mine.join("\n").toStdString();
    }
}

// The language step's tables name the panel's controls as the build names them.
TEST_F(Panel, LanguageTablesReachThePanel) {
    // The French pass runs over the English captions, so each table must really replace the text
    // it finds.
    for (const bool french : {false, true}) {
        texts::apply_table(frmConfig_(), texts::RF_Panel, french);
        texts::apply_table(frmConfig_(), texts::RF_Panel_Diagnostic, french);
        EXPECT_EQ(c().fraRFAnalyze->Caption(), QString::fromUtf8(french ? "Analyse du réseau" : "Network Analyze"));
        EXPECT_EQ(c().fraSlavePANs->Caption(), QString::fromUtf8(french ? "PANs-repétiteurs" : "PANs-Repeaters"));
        EXPECT_EQ(c().cmdSpecificSave->Caption(), QString::fromUtf8(french ? "Télécharge-Compteurs" : "Download counters"));
        EXPECT_EQ(c().cmdStopCheckRF->Caption(), french ? "Init." : "Reset");
        EXPECT_EQ(c().chkReactivateScan->Caption(), "Barrer");
        EXPECT_EQ(c().lblPANNo->Caption(), "ID");
    }
}

// Five PANs are the master and four repeaters: index 0 exists since the build, and indexes 1 to 3
// are added here.
TEST_F(Panel, RepeaterControlsForAPanCount) {
    Module_RF_Block = modsim::master_block(5);
    int16_t n = 5;
    RFPanel::Setup_Slave_PAN_Controls(n);
    for (int k = 1; k <= 3; ++k) {
        Control& label = named(QStringLiteral("lblSlavePAN%1").arg(k).toLatin1().constData());
        Control& lamp = named(QStringLiteral("shpPANStatus%1").arg(k).toLatin1().constData());
        // Each repeater moves 1100 to the right: for index 2 the label stands at 150 + 2200 = 2350
        // and the lamp at 810 + 2200 = 3010.
        EXPECT_EQ(label.Left(), 150 + 1100 * k);
        EXPECT_EQ(lamp.Left(), 810 + 1100 * k);
        EXPECT_EQ(label.Top(), 250);
        EXPECT_EQ(lamp.Top(), 250);
        EXPECT_EQ(label.Caption(), QStringLiteral("PAN  %1").arg(k + 1));
        // Added controls have sizes of their own: label 0 was built 220 high and lamp 0 192 wide.
        EXPECT_EQ(label.Height(), 200);
        EXPECT_EQ(lamp.Width(), 200);
        EXPECT_TRUE(label.Visible());
        EXPECT_EQ(dynamic_cast<forms::Shape&>(lamp).FillColor(), forms::RGB(192, 192, 192));
        // The pointer array must hold the very lamp the window finds by name, since the lamp calls
        // below are checked through that array.
        EXPECT_EQ(c().shpPANStatus[static_cast<size_t>(k)], &lamp);
    }
    EXPECT_EQ(frmConfig_().find_control("lblSlavePAN4"), nullptr);
    EXPECT_TRUE(c().lblSlavePAN[0]->Visible());
    EXPECT_EQ(c().chkRFMasterPAN->Value(), 1);
    EXPECT_EQ(c().chkRFPAN->Value(), 1);
    EXPECT_EQ(c().lblNumPANs->Caption(), "5");
    // The same count again: one label and lamp per repeater still.
    const size_t count = frmConfig_().Controls().size();
    RFPanel::Setup_Slave_PAN_Controls(n);
    EXPECT_EQ(frmConfig_().Controls().size(), count);
    // A lamp coloured by the scan reaches the panel and the display.
    RFPanel::Set_Repeater_Lamp(2, 1);
    // The first argument is the lamp's index, not its PAN number, and state 1 shows green.
    EXPECT_EQ(dynamic_cast<forms::Shape*>(c().shpPANStatus[2])->FillColor(), forms::RGB(0, 255, 0));
    // Before a repeater check: indicators cleared, lamps grey.
    RFPanel::Reset_PAN_Status_Display();
    EXPECT_EQ(c().chkRFMasterPAN->Value(), 0);
    EXPECT_EQ(c().lblNumPANs->Caption(), "");
    EXPECT_EQ(dynamic_cast<forms::Shape*>(c().shpPANStatus[2])->FillColor(), forms::RGB(192, 192, 192));
    RFPanel::Remove_Slave_PAN_Controls(n);
    // Removal takes the added labels and lamps and clears their pointers; index 0 belongs to the
    // panel's build and stays.
    EXPECT_EQ(frmConfig_().find_control("lblSlavePAN1"), nullptr);
    EXPECT_EQ(frmConfig_().find_control("shpPANStatus3"), nullptr);
    EXPECT_EQ(c().shpPANStatus[3], nullptr);
    EXPECT_NE(c().lblSlavePAN[0], nullptr);
    RFPanel::Set_Repeater_Lamp(3, 1);  // a lamp gone is passed over
}

TEST_F(Panel, PanCountsOutsideTheLimit) {
    Module_RF_Block = modsim::master_block(2);
    struct Case {
        int16_t pans;
        // Also decides the trace: a count that is refused must leave one error line, an accepted
        // one none.
        bool first_shown;
        // Controls beyond index 0. For 16 PANs there are 15 repeaters, indexes 0 to 14, so 14 are
        // added and lblSlavePAN15 must not exist.
        int added;
    };
    // 16 is the start checks' limit, kept everywhere: 17 makes nothing.
    const Case cases[] = {{2, true, 0}, {16, true, 14}, {17, false, 0}, {0, false, 0}, {-3, false, 0}, {1, false, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.pans);
        // Starts each case with an empty trace, because the whole list of texts is compared below.
        QFile::remove(modErrorLog::Scan_History_Log_Path());
        // An earlier accepted count leaves this label shown, which would hide that the next count
        // was refused.
        c().lblSlavePAN[0]->setVisible(false);
        int16_t n = k.pans;
        RFPanel::Setup_Slave_PAN_Controls(n);
        EXPECT_EQ(c().lblSlavePAN[0]->Visible(), k.first_shown);
        EXPECT_EQ(frmConfig_().find_control(QStringLiteral("lblSlavePAN%1").arg(k.added + 1)), nullptr);
        // With nothing added the name would be lblSlavePAN0, which exists anyway and would prove
        // nothing.
        if (k.added > 0) {
            EXPECT_NE(frmConfig_().find_control(QStringLiteral("lblSlavePAN%1").arg(k.added)), nullptr);
        }
        const QStringList expected =
            k.first_shown ? QStringList{}
                          : QStringList{QString::fromUtf8("Setup_Slave_PAN_Controls - Erreur en l'adresse du PAN-maître :") +
                                        QString::number(k.pans)};
        EXPECT_EQ(trace_texts(), expected);
        // Clears the added labels before the next case; otherwise those of 16 would still be found
        // when 17 is tried. It is called for refused counts too, which it has to tolerate.
        RFPanel::Remove_Slave_PAN_Controls(n);
    }
}

TEST_F(Panel, SimpleAndFullLayouts) {
    RFPanel::RF_Simple_Form();
    RFPanel::RF_Simple_Form();  // the list size comes from the saved sizes, not the list
    EXPECT_FALSE(c().fraRFParams1->Visible());
    EXPECT_FALSE(c().cmdStopCheckRF->Visible());
    // Twice the built size, 2 * 1400 by 2 * 1580. Had the second call started from the list
    // itself, the width would be 5600.
    EXPECT_EQ(c().lstVehicles->Width(), 2800);
    EXPECT_EQ(c().lstVehicles->Height(), 3160);
    EXPECT_EQ(c().fraListScan->Width(), 3250);
    EXPECT_EQ(c().fraListScan->Height(), 4042);
    EXPECT_EQ(c().fraRFAnalyze->Width(), 3700);
    EXPECT_EQ(c().fraRFAnalyze->Height(), 4592);
    RFPanel::RF_Full_Form();
    EXPECT_TRUE(c().fraRFParams1->Visible());
    EXPECT_TRUE(c().fraRFDiagnostic->Visible());
    EXPECT_EQ(c().fraRFAnalyze->Width(), 8200);
    EXPECT_EQ(c().fraRFAnalyze->Height(), 4606);
    EXPECT_EQ(c().lstVehicles->Width(), 1400);
    // The full layout brings back the built sizes but sets places of its own: the list frame goes
    // to 200, 300, where the build had 150, 250.
    EXPECT_EQ(c().fraListScan->Left(), 200);
    EXPECT_EQ(c().fraListScan->Top(), 300);
    EXPECT_EQ(c().cmdWakeupScan->Left(), 250);
    EXPECT_EQ(c().lstVehicles->Left(), 250);
    EXPECT_EQ(c().lstVehicles->Top(), 632);
}

TEST_F(Panel, RemovalTakesThePanelAndToleratesMissingControls) {
    RFPanel::Remove_RF_Application_Controls();
    for (const char* name : {"fraRFAnalyze", "lstVehicles", "lblRFIdleName3", "txtRFScanPeriod1", "prgSignal",
                             "shpPANStatus", "lblSlavePAN0", "fraRFDiagnostic"})
        EXPECT_EQ(frmConfig_().find_control(QString::fromLatin1(name)), nullptr) << name;
    // The pointers are cleared along with the controls, so the writes at the end of this test meet
    // null and must pass over it.
    EXPECT_EQ(c().txtRFScanPeriod0, nullptr);
    EXPECT_EQ(c().lstVehicles, nullptr);
    RFPanel::Remove_RF_Application_Controls();  // nothing left: no effect, no error
    // The engine's writes to a removed panel go nowhere.
    RFPanel::Set_Caption(c().lblNumPANs, "3");
    RFPanel::Set_Repeater_Lamp(0, 1);
}
