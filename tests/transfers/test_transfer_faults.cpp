// Failures and edge cases of the transfers: a download that misses a reply or is not read whole
// twice keeps Current_Config, idle counters of 2^31 and above, values the module keeps once,
// out-of-range replies ending a block, wake-up pauses, the progress display, the firmware version
// warning, and what the simulator's parameter store refuses.
#include "link/default_image.h"
#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "editions/edition.h"
#include "link/clsCommunicationProcess.h"
#include "link/clsDULoad.h"
#include "platform/forms/dialogs.h"
#include "platform/runtime/vb.h"
#include "shell/modErrInfo.h"
#include "shell/modKestrelOn_commands.h"
#include "texts/block_words.h"
#include "transfers/transfer_env.h"
#include "cfg_commands/message_counts.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace cc = command_catalogue;
using transfer_test::Differences;
using transfer_test::Module_Link;

namespace {

class Faults : public ::testing::Test {
protected:
    Module_Link link;
    forms::ScriptedAnswerer answers;
    void SetUp() override {
        ASSERT_TRUE(link.ok());
        Config_Image module_image = transfer_test::Sample_Image();
        module_image.Calibration.TOSN = {0, 0};
        module_image.Calibration.AOFS = {};
        link.With_Store([&](modsim::ParamStore& s) { return s.load(module_image), 0; });
        link.Clear();
    }
    QString Prompt(int number) {
        return modErrInfo::Message_For(number, Program_Settings.Current_Language).Prompt;
    }
    // Frames received whose text starts with `head`.
    QStringList Frames_Starting(const QString& head) {
        QStringList out;
        for (const QString& f : link.Frames())
            if (f.startsWith(head)) out << f;
        return out;
    }
    long long Store(const char* mnemonic, int slot = 0, int sub = 0) {
        return link.With_Store(
            [&](modsim::ParamStore& s) { return s.value(*cc::Find(mnemonic), slot, sub); });
    }
};

long error_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::VbError& e) {
        return e.number;
    }
    return 0;
}

}  // namespace

// ---- A failed download is not stored --------------------------------------------------------

TEST_F(Faults, DownloadWithAMissingOrBadReplyKeepsCurrentConfig) {
    struct Case {
        const char* what;
        QByteArray key, reply;  // reply "": no reply at all
        const char* cut_in;     // the block the download ends in, in words
        bool read_again = false;  // not cut off: read a second time
        bool answered = false;    // answered twice by a line that is no reply: out of step, not cut off
    } cases[] = {
        {"calibration, last query unanswered", "FIDM?", "", "calibration"},
        {"relay 3 door input unanswered", "IPUL?3", "", "idle (relay 3)"},
        {"rotation limit unanswered", "SROT?", "", "start"},
        {"last climate delay unanswered", "CLDD?15", "", "auxiliary (climate)"},
        {"vehicle number unanswered", "NSER?", "", "general"},
        {"last address byte unanswered", "RFAD?7", "", "RF"},
        // Noise, or a word, fits no number: the module answered, unreadably.
        {"line noise for a reply", "TMMD?", "1\x7f"
                                             "3\r", "auxiliary", false, true},
        {"a word for a number", "TSET?2", "XYZ\r", "idle (relay 2)", false, true},
        // A value outside its field: read again, and not whole again.
        {"general block: byte reply out of range", "ATDL?", "300\r", "general", true},
        {"auxiliary block: byte reply out of range", "KYOM?", "256\r", "auxiliary", true},
        {"radio address byte out of range", "RFAD?2", "999\r", "RF", true},
    };
    Config_Image held = transfer_test::Sample_Image();  // what the window shows
    held.Config.General.NSER = "HELD";
    held.Calibration.RCAL = 2.5f;
    held.Calibration.TOSN = {1, 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Current_Config = held;
        link.sim().set_reply(c.key, c.reply);
        answers.msgboxes.clear();
        Current_Config = DULoad().Download_All().value;  // as the window stores it
        link.sim().clear_reply(c.key);
        EXPECT_FALSE(DULoad().Last_Transfer().read_whole);
        EXPECT_TRUE(Current_Config == held) << Differences(held, Current_Config).toStdString();
        ASSERT_EQ(answers.msgboxes.size(), 1u);
        // Unanswered twice: the module stopped answering (138); answered but not readable twice:
        // 144.
        const bool out_of_step = c.read_again || c.answered;
        EXPECT_EQ(answers.msgboxes[0].prompt,
                  Prompt(out_of_step ? clsDULoad::Download_Out_Of_Step_Message : clsDULoad::Download_Cut_Off_Message).arg(c.cut_in));
        // The block named in words inside the text, whatever its own parentheses.
        EXPECT_EQ(message_counts::Contradictions(answers.msgboxes[0].prompt, Program_Settings.Current_Language == 1), QStringList{});
        EXPECT_EQ(DULoad().Last_Transfer().end,
                  out_of_step ? Transfer_Result::End::Out_Of_Step : Transfer_Result::End::Cut_Off);
        if (c.answered) {
            // Asked once more once the module answered the board test, then nothing more: the
            // module answers, no board check follows.
            const QStringList frames = link.Frames();
            EXPECT_EQ(frames.count(QString::fromLatin1(c.key)), 2);
            EXPECT_EQ(frames.last(), QString::fromLatin1(c.key)) << frames.join(' ').toStdString();
        } else if (!c.read_again) {
            // Asked once more once the module answered the board test, then nothing but the
            // board check.
            const QStringList frames = link.Frames();
            EXPECT_EQ(frames.count(QString::fromLatin1(c.key)), 2);
            for (const QString& f : frames.mid(frames.lastIndexOf(QString::fromLatin1(c.key)) + 1))
                EXPECT_EQ(f, "TEST?");
        } else {
            EXPECT_EQ(link.Frames().count(QString::fromLatin1(c.key)), 2);
        }
        EXPECT_FALSE(frmConfig_().fraDownUpload->Visible());
        link.Clear();
    }
    // With every reply in place the module's image replaces it, silently.
    answers.msgboxes.clear();
    Current_Config = DULoad().Download_All().value;
    EXPECT_TRUE(DULoad().Last_Transfer().read_whole);
    EXPECT_EQ(Current_Config.Config.General.NSER, "V-4711");
    EXPECT_TRUE(answers.msgboxes.empty());
}

TEST_F(Faults, DownloadWhileClosingSendsNothingAndKeepsCurrentConfig) {
    Current_Config.Config.General.NSER = "HELD";
    const Config_Image held = Current_Config;
    Program_State.Closing = vb::True;
    Current_Config = DULoad().Download_All().value;
    Program_State.Closing = vb::False;
    EXPECT_FALSE(DULoad().Last_Transfer().read_whole);
    EXPECT_TRUE(Current_Config == held);
    EXPECT_TRUE(link.Frames().isEmpty());
    EXPECT_TRUE(answers.msgboxes.empty());  // no message while the program closes
}

// ---- The user's disconnection ------------------------------------------------------------------

// The user closes the link while a whole-image transfer runs (asked from the window loop inside
// its reply waits, once the module has received `after` frames; 0: before it begins). Asked to
// stop, the transfer sends nothing more than the frame it was already sending and ends stopped
// by the disconnection: a download takes nothing and says so (message 154, the block named), an
// upload's record has every set command that went out taken. Asked to close after it, the
// transfer goes on to its end and says nothing. Either way the close runs once, as the outermost
// transfer ends and before it returns.
TEST_F(Faults, TheUsersDisconnectionStopsATransferAtItsNextFrameOrClosesAfterIt) {
    struct Case {
        const char* name;
        bool upload;
        int after;  // frames received when the user closes the link
        bool stop;  // stop at the next frame, else close after the transfer
    };
    const Case cases[] = {
        {"download, before it begins", false, 0, true},
        {"download, 40 frames in", false, 40, true},
        {"download, 40 frames in, a transfer not to stop", false, 40, false},
        {"upload, 40 frames in", true, 40, true},
        {"upload, 40 frames in, a transfer not to stop", true, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Current_Config = modKestrelOn::Default_Config_Image();
        Current_Config.Config.General.NSER = "HELD";
        const Config_Image held = Current_Config;
        link.Clear();
        answers.msgboxes.clear();
        int closes = 0;
        bool closed_inside = false;
        int frames_at_close = -1, frames_at_ask = -1;
        const auto close = [&] {
            ++closes;
            closed_inside = DULoad().Transfer_Under_Way();
            frames_at_close = link.sim().frame_count();
        };
        const auto ask = [&] {
            frames_at_ask = link.sim().frame_count();
            if (c.stop) DULoad().Stop_For_Disconnect(close);
            else DULoad().Close_After_Transfer(close);
        };
        QTimer watch;
        if (c.after == 0) {
            ask();
        } else {
            watch.setInterval(0);
            QObject::connect(&watch, &QTimer::timeout, [&] {
                if (frames_at_ask < 0 && DULoad().Transfer_Under_Way() && link.sim().frame_count() >= c.after) ask();
            });
            watch.start();
        }
        Transfer_Result r;
        if (c.upload) r = DULoad().Upload_All(transfer_test::Sample_Image());
        else {
            Transferred<Config_Image> t = DULoad().Download_All();
            r = t.result;
            Current_Config = t.value;
        }
        watch.stop();
        ASSERT_GE(frames_at_ask, 0) << "the user never clicked";
        EXPECT_EQ(closes, 1);
        EXPECT_FALSE(closed_inside);
        const QStringList frames = link.Frames();
        if (c.stop) {
            // No board test asking whether the module is there (it answered every frame).
            EXPECT_FALSE(frames.mid(frames_at_ask).contains("TEST?")) << frames.mid(frames_at_ask).join(' ').toStdString();
            EXPECT_TRUE(r.end == Transfer_Result::End::Disconnected);
            EXPECT_LE(frames_at_close - frames_at_ask, 1) << frames.mid(frames_at_ask).join(' ').toStdString();
            for (const Step_Keeper::Set& s : r.sets) EXPECT_TRUE(s.outcome == Step_Keeper::Outcome::Taken) << s.command.toStdString();
            if (!c.upload) {
                EXPECT_FALSE(r.read_whole);
                EXPECT_TRUE(Current_Config == held);
                ASSERT_EQ(answers.msgboxes.size(), 1u);
                const QString prompt = Prompt(clsDULoad::Download_Disconnected_Message);
                EXPECT_TRUE(answers.msgboxes[0].prompt.startsWith(prompt.section(QLatin1String("%1"), 0, 0)))
                    << answers.msgboxes[0].prompt.toStdString();
                if (c.after == 0) {
                    // Stopped before its first frame: nothing went out, in the calibration block.
                    EXPECT_TRUE(frames.isEmpty()) << frames.join(' ').toStdString();
                    EXPECT_EQ(answers.msgboxes[0].prompt,
                              prompt.arg(texts::Block_In_Words(QStringLiteral("CAL"), Program_Settings.Current_Language == 1)));
                }
            } else {
                EXPECT_TRUE(answers.msgboxes.empty());  // the window tells an upload's end
            }
        } else {
            EXPECT_TRUE(r.Whole());
            EXPECT_TRUE(answers.msgboxes.empty());
            if (!c.upload) EXPECT_NE(Current_Config.Config.General.NSER, "HELD");
        }
    }
}

// ---- Idle counters ---------------------------------------------------------------------------

TEST_F(Faults, IdleCountersOfTwoToThe31AndAboveRoundTripUnsigned) {
    const std::array<double, 5> v{2147483648.0, 3000000000.0, 3999999999.0, 4294967295.0, 90061};
    (void)DULoad().Let_All_Idle_Counters(v);
    // 3000000000 = B2 D0 5E 00: bytes 4 to 7, low byte first.
    EXPECT_EQ(Frames_Starting("IDLT").mid(4, 4),
              (QStringList{"IDLT1024", "IDLT1374", "IDLT1744", "IDLT1970"}));
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(link.With_Store([&](modsim::ParamStore& s) { return s.counter(k); }),
                  static_cast<uint32_t>(v[size_t(k)]));

    (void)DULoad().Get_All_Idle_Counters();
    EXPECT_EQ(Idle_Counter_Seconds[0], 2147483648.0);
    EXPECT_EQ(Idle_Counter_Seconds[1], 3000000000.0);
    EXPECT_EQ(Idle_Counter_Seconds[2], 3999999999.0);
    EXPECT_EQ(Idle_Counter_Seconds[3], 0.0);  // 4 000 000 000 and more read as 0
    EXPECT_EQ(Idle_Counter_Seconds[4], 90061.0);
    EXPECT_EQ(Idle_Counter_Texts[0], "24855:03:14:08");
    EXPECT_EQ(Idle_Counter_Texts[1], "34722:05:20:00");
    EXPECT_EQ(Idle_Counter_Texts[3], "000:00:00:00");
    EXPECT_EQ(Idle_Counter_Texts[4], "001:01:01:01");
    EXPECT_EQ(clsDULoad::Idle_Counter_Text(1000 * 86400.0), "1000:00:00:00");

    // A value no counter can hold is refused before anything is sent.
    link.Clear();
    for (double bad : {-1.0, 4294967296.0}) {
        EXPECT_EQ(error_of([&] { (void)DULoad().Let_All_Idle_Counters({0, 0, bad, 0, 0}); }), 6);
    }
    EXPECT_TRUE(link.Frames().isEmpty());
}

// ---- Values the module keeps once ----------------------------------------------------------------

TEST_F(Faults, HotLimitAndUnindexedInputsTravelAsOneValueFromRelayOne) {
    std::array<Idle_Block, 4> blocks{};
    for (int r = 0; r < 4; ++r) {
        blocks[size_t(r)].RIHT = static_cast<int16_t>(1200 + 100 * r);
        blocks[size_t(r)].INID = static_cast<uint8_t>(1 + r);
        blocks[size_t(r)].CONI = static_cast<uint8_t>(10 + r);
    }
    (void)DULoad().Upload_All_ID_Blocks(blocks);
    EXPECT_EQ(Frames_Starting("RIHT"), QStringList(4, "RIHT1200"));
    EXPECT_EQ(Frames_Starting("INID"), QStringList(4, "INID1"));
    EXPECT_EQ(Frames_Starting("CON"), (QStringList{"CON110", "CON211", "CON312", "CON413"}));
    EXPECT_EQ(Store("RIHT"), 1200);
    EXPECT_EQ(Store("INID"), 1);

    const auto back = DULoad().Download_All_ID_Blocks();
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(back[size_t(r)].RIHT, 1200);
        EXPECT_EQ(back[size_t(r)].Hot_Temperature_Limit_C, back[0].Hot_Temperature_Limit_C);
        EXPECT_EQ(back[size_t(r)].INID, 1);
        EXPECT_EQ(back[size_t(r)].CONI, 10 + r);
    }
}

TEST_F(Faults, AlarmBatteryModeAndLevelTravelAsOneValueFromOutputOne) {
    Auxiliary_Block a{};
    for (int n = 0; n < 4; ++n) {
        a.ALDU[size_t(n)] = {static_cast<uint8_t>(5 + n), 2, 50, static_cast<int16_t>(12000 + n),
                             static_cast<uint8_t>(n % 2)};
    }
    (void)DULoad().Upload_AUX_Block(a);
    EXPECT_EQ(Frames_Starting("ALVB"), QStringList(4, "ALVB12000"));
    EXPECT_EQ(Frames_Starting("ALBE"), QStringList(4, "ALBE0"));
    EXPECT_EQ(Frames_Starting("ALDU"), (QStringList{"ALDU5", "ALDU262", "ALDU519", "ALDU776"}));
    EXPECT_EQ(Store("ALVB"), 12000);
    const Auxiliary_Block back = DULoad().Download_AUX_Block();
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(back.ALDU[size_t(n)].ALVB, 12000);
        EXPECT_EQ(back.ALDU[size_t(n)].ALBE, 0);
        EXPECT_EQ(back.ALDU[size_t(n)].ALDU, 5 + n);
    }
}

// ---- Out-of-range replies and the blocks that trap them -------------------------------------

TEST_F(Faults, AReplyOutsideItsFieldEndsTheBlocksThatTrapTheirErrors) {
    link.sim().set_reply("ATDL?", "300\r");
    const General_Block g = DULoad().Download_GEN_Block();
    EXPECT_EQ(g.DMAP, Store("DMAP"));
    EXPECT_EQ(g.ANTI, Store("ANTI"));
    EXPECT_EQ(g.NSER, "V-4711");
    EXPECT_EQ(g.ATDL, 0);
    EXPECT_EQ(g.EQRM, 0);
    EXPECT_EQ(link.Frames().size(), 10);  // nothing asked after "ATDL?"
    EXPECT_FALSE(frmConfig_().fraDownUpload->Visible());

    link.Clear();
    link.sim().set_reply("STOM?", "256\r");
    const Start_Block s = DULoad().Download_STA_Block();
    EXPECT_EQ(s.STEN, Store("STEN"));
    EXPECT_EQ(s.STVO, 0);
    EXPECT_EQ(s.Start_Temperature.TSMA_Less_TXER, 0);
    EXPECT_EQ(link.Frames(), (QStringList{"STEN?", "STOM?"}));

    link.Clear();
    link.sim().set_reply("RSTE?", "0\r");  // the resistor resolution divides by it
    const Calibration_Block c = DULoad().Download_CAL_Block();
    EXPECT_EQ(c.RMAX, Store("RMAX"));
    EXPECT_EQ(c.Speed_Divisor, 0);
    EXPECT_TRUE(c.INDA.Install_Date.isEmpty());
    EXPECT_EQ(c.NIDL, 0);
    EXPECT_EQ(link.Frames().size(), 7);

    link.Clear();
    link.sim().set_reply("ALPE?1", "300\r");
    link.sim().set_reply("DLAY?1", "40000\r");
    link.sim().set_reply("CLEN?0", "255\r");
    link.sim().set_reply("RESI?1", "256\r");
    const Auxiliary_Block a = DULoad().Download_AUX_Block();
    EXPECT_EQ(a.DLAY[0], Pulse_Output_Block{});
    EXPECT_EQ(a.DLAY[1].DLAY, Store("DLAY", 1));
    EXPECT_EQ(a.ALDU[1].ALDU, Store("ALDU", 1));
    EXPECT_EQ(a.ALDU[1].ALPE, 0);
    EXPECT_EQ(a.ALDU[1].ALVB, 0);
    EXPECT_EQ(a.ALDU[2].ALDU, Store("ALDU", 2));  // the next output is still read
    EXPECT_EQ(a.CLEN[0], modKestrelOn::Default_Climate_Block());
    EXPECT_EQ(a.CLEN[1].CLTR, Store("CLTR", 1));
    EXPECT_EQ(a.FE21, Store("FE21"));
    const Multiplex_Block m = DULoad().Download_MTP_Block();
    EXPECT_EQ(m.MTPL, Store("MTPL"));
    EXPECT_EQ(m.RESI[0], Store("RESI", 0));
    EXPECT_EQ(m.RESI[1], 0);

    // The climate sub-block traps nothing: its failure ends the auxiliary download.
    link.sim().set_reply("CLEN?1", "256\r");
    EXPECT_EQ(error_of([] { DULoad().Download_AUX_Block(); }), 6);
}

TEST_F(Faults, AnInstallationDateByteOutOfRangeIsAFailedReadNotAnError) {
    // A late reply of another query ("2570" then "218" run together) where a byte is expected.
    link.sim().set_reply("INDA?0", "2570218\r");
    Install_Date_Time d;
    Transfer_Result r;
    EXPECT_EQ(error_of([&] { r = DULoad().Counted([&] { d = DULoad().Download_Install_Date(); }); }), 0);
    EXPECT_EQ(r.failures, 1);
    EXPECT_EQ(link.Frames().filter("INDA?").size(), 7);  // the other bytes are still read
    EXPECT_EQ(d.Install_Time, DULoad().Download_Install_Date().Install_Time);
}

TEST_F(Faults, OldVersionStandsInForAnOldHardwareVersion) {
    link.sim().set_reply("OVER?", "1807\r");
    link.sim().set_hver(2409);
    EXPECT_EQ(DULoad().Download_HS_Block().HVER, 1807);
    link.sim().set_hver(2410);
    EXPECT_EQ(DULoad().Download_HS_Block().HVER, 2410);
}

TEST_F(Faults, AnAuxiliaryFailureEndsTheRecordUploadButNotTheImageUpload) {
    Config_Image img = transfer_test::Sample_Image();
    img.Config.Auxiliary.SPDL[2] = 70000;  // cannot travel as two bytes
    (void)DULoad().Upload_All(img);
    const QStringList f = link.Frames();
    EXPECT_TRUE(Frames_Starting("MTPL").isEmpty());
    EXPECT_TRUE(Frames_Starting("DMAP").isEmpty());
    EXPECT_TRUE(Frames_Starting("NSER").isEmpty());
    // Stage 2 stops at the third output's delay, before either of its two commands: only the
    // byte indexes 0 to 3 (outputs 1 and 2) went out.
    QList<int> byte_indexes;
    for (const QString& spdl : Frames_Starting("SPDL")) byte_indexes << spdl.mid(4).toInt() / 256;
    EXPECT_EQ(byte_indexes, (QList<int>{0, 1, 2, 3}));
    EXPECT_TRUE(Frames_Starting("TMDL").isEmpty());
    EXPECT_EQ(f.mid(f.size() - 13).first(), "TEST?");  // the RF block still follows
}

// ---- Wake-up pauses and the progress display ----------------------------------------------------

TEST_F(Faults, WakeUpBlocksPauseTwoHundredMillisecondsBeforeTheirFirstSet) {
    (void)DULoad().Upload_GEN_Block(General_Block{});
    const auto f = link.sim().frames();
    ASSERT_GE(f.size(), 2u);
    ASSERT_EQ(f[0].frame, "WKUP");
    EXPECT_GE(f[1].ms - f[0].ms, 200);
    EXPECT_TRUE(link.Rejected().isEmpty());

    // The module refuses a set command sent too soon after the wake-up.
    clsCommunicationProcess& t = CommunicationProcess();
    t.Send_Command("WKUP");
    EXPECT_EQ(t.Send_Command("DMAP7"), "ERRO");
    EXPECT_EQ(link.Rejected(), QStringList{"DMAP7"});
}

TEST_F(Faults, ProgressCountsTheStepsOfEachBlock) {
    struct Seen {
        QString line, caption;
        bool visible;
        int value, max;
    };
    std::vector<Seen> seen;
    frmConfig& f = frmConfig_();
    modKestrelOn::Set_Interface_Log_Target(
        {[] { return true; },
         [&](const QString& line) {
             seen.push_back({line, f.fraDownUpload->Caption(), f.fraDownUpload->Visible(),
                             f.prgLoadParam->Value(), static_cast<int>(f.prgLoadParam->Max())});
         },
         [] {}});
    auto at = [&](const QString& head) -> Seen {
        for (const Seen& s : seen)
            if (s.line.startsWith("Tx: " + head)) return s;
        return {};
    };
    // The bar's value before each command is the plan's count of the steps before it.
    using transfer_test::Steps_Before;
    constexpr cc::Direction Up = cc::Direction::Up, Down = cc::Direction::Down;
    const int id_up = cc::Counted_Steps(cc::Plan(cc::Block::ID, Up), Up);
    (void)DULoad().Upload_ID_Block(0, Idle_Block{});
    EXPECT_EQ(at("WKUP").caption, "Téléchargement: ID1");
    EXPECT_TRUE(at("WKUP").visible);
    EXPECT_EQ(at("D2E1").value, Steps_Before(cc::Block::ID, Up, "D2E"));
    EXPECT_EQ(at("AIN1").value, at("D2E1").value);  // "D2E" and "ORL" are not counted
    EXPECT_EQ(at("NRAI").value, Steps_Before(cc::Block::ID, Up, "NRAI"));
    EXPECT_EQ(f.prgLoadParam->Value(), id_up);
    EXPECT_EQ(f.prgLoadParam->Max(), id_up);
    EXPECT_FALSE(f.fraDownUpload->Visible());

    seen.clear();
    DULoad().Download_ID_Block(2);
    EXPECT_EQ(at("CONI?3").caption, "Téléchargement: ID2");
    EXPECT_EQ(f.prgLoadParam->Value(), cc::Counted_Steps(cc::Plan(cc::Block::ID, Down), Down));

    seen.clear();
    (void)DULoad().Upload_AUX_Block(Auxiliary_Block{});
    // The first stage's bar also counts the wake-up and the LED conditions; the second's is the
    // plan's from place 30 on.
    EXPECT_EQ(at("LEOF").value, Steps_Before(cc::Block::AUX, Up, "LEOF", 1, 29));
    EXPECT_EQ(at("LEOF").max, cc::Counted_Steps(cc::Plan(cc::Block::AUX, Up, 0, 1, 29), Up) + 2);
    EXPECT_EQ(at("ADL1").caption, "Téléchargement: PO");
    EXPECT_EQ(at("CLEN0").max, cc::Counted_Steps(cc::Plan(cc::Block::CL, Up), Up));
    const int aux_second = cc::Counted_Steps(cc::Plan(cc::Block::AUX, Up, 0, 30), Up);
    EXPECT_EQ(at("FE21").value, Steps_Before(cc::Block::AUX, Up, "FE21", 30));
    EXPECT_EQ(at("FE21").max, aux_second);
    EXPECT_EQ(f.prgLoadParam->Value(), aux_second);
    modKestrelOn::Clear_Interface_Log_Target();
}

// ---- Firmware version warning -------------------------------------------------------------------

TEST(Firmware_Version, OlderFirmwareOfTheSameLineIsWarned) {
    struct Case {
        long version, min;
        bool warned;
    } cases[] = {
        {2566, 2570, true},   {2570, 2570, false}, {1999, 2570, false}, {25, 2570, true},
        {259, 2570, true},    {2500, 2570, true},  {2809, 2810, true},  {2810, 2810, false},
        {2410, 24119, true},  {24118, 24119, true}, {24119, 24119, false}, {2500, 24119, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clsDULoad::Firmware_Older(c.version, c.min), c.warned) << c.version << " " << c.min;

    forms::ScriptedAnswerer answers;
    set_edition(EditionKind::RF);
    Current_Config.Hardware.HVER = 2566;
    DULoad().Check_Firmware_Version();
    Current_Config.Hardware.HVER = 2570;
    DULoad().Check_Firmware_Version();
    ASSERT_EQ(answers.msgboxes.size(), 1u);
    EXPECT_EQ(answers.msgboxes[0].prompt,
              modErrInfo::Message_For(67, Program_Settings.Current_Language).Prompt);
}

// ---- The simulator's parameter store ------------------------------------------------------------

TEST_F(Faults, ParameterStoreAnswersTheModuleGrammarAndRefusesTheRest) {
    clsCommunicationProcess& t = CommunicationProcess();
    struct Case {
        const char* frame;
        const char* reply;
    } cases[] = {
        {"DMAP9", "OK"},       {"DMAP?", "9"},         {"DMAP300", "ERRO"},   {"DMAPx", "ERRO"},
        {"CON37", "OK"},       {"CONI?3", "7"},        {"CON57", "ERRO"},     {"CONI?9", "ERRO"},
        {"AV21-20", "OK"},     {"AVL2?1", "-20"},      {"AV2M45", "OK"},      {"AV2M?", "45"},
        {"AVL5?0", "ERRO"},    {"IDL2350", "OK"},      {"IDLE?2", "350"},     {"D2R230", "OK"},
        {"D2RN?2", "30"},      {"SINP261", "OK"},      {"SINP?1", "5"},       {"SINP1024", "ERRO"},
        {"RIHT1111", "OK"},    {"RIHT?4", "1111"},     {"RIHT?1", "1111"},    {"SPDL744", "OK"},
        {"SPDL771", "OK"},     {"SPDL?1", "1000"},     {"SROT4464", "OK"},    {"SRO21", "OK"},
        {"SRO2?", "1"},        {"CLSD3850", "OK"},     {"CLSD?15", "10"},     {"CLSD4096", "ERRO"},
        {"TOS1258", "OK"},     {"TOSN?1", "258"},      {"ACA31500", "OK"},    {"ACAL?3", "1500"},
        {"ADL23", "OK"},       {"DLAY?2", "3"},        {"NSER  77", "OK"},    {"NSER?", "  77"},
        {"IPU416", "OK"},      {"MASK?4", "239"},      {"INDA517", "OK"},     {"INDA?2", "5"},
        {"EIDL3", "OK"},       {"DISP?5", "0"},        {"IDLT1068", "OK"},    {"RIDL", "OK"},
        {"DISP?4", "44"},      {"IDLT5120", "ERRO"},   {"EIDL9", "ERRO"},     {"ZZZZ?", "ERRO"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(t.Send_Command(c.frame), QLatin1String(c.reply)) << c.frame;
    EXPECT_EQ(Store("RIHT", 2), 1111);  // one value for every relay
}
