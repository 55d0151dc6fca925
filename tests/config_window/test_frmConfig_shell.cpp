// The configuration window built offscreen: every control the shell and the module link use is
// there under its name, with its design state, and the handlers keep their guards.
#include <QWidget>
#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "config_window/frmConfig_lifecycle.h"
#include "editions/edition.h"
#include "link/frmInterface.h"
#include "link/modCommunication.h"
#include "shell/modKestrelOn_exit.h"
#include "shell/modKestrelOn_startup.h"
#include "config_window/modFormCtrl1.h"
#include "shell/modKestrelOn_commands.h"
#include "config/modKestrelOn_units.h"
#include "shell/modErrInfo.h"
#include "shell/clsTools.h"
#include "shell/frmStatus.h"
#include "texts/clsLanguageProcess.h"
#include "link/module_serial.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

struct Named {
    const char* name;
    int index;  // -1: not an array element
    const char* kind;
};

// The controls and menu items that other parts read, write or click.
const Named Design_Controls[] = {
    {"tabConfig", -1, "TabStrip"},
    {"staTitle", -1, "StatusBar"},
    {"staKrx", -1, "StatusBar"},
    {"fraDownUpload", -1, "Frame"},
    {"prgLoadParam", -1, "ProgressBar"},
    {"lblVoltage", 0, "Label"},
    {"lblVoltage", 1, "Label"},
    {"lblRPMReading", -1, "Label"},
    {"lblIdlPulses", -1, "Label"},
    {"lblTemperature", 0, "Label"},
    {"lblTemperature", 1, "Label"},
    {"lblVAINP", 0, "Label"},
    {"lblVAINP", 3, "Label"},
    {"lblInstallDate", -1, "Label"},
    {"lblInstallTime", -1, "Label"},
    {"lblVersion", 0, "Label"},
    {"lblVersion", 1, "Label"},
    {"chkShowResValue", -1, "CheckBox"},
    {"cmdAppMode", -1, "CommandButton"},
    {"fraAppMode", -1, "Frame"},
    {"cmdAPPUpload", 0, "CommandButton"},
    {"cboAppMode", -1, "ComboBox"},
    {"fraVersion", -1, "Frame"},
    {"cmdDownload", -1, "CommandButton"},
    {"cmdUpload", -1, "CommandButton"},
    {"cmdReset", -1, "CommandButton"},
    {"fraAllReading", -1, "Frame"},
    {"fraIdlTime", -1, "Frame"},
    {"cmdResetAll", -1, "CommandButton"},
    {"lblTimeSeparate", -1, "Label"},
    {"lbl2ndDelayUnit", -1, "Label"},
    {"txtDIPSW", 2, "TextBox"},
    {"txtDIPSW", 3, "TextBox"},
    {"txtTminErr", -1, "TextBox"},
    {"txtStartVoltage", -1, "TextBox"},
    {"txtStartVoltage2", -1, "TextBox"},
    {"fraInpPolar", -1, "Frame"},
    {"mnuCOMDignostic", -1, "Menu"},
    {"mnuConnect", -1, "Menu"},
    {"mnuFTDIPort", 0, "Menu"},
    {"mnuInterface", 0, "Menu"},
    {"mnuList", -1, "Menu"},
    {"mnuSetCom", 1, "Menu"},
    {"mnuSettings", -1, "Menu"},
    {"mnuInstallDate", -1, "Menu"},
    {"mnuFirmwareUpgrade", -1, "Menu"},
    {"mnuFileNew", -1, "Menu"},
    {"mnuFileOpen", -1, "Menu"},
    {"mnuFileSave", -1, "Menu"},
    {"mnuFileSaveAs", -1, "Menu"},
    {"mnuUnitSystem", 0, "Menu"},
    {"mnuViewMode", 0, "Menu"},
    {"mnuRFApplicaton", -1, "Menu"},
    {"mnuBar3", -1, "Menu"},
    {"mnuFileFTP", -1, "Menu"},
    {"mnuView", -1, "Menu"},
    {"mnuProgramming", -1, "Menu"},
    {"mnuUpDownload", -1, "Menu"},
    {"mnuTools", -1, "Menu"},
    {"mnuStatus", -1, "Menu"},
    {"mnuCreateFdr", -1, "Menu"},
    {"mnuSetFdr", -1, "Menu"},
};

class ConfigWindow : public ::testing::Test {
protected:
    void SetUp() override { forms::release_instance<frmConfig>(); }
    void TearDown() override {
        if (forms::instance_exists<frmConfig>()) frmConfig_().Unload();
        forms::release_instance<frmConfig>();
    }
};

TEST_F(ConfigWindow, EveryNamedControlIsThere) {
    frmConfig& f = frmConfig_();
    f.Load();
    for (const Named& n : Design_Controls) {
        forms::Control* c = f.find_control(n.name, n.index);
        ASSERT_NE(c, nullptr) << n.name << "(" << n.index << ")";
        EXPECT_EQ(c->kind(), QString(n.kind)) << n.name;
    }
    for (int i = 0; i < 6; ++i) {
        EXPECT_NE(f.find_control("lblIdleTotalTime", i), nullptr) << i;
        EXPECT_NE(f.find_control("lblIdlTime", i), nullptr) << i;
        EXPECT_NE(f.find_control("cmdResetIdl", i), nullptr) << i;
    }
    for (int i = 0; i < 4; ++i) EXPECT_NE(f.find_control("chkClimMode", i), nullptr) << i;
    for (int i = 0; i <= 4; ++i) EXPECT_NE(f.find_control("mnuTermCalib", i), nullptr) << i;
    EXPECT_FALSE(f.mnuTermCalib(3).Visible());
    EXPECT_TRUE(f.mnuTermCalib(4).Visible());
    // The serial control belongs to the window object, closed, with the module's line settings.
    EXPECT_FALSE(Module_Serial_Control().PortOpen());
    EXPECT_EQ(Module_Serial_Control().Settings(), "57600,N,8,1");
}

TEST_F(ConfigWindow, RunTimeElementsLoadFromTheDesignElements) {
    frmConfig& f = frmConfig_();
    // Start-up loads these elements; each comes as a hidden copy of its array's first element.
    f.mnuUnitSystem.Load(1).setCaption("US");
    f.mnuInterface.Load(1);
    f.mnuFTDIPort.Load(1);
    forms::CommandButton& to_pc = f.cmdAPPUpload.Load(1);
    forms::Label& ain1 = f.lblVAINP.Load(1);
    EXPECT_FALSE(to_pc.Visible());
    EXPECT_EQ(to_pc.Container(), &f.fraAppMode.get());
    EXPECT_EQ(ain1.Container(), &f.fraANInputs.get());
    EXPECT_NE(f.find_control("mnuUnitSystem", 1), nullptr);
    EXPECT_NE(f.find_control("mnuInterface", 1), nullptr);
    EXPECT_NE(f.find_control("mnuFTDIPort", 1), nullptr);

    // Unit menu: one tick, on the chosen system; the limits follow.
    f.Check_Unit_System_Menu(vb::True);
    EXPECT_FALSE(f.mnuUnitSystem(0).Checked());
    EXPECT_TRUE(f.mnuUnitSystem(1).Checked());
    EXPECT_FLOAT_EQ(Temperature_Unit_Limits[0], 4);
    EXPECT_FLOAT_EQ(Temperature_Unit_Limits[1], 134);
    f.Check_Unit_System_Menu(vb::False);
    EXPECT_TRUE(f.mnuUnitSystem(0).Checked());
    EXPECT_FALSE(f.mnuUnitSystem(1).Checked());
    EXPECT_FLOAT_EQ(Temperature_Unit_Limits[0], 2);
    EXPECT_FLOAT_EQ(Temperature_Unit_Limits[1], 57);
}

TEST_F(ConfigWindow, DesignState) {
    frmConfig& f = frmConfig_();
    // Tabs with their keys, 1-based.
    const char* keys[6] = {"GEN", "IDL", "STA", "OUT", "MTPLX", "WLESS"};
    const char* captions[6] = {"GENERALE", "RALENTI", "DÉMARRAGE", "AUXILIAIRES", "MULTIPLEX", "SANS FIL"};
    ASSERT_EQ(f.tabConfig->TabCount(), 6);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(f.tabConfig->Tabs(i).Key(), keys[i - 1]);
        EXPECT_EQ(f.tabConfig->Tabs(i).Caption(), QString::fromUtf8(captions[i - 1]));
    }
    // Status bars: the titles above six value panels.
    const char* titles[6] = {"USB", "Port", "Configuration", "Étape", "Temps total", "Fichier"};
    ASSERT_EQ(f.staTitle->PanelCount(), 6);
    ASSERT_EQ(f.staKrx->PanelCount(), 6);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(f.staTitle->Panels(i).Text(), QString::fromUtf8(titles[i - 1]));
    // Transfer frame hidden with its bar inside.
    EXPECT_FALSE(f.fraDownUpload->Visible());
    EXPECT_EQ(f.fraDownUpload->Caption(), "Téléchargement en cours");
    EXPECT_EQ(f.prgLoadParam->Container(), &f.fraDownUpload.get());
    // Readings inside their frames.
    EXPECT_EQ(f.lblVoltage(0).Container(), &f.fraVoltage(0));
    EXPECT_EQ(f.fraVoltage(0).Caption(), "Batterie (V)");
    EXPECT_EQ(f.fraVoltage(1).Caption(), "Batterie (V)");
    EXPECT_EQ(f.lblRPMReading->Container(), &f.fraRPMReading.get());
    EXPECT_FALSE(f.lblIdlPulses->Enabled());
    // The multiplex value box: hidden, disabled, no handler.
    EXPECT_FALSE(f.chkShowResValue->Visible());
    EXPECT_FALSE(f.chkShowResValue->Enabled());
    EXPECT_EQ(f.chkShowResValue->Caption(), "Afficher valeur");
    EXPECT_FALSE(f.chkShowResValue->Click.bound());
    // Transfer buttons and reset disabled until a module is connected.
    EXPECT_FALSE(f.cmdDownload->Enabled());
    EXPECT_FALSE(f.cmdUpload->Enabled());
    EXPECT_FALSE(f.cmdReset->Enabled());
    // Load: application panel hidden, polarity frame shown; design texts in the boxes.
    EXPECT_FALSE(f.fraAppMode->Visible());
    EXPECT_TRUE(f.fraInpPolar->Visible());
    EXPECT_EQ(f.txtStartVoltage->Text(), "12.1");
    EXPECT_EQ(f.txtTminErr->Text(), "-198");
    EXPECT_EQ(f.lblInstallDate->Caption(), "0000-00-00");
    EXPECT_EQ(f.lblInstallTime->Caption(), "00:00:00");
    EXPECT_FALSE(f.txtDIPSW(2).Visible());
    EXPECT_FALSE(f.lblTimeSeparate->Visible());
    EXPECT_TRUE(f.mnuLangue(1).Checked());
    EXPECT_FALSE(f.mnuFileFTP->Visible());
    EXPECT_DOUBLE_EQ(f.Width(), 18750);
    EXPECT_DOUBLE_EQ(f.Height(), 12210);
}

TEST_F(ConfigWindow, HandlersReturnWhileInitialising) {
    frmConfig& f = frmConfig_();
    f.Load();
    Program_State.Initialising = vb::True;
    Program_State.Calibration_Kind = 6;
    f.mnuInstallDate->press();
    EXPECT_EQ(Program_State.Calibration_Kind, 6);
    // The calibration pages open during start-up too.
    f.mnuTermCalib(2).press();
    EXPECT_EQ(Program_State.Calibration_Kind, 2);
    Program_State.Calibration_Kind = 6;
    Program_State.Initialising = vb::False;
    f.mnuTermCalib(2).press();
    EXPECT_EQ(Program_State.Calibration_Kind, 2);
    f.mnuInstallDate->press();
    EXPECT_EQ(Program_State.Calibration_Kind, 5);
}

TEST_F(ConfigWindow, ApplicationPanelNeedsTheLink) {
    frmConfig& f = frmConfig_();
    f.Load();
    Program_State.Connected = vb::False;
    f.cmdAppMode_Click();
    EXPECT_FALSE(f.fraAppMode->Visible());
    EXPECT_EQ(f.cmdAppMode->Caption(), "APP >>");

    // The send button while disconnected sends nothing and leaves the commands enabled as asked.
    f.cmdAPPUpload_Click(0);
    EXPECT_EQ(f.App_Mode_Transfer, vb::False);
    EXPECT_EQ(modKestrelOn::Commands_Enabled(), vb::True);
    EXPECT_FALSE(f.cmdDownload->Enabled());

    Program_State.Connected = vb::True;
    f.cmdAppMode_Click();
    EXPECT_TRUE(f.fraAppMode->Visible());
    EXPECT_FALSE(f.fraInpPolar->Visible());
    EXPECT_TRUE(f.cmdAPPUpload(0).Enabled());
    EXPECT_EQ(f.cmdAppMode->Caption(), "APP <<");
    f.cmdAppMode_Click();
    EXPECT_FALSE(f.fraAppMode->Visible());
    EXPECT_TRUE(f.fraInpPolar->Visible());
    EXPECT_FALSE(f.cmdAPPUpload(0).Enabled());
    EXPECT_EQ(f.cmdAppMode->Caption(), "APP >>");
    // Losing the link closes the panel at the next click.
    f.cmdAppMode_Click();
    Program_State.Connected = vb::False;
    f.cmdAppMode_Click();
    EXPECT_FALSE(f.fraAppMode->Visible());
    EXPECT_EQ(f.App_Mode_Panel_Shown, vb::False);
}

TEST_F(ConfigWindow, ApplicationModeCommands) {
    EXPECT_EQ(frmConfig::App_Mode_Commands(0), QStringList({"ARTC0", "STFO0", "FORT0"}));
    EXPECT_EQ(frmConfig::App_Mode_Commands(1), QStringList({"ARTC0", "STFO0", "FORT1"}));
    EXPECT_EQ(frmConfig::App_Mode_Commands(2), QStringList({"ARTC1", "STFO1", "FORT0"}));
    EXPECT_EQ(frmConfig::App_Mode_Commands(3), QStringList({"ARTC1", "STFO0", "FORT0"}));
    EXPECT_TRUE(frmConfig::App_Mode_Commands(4).isEmpty());
    // Read back: the values decode through the same table; others match no mode.
    EXPECT_EQ(frmConfig::App_Mode_From_Values(0, 0, 0), 0);
    EXPECT_EQ(frmConfig::App_Mode_From_Values(0, 0, 1), 1);
    EXPECT_EQ(frmConfig::App_Mode_From_Values(1, 1, 0), 2);
    EXPECT_EQ(frmConfig::App_Mode_From_Values(1, 0, 0), 3);
    EXPECT_EQ(frmConfig::App_Mode_From_Values(1, 1, 1), -1);
    EXPECT_EQ(frmConfig::App_Mode_From_Values(0, 1, 0), -1);
}

TEST_F(ConfigWindow, ChosenApplicationModeFollowsTheList) {
    frmConfig& f = frmConfig_();
    for (const char* m : {"Mode 0", "Mode 1", "Mode 2", "Mode 3"}) f.cboAppMode->AddItem(m);
    Program_State.Initialising = vb::True;  // the list handler has no start-up guard
    f.cboAppMode->setListIndex(2);
    EXPECT_EQ(f.Chosen_App_Mode, 2);
    f.cboAppMode->setListIndex(3);
    EXPECT_EQ(f.Chosen_App_Mode, 3);
}

TEST_F(ConfigWindow, ConfigChangedComparesWithTheLoadedImage) {
    frmConfig& f = frmConfig_();
    f.Loaded_Config = Current_Config;
    EXPECT_EQ(f.Config_Changed(), vb::False);
    Current_Config.Config.Multiplex.MTPL ^= 1;
    EXPECT_EQ(f.Config_Changed(), vb::True);
    // Blocks outside the five configuration tabs don't count.
    f.Loaded_Config = Current_Config;
    Current_Config.RF.RFPA += 1;
    EXPECT_EQ(f.Config_Changed(), vb::False);
}

// Creating the window runs nothing; its Load, QueryUnload and Unload are its own: Load marks it
// loaded, closing it runs the exit sequence once the start-up armed it (once), and its Unload
// unloads the terminal window flagged open.
TEST_F(ConfigWindow, LifeCycleIsTheWindowsOwn) {
    class Recording_Exit final : public Program_Exit_Port {
    public:
        int runs = 0;
        void Exit_Application() override { ++runs; }
    } exit;
    const ports::Slot<Program_Exit_Port>::Override use(Program_Exit_Slot(), exit);
    frmConfig& f = frmConfig_();
    EXPECT_FALSE(f.is_loaded());
    EXPECT_EQ(Program_State.Initialising, vb::False);
    EXPECT_EQ(Config_Window_Loaded, vb::False);
    f.Load();
    EXPECT_EQ(Config_Window_Loaded, vb::True);
    EXPECT_FALSE(f.fraAppMode->Visible());

    // Not armed (no start-up ran): closing ends nothing.
    frmInterface_().Load();
    Interface_Window_Open = vb::True;
    EXPECT_TRUE(f.Unload());
    EXPECT_EQ(exit.runs, 0);
    EXPECT_FALSE(frmInterface_().is_loaded());

    // Armed: the first close runs the exit, a second one does not.
    f.Load();
    Exit_Armed = vb::True;
    EXPECT_TRUE(f.Unload());
    EXPECT_EQ(exit.runs, 1);
    EXPECT_EQ(Exit_Armed, vb::False);
    f.Load();
    EXPECT_TRUE(f.Unload());
    EXPECT_EQ(exit.runs, 1);
}

// The window's GotFocus (raised when no control of the activated window can take the focus)
// restricts the quick edition's controls.
TEST_F(ConfigWindow, GotFocusRestrictsTheQuickEditionsControls) {
    set_edition(EditionKind::Quick);
    struct Back {
        ~Back() { set_edition(EditionKind::RF); }
    } back;
    frmConfig& f = frmConfig_();
    f.Show();
    for (forms::Control* c : f.Controls())
        if (QWidget* w = c->widget(); w && (w->focusPolicy() & Qt::TabFocus)) c->setVisible(false);
    ASSERT_TRUE(f.fraGenConfig->Enabled());
    frmStatus_().Show();  // another window active first
    f.Show();
    QApplication::setActiveWindow(f.window());
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(f.fraGenConfig->Enabled());
    frmStatus_().Unload();
    forms::release_instance<frmStatus>();
}

TEST_F(ConfigWindow, PlacementHelpersOnRealControls) {
    frmConfig& f = frmConfig_();
    // The read-back button goes beside the send button, 200 twips away.
    forms::CommandButton& to_pc = f.cmdAPPUpload.Load(1);
    Tools().PlaceHorizontal(f.cmdAPPUpload(0), to_pc, 200);
    EXPECT_DOUBLE_EQ(to_pc.Left(), 3600 + 1455 + 200);
    EXPECT_DOUBLE_EQ(to_pc.Top(), 360);
    // A frame sized around its controls; a window centred over another.
    Tools().Set_ObjectSize(*f.fraDownUpload, *f.prgLoadParam, *f.prgLoadParam, 120, 120);
    EXPECT_DOUBLE_EQ(f.fraDownUpload->Width(), 120 + 2490 + 120);
    EXPECT_DOUBLE_EQ(f.fraDownUpload->Height(), 360 + 300 + 120);
    frmStatus& s = frmStatus_();
    Tools().Centering_2Forms(f, s);
    EXPECT_DOUBLE_EQ(s.Width(), 4095);
    EXPECT_DOUBLE_EQ(s.Left(), 315 + (18750 - s.Width()) * 0.5);
    EXPECT_DOUBLE_EQ(s.Top(), 990 + (12210 - s.Height()) * 0.5);
    s.Unload();
    forms::release_instance<frmStatus>();
    // A kind without the property fails as a late-bound access does.
    try {
        Tools().Set_Object_Caption(*f.prgLoadParam, "x", vb::True);
        FAIL() << "a progress bar has no caption";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number, 438);
    }
}

TEST_F(ConfigWindow, FullViewMenuCaption) {
    frmConfig& f = frmConfig_();
    LanguageProcess().FullViewString = "Full";
    f.Set_Full_View_Menu_Caption();
    EXPECT_EQ(f.mnuViewMode(0).Caption(), "Full");
}

TEST_F(ConfigWindow, TabStripScreenRect) {
    frmConfig& f = frmConfig_();
    QRect r;
    f.Load();
    ASSERT_TRUE(f.Tab_Strip_Screen_Rect(r));
    // The strip's own pixel rectangle, placed where the window's client area puts it.
    const QRect own = f.tabConfig->pixel_rect();
    EXPECT_EQ(r.size(), own.size());
    EXPECT_NEAR(r.width(), 10656 / 15.0, 1.0);
    EXPECT_NEAR(r.height(), 1572 / 15.0, 1.0);
    EXPECT_EQ(r.topLeft(), f.tabConfig->widget()->parentWidget()->mapToGlobal(own.topLeft()));
    // A message box then sits centred on it, 30 pixels below its top.
    f.Show();
    ASSERT_TRUE(f.Tab_Strip_Screen_Rect(r));
    const QPoint p = modErrInfo::Message_Box_Position(r, {200, 100}, r.topLeft() + QPoint(50, 50));
    EXPECT_EQ(p.y(), r.top() + 30);
    EXPECT_NEAR(p.x() + 100, r.left() + r.width() / 2.0, 0.5);
}

}  // namespace
