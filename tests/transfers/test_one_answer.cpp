// One answer per frame, whatever the module's reply latency: the module answers every frame
// ½, 1½, 2 and 3 reply time-outs late. At ½ every command gets its own reply; from 1½ on none
// comes in time, and no command may take another's late reply. (No row lies within a quarter of
// a time-out of the edge: a program that a busy machine keeps from running looks at the port
// late, and a reply that came meanwhile rightly answers its frame.) (A reply that comes with its
// time-out is found in the port when the program looks there at that time-out: it answers its
// own frame, or none.) Judged on the frames the module
// received (a frame whose reply a late one could be taken for leaves only once that late reply
// came) and on the values stored. Then the cut-off of a transfer whose module stops answering:
// the transfer ends at the first unanswered frame, says what the module and the window hold,
// and the link is closed when the module no longer answers the board check.
#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "link/clsCommunicationProcess.h"
#include "link/clsDULoad.h"
#include "link/clsSetupComm.h"
#include "link/command_catalogue.h"
#include "module_sim/param_store.h"
#include "platform/clock.h"
#include "platform/forms/dialogs.h"
#include "shell/modErrInfo.h"
#include "support/connected_module.h"
#include "texts/clsLanguageProcess.h"
#include "transfers/transfer_env.h"
#include "link/module_serial.h"

#include <QTimer>
#include <gtest/gtest.h>
#include <array>
#include <chrono>
#include <thread>
#include <functional>
#include <memory>

namespace {

namespace cc = command_catalogue;

// Reply latencies, in reply time-outs of the frames asked.
constexpr double Latencies[] = {0.5, 1.5, 2, 3};
constexpr int Module_Timeout_Ms = cc::Module_Reply_Base_Ms;

using transfer_test::Misplaced;

QStringList Texts(const std::vector<modsim::FrameRecord>& frames) {
    QStringList out;
    for (const modsim::FrameRecord& f : frames) out << QString::fromLatin1(f.frame);
    return out;
}

class OneAnswer : public testenv::ConnectedModuleTest {
protected:
    template <class F>
    auto With_Store(F&& f) {
        return sim().with_lock([&] { return f(*modsim::param_store(sim())); });
    }
    void SetUp() override {
        ConnectedModuleTest::SetUp();
        if (HasFatalFailure()) return;
        // The module answers at the latency each case sets, whatever else the machine runs: its
        // thread runs ahead of the others. At normal priority a busy machine can hold the module
        // past its own reply time (a reply due at ½ time-out then comes after the time-out, a
        // reset's effect after the check of it), and the program would be judged on a latency
        // the case did not set.
        sim().set_high_priority(true);
        With_Store([](modsim::ParamStore& s) {
            s.load(transfer_test::Sample_Image());
            for (int k = 0; k < 5; ++k) s.set_counter(k, 1111u * static_cast<uint32_t>(k + 1));
            return 0;
        });
    }
    long long Store(const char* mnemonic, int slot = 0) {
        return With_Store([&](modsim::ParamStore& s) { return s.value(*cc::Find(mnemonic), slot, 0); });
    }
    // No late reply can come any more.
    void Settle() {
        kclock::wait_until([] { return CommunicationProcess().Late_Replies_Due() == 0; }, 5000);
        kclock::wait_ms(10);
    }
    // A prompt module, connected, its frames cleared; then every reply `ms` late.
    void Begin(double ms) {
        sim().set_latency_ms(0.2);
        Settle();
        if (Program_State.Connected == vb::False) SetupComm().Setup_Communication(false);
        ASSERT_NE(Program_State.Connected, vb::False);
        answers_.msgboxes.clear();
        sim().clear_frames();
        sim().set_latency_ms(ms);
    }
    std::vector<modsim::FrameRecord> End() {
        const std::vector<modsim::FrameRecord> f = sim().frames();
        sim().set_latency_ms(0.2);
        Settle();
        return f;
    }
    // The module stopped answering: the board check's three tries, then the link closed.
    void Expect_Link_Closed() {
        EXPECT_EQ(Program_State.Connected, vb::False);
        EXPECT_EQ(frmConfig_().staKrx->Panels(1).Text(), LanguageProcess().DisconnectString);
        EXPECT_FALSE(frmConfig_().cmdDownload->Enabled());
    }
    void Run_Table(const std::function<void(double ms, bool answered)>& op) {
        for (double t : Latencies) {
            SCOPED_TRACE("latency " + std::to_string(t) + " time-outs");
            Begin(t * Module_Timeout_Ms);
            if (HasFatalFailure()) return;
            op(t * Module_Timeout_Ms, t < 1);
        }
    }
};

TEST_F(OneAnswer, Connect) {
    Run_Table([&](double ms, bool answered) {
        SetupComm().Close_Communication();
        sim().clear_frames();
        SetupComm().Setup_Communication(false);
        const auto f = End();
        EXPECT_EQ(Program_State.Connected != vb::False, answered);
        EXPECT_EQ(Texts(f), answered ? QStringList{"TEST?"} : (QStringList{"TEST?", "TEST?", "TEST?"}));
        const QStringList bad = Misplaced(f, ms);
        EXPECT_TRUE(bad.isEmpty()) << bad.join(" | ").toStdString();
    });
}

TEST_F(OneAnswer, BlockDownload) {
    Run_Table([&](double ms, bool answered) {
        const Hardware_Block b = DULoad().Download_HS_Block();
        const auto f = End();
        const QStringList bad = Misplaced(f, ms);
        EXPECT_TRUE(bad.isEmpty()) << bad.join(" | ").toStdString();
        if (answered) {
            EXPECT_EQ(Texts(f), (QStringList{"REFC?", "INDP?", "VEHT?", "OVER?", "HVER?", "RPMR?", "SLEP?"}));
            EXPECT_EQ(DULoad().Last_Transfer().failures, 0);
            EXPECT_FALSE((DULoad().Last_Transfer().end == Transfer_Result::End::Cut_Off));
            EXPECT_EQ(b.REFC, Store("REFC"));
            EXPECT_EQ(b.VEHT, Store("VEHT"));
            EXPECT_EQ(b.RPMR, Store("RPMR"));
            EXPECT_EQ(b.SLEP, Store("SLEP"));
        } else {
            // Cut off at its first query; the board check finds no module: the link closes.
            EXPECT_EQ(Texts(f), (QStringList{"REFC?", "TEST?", "TEST?", "TEST?"}));
            EXPECT_TRUE((DULoad().Last_Transfer().end == Transfer_Result::End::Cut_Off));
            EXPECT_EQ(DULoad().Last_Transfer().stopped_part, "HS");
            EXPECT_GT(DULoad().Last_Transfer().failures, 0);
            Expect_Link_Closed();
        }
        EXPECT_FALSE(frmConfig_().fraDownUpload->Visible());
    });
}

TEST_F(OneAnswer, BlockUpload) {
    int round = 0;
    Run_Table([&](double ms, bool answered) {
        Multiplex_Block m{};
        m.MTPL = static_cast<uint8_t>(10 + round);
        m.RESI = {static_cast<uint8_t>(20 + round), static_cast<uint8_t>(30 + round)};
        ++round;
        const long long before = Store("MTPL");
        (void)DULoad().Upload_MTP_Block(m);
        const auto f = End();
        const QStringList bad = Misplaced(f, ms);
        EXPECT_TRUE(bad.isEmpty()) << bad.join(" | ").toStdString();
        if (answered) {
            EXPECT_EQ(Texts(f).first(), "WKUP");
            EXPECT_EQ(Texts(f).size(), 4);
            EXPECT_EQ(Store("MTPL"), m.MTPL);
            EXPECT_EQ(Store("RESI", 0), m.RESI[0]);
            EXPECT_EQ(Store("RESI", 1), m.RESI[1]);
            EXPECT_FALSE((DULoad().Last_Transfer().end == Transfer_Result::End::Cut_Off));
        } else {
            // Nothing after the unanswered wake-up goes out.
            EXPECT_EQ(Texts(f), (QStringList{"WKUP", "TEST?", "TEST?", "TEST?"}));
            EXPECT_EQ(Store("MTPL"), before);
            EXPECT_TRUE((DULoad().Last_Transfer().end == Transfer_Result::End::Cut_Off));
            EXPECT_EQ(DULoad().Last_Transfer().stopped_block, cc::Block::MTP);
            Expect_Link_Closed();
        }
    });
}

// A program that could not run while its reply came (a busy machine): the reply waits in the
// port past its frame's time-out, and still answers that frame, for it came in time. The window
// thread is held (a handler that sleeps) from just after each frame until 30 ms past that
// frame's time-out; the module answers at half of it.
TEST_F(OneAnswer, AReplyThatCameWhileTheProgramCouldNotRunAnswersItsFrame) {
    Begin(0.5 * Module_Timeout_Ms);
    uint64_t held = 0;
    QTimer stall;
    QObject::connect(&stall, &QTimer::timeout, [&] {
        if (Transport_State.Frames_Written == held || !CommunicationProcess().Exchange_Active()) return;
        held = Transport_State.Frames_Written;
        const int64_t until = Transport_State.Send_Tick + Transport_State.Reply_Timeout_Ms + 30;
        std::this_thread::sleep_for(std::chrono::milliseconds(std::max<int64_t>(0, until - kclock::tick_count())));
    });
    stall.start(1);
    const Hardware_Block b = DULoad().Download_HS_Block();
    stall.stop();
    const auto f = End();
    EXPECT_EQ(held, Transport_State.Frames_Written);  // every frame was held past its time-out
    EXPECT_EQ(Texts(f), (QStringList{"REFC?", "INDP?", "VEHT?", "OVER?", "HVER?", "RPMR?", "SLEP?"}));
    EXPECT_EQ(DULoad().Last_Transfer().failures, 0);
    EXPECT_FALSE((DULoad().Last_Transfer().end == Transfer_Result::End::Cut_Off));
    EXPECT_EQ(b.REFC, Store("REFC"));
    EXPECT_EQ(b.INDP, Store("INDP"));
    EXPECT_EQ(b.VEHT, Store("VEHT"));
    EXPECT_EQ(b.RPMR, Store("RPMR"));
    EXPECT_EQ(b.SLEP, Store("SLEP"));
}

// The idle acquisition's exchanges: the five counters read, then all five reset, each once.
// Never a counter's value for another, never one reset's late acknowledgement for the next: a
// reset answered in time is acknowledged, one answered late stays unanswered (the module did
// reset it), never refused.
TEST_F(OneAnswer, IdleCountersAndTheirResets) {
    Run_Table([&](double ms, bool answered) {
        With_Store([](modsim::ParamStore& s) {
            for (int k = 0; k < 5; ++k) s.set_counter(k, 1111u * static_cast<uint32_t>(k + 1));
            return 0;
        });
        (void)DULoad().Get_All_Idle_Counters();
        std::array<double, 5> read{};
        for (int k = 0; k < 5; ++k) read[size_t(k)] = Idle_Counter_Seconds[size_t(k)];
        const clsDULoad::Counter_Resets resets = DULoad().Reset_Idle_Counters({0, 1, 2, 3, 4});
        const auto f = End();
        const QStringList bad = Misplaced(f, ms);
        EXPECT_TRUE(bad.isEmpty()) << bad.join(" | ").toStdString();
        const QStringList sent = Texts(f);
        EXPECT_EQ(sent.mid(0, 10), (QStringList{"DISP?3", "DISP?4", "DISP?5", "DISP?6", "DISP?7", "EIDL1", "EIDL2", "EIDL3",
                                                "EIDL4", "EIDL5"}));
        // Not confirmed, no reset goes out again: the link is brought back in step for a read-back.
        const QStringList after = sent.mid(10);
        if (answered) EXPECT_TRUE(after.isEmpty()) << after.join(' ').toStdString();
        else EXPECT_TRUE(!after.isEmpty() && after.count("TEST?") == after.size()) << after.join(' ').toStdString();
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(read[size_t(k)], answered ? 1111.0 * (k + 1) : 0.0) << "counter " << k;
            EXPECT_EQ(resets.outcomes[size_t(k)], answered ? clsDULoad::Set_Outcome::Taken : clsDULoad::Set_Outcome::Unanswered)
                << "counter " << k;
            // The module reset every counter, answered in time or not.
            EXPECT_EQ(With_Store([&](modsim::ParamStore& s) { return s.counter(k); }), 0u) << "counter " << k;
        }
        EXPECT_NE(Program_State.Connected, vb::False);  // no block transfer: the link stays
    });
}

// The hardware version of the connect's version sequence answers late, each time it is asked:
// the sequence is not read in step (the module is not taken as connected), and its "2570" lands
// on no query of the download that follows.
TEST_F(OneAnswer, ALateHardwareVersionReadsAsNoInstallationDateByte) {
    sim().set_latency_ms(0.2);
    sim().add_raw_handler([this](const QByteArray& frame) -> std::optional<QByteArray> {
        sim().options_locked().latency_ms = frame == "HVER?" ? 2.5 * Module_Timeout_Ms : 0.2;
        return std::nullopt;
    });
    Release_SetupComm_FW();
    clsSetupComm& fresh = SetupComm_FW();  // an instance whose version sequence has not run
    fresh.Initialize_General_Communication(&Module_Serial_Control(), 1);
    fresh.set_COMM_Port(1);
    sim().clear_frames();
    EXPECT_FALSE(fresh.check_Board_Connection());
    EXPECT_EQ(fresh.Hardware_Version(), 0);  // no reply in time
    const Install_Date_Time d = DULoad().Download_Install_Date();
    EXPECT_EQ(DULoad().Last_Transfer().failures, 0);
    EXPECT_EQ(d, transfer_test::Sample_Image().Calibration.INDA);
    const QStringList sent = Texts(sim().frames());
    ASSERT_GE(sent.size(), 3);
    EXPECT_EQ(sent.mid(0, 2), (QStringList{"TEST?", "HVER?"}));
    const qsizetype date = sent.indexOf("INDA?0");
    ASSERT_GT(date, 0) << sent.join(' ').toStdString();
    const qsizetype last_version = sent.lastIndexOf("HVER?", date);
    const auto f = sim().frames();
    EXPECT_GE(f[size_t(date)].ms - f[size_t(last_version)].ms, 2.5 * Module_Timeout_Ms - 1)
        << "INDA?0 went before the late hardware version";
    Release_SetupComm_FW();
}

// ---- Cut-off ---------------------------------------------------------------------------------

// A whole-image download whose module stops answering in the idle blocks: one unanswered frame,
// then the board check; the cut-off message names the block; the configuration in use stays.
TEST_F(OneAnswer, ADownloadEndsAtItsFirstUnansweredFrame) {
    for (int language : {1, 0}) {
        SCOPED_TRACE(language);
        Begin(0.2);
        LanguageProcess().LanguageID = language;
        Current_Config.Config.General.NSER = "IN USE";
        const Config_Image held = Current_Config;
        // The frame at which the relay 3 idle block begins.
        int at = -1;
        {
            sim().clear_frames();
            (void)DULoad().Download_All().value;
            Current_Config = held;
            const QStringList whole = Texts(sim().frames());
            at = static_cast<int>(whole.indexOf("CONI?3"));
            ASSERT_GT(at, 0);
        }
        sim().clear_frames();
        sim().set_fault(modsim::Fault::NoReply, at);
        answers_.msgboxes.clear();
        Current_Config = DULoad().Download_All().value;
        sim().set_fault(modsim::Fault::None);
        const QStringList sent = Texts(sim().frames());
        EXPECT_EQ(sent.mid(at), (QStringList{"CONI?3", "TEST?", "TEST?", "TEST?"}));
        EXPECT_FALSE(DULoad().Last_Transfer().read_whole);
        EXPECT_TRUE(Current_Config == held);
        ASSERT_EQ(answers_.msgboxes.size(), 1u);
        const Message_Info m = modErrInfo::Message_For(clsDULoad::Download_Cut_Off_Message, language);
        EXPECT_EQ(answers_.msgboxes[0].title, m.Title);
        // The block in words, as the user reads it.
        EXPECT_EQ(answers_.msgboxes[0].prompt,
                  m.Prompt.arg(language == 1 ? QString::fromUtf8("ralenti (relais 3)") : QStringLiteral("idle (relay 3)")));
        EXPECT_FALSE(frmConfig_().fraDownUpload->Visible());
        Expect_Link_Closed();
    }
    LanguageProcess().LanguageID = 0;
}

// A module silent for one frame only answers the board test: that frame is asked again and the
// block read whole, the link up.
TEST_F(OneAnswer, AModuleThatAnswersAgainKeepsTheLink) {
    Begin(0.2);
    sim().set_fault(modsim::Fault::NoReply, 3, 1);
    (void)DULoad().Download_GEN_Block();
    sim().set_fault(modsim::Fault::None);
    const QStringList sent = Texts(sim().frames());
    EXPECT_EQ(sent.mid(0, 7), (QStringList{"DMAP?", "IPOL?", "ACMP?", "RSTM?", "TEST?", "RSTM?", "AIRC?"}));
    EXPECT_EQ(sent.count("RSTM?"), 2);
    EXPECT_EQ(sent.count("DMAP?"), 1);
    EXPECT_FALSE((DULoad().Last_Transfer().end == Transfer_Result::End::Cut_Off));
    EXPECT_EQ(DULoad().Last_Transfer().failures, 0);
    EXPECT_NE(Program_State.Connected, vb::False);
    EXPECT_EQ(frmConfig_().staKrx->Panels(1).Text(), LanguageProcess().ConnectString);
}

// A whole-image upload cut off in the auxiliary block: the blocks before it are received, the
// auxiliary block only in part, the others not at all; nothing goes out after the unanswered
// frame but the board check.
TEST_F(OneAnswer, AnUploadEndsAtItsFirstUnansweredFrame) {
    Begin(0.2);
    // From the third command of the auxiliary block on, the module is silent.
    auto aux_frames = std::make_shared<int>(0);  // on the simulator's thread
    sim().add_raw_handler([aux_frames](const QByteArray& frame) -> std::optional<QByteArray> {
        const cc::Row* r = cc::Find(QString::fromLatin1(frame.left(4)));
        if (*aux_frames > 0 || (r && r->block == cc::Block::AUX)) ++*aux_frames;
        if (*aux_frames >= 3) return QByteArray();
        return std::nullopt;
    });
    (void)DULoad().Upload_All(transfer_test::Sample_Image());
    const QStringList sent = Texts(sim().frames());
    ASSERT_GE(sent.size(), 4);
    EXPECT_EQ(sent.mid(sent.size() - 3), (QStringList{"TEST?", "TEST?", "TEST?"}));
    EXPECT_EQ(cc::Find(sent[sent.size() - 4].left(4))->block, cc::Block::AUX);  // the last of the upload
    EXPECT_EQ(DULoad().Last_Transfer().stopped_block, cc::Block::AUX);
    using B = cc::Block;
    const std::vector<clsDULoad::Block_Outcome> expected{{B::CAL, true},  {B::HS, true},   {B::ID, true},
                                                         {B::STA, true},  {B::AUX, false}, {B::MTP, false},
                                                         {B::GEN, false}, {B::RF, false}};
    EXPECT_EQ(DULoad().Last_Transfer().blocks, expected);
    Expect_Link_Closed();
}

}  // namespace
