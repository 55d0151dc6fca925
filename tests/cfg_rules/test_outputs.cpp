// Start and auxiliary output selections, the start-output conflict when the start configuration
// is switched off, and the option frames changing hands: each row a sequence of picks and
// clicks with the messages in order, the put-backs seen when each message shows, and the
// controls at the end.
#include "rules_fixture.h"

#include "link/default_image.h"
#include "support/config_window_support.h"
#include "support/connected_module.h"

#include <functional>

namespace {

constexpr int NONE = 22, LED = 2, ALARM = 4, BYPASS = 5, CLIMATE = 6, TIMER = 12, PULSE = 14;

class OutputRulesTest : public RulesTest {
protected:
    // The start configuration on, as a shown record sets it.
    void start_on(frmConfig& f) {
        Program_State.Initialising = vb::True;
        f.chkStartVehEnable->setValue(1);
        Program_State.Initialising = vb::False;
        cFormProcess().Analyze_Start_Config_Selection();
    }
    // Records, when each message shows, the state `probe` reads.
    void watch(std::function<int()> probe) {
        current_probe = std::move(probe);
        for (int i = 0; i < 4; ++i)
            answers.push_msgbox([this](const forms::MsgBoxCall& call) {
                if (current_probe) seen.push_back(current_probe());
                return forms::ScriptedAnswerer::default_answer(call.style);
            });
    }
    std::function<int()> current_probe;
    std::vector<int> seen;
};

struct Output_Case {
    const char* title;
    bool start;
    std::function<int(frmConfig&)> probe;  // state read when a message shows
    std::function<void(frmConfig&)> actions;
    std::vector<int> messages;
    std::vector<int> seen;
    std::function<void(frmConfig&, clsFormCtrl1&, clscFormProcess&)> check;
};

const std::vector<Output_Case>& output_cases() {
    using F = frmConfig;
    using C = clsFormCtrl1;
    using P = clscFormProcess;
    static const std::vector<Output_Case> cases = {
        {"a function for the start output: message 35, then the list put back", true,
         [](F& f) { return f.cboOUT(1).ListIndex(); },
         [](F& f) {
             pick(f.cboStartOutput, 1);
             f.cboOUT(1).setListIndex(TIMER);  // masked: only a program sets it
         },
         {35}, {TIMER},
         [](F& f, C& c, P& p) {
             EXPECT_EQ(f.cboOUT(1).ListIndex(), NONE);
             EXPECT_FALSE(c.fraTMRDelay->Visible());
             EXPECT_EQ(p.Last_Output_Function[1], NONE);
         }},
        {"ALARM without the start box: put back first (its frame shown), then message 40", false,
         [](F& f) { return f.cboOUT(0).ListIndex() * 10 + (f.fraLEDOptions->Visible() ? 1 : 0); },
         [](F& f) {
             pick(f.cboOUT(0), LED);
             pick(f.cboOUT(0), ALARM);
         },
         {40}, {LED * 10 + 1},
         [](F& f, C&, P& p) {
             EXPECT_EQ(f.cboOUT(0).ListIndex(), LED);
             EXPECT_EQ(p.Last_Output_Function[0], LED);
             EXPECT_TRUE(f.fraLEDOptions->Visible());
             EXPECT_FALSE(f.fraAlarm->Visible());
         }},
        {"CLIMATE without the start box", false, [](F& f) { return f.cboOUT(2).ListIndex(); },
         [](F& f) { pick(f.cboOUT(2), CLIMATE); }, {40}, {NONE},
         [](F& f, C&, P&) { EXPECT_EQ(f.cboOUT(2).ListIndex(), NONE); }},
        {"BYPASS without the start box: put back, then message 48", false,
         [](F& f) { return f.cboOUT(3).ListIndex(); }, [](F& f) { pick(f.cboOUT(3), BYPASS); }, {48}, {NONE},
         [](F& f, C&, P&) { EXPECT_EQ(f.cboOUT(3).ListIndex(), NONE); }},
        {"BYPASS with the start box shows only the output frame", true, nullptr,
         [](F& f) {
             pick(f.cboOUT(3), TIMER);
             pick(f.cboOUT(3), BYPASS);
         },
         {}, {},
         [](F& f, C& c, P& p) {
             EXPECT_EQ(f.cboOUT(3).ListIndex(), BYPASS);
             EXPECT_EQ(p.Last_Output_Function[3], BYPASS);
             EXPECT_FALSE(c.fraTMRDelay->Visible());
         }},
        {"ALARM with the start box shows the alarm frame for its output", true, nullptr,
         [](F& f) { pick(f.cboOUT(1), ALARM); }, {}, {},
         [](F& f, C&, P& p) {
             EXPECT_TRUE(f.fraAlarm->Visible());
             EXPECT_TRUE(f.fraAlarm->Caption().endsWith("2)"));
             EXPECT_EQ(p.Alarm_Frame_Output, 1);
         }},
        {"start output OUT3 while OUT3 is TIMER: message 34 before the start output goes to none", true,
         [](F& f) { return f.cboStartOutput->ListIndex(); },
         [](F& f) {
             pick(f.cboOUT(2), TIMER);
             pick(f.cboStartOutput, 2);
         },
         {34}, {2},
         [](F& f, C&, P&) {
             EXPECT_EQ(f.cboStartOutput->ListIndex(), 4);
             for (int n = 0; n < 4; ++n) EXPECT_TRUE(f.cboOUT(n).Enabled()) << n;
             EXPECT_FALSE(f.fraNone2->Visible());
             EXPECT_DOUBLE_EQ(f.fraNone2->Top(), f.cboOUT(2).Top());
         }},
        {"start output OUT3 while OUT3 is NONE: its list masked", true, nullptr,
         [](F& f) { pick(f.cboStartOutput, 2); }, {}, {},
         [](F& f, C&, P&) {
             EXPECT_FALSE(f.cboOUT(2).Enabled());
             for (int n : {0, 1, 3}) EXPECT_TRUE(f.cboOUT(n).Enabled()) << n;
             EXPECT_TRUE(f.fraNone2->Visible());
             EXPECT_TRUE(f.fraNone2->Enabled());
             EXPECT_DOUBLE_EQ(f.fraNone2->Left(), f.cboOUT(2).Left());
             EXPECT_DOUBLE_EQ(f.fraNone2->Top(), f.cboOUT(2).Top());
             EXPECT_DOUBLE_EQ(f.fraNone2->Width(), f.cboOUT(2).Width());
         }},
        {"another start output whose function is NONE moves the mask there", true, nullptr,
         [](F& f) {
             pick(f.cboStartOutput, 2);
             pick(f.cboStartOutput, 0);
         },
         {}, {},
         [](F& f, C&, P&) {
             EXPECT_TRUE(f.fraNone2->Visible());
             EXPECT_DOUBLE_EQ(f.fraNone2->Top(), f.cboOUT(0).Top());
             EXPECT_FALSE(f.cboOUT(0).Enabled());
         }},
        // Mended: the mask stayed over the list, so that output could no longer be configured.
        {"start output back to none: every list free and the mask gone", true, nullptr,
         [](F& f) {
             pick(f.cboStartOutput, 2);
             pick(f.cboStartOutput, 4);
         },
         {}, {},
         [](F& f, C&, P&) {
             for (int n = 0; n < 4; ++n) EXPECT_TRUE(f.cboOUT(n).Enabled()) << n;
             EXPECT_FALSE(f.fraNone2->Visible());
             EXPECT_FALSE(f.fraNone2->Enabled());
         }},
        {"CLIMATE analysed on another tab: the climate start frame only", true, nullptr,
         [](F& f) {
             f.tabConfig->setSelectedIndex(1);
             pick(f.cboOUT(0), CLIMATE);
         },
         {}, {},
         [](F& f, C& c, P& p) {
             EXPECT_TRUE(c.fraClimStart->Visible());
             EXPECT_FALSE(f.fraClimate->Visible());
             EXPECT_TRUE(f.fraClimate->Caption().endsWith("(OUT1)"));
             EXPECT_EQ(p.Climate_Frame_Output, 0);
         }},
        {"CLIMATE on the outputs tab shows both frames, numbered", true, nullptr,
         [](F& f) {
             f.tabConfig->setSelectedIndex(4);
             pick(f.cboOUT(3), CLIMATE);
         },
         {}, {},
         [](F& f, C& c, P&) {
             EXPECT_TRUE(c.fraClimStart->Visible());
             EXPECT_TRUE(f.fraClimate->Visible());
             EXPECT_TRUE(f.fraClimate->Caption().endsWith("(OUT4)"));
         }},
        {"RELAY BOOST for OUT6", false, nullptr, [](F& f) { pick(f.cboExtOUT(1), 4); }, {}, {},
         [](F&, C& c, P& p) {
             EXPECT_TRUE(c.fraRelayBoost->Visible());
             EXPECT_TRUE(c.fraRelayBoost->Caption().endsWith("6)"));
             EXPECT_EQ(p.Ext_Boost_Frame_Output, 1);
         }},
        {"keyless anti-theft for OUT5", false, nullptr, [](F& f) { pick(f.cboExtOUT(0), 3); }, {}, {},
         [](F&, C& c, P&) {
             EXPECT_TRUE(c.fraKeylessAntivol->Visible());
             EXPECT_TRUE(c.fraKeylessAntivol->Caption().endsWith("5)"));
         }},
        {"PULSE for OUT4, then NONE: hidden, its owner kept", false, nullptr,
         [](F& f) {
             pick(f.cboOUT(3), PULSE);
             EXPECT_TRUE(FormCtrl1().fraSTPULSE->Visible());
             EXPECT_TRUE(FormCtrl1().fraSTPULSE->Caption().endsWith("4)"));
             pick(f.cboOUT(3), NONE);
         },
         {}, {},
         [](F&, C& c, P& p) {
             EXPECT_FALSE(c.fraSTPULSE->Visible());
             EXPECT_EQ(p.Pulse_Input_Frame_Output, 3);
         }},
    };
    return cases;
}

TEST_F(OutputRulesTest, CaseTable) {
    for (const Output_Case& c : output_cases()) {
        SCOPED_TRACE(c.title);
        TearDown();
        SetUp();
        frmConfig& f = Rules_Window();
        if (c.start) start_on(f);
        seen.clear();
        current_probe = nullptr;
        if (c.probe) watch([&f, probe = c.probe] { return probe(f); });
        clear_messages();
        c.actions(f);
        EXPECT_EQ(messages(), c.messages);
        EXPECT_EQ(seen, c.seen);
        c.check(f, FormCtrl1(), cFormProcess());
    }
}

// "EXT. LED" for OUT1, then for OUT2: OUT1's settings are stored when the frame changes hands,
// the frame shows OUT2's settings and its caption ends in 2.
TEST_F(OutputRulesTest, FrameChangesHandsWithItsSettings) {
    frmConfig& f = Rules_Window();
    clsCollectProcess& store = CollectProcess();
    pick(f.cboOUT(0), LED);
    EXPECT_TRUE(f.fraLEDOptions->Caption().endsWith("(OUT1)"));
    f.optLedActivity(2).setValue(vb::True);
    f.chklLedConditionOff->setValue(1);
    pick(f.cboOUT(1), LED);
    EXPECT_EQ(store.LED_Option_Store[0], 4);
    EXPECT_EQ(store.LED_Cond_Off_Store[0], 1);
    EXPECT_TRUE(f.fraLEDOptions->Visible());
    EXPECT_TRUE(f.fraLEDOptions->Caption().endsWith("(OUT2)"));
    EXPECT_TRUE(f.optLedActivity(0).selected());
    EXPECT_EQ(f.chklLedConditionOff->Value(), 0);
    EXPECT_EQ(cFormProcess().LED_Frame_Output, 1);
    // Back to OUT1: OUT2's settings kept, OUT1's shown again.
    f.chklLedConditionOff->setValue(1);
    pick(f.cboOUT(0), NONE);
    pick(f.cboOUT(0), LED);
    EXPECT_EQ(store.LED_Cond_Off_Store[1], 1);
    EXPECT_TRUE(f.optLedActivity(2).selected());
    EXPECT_TRUE(f.fraLEDOptions->Caption().endsWith("(OUT1)"));
}

// The brake frame button closes the open option frame as any frame change does: its settings
// are stored for their output, which no longer owns the frame, so nothing typed there is lost.
TEST_F(OutputRulesTest, BrakeFrameButtonStoresTheOpenFrame) {
    frmConfig& f = Rules_Window();
    clsFormCtrl1& c = FormCtrl1();
    clsCollectProcess& store = CollectProcess();
    pick(f.cboOUT(0), LED);
    ASSERT_TRUE(f.fraLEDOptions->Visible());
    f.optLedActivity(2).setValue(vb::True);
    f.chklLedConditionOff->setValue(1);
    ASSERT_NE(c.cmdShowBrakeFrame, nullptr);
    for (forms::Control* x = c.cmdShowBrakeFrame; x; x = x->Container()) x->setEnabled(true);
    click(*c.cmdShowBrakeFrame);
    EXPECT_EQ(f.Brake_Frame_Shown, vb::True);
    EXPECT_FALSE(f.fraLEDOptions->Visible());
    EXPECT_EQ(store.LED_Option_Store[0], 4);
    EXPECT_EQ(store.LED_Cond_Off_Store[0], 1);
    EXPECT_EQ(cFormProcess().LED_Frame_Output, 4);
    EXPECT_EQ(store.Collect_Auxiliary_Block().LDOP[0], 4);
    // The output's frame shown again holds what was typed.
    pick(f.cboOUT(0), NONE);
    pick(f.cboOUT(0), LED);
    EXPECT_TRUE(f.optLedActivity(2).selected());
    EXPECT_EQ(f.chklLedConditionOff->Value(), 1);
}

// ---- The start configuration switched off -----------------------------------------------------

TEST_F(OutputRulesTest, StartSwitchedOffReleasesAlarmAndBypass) {
    frmConfig& f = Rules_Window();
    start_on(f);
    pick(f.cboOUT(0), ALARM);
    pick(f.cboOUT(2), BYPASS);
    pick(f.cboOUT(3), CLIMATE);
    const Config_Image before = Current_Config;
    clear_messages();
    f.chkStartVehEnable->setValue(0);
    EXPECT_EQ(messages(), std::vector<int>{51});
    EXPECT_EQ(f.cboOUT(0).ListIndex(), NONE);
    EXPECT_EQ(f.cboOUT(2).ListIndex(), NONE);
    EXPECT_EQ(f.cboOUT(3).ListIndex(), CLIMATE);  // climate keeps its function
    EXPECT_FALSE(f.fraStartConfig->Enabled());
    EXPECT_TRUE(f.lblAutonomeComment->Visible());
    EXPECT_NE(Current_Config.Config.Auxiliary, before.Config.Auxiliary);
    EXPECT_EQ(Current_Config.Config.Auxiliary, CollectProcess().Collect_Auxiliary_Block());
    EXPECT_EQ(Current_Config.Config.Auxiliary.ALOM, 0);
    // Nothing on ALARM or BYPASS: no message, the image untouched.
    start_on(f);
    const Config_Image kept = Current_Config;
    clear_messages();
    f.chkStartVehEnable->setValue(0);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(Current_Config, kept);
}

// With a module connected the released block is sent; while a record is shown nothing is.
class ReleaseLinkTest : public testenv::ConnectedModuleTest {
protected:
    void SetUp() override {
        ConnectedModuleTest::SetUp();
        if (HasFatalFailure()) return;
        Current_Config = modKestrelOn::Default_Config_Image();
        Startup_Window_Options options;
        options.language = 0;
        frmConfig& f = Startup_Window(options);
        // The start configuration on, as a shown record sets it, before any module is connected.
        const vb::Boolean connected = Program_State.Connected;
        Program_State.Connected = vb::False;
        Program_State.Initialising = vb::True;
        f.chkStartVehEnable->setValue(1);
        Program_State.Initialising = vb::False;
        Program_State.Connected = connected;
    }
    void TearDown() override {
        Release_CollectProcess();
        Release_FormCtrl1();
        Release_cFormProcess();
        ConnectedModuleTest::TearDown();
    }
};

TEST_F(ReleaseLinkTest, ReleasedBlockIsSentOnlyWithALink) {
    if (HasFatalFailure()) return;
    frmConfig& f = frmConfig_();
    ASSERT_NE(Program_State.Connected, vb::False);
    f.cboOUT(1).setListIndex(ALARM);
    sim().clear_frames();
    answers_.msgboxes.clear();
    f.chkStartVehEnable->setValue(0);
    ASSERT_EQ(answers_.msgboxes.size(), 1u);
    EXPECT_EQ(answers_.msgboxes[0].prompt, testenv::prompt_of(51));
    const QStringList sent = frames();
    EXPECT_FALSE(sent.filter(QStringLiteral("ALOM")).isEmpty()) << sent.join(' ').toStdString();
    EXPECT_EQ(Current_Config.Config.Auxiliary.ALOM, 0);
    // A shown record with the start off and ALARM on an output: shown as it is, nothing sent.
    Config_Record r = Current_Config.Config;
    r.Start.STEN = 0;
    r.Auxiliary.ALOM = 1;
    sim().clear_frames();
    answers_.msgboxes.clear();
    CollectProcess().Show_Configuration(r);
    EXPECT_TRUE(frames().isEmpty()) << frames().join(' ').toStdString();
    EXPECT_TRUE(answers_.msgboxes.empty());
    EXPECT_EQ(f.cboOUT(0).ListIndex(), ALARM);
}

// A released block the module does not take whole: the stored block stays as it was, so that the
// tab counts as changed (leaving it asks to send it again), and the user is told which parameter
// the module refused (140) after the release's own message.
TEST_F(ReleaseLinkTest, AReleasedBlockTheModuleRefusesIsToldAndTheTabStaysChanged) {
    if (HasFatalFailure()) return;
    frmConfig& f = frmConfig_();
    f.cboOUT(1).setListIndex(ALARM);
    // ALARM on OUT2 is what the module and the window hold.
    Current_Config.Config.Auxiliary = CollectProcess().Collect_Auxiliary_Block();
    const Auxiliary_Block before = Current_Config.Config.Auxiliary;
    ASSERT_NE(before.ALOM, 0);
    sim().set_reply("ALOM0", "ERRO\r");
    sim().clear_frames();
    answers_.msgboxes.clear();
    f.chkStartVehEnable->setValue(0);
    sim().clear_reply("ALOM0");
    EXPECT_TRUE(frames().contains("ALOM0")) << frames().join(' ').toStdString();
    EXPECT_EQ(f.cboOUT(1).ListIndex(), NONE);
    EXPECT_EQ(Current_Config.Config.Auxiliary, before);
    EXPECT_NE(clsCollectProcess::Compare_Auxiliary_Block(CollectProcess().Collect_Auxiliary_Block(), Current_Config.Config),
              vb::False);
    ASSERT_EQ(answers_.msgboxes.size(), 2u) << answers_.prompts().join('|').toStdString();
    EXPECT_EQ(answers_.msgboxes[0].prompt, testenv::prompt_of(51));
    EXPECT_EQ(answers_.msgboxes[1].prompt, testenv::prompt_of(140).arg("Auxiliary, ALARM outputs"));
}

}  // namespace
