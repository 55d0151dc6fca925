// The calibration dialog against the module simulator: what each kind computes, stores in
// Current_Config, sends, and what the module then holds.
#include "config/config_image.h"
#include "config/program_records.h"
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
#include "support/connected_module.h"
#include "support/test_env.h"
#include "texts/clsLanguageProcess.h"
#include "forms/layout_check.h"

#include <QTest>
#include <gtest/gtest.h>

namespace cc = command_catalogue;

namespace {

using testenv::prompt_of;

class CalibrationTest : public testenv::ConnectedModuleTest {
protected:
    void SetUp() override {
        ConnectedModuleTest::SetUp();
        if (HasFatalFailure()) return;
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
