// The calibration dialog against the module simulator: what each kind computes, stores in
// Current_Config, sends, and what the module then holds.
#include "config/config_image.h"
#include "config/config_window_port.h"
#include "config/program_records.h"
#include "config/modKestrelOn_defaults.h"
#include "config_window/clsCollectProcess.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/clscFormProcess.h"
#include "config_window/frmConfig.h"
#include "link/clsCommunicationProcess.h"
#include "link/clsIFormProcess.h"
#include "link/clsSetupComm.h"
#include "link/command_catalogue.h"
#include "link/frmInput.h"
#include "link/link_captions.h"
#include "link/modKestrelOn_status.h"
#include "platform/clock.h"
#include "shell/modKestrelOn_commands.h"
#include "module_sim/param_store.h"
#include "module_sim/status_channels.h"
#include "platform/forms/forms.h"
#include "shell/modErrInfo.h"
#include "support/config_window_support.h"
#include "support/connected_module.h"
#include "support/menu_click.h"
#include "support/test_env.h"
#include "texts/clsLanguageProcess.h"
#include "forms/layout_check.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace cc = command_catalogue;

namespace {

using testenv::prompt_of;

class CalibrationTest : public testenv::ConnectedModuleTest {
protected:
    void SetUp() override {
        ConnectedModuleTest::SetUp();
        if (HasFatalFailure()) return;
        // The module stores the resistor value on "SMTP", the end of the resistor programming's
        // multiplex upload; the simulator does not know the command and would refuse it.
        run_.sim().set_reply("SMTP", "OK\r");
        Calibration_Block& c = Current_Config.Calibration;
        c.VCAL = 53.8f;
        c.RCAL = 1.0f;
        c.ACAL = {53.8f, 53.8f, 53.8f, 53.8f};
        c.AOFS = {10, 0, 0, 0};
        c.TOSN = {0, 0};
        Program_Settings.Unit_System = 0;
    }
    void TearDown() override {
        if (frmInput_().is_loaded()) frmInput_().Unload();
        ConnectedModuleTest::TearDown();
    }

    frmInput& open(uint8_t kind) {
        Program_State.Calibration_Kind = kind;
        IFormProcess().Show_Calibration_Form(kind, frmConfig_());
        frmInput_().Show(forms::vbModeless, &frmConfig_());
        run_.sim().clear_frames();
        return frmInput_();
    }
    // `cycles` runs of the live readings over every channel: the window's readings as the module
    // gives them now (each run shown before the next one's first frame goes out).
    void read_status_channels(int cycles = 1) {
        const testenv::Screens_Give_Line line(Line_User::Live_Readings);
        modKestrelOn::Enable_Commands(vb::True);
        run_.sim().clear_frames();
        const auto disp = [&] {
            int n = 0;
            for (const QByteArray& f : run_.sim().frame_texts()) n += f.startsWith("DISP?") ? 1 : 0;
            return n;
        };
        EXPECT_FALSE(testenv::Run_Live_Readings([&] { return disp() >= 17 * cycles + 1; }));
        ASSERT_GE(disp(), 17 * cycles + 1);
        kclock::wait_until([] { return !CommunicationProcess().Exchange_Active(); }, 2000);
        run_.sim().clear_frames();
    }
    long long held(const char* mnemonic, int slot = 0) {
        const cc::Row* row = cc::Find(mnemonic);
        EXPECT_NE(row, nullptr) << mnemonic;
        return run_.sim().with_lock([&] { return modsim::param_store(run_.sim())->value(*row, slot); });
    }
};

}  // namespace

TEST_F(CalibrationTest, BatteryVoltageFactor) {
    frmConfig_().lblVoltage(0).setCaption("12.50");
    frmInput& in = open(0);
    EXPECT_EQ(in.lblOldInput->Caption(), "12.50");
    in.txtNewInput->setText("12.0");
    in.cmdGetFactor_Click();
    EXPECT_FLOAT_EQ(Current_Config.Calibration.VCAL, 56.0f);  // round(12.5 x 53.8) = 672; / 12
    EXPECT_EQ(frames(), QStringList{"VCAL56000"});
    EXPECT_EQ(held("VCAL"), 56000);
    EXPECT_TRUE(in.cmdGetFactor->Enabled());
    EXPECT_TRUE(answers_.msgboxes.empty());
}

// The readings a calibration starts from come from the live status poll. A line more a few ms
// after one status reply, from a module that answers in 30 ms, comes while the next channel
// awaits its answer: that run of the poll is set aside and the link brought back in step, the
// next one is shown, and the calibration computes from the module's own reading, never from
// another channel's.
TEST_F(CalibrationTest, ALineMoreInThePollLeavesTheCalibrationItsOwnReading) {
    struct Case {
        uint8_t kind;
        const char* line_after;  // the status reply the line follows
        const char* reference;   // what the user types
        const char* sent;
    };
    const Case cases[] = {
        {0, "DISP?7", "12.0", "VCAL56000"},  // channel 8: 672 counts, 12.49 V
        {1, "DISP?1", "600", "RCAL1000"},    // channel 2: 10 pulses a second
    };
    run_.sim().set_latency_ms(30);
    run_.sim().with_lock([&] {
        modsim::StatusChannels& c = *modsim::status_channels(run_.sim());
        c.pin(2, 100000);
        c.pin(8, 672);
        return 0;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE("calibration kind " + std::to_string(c.kind));
        Current_Config.Calibration.VCAL = 53.8f;
        Current_Config.Calibration.RCAL = 1.0f;
        run_.sim().clear_frames();
        frmConfig_().lblVoltage(0).setCaption(QString());
        frmConfig_().lblIdlPulses->setCaption(QString());
        run_.sim().set_extra_line(c.line_after, "999", 5, 1);
        read_status_channels(1);
        // The run the line came in shows nothing.
        EXPECT_EQ(frmConfig_().lblVoltage(0).Caption(), QString());
        EXPECT_EQ(frmConfig_().lblIdlPulses->Caption(), QString());
        read_status_channels(1);
        if (frmInput_().is_loaded()) frmInput_().Unload();
        frmInput& in = open(c.kind);
        in.txtNewInput->setText(c.reference);
        in.cmdGetFactor_Click();
        EXPECT_EQ(frames(), QStringList{c.sent});
        EXPECT_TRUE(answers_.msgboxes.empty());
    }
}

TEST_F(CalibrationTest, EngineSpeedFactor) {
    frmConfig_().lblIdlPulses->setCaption("14.2");
    frmInput& in = open(1);
    in.txtNewInput->setText("850");
    in.cmdGetFactor_Click();
    EXPECT_FLOAT_EQ(Current_Config.Calibration.RCAL, 0.9976526f);
    EXPECT_EQ(frames(), QStringList{"RCAL998"});
    EXPECT_EQ(held("RCAL"), 998);

    // No pulses reading: the division fails before anything is stored or sent.
    frmConfig_().lblIdlPulses->setCaption("0");
    run_.sim().clear_frames();
    in.cmdGetFactor_Click();
    EXPECT_FLOAT_EQ(Current_Config.Calibration.RCAL, 0.9976526f);
    EXPECT_TRUE(frames().isEmpty());
}

TEST_F(CalibrationTest, TemperatureOffsetsOfBothSensors) {
    frmConfig_().lblTemperature(0).setCaption("20.0");
    frmConfig_().lblTemperature(1).setCaption("20.0");
    frmInput& in = open(2);
    EXPECT_EQ(in.lblTemperature(0).Caption(), "20.0");
    in.txtNewTemperature(0).setText("22");
    in.txtNewTemperature(1).setText("18");
    in.cmdTempProgram_MouseDown(0, forms::vbLeftButton, 0, 0, 0);
    in.cmdTempProgram_MouseDown(1, forms::vbRightButton, 0, 0, 0);
    EXPECT_EQ(Current_Config.Calibration.TOSN[0], 6);
    EXPECT_EQ(Current_Config.Calibration.TOSN[1], 262);
    EXPECT_EQ(frames(), (QStringList{"TOS06", "TOS1262"}));
    EXPECT_EQ(held("TOSN", 0), 6);
    EXPECT_EQ(held("TOSN", 1), 262);
}

// The dialog shows the window's temperatures in the window's unit under that unit's caption,
// takes the reference in it, and sends the offset in counts of degrees C: in both unit systems
// the module gets the same word, and the window then reads the reference back from the module.
TEST_F(CalibrationTest, TemperatureInTheWindowsUnitBothWays) {
    run_.sim().with_lock([&] { modsim::status_channels(run_.sim())->model().moving = false; });  // 20 degrees C
    LanguageProcess().LanguageID = 1;
    struct Case {
        int unit;
        const char* caption;
        const char* reading;  // the window's, before
        const char* typed;
        int word;
        const char* frame;
        const char* after;    // the window's reading once the module has the offset
    };
    const Case cases[] = {
        {0, "Température EXT. (°C)", "20.0", "22", 6, "TOS06", "22.0"},
        {1, "Température EXT. (°F)", "68.0", "71.6", 6, "TOS06", "71.6"},
        {0, "Température EXT. (°C)", "20.0", "18", 262, "TOS0262", "18.0"},
        {1, "Température EXT. (°F)", "68.0", "64.4", 262, "TOS0262", "64.4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "unit " << c.unit << ", typed " << c.typed);
        Program_Settings.Unit_System = c.unit;
        Current_Config.Calibration.TOSN = {0, 0};
        read_status_channels();
        ASSERT_EQ(frmConfig_().lblTemperature(0).Caption(), c.reading);

        frmInput& in = open(2);
        EXPECT_EQ(in.lblTemperSelect(0).Caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(in.lblTemperature(0).Caption(), c.reading);
        QWidget* box = in.txtNewTemperature(0).widget();
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        QTest::keyClicks(box, c.typed);
        EXPECT_EQ(in.txtNewTemperature(0).Text(), c.typed);
        QWidget* prog = in.cmdTempProgram(0).widget();
        QTest::mouseClick(prog, Qt::LeftButton, {}, prog->rect().center());
        EXPECT_EQ(Current_Config.Calibration.TOSN[0], c.word);
        EXPECT_EQ(frames(), QStringList{c.frame});
        EXPECT_EQ(held("TOSN", 0), c.word);

        read_status_channels();
        EXPECT_EQ(frmConfig_().lblTemperature(0).Caption(), c.after);
        QWidget* update = in.cmReadingUpdate->widget();
        QTest::mouseClick(update, Qt::LeftButton, {}, update->rect().center());
        EXPECT_EQ(in.lblTemperature(0).Caption(), c.after);
        in.cmdClose_Click();
    }
    EXPECT_TRUE(answers_.msgboxes.empty());
}

// The reference box's checks in the unit shown: 77.0 degrees F for a text that is no number,
// at most 134 degrees F (57 degrees C).
TEST_F(CalibrationTest, TemperatureReferenceChecksInUSUnits) {
    Program_Settings.Unit_System = 1;
    frmInput& in = open(2);
    in.txtNewTemperature(0).setText("x");
    EXPECT_EQ(in.txtNewTemperature(0).Text(), "77.0");
    in.txtNewTemperature(0).setText("140");
    int key = 0;
    in.txtNewTemperature_KeyUp(0, key, 0);
    EXPECT_EQ(in.txtNewTemperature(0).Text(), "134");
    in.txtNewTemperature(0).setText("95");
    in.txtNewTemperature_KeyUp(0, key, 0);
    EXPECT_EQ(in.txtNewTemperature(0).Text(), "95");
}

TEST_F(CalibrationTest, TemperatureOffsetBeyondItsWordIsRefused) {
    frmConfig_().lblTemperature(0).setCaption("20.0");
    frmInput& in = open(2);
    in.txtNewTemperature(0).setText("-65");  // 85 degrees below: 263 counts
    in.cmdTempProgram_MouseDown(0, forms::vbLeftButton, 0, 0, 0);
    EXPECT_EQ(Current_Config.Calibration.TOSN[0], 0);
    EXPECT_TRUE(frames().isEmpty());
    ASSERT_EQ(answers_.msgboxes.size(), 1u);
    EXPECT_EQ(answers_.msgboxes[0].prompt, Calibration_Caption(Calibration_Text::Offset_Too_Large));

    // 82 degrees fit: 254 counts, sent negative.
    in.txtNewTemperature(0).setText("-62");
    in.cmdTempProgram_MouseDown(0, forms::vbLeftButton, 0, 0, 0);
    EXPECT_EQ(Current_Config.Calibration.TOSN[0], 254 + 256);
    EXPECT_EQ(frames(), QStringList{"TOS0510"});
}

TEST_F(CalibrationTest, AnalogInputFactorAndUnchangedOffset) {
    frmConfig_().lblVAINP(0).setCaption("12.0");
    frmInput& in = open(4);
    EXPECT_EQ(in.lblAnVolt(0).Caption(), "12.0");
    in.txtNewANVolt(0).setText("12.5");
    in.cmdAnInpProgram_Click(0);
    EXPECT_FLOAT_EQ(Current_Config.Calibration.ACAL[0], 50.88f);  // (646 - 10) / 12.5
    EXPECT_EQ(frames(), (QStringList{"ACA050880", "AOFS10"}));
    EXPECT_EQ(held("ACAL", 0), 50880);
    EXPECT_EQ(held("AOFS", 0), 10);
}

TEST_F(CalibrationTest, MultiplexResistorInTwoSteps) {
    frmInput& in = open(3);
    clsIFormProcess& p = IFormProcess();
    EXPECT_EQ(p.Resistor_Step, 0);
    EXPECT_FALSE(in.txtNewRes->Enabled());

    in.cmdGetFactor_Click();  // minimum end
    EXPECT_EQ(frames(), (QStringList{"WKUP", "MTPL1", "RESI255", "RESI511", "SMTP"}));
    EXPECT_TRUE(in.txtNewRes->Enabled());
    EXPECT_EQ(frmConfig_().chkShowResValue->Value(), 0);

    in.txtNewRes->setText("5");
    in.cmReadingUpdate_MouseUp(forms::vbLeftButton, 0, 0, 0);
    ASSERT_EQ(answers_.msgboxes.size(), 1u);
    EXPECT_EQ(answers_.msgboxes[0].prompt, prompt_of(49));
    EXPECT_EQ(p.Resistor_Step, 0);

    in.txtNewRes->setText("89");
    in.cmReadingUpdate_MouseUp(forms::vbLeftButton, 0, 0, 0);
    EXPECT_EQ(p.Resistor_Step, 1);
    EXPECT_TRUE(in.cmdGetFactor->Enabled());

    run_.sim().clear_frames();
    in.cmdGetFactor_Click();  // maximum end
    EXPECT_EQ(frames(), (QStringList{"WKUP", "MTPL1", "RESI0", "RESI256", "SMTP"}));

    run_.sim().clear_frames();
    in.txtNewRes->setText("10000");
    in.cmReadingUpdate_MouseUp(forms::vbLeftButton, 0, 0, 0);
    EXPECT_EQ(p.Resistor_Step, 2);
    const Calibration_Block& c = Current_Config.Calibration;
    EXPECT_EQ(c.RMIN, 100);
    EXPECT_EQ(c.RMAX, 19899);
    EXPECT_EQ(c.RSTE, 256);
    EXPECT_FLOAT_EQ(c.Multiplex_R_Resolution, 77.73333f);
    EXPECT_EQ(frames(), (QStringList{"RMAX19899", "RMIN100"}));
    EXPECT_EQ(held("RMAX"), 19899);
    EXPECT_EQ(held("RMIN"), 100);
    EXPECT_FALSE(in.cmdGetFactor->Enabled());
    EXPECT_FALSE(in.cmReadingUpdate->Enabled());
}

TEST_F(CalibrationTest, MultiplexReadingsThatWouldOverflowAreRefused) {
    const Calibration_Block before = Current_Config.Calibration;
    frmInput& in = open(3);
    in.cmdGetFactor_Click();
    in.txtNewRes->setText("89");
    in.cmReadingUpdate_MouseUp(forms::vbLeftButton, 0, 0, 0);
    in.cmdGetFactor_Click();
    run_.sim().clear_frames();
    in.txtNewRes->setText("20000");
    in.cmReadingUpdate_MouseUp(forms::vbLeftButton, 0, 0, 0);
    EXPECT_EQ(IFormProcess().Resistor_Step, 1);
    EXPECT_EQ(Current_Config.Calibration, before);
    EXPECT_TRUE(frames().isEmpty());
    ASSERT_FALSE(answers_.msgboxes.empty());
    EXPECT_EQ(answers_.msgboxes.back().prompt, Calibration_Caption(Calibration_Text::Resistor_Too_Large));

    // A good maximum still completes the calibration.
    in.txtNewRes->setText("10000");
    in.cmReadingUpdate_MouseUp(forms::vbLeftButton, 0, 0, 0);
    EXPECT_EQ(IFormProcess().Resistor_Step, 2);
    EXPECT_EQ(Current_Config.Calibration.RMAX, 19899);

    // A minimum that cannot be held is refused at once.
    in.cmdClose_Click();
    frmInput& again = open(3);
    again.cmdGetFactor_Click();
    again.txtNewRes->setText("17000");
    again.cmReadingUpdate_MouseUp(forms::vbLeftButton, 0, 0, 0);
    EXPECT_EQ(IFormProcess().Resistor_Step, 0);
}

TEST_F(CalibrationTest, InstallationDate) {
    frmConfig_().lblInstallDate->setCaption("2019-01-02");
    frmInput& in = open(5);
    EXPECT_EQ(in.lblOldInput->Caption(), "2019-01-02");
    EXPECT_TRUE(in.txtNewInput1->Visible());
    EXPECT_EQ(in.txtNewInput->Text(), vb::Format_Date(vb::Now(), "yyyy-mm-dd"));
    in.txtNewInput->setText("2021-05-20");
    in.txtNewInput1->setText("14:03:09");
    in.cmdGetFactor_Click();
    EXPECT_EQ(frames(), (QStringList{"INDA229", "INDA263", "INDA517", "INDA788", "INDA1038",
                                     "INDA1283", "INDA1545"}));
    EXPECT_EQ(Current_Config.Calibration.INDA.Install_Date, "2021-05-20");
    EXPECT_EQ(Current_Config.Calibration.INDA.Install_Time, "14:03:09");
    EXPECT_EQ(frmConfig_().lblInstallDate->Caption(), "2021-05-20");
    EXPECT_EQ(frmConfig_().lblInstallTime->Caption(), "14:03:09");
    EXPECT_EQ(held("INDA", 0), 229);
    EXPECT_EQ(held("INDA", 1), 7);
}

TEST_F(CalibrationTest, NotConnectedShowsMessage21AndSendsNothing) {
    frmConfig_().lblVoltage(0).setCaption("12.50");
    frmInput& in = open(0);
    SetupComm().Close_Communication();
    run_.sim().clear_frames();
    in.txtNewInput->setText("12.0");
    in.cmdGetFactor_Click();
    ASSERT_EQ(answers_.msgboxes.size(), 1u);
    EXPECT_EQ(answers_.msgboxes[0].prompt, prompt_of(21));
    EXPECT_FLOAT_EQ(Current_Config.Calibration.VCAL, 53.8f);
    EXPECT_TRUE(frames().isEmpty());
    EXPECT_FALSE(in.cmdGetFactor->Enabled());
}

TEST_F(CalibrationTest, ClosingReleasesTheControllerAndResetsTheKind) {
    frmInput& in = open(3);
    IFormProcess().Resistor_Step = 1;
    in.cmdClose_Click();
    EXPECT_EQ(Program_State.Calibration_Kind, 6);
    EXPECT_FALSE(IFormProcess_Exists());
    open(3);
    EXPECT_EQ(IFormProcess().Resistor_Step, 0);
}

TEST_F(CalibrationTest, TypingChecks) {
    frmInput& in = open(0);
    in.txtNewInput->setText("abc");
    ASSERT_EQ(answers_.msgboxes.size(), 1u);
    EXPECT_EQ(answers_.msgboxes[0].prompt, prompt_of(44));
    EXPECT_EQ(in.txtNewInput->Text(), "12.1");
    in.txtNewInput->setText("-13");
    EXPECT_EQ(in.txtNewInput->Text(), "13");
    in.txtNewInput->setText("18.25");
    int key = 0;
    in.txtNewInput_KeyUp(key, 0);
    EXPECT_EQ(in.txtNewInput->Text(), "16");
    in.txtNewInput->setText("12.345");
    in.txtNewInput_KeyUp(key, 0);
    EXPECT_EQ(in.txtNewInput->Text(), "12.3");
}

// Every kind, in both languages: no clipped text, nothing outside its frame or the window, the
// three buttons inside the shown frame's width, and the title bar on the screen.
TEST_F(CalibrationTest, EveryKindShowsItsTextsWhole) {
    for (int language : {1, 0}) {
        LanguageProcess().LanguageID = static_cast<vb::Byte>(language);
        LanguageProcess().Load_Calibration_Texts();
        if (forms::instance_exists<frmInput>() && frmInput_().is_loaded())
            link_captions::Caption_Calibration_Window(frmInput_());
        for (uint8_t kind = 0; kind <= 5; ++kind) {
            SCOPED_TRACE(testing::Message() << "language " << language << ", kind " << int(kind));
            if (kind == 2 || kind == 4) frmConfig_().lblTemperature(0).setCaption("-12.5");
            frmInput& in = open(kind);
            if (kind == 3) IFormProcess().Programming_Res_Value();  // the longest instructions
            EXPECT_EQ(layoutcheck::report(in), "");
            forms::Frame* shown = nullptr;
            for (forms::Frame* f : {&*in.fraRPMCalib, &*in.fraTemperCalib, &*in.fraMultiplexCalib, &*in.fraANInpCalib})
                if (f->Visible()) shown = f;
            ASSERT_NE(shown, nullptr);
            EXPECT_LE(in.cmdClose->Left() + in.cmdClose->Width(), shown->Left() + shown->Width());
            EXPECT_LE(shown->Left() + shown->Width(), in.ScaleWidth());
            EXPECT_GE(in.window()->frameGeometry().top(), in.window()->screen()->availableGeometry().top());
            in.cmdClose_Click();
        }
    }
}

// A calibration value the module refuses ("ERRO"), or whose outcome is never confirmed in step (a
// line more after each of its replies, sent again until the upload stops out of step), is not the
// window's: Current_Config keeps the module's value and the readings go on being computed with it,
// and the user is told which value the module refused (151) or did not confirm (152), with the one
// the window keeps. The engine speed: 11.7 pulses a second are 702 rpm with the module's factor
// 1.000; 745 typed asks for 1.061, which would show 745.
TEST_F(CalibrationTest, AValueTheModuleDoesNotTakeIsToldAndTheReadingsKeepTheModulesFactor) {
    LanguageProcess().LanguageID = 0;
    run_.sim().with_lock([&] {
        modsim::StatusChannels& c = *modsim::status_channels(run_.sim());
        c.pin(2, 85470);  // 11.7 pulses a second
        c.pin(8, 672);    // 12.49 V with the factor 53.8
        modsim::ParamStore& store = *modsim::param_store(run_.sim());
        store.set_value(*cc::Find("RCAL"), 0, 0, 1000);
        store.set_value(*cc::Find("VCAL"), 0, 0, 53800);
        store.set_value(*cc::Find("ACAL"), 0, 0, 53800);
        return 0;
    });
    Calibration_Block& cal = Current_Config.Calibration;
    struct Case {
        const char* what;
        uint8_t kind;
        const char* key;  // the set command the module refuses (the frame: its query is answered), or
                          // after whose replies a line more comes
        bool refused;
        const char* typed;
        std::function<double()> value;  // Current_Config's
        double before;
        int message;
        const char* sent;  // the value in words, as the message names it
        const char* kept;
        std::function<QString()> reading;  // the window's reading computed with the value, if any
        const char* reading_shown;
    };
    const auto rpm = [] { return frmConfig_().lblRPMReading->Caption(); };
    const auto volts = [] { return frmConfig_().lblVoltage(0).Caption(); };
    const Case cases[] = {
        {"engine speed refused", 1, "RCAL1061", true, "745", [&] { return double(cal.RCAL); }, 1.0, 151,
         "Calibration, RPM factor: 1.061", "1.000", rpm, "702.0"},
        // A module that refuses the value's query too tells nothing of what it holds: the window
        // keeps the one before, never a 0 read from the refusal.
        {"engine speed refused, its query too", 1, "RCAL", true, "745", [&] { return double(cal.RCAL); }, 1.0, 152,
         "Calibration, RPM factor: 1.061", "1.000", rpm, "702.0"},
        {"engine speed not confirmed", 1, "RCAL", false, "745", [&] { return double(cal.RCAL); }, 1.0, 152,
         "Calibration, RPM factor: 1.061", "1.000", rpm, "702.0"},
        {"voltage refused", 0, "VCAL56000", true, "12.0", [&] { return double(cal.VCAL); }, double(53.8f), 151,
         "Calibration, voltage factor: 56.000", "53.800", volts, "12.49"},
        {"temperature offset refused", 2, "TOS0", true, "22", [&] { return double(cal.TOSN[0]); }, 0, 151,
         "Calibration (temperature EXT.), offset: 6", "0", {}, nullptr},
        {"analog input refused", 4, "ACA0", true, "12.5", [&] { return double(cal.ACAL[0]); }, double(53.8f), 151,
         "Calibration (analog input PARK), voltage factor: 50.880", "53.800", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cal.RCAL = 1.0f;
        cal.VCAL = 53.8f;
        cal.ACAL = {53.8f, 53.8f, 53.8f, 53.8f};
        cal.TOSN = {0, 0};
        read_status_channels();
        if (c.reading) {
            ASSERT_EQ(c.reading(), c.reading_shown);
        }
        frmConfig_().lblTemperature(0).setCaption("20.0");
        frmConfig_().lblVAINP(0).setCaption("12.0");
        if (c.refused) run_.sim().set_reply(c.key, "ERRO\r");
        else run_.sim().set_extra_line(c.key, "OK", 5, 0);
        answers_.msgboxes.clear();
        if (frmInput_().is_loaded()) frmInput_().Unload();
        frmInput& in = open(c.kind);
        if (c.kind == 2) {
            in.txtNewTemperature(0).setText(c.typed);
            in.cmdTempProgram_MouseDown(0, forms::vbLeftButton, 0, 0, 0);
        } else if (c.kind == 4) {
            in.txtNewANVolt(0).setText(c.typed);
            in.cmdAnInpProgram_Click(0);
        } else {
            in.txtNewInput->setText(c.typed);
            in.cmdGetFactor_Click();
        }
        run_.sim().clear_reply(c.key);
        run_.sim().clear_extra_line(c.key);
        ASSERT_TRUE(frames().value(0).startsWith(c.key)) << frames().join(' ').toStdString();
        EXPECT_DOUBLE_EQ(c.value(), c.before);
        EXPECT_EQ(answers_.msgboxes.size(), 1u);
        if (!answers_.msgboxes.empty()) {
            EXPECT_EQ(answers_.msgboxes[0].title, modErrInfo::Message_For(c.message, 0).Title);
            EXPECT_EQ(answers_.msgboxes[0].prompt, prompt_of(c.message).arg(c.sent, c.kept));
        }
        if (c.reading) {
            read_status_channels(2);
            EXPECT_EQ(c.reading(), c.reading_shown);
        }
    }
    // Taken, the value is the window's and nothing is told.
    answers_.msgboxes.clear();
    if (frmInput_().is_loaded()) frmInput_().Unload();
    frmInput& in = open(1);
    in.txtNewInput->setText("745");
    in.cmdGetFactor_Click();
    EXPECT_EQ(held("RCAL"), 1061);
    EXPECT_FLOAT_EQ(cal.RCAL, 745.0f / 11.7f / 60.0f);
    read_status_channels();
    EXPECT_EQ(rpm(), "745.0");
    EXPECT_TRUE(answers_.msgboxes.empty());
}

// An installation date the module refuses, or whose outcome is never confirmed, is not shown as
// taken: the window's header and Current_Config keep the module's date, and the user is told
// which date the module refused (151) or did not confirm (152). A date the module took in part
// (one byte refused, the others taken) is read back: the header shows what the module holds.
TEST_F(CalibrationTest, AnInstallationDateTheModuleDoesNotTakeIsToldAndTheHeaderKeepsTheModules) {
    LanguageProcess().LanguageID = 0;
    const Install_Date_Time module{"2019-01-02", "10:20:30"};
    const cc::Row& inda = *cc::Find("INDA");
    struct Case {
        const char* what;
        QByteArrayList keys;  // the frames the module refuses (their queries are answered), or the
                              // mnemonic after whose replies a line more comes
        bool refused;
        int message;
        Install_Date_Time header;  // what the header shows after
    };
    const QByteArrayList every_byte{"INDA229", "INDA263", "INDA517", "INDA788", "INDA1038", "INDA1283", "INDA1545"};
    const Case cases[] = {
        {"every byte refused", every_byte, true, 151, module},
        {"the seconds refused", {"INDA1545"}, true, 151, {"2021-05-20", "14:03:30"}},
        {"not confirmed", {"INDA"}, false, 152, module},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::array<uint8_t, 7> bytes = cc::Install_Date_Bytes(module);
        run_.sim().with_lock([&] {
            for (int i = 0; i < 7; ++i) modsim::param_store(run_.sim())->set_value(inda, i, 0, bytes[size_t(i)]);
            return 0;
        });
        Current_Config.Calibration.INDA = module;
        Config_Window().Show_Installation_Date(module);
        for (const QByteArray& key : c.keys) {
            if (c.refused) run_.sim().set_reply(key, "ERRO\r");
            else run_.sim().set_extra_line(key, "OK", 5, 0);
        }
        answers_.msgboxes.clear();
        if (frmInput_().is_loaded()) frmInput_().Unload();
        frmInput& in = open(5);
        in.txtNewInput->setText("2021-05-20");
        in.txtNewInput1->setText("14:03:09");
        in.cmdGetFactor_Click();
        for (const QByteArray& key : c.keys) {
            run_.sim().clear_reply(key);
            run_.sim().clear_extra_line(key);
        }
        EXPECT_EQ(frames().value(0), "INDA229") << frames().join(' ').toStdString();
        EXPECT_EQ(frmConfig_().lblInstallDate->Caption(), c.header.Install_Date);
        EXPECT_EQ(frmConfig_().lblInstallTime->Caption(), c.header.Install_Time);
        EXPECT_TRUE(Current_Config.Calibration.INDA == c.header);
        EXPECT_EQ(answers_.msgboxes.size(), 1u);
        if (!answers_.msgboxes.empty()) {
            EXPECT_EQ(answers_.msgboxes[0].title, modErrInfo::Message_For(c.message, 0).Title);
            EXPECT_EQ(answers_.msgboxes[0].prompt,
                      prompt_of(c.message).arg("Installation date: 2021-05-20 14:03:09",
                                               c.header.Install_Date + " " + c.header.Install_Time));
        }
    }
}

// The calibration writes beside the factors: the analog input's offset sent again, the two ends
// of the resistor line and the multiplex step that holds the potentiometer at one end. Each set
// command the module refuses is told with the value it keeps (151; the step's settings, 140), and
// the window keeps what the module holds: the offset and the line's ends read back from it, the
// resistor step still to be programmed. Driven by clicks and keys as a user drives the dialog.
TEST_F(CalibrationTest, TheOtherWritesTheModuleRefusesAreToldAndTheWindowKeepsTheModules) {
    LanguageProcess().LanguageID = 0;
    Calibration_Block& cal = Current_Config.Calibration;
    const auto click = [](forms::Control& c) {
        QWidget* w = c.widget();
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    };
    const auto type = [&](forms::TextBox& box, const char* text) {
        click(box);
        QTest::keyClicks(box.widget(), text);
    };
    // The resistor calibration from its first step: program, measure, up to the last reading.
    const auto resistor_line = [&](frmInput& in) {
        click(*in.cmdGetFactor);
        type(*in.txtNewRes, "89");
        click(*in.cmReadingUpdate);
        click(*in.cmdGetFactor);
        type(*in.txtNewRes, "10000");
        run_.sim().clear_frames();
        click(*in.cmReadingUpdate);
    };
    struct Case {
        const char* what;
        uint8_t kind;
        const char* refused;  // the frame the module refuses
        std::function<void(frmInput&)> user;
        int message;
        QString named;  // message 140's parameter, or 151's value and the one kept
        QString kept;
        std::function<void(frmInput&)> check;  // the window after
    };
    const Case cases[] = {
        {"the analog input's offset", 4, "AOFS10",
         [&](frmInput& in) {
             type(in.txtNewANVolt(0), "12.5");
             click(in.cmdAnInpProgram(0));
         },
         151, "Calibration (analog input PARK), offset: 10", "12",
         [&](frmInput&) {
             EXPECT_FLOAT_EQ(cal.ACAL[0], 50.88f);  // taken
             EXPECT_EQ(cal.AOFS[0], 12);
         }},
        {"the resistor line's R max.", 3, "RMAX19899", resistor_line, 151,
         "Calibration, resistor (multiplex): R max.: 19899", "20000",
         [&](frmInput& in) {
             EXPECT_EQ(cal.RMAX, 20000);
             EXPECT_EQ(cal.RMIN, 100);
             EXPECT_FLOAT_EQ(cal.Multiplex_R_Resolution, (20000.0f - 100.0f) / 256.0f);
             EXPECT_TRUE(in.lblResCalibInfo->Caption().startsWith(" R max. = 20000\r\n R ofs. = 100\r\n"))
                 << in.lblResCalibInfo->Caption().toStdString();
         }},
        {"the resistor line's R min.", 3, "RMIN100", resistor_line, 151,
         "Calibration, resistor (multiplex): R min.: 100", "150",
         [&](frmInput&) {
             EXPECT_EQ(cal.RMAX, 19899);
             EXPECT_EQ(cal.RMIN, 150);
             EXPECT_FLOAT_EQ(cal.Multiplex_R_Resolution, (19899.0f - 150.0f) / 256.0f);
         }},
        {"the multiplex step", 3, "RESI255", [&](frmInput& in) { click(*in.cmdGetFactor); }, 140,
         "Multiplex, resistor (ohms)", {},
         [&](frmInput& in) {
             // The step stays, to be programmed again; programmed, it asks for the measure.
             EXPECT_EQ(IFormProcess().Resistor_Step, 0);
             EXPECT_FALSE(in.txtNewRes->Enabled());
             ASSERT_TRUE(in.cmdGetFactor->Enabled());
             run_.sim().clear_reply("RESI255");
             run_.sim().clear_frames();
             click(*in.cmdGetFactor);
             EXPECT_EQ(frames(), (QStringList{"WKUP", "MTPL1", "RESI255", "RESI511", "SMTP"}));
             EXPECT_TRUE(in.txtNewRes->Enabled());
             EXPECT_FALSE(in.cmdGetFactor->Enabled());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // What the module holds.
        run_.sim().with_lock([&] {
            modsim::ParamStore& store = *modsim::param_store(run_.sim());
            store.set_value(*cc::Find("AOFS"), 0, 0, 12);
            store.set_value(*cc::Find("RMAX"), 0, 0, 20000);
            store.set_value(*cc::Find("RMIN"), 0, 0, 150);
            return 0;
        });
        cal.AOFS = {10, 0, 0, 0};
        cal.ACAL = {53.8f, 53.8f, 53.8f, 53.8f};
        const Resistor_Calibration line = modKestrelOn::Default_Resistor_Calibration();
        cal.RMAX = line.RMAX;
        cal.RMIN = line.RMIN;
        cal.RSTE = line.RSTE;
        cal.Multiplex_R_Resolution = line.Multiplex_R_Resolution;
        frmConfig_().lblVAINP(0).setCaption("12.0");
        if (frmInput_().is_loaded()) frmInput_().Unload();
        frmInput& in = open(c.kind);
        run_.sim().set_reply(c.refused, "ERRO\r");
        answers_.msgboxes.clear();
        c.user(in);
        EXPECT_TRUE(frames().contains(c.refused)) << frames().join(' ').toStdString();
        EXPECT_EQ(answers_.msgboxes.size(), 1u) << answers_.prompts().join('|').toStdString();
        const forms::MsgBoxCall told = answers_.msgboxes.empty() ? forms::MsgBoxCall{} : answers_.msgboxes[0];
        EXPECT_EQ(told.title, modErrInfo::Message_For(c.message, 0).Title);
        EXPECT_EQ(told.prompt,
                  c.message == 140 ? prompt_of(140).arg(c.named) : prompt_of(c.message).arg(c.named, c.kept));
        c.check(in);
        run_.sim().clear_reply(c.refused);
    }
}

namespace {

// The configuration window as start-up leaves it (tabs, menus), shown, with the module connected.
class CalibrationWindowTest : public CalibrationTest {
protected:
    void SetUp() override {
        CalibrationTest::SetUp();
        if (HasFatalFailure()) return;
        Startup_Window_Options options;
        options.language = 0;
        Startup_Window(options).Show();
        Program_Settings.Unit_System = 0;
    }
    void TearDown() override {
        if (frmInput_().is_loaded()) frmInput_().Unload();
        Release_CollectProcess();
        Release_FormCtrl1();
        Release_cFormProcess();
        ConnectedModuleTest::TearDown();
    }
};

}  // namespace

// A value the module refuses after New while connected: the window held the new file's value,
// but the module kept its own. The message says the window keeps the module's and names it, and
// the window does keep it (read back from the module): the readings are computed with the
// module's factor, the header shows the module's date.
TEST_F(CalibrationWindowTest, AfterNewARefusedValueLeavesTheWindowTheModulesNotTheFiles) {
    LanguageProcess().LanguageID = 0;
    frmConfig& f = frmConfig_();
    const Install_Date_Time module_date{"2019-01-02", "10:20:30"};
    run_.sim().with_lock([&] {
        modsim::StatusChannels& c = *modsim::status_channels(run_.sim());
        c.pin(2, 85470);  // 11.7 pulses a second
        c.pin(8, 672);
        modsim::ParamStore& store = *modsim::param_store(run_.sim());
        store.set_value(*cc::Find("RCAL"), 0, 0, 1200);
        store.set_value(*cc::Find("VCAL"), 0, 0, 54000);
        const std::array<uint8_t, 7> bytes = cc::Install_Date_Bytes(module_date);
        for (int i = 0; i < 7; ++i) store.set_value(*cc::Find("INDA"), i, 0, bytes[size_t(i)]);
        return 0;
    });
    const auto click = [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); };
    Calibration_Block& cal = Current_Config.Calibration;
    struct Case {
        const char* what;
        uint8_t kind;
        QByteArrayList refused;  // the set frames the module refuses
        QString typed, typed_time;
        std::function<void()> shown_check;  // the window after
        QString sent, kept;     // in message 151
    };
    const Case cases[] = {
        {"engine speed", 1, {"RCAL1061"}, "745", {},
         [&] {
             EXPECT_FLOAT_EQ(cal.RCAL, 1.2f);
             read_status_channels();
             EXPECT_EQ(f.lblRPMReading->Caption(), "842.0");  // 11.7 x 60 x 1.200 whole, not x 1.000
         },
         "Calibration, RPM factor: 1.061", "1.200"},
        {"battery voltage", 0, {"VCAL56000"}, "12.0", {},
         [&] {
             EXPECT_FLOAT_EQ(cal.VCAL, 54.0f);
             read_status_channels();
             EXPECT_EQ(f.lblVoltage(0).Caption(), "12.44");  // 672 / 54.000, not / 53.799
         },
         "Calibration, voltage factor: 56.000", "54.000"},
        {"installation date", 5, {"INDA229", "INDA263", "INDA517", "INDA788", "INDA1038", "INDA1283", "INDA1545"},
         "2021-05-20", "14:03:09",
         [&] {
             EXPECT_TRUE(cal.INDA == module_date);
             EXPECT_EQ(f.lblInstallDate->Caption(), module_date.Install_Date);
             EXPECT_EQ(f.lblInstallTime->Caption(), module_date.Install_Time);
         },
         "Installation date: 2021-05-20 14:03:09", "2019-01-02 10:20:30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (frmInput_().is_loaded()) frmInput_().Unload();
        // The module's calibration in use, then New: the file's.
        cal.RCAL = 1.2f;
        cal.VCAL = 54.0f;
        cal.INDA = module_date;
        testenv::click_menu(f, *f.mnuFile, *f.mnuFileNew);
        ASSERT_FLOAT_EQ(cal.RCAL, 1.0f);
        ASSERT_FLOAT_EQ(cal.VCAL, 53.799f);
        ASSERT_FALSE(cal.INDA == module_date);
        read_status_channels();
        ASSERT_EQ(f.lblRPMReading->Caption(), "702.0");
        ASSERT_EQ(f.lblVoltage(0).Caption(), "12.49");

        frmInput& in = open(c.kind);
        QWidget* box = in.txtNewInput->widget();
        click(box);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, c.typed);
        if (!c.typed_time.isEmpty()) in.txtNewInput1->setText(c.typed_time);
        for (const QByteArray& frame : c.refused) run_.sim().set_reply(frame, "ERRO\r");
        answers_.msgboxes.clear();
        click(in.cmdGetFactor->widget());
        for (const QByteArray& frame : c.refused) run_.sim().clear_reply(frame);
        EXPECT_TRUE(frames().contains(QString::fromLatin1(c.refused.first()))) << frames().join(' ').toStdString();
        EXPECT_EQ(answers_.msgboxes.size(), 1u) << answers_.prompts().join('|').toStdString();
        const forms::MsgBoxCall told = answers_.msgboxes.empty() ? forms::MsgBoxCall{} : answers_.msgboxes[0];
        EXPECT_EQ(told.title, modErrInfo::Message_For(151, 0).Title);
        EXPECT_EQ(told.prompt, prompt_of(151).arg(c.sent, c.kept));
        c.shown_check();
    }
}
