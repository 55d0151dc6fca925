// The remaining menu commands (which of them return during start-up), the COM-port check tool,
// the firmware command, and the small handlers of the window's own and run-time controls.
#include "menus_fixture.h"

#include "support/connected_module.h"
#include "support/test_env.h"

#include "link/frmFWLoad.h"
#include "link/frmInput.h"
#include "link/frmInterface.h"
#include "platform/forms/dialogs.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "rf/display/frmAddressProg.h"
#include "server/frmFTP.h"
#include "shell/frmStatus.h"
#include "shell/modErrInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <functional>
#include <ostream>

using namespace menus_test;

namespace {

template <class F>
bool visible_window() {
    return forms::instance_exists<F>() && forms::instance<F>().is_loaded() && forms::instance<F>().Visible();
}

template <class F>
void unload_window() {
    if (forms::instance_exists<F>() && forms::instance<F>().is_loaded()) forms::instance<F>().Unload();
}

struct Menu_Case {
    const char* name;
    bool startup_test;  // returns at once during start-up
    std::function<void(frmConfig&)> press;
    std::function<bool(frmConfig&)> acted;
};

const Menu_Case Menu_Cases[] = {
    {"mnuTermCalib2", false, [](frmConfig& f) { f.mnuTermCalib(2).press(); },
     [](frmConfig&) { return Program_State.Calibration_Kind == 2 && visible_window<frmInput>(); }},
    {"mnuInstallDate", true, [](frmConfig& f) { f.mnuInstallDate->press(); },
     [](frmConfig&) { return Program_State.Calibration_Kind == 5 && visible_window<frmInput>(); }},
    {"mnuStatus", false, [](frmConfig& f) { f.mnuStatus->press(); },
     [](frmConfig&) { return visible_window<frmStatus>() && frmStatus_().tmrUpdateReading->Enabled(); }},
    {"mnuInterface0", true, [](frmConfig& f) { f.mnuInterface(0).press(); },
     [](frmConfig&) { return visible_window<frmInterface>(); }},
    {"mnuFileFTP", true, [](frmConfig& f) { f.mnuFileFTP->press(); },
     [](frmConfig&) { return visible_window<frmFTP>(); }},
    {"mnuRFApplicaton", true, [](frmConfig& f) { f.mnuRFApplicaton->press(); },
     [](frmConfig&) { return visible_window<frmAddressProg>() && Program_State.RF_Address_Window_Open != vb::False; }},
    {"mnuCOMDignostic", true, [](frmConfig& f) { f.mnuCOMDignostic->press(); },
     [](frmConfig& f) { return QFileInfo::exists(f.Port_Check_Settings_Path); }},
    {"mnuTermCalib4", false, [](frmConfig& f) { f.mnuTermCalib(4).press(); },
     [](frmConfig&) { return Program_State.Calibration_Kind == 4 && visible_window<frmInput>(); }},
};

void PrintTo(const Menu_Case& c, std::ostream* os) { *os << c.name; }

// A stand-in for the COM-port check tool: waits a little, then appends what "LinkProbe.ini"
// holds to `log` (so its line can only be there when the command waited for it).
QString Write_Probe_Tool(const QString& ini, const QString& log) {
    const QString path = QDir(testenv::root()).filePath("probe.sh");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("#!/bin/sh\nsleep 0.3\ncat '%1' >> '%2'\n").arg(ini, log).toLocal8Bit());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

}  // namespace

class MenuStartupTest : public MenusTest, public ::testing::WithParamInterface<Menu_Case> {
protected:
    void TearDown() override {
        unload_window<frmInput>();
        unload_window<frmStatus>();
        unload_window<frmInterface>();
        unload_window<frmFTP>();
        unload_window<frmAddressProg>();
        MenusTest::TearDown();
    }
};

// The table of the menu commands that return at once while start-up runs, and those that act.
TEST_P(MenuStartupTest, ReturnsDuringStartupOnlyWhereTheTableSays) {
    forms::ScriptedAnswerer answers;
    frmConfig& f = Window();
    f.Port_Check_Tool_Path = QStringLiteral("/bin/true");
    Program_State.Calibration_Kind = 0;
    Program_State.Initialising = vb::True;
    GetParam().press(f);
    Program_State.Initialising = vb::False;
    EXPECT_EQ(GetParam().acted(f), !GetParam().startup_test);
    if (GetParam().startup_test) {
        GetParam().press(f);
        EXPECT_TRUE(GetParam().acted(f));
    }
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuStartupTest, ::testing::ValuesIn(Menu_Cases),
                         [](const ::testing::TestParamInfo<Menu_Case>& i) { return std::string(i.param.name); });

using PortCheckTool = MenusTest;

// "LinkProbe.ini" holds the language as 0 or 1 and is rewritten before each start of the tool,
// which is started by its absolute path and awaited.
TEST_F(PortCheckTool, IniRewrittenBeforeEachStartAndToolAwaited) {
    frmConfig& f = Window();
    EXPECT_TRUE(QFileInfo(f.Port_Check_Tool_Path).isAbsolute());
    EXPECT_EQ(QFileInfo(f.Port_Check_Tool_Path).fileName(), "LinkProbe1");
    const QString log = QDir(testenv::root()).filePath("probe.log");
    f.Port_Check_Tool_Path = Write_Probe_Tool(f.Port_Check_Settings_Path, log);

    Program_Settings.Current_Language = 1;
    f.mnuCOMDignostic->press();
    EXPECT_EQ(textfile::read_lines(log).value_or(QStringList()), QStringList{"1"});
    Program_Settings.Current_Language = 0;
    f.mnuCOMDignostic->press();
    EXPECT_EQ(textfile::read_lines(log).value_or(QStringList()), (QStringList{"1", "0"}));
    EXPECT_EQ(textfile::read_lines(f.Port_Check_Settings_Path).value_or(QStringList()), QStringList{"0"});
}

// A missing tool is reported and nothing else happens.
TEST_F(PortCheckTool, MissingToolIsReported) {
    forms::ScriptedAnswerer answers;
    frmConfig& f = Window();
    f.Port_Check_Tool_Path = QDir(testenv::root()).filePath("NoSuchTool");
    f.mnuCOMDignostic->press();
    ASSERT_EQ(answers.msgboxes.size(), 1u);
    EXPECT_TRUE(answers.prompts().first().contains("NoSuchTool"));
}

namespace {

struct Frame_Click {
    const char* name;
    bool start_frame_enabled;
    Qt::MouseButton button;
    int message;  // 0: none
};

const Frame_Click Frame_Clicks[] = {
    {"fraNone_Left_StartDisabled", false, Qt::LeftButton, 30},
    {"fraNone_Left_StartEnabled", true, Qt::LeftButton, 0},
    {"fraNone_Right_StartDisabled", false, Qt::RightButton, 0},
    {"fraNone2_Left", true, Qt::LeftButton, 35},
    {"fraNone2_Right", true, Qt::RightButton, 0},
};

void PrintTo(const Frame_Click& c, std::ostream* os) { *os << c.name; }

}  // namespace

class ClickFrames : public MenusTest, public ::testing::WithParamInterface<Frame_Click> {};

// The click-catching frames answer a left button release with their message; fraNone only while
// the start conditions are disabled.
TEST_P(ClickFrames, LeftReleaseGivesItsMessage) {
    const Frame_Click c = GetParam();
    forms::ScriptedAnswerer answers;
    frmConfig& f = Window();
    f.Show(forms::vbModeless);
    const bool second = QString(c.name).startsWith("fraNone2");
    forms::Frame& frame = second ? f.fraNone2.get() : f.fraNone.get();
    // The start output's mask is shown and enabled over its function list.
    if (second) {
        f.fraAuxOutputs->setVisible(true);
        frame.setEnabled(true);
    }
    frame.setVisible(true);
    frame.ZOrder(0);
    f.fraStartConfig->setEnabled(c.start_frame_enabled);
    QTest::mouseClick(frame.widget(), c.button, Qt::NoModifier, QPoint(5, 5));
    if (c.message == 0) {
        EXPECT_TRUE(answers.prompts().isEmpty()) << answers.prompts().join("\n").toStdString();
    } else {
        ASSERT_EQ(answers.prompts().size(), 1);
        EXPECT_EQ(answers.prompts().first(), modErrInfo::Message_For(c.message, 1).Prompt);
        EXPECT_EQ(Message_Status.Answer, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, ClickFrames, ::testing::ValuesIn(Frame_Clicks),
                         [](const ::testing::TestParamInfo<Frame_Click>& i) { return std::string(i.param.name); });

using SmallHandlers = MenusTest;

// The battery level box is enabled exactly for the low-voltage alarm; not touched during start-up.
TEST_F(SmallHandlers, AlarmModeEnablesBatteryLevel) {
    frmConfig& f = Window();
    f.optAlarmMode(1).setValue(vb::True);
    EXPECT_TRUE(f.txtAlarmBatteryLevel->Enabled());
    f.optAlarmMode(0).setValue(vb::True);
    EXPECT_FALSE(f.txtAlarmBatteryLevel->Enabled());
    Program_State.Initialising = vb::True;
    f.optAlarmMode(1).setValue(vb::True);
    Program_State.Initialising = vb::False;
    EXPECT_FALSE(f.txtAlarmBatteryLevel->Enabled());
}

// A heating mode picked by the user runs the climate rules: HEATER takes the hot rows away.
TEST_F(SmallHandlers, HeatModeRunsTheClimateRules) {
    frmConfig& f = Window();
    f.optHeatMode(3).setValue(vb::True);
    EXPECT_TRUE(f.chkClimMode(2).Enabled());
    f.chkClimMode(2).setValue(1);
    f.optHeatMode(1).setValue(vb::True);
    EXPECT_EQ(cFormProcess().Climate_Heat_Mode, 1);
    EXPECT_EQ(f.chkClimMode(2).Value(), 0);
    EXPECT_FALSE(f.chkClimMode(2).Enabled());
    EXPECT_FALSE(f.chkClimMode(3).Enabled());
}

// The pulse delay shows for a pulse on activation only, also during start-up.
TEST_F(SmallHandlers, KeylessIgnitionModeShowsItsDelay) {
    frmConfig& f = Window();
    (void)f;
    clsFormCtrl1& c = FormCtrl1();
    for (bool startup : {false, true}) {
        Program_State.Initialising = vb::B(startup);
        c.optKlessIGNActiveMode1->setValue(vb::True);
        EXPECT_FALSE(c.lblPulseKlessIGNDelay->Visible());
        EXPECT_FALSE(c.txtPulseKlessIGNDelay->Visible());
        c.optKlessIGNActiveMode0->setValue(vb::True);
        EXPECT_TRUE(c.lblPulseKlessIGNDelay->Visible());
        EXPECT_TRUE(c.txtPulseKlessIGNDelay->Visible());
    }
    Program_State.Initialising = vb::False;
}

// The run-time fold buttons: each click inverts its state; nothing during start-up.
TEST_F(SmallHandlers, RunTimeButtonsToggle) {
    frmConfig& f = Window();
    clsFormCtrl1& c = FormCtrl1();
    c.cboBRAKEOutput->setListIndex(1);
    struct Button {
        forms::CommandButton* button;
        std::function<bool()> state;
    };
    const Button buttons[] = {
        {c.cmdShowBrakeFrame, [&] { return f.Brake_Frame_Shown != vb::False; }},
        {c.cmdShowFIDInputs, [&] { return c.ShowFID_Enabled != vb::False; }},
        {c.cmdShowKlessStopInput, [&] { return c.ShowKeylessStop_Enabled != vb::False; }},
        {c.cmdAntivolAdvanced, [&] { return c.Antivol_Unfolded() != vb::False; }},
    };
    for (const Button& b : buttons) {
        ASSERT_NE(b.button, nullptr);
        const bool start = b.state();
        Program_State.Initialising = vb::True;
        b.button->Click.raise(-1);
        Program_State.Initialising = vb::False;
        EXPECT_EQ(b.state(), start) << b.button->Name().toStdString();
        b.button->Click.raise(-1);
        EXPECT_EQ(b.state(), !start) << b.button->Name().toStdString();
        b.button->Click.raise(-1);
        EXPECT_EQ(b.state(), start) << b.button->Name().toStdString();
    }
    // The brake application frame goes with brake output entry 1.
    c.cmdShowBrakeFrame->Click.raise(-1);
    EXPECT_TRUE(c.fraBRAKEApp->Visible());
    c.cboBRAKEOutput->setListIndex(0);
    c.cmdShowBrakeFrame->Click.raise(-1);
    c.cmdShowBrakeFrame->Click.raise(-1);
    EXPECT_FALSE(c.fraBRAKEApp->Visible());
}

// Firmware command against the simulator: the link is closed first, the RF watchdog stops, the
// window is hidden and the firmware window shown; the command goes on as after OK.
class FirmwareMenu : public testenv::ConnectedModuleTest {
protected:
    void TearDown() override {
        unload_window<frmFWLoad>();
        testenv::ConnectedModuleTest::TearDown();
        Release_Window();
        set_edition(EditionKind::RF);
    }
};

void Firmware_Command_Case(EditionKind kind) {
    set_edition(kind);
    ASSERT_NE(Program_State.Connected, vb::False);
    frmConfig& f = frmConfig_();
    f.Show(forms::vbModeless);
    frmRFShow& rf = frmRFShow_();
    rf.tmrMonitoring->setEnabled(true);
    Message_Status.Answer = 0;
    f.mnuFirmwareUpgrade->press();
    EXPECT_EQ(Program_State.Connected, vb::False);
    EXPECT_EQ(rf.tmrMonitoring->Enabled(), kind != EditionKind::RF);
    EXPECT_FALSE(RFPanel::RF_Activity_Status());
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(visible_window<frmFWLoad>());
    EXPECT_EQ(Message_Status.Answer, 1);
    rf.tmrMonitoring->setEnabled(false);
}

TEST_F(FirmwareMenu, RFEditionClosesTheLinkStopsRFAndDisablesMonitoring) { Firmware_Command_Case(EditionKind::RF); }

TEST_F(FirmwareMenu, StandardEditionClosesTheLinkAndLeavesTheRFDisplayAlone) {
    Firmware_Command_Case(EditionKind::Standard);
}

// The scroll bar moved by the user re-lays the panels at the new position, also during start-up;
// back at 0 every panel is at its recorded top.
TEST_F(SmallHandlers, ScrollBarMovesThePanels) {
    frmConfig& w = Window();
    cFormProcess().Update_STD_Scroll_Origin();
    w.fsbConfig->setMax(100);
    const double info = w.fraInfo->Top();
    const double tabs = w.tabConfig->Top();
    w.fsbConfig->setValue(100);
    Program_State.Initialising = vb::True;
    w.fsbConfig->Change.raise(-1);
    Program_State.Initialising = vb::False;
    EXPECT_LT(w.fraInfo->Top(), info);
    EXPECT_DOUBLE_EQ(info - w.fraInfo->Top(), tabs - w.tabConfig->Top());
    w.fsbConfig->setValue(0);
    w.fsbConfig->Change.raise(-1);
    EXPECT_DOUBLE_EQ(w.fraInfo->Top(), info);
    EXPECT_DOUBLE_EQ(w.tabConfig->Top(), tabs);
}
