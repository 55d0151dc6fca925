// The idle counter reset after a table reading, under every outcome the module and the program
// can give it: acknowledged, refused, unanswered, answered late, and cut off by the program being
// killed at each of its writes. The module is the simulator over a real pseudo-terminal; it counts
// in fake time between the readings, and after every reading the sum of the lines the idle file
// gained must equal what the module counted (ParamStore::counted), whatever became of the resets.
#include "transfers/table_reading_fixture.h"

#include "shell/modErrInfo.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace table_reading;

namespace {
class IdleResetOutcomes : public Table_Reading_Test {};

// The simulator started with `o`, and a serial line to it opened.
struct Sim_Line {
    explicit Sim_Line(const modsim::Options& o) : run(o) {
        com.setCommPort(1);
        com.setPortOpen(true);
    }
    modsim::SimRunner run;
    SerialControl com;
    Receiver rx{com};
};
}  // namespace

// Every outcome, applied to two readings in a row, then a reading that goes through. After each
// reading whose line reached the file, the file's lines sum to what the module counted.
TEST_F(IdleResetOutcomes, TheStoredLinesSumToWhatTheModuleCountedWhateverBecameOfTheResets) {
    struct Outcome {
        const char* name;
        std::function<void(modsim::Simulator&)> fault;  // applied for a faulty reading
        std::optional<Write> kill;                      // the program killed before this write
        int16_t status;                                 // of a faulty reading not killed
        bool reset;                                     // the module resets its counters
        int faulty = 2;                                 // readings the fault applies to
    };
    const auto eidl_reply = [](const QByteArray& reply) {
        return [reply](modsim::Simulator& s) {
            for (int k = 1; k <= 5; ++k) s.set_reply("EIDL" + QByteArray::number(k), reply);
        };
    };
    const auto late = [](double factor) {
        return [factor](modsim::Simulator& s) { s.set_command_latency_ms("EIDL", factor * Time_Out); };
    };
    const auto none = [](modsim::Simulator&) {};
    const Outcome outcomes[] = {
        {"acknowledged", none, std::nullopt, 0, true},
        {"refused", eidl_reply("ERRO\r"), std::nullopt, 135, false},
        {"silent", eidl_reply(""), std::nullopt, 135, false},
        {"late by half a time-out", late(0.5), std::nullopt, 0, true},
        {"late by one time-out", late(1), std::nullopt, 0, true},
        {"late by two time-outs", late(2), std::nullopt, 0, true},
        {"late by three time-outs", late(3), std::nullopt, 0, true},
        {"killed before the kept counters", none, Write::Entry_Before_Line, 0, false},
        {"killed before the idle line", none, Write::Idle_Line, 0, false},
        {"killed before the resets", none, Write::Resets_Under_Way, 0, false},
        {"killed after the resets", none, Write::Reset_Outcome, 0, true},
        {"killed after the resets once", none, Write::Reset_Outcome, 0, true, 1},
    };
    const auto clear_faults = [&] {
        for (int k = 1; k <= 5; ++k) sim().clear_reply("EIDL" + QByteArray::number(k));
        sim().set_command_latency_ms("EIDL", -1);
        modDataProcess::Set_Acquisition_Write_Hook(nullptr);
    };

    for (const Outcome& o : outcomes) {
        SCOPED_TRACE(o.name);
        clear_faults();
        start_vehicle();
        std::array<double, 5> expected = since_start(counted());  // what the file must hold
        bool cut_after_resets = false;  // the reading before was killed after its resets
        for (int reading = 0; reading < 3; ++reading) {
            SCOPED_TRACE("reading " + std::to_string(reading + 1));
            const bool faulty = reading < o.faulty;
            count(Periods[reading]);
            set_date(1 + 3 * reading);  // three days apart: more than any period counted
            open_page();
            ASSERT_EQ(DataProcess().Page_File_Info.File_Type, modDataProcess::Table_File);
            if (faulty) {
                o.fault(sim());
                if (o.kill)
                    modDataProcess::Set_Acquisition_Write_Hook([step = *o.kill](Write w) {
                        if (w == step) throw Killed{};
                    });
            }
            const size_t boxes = answers_.msgboxes.size();
            bool killed = false;
            int16_t status = -1;
            try {
                status = DataProcess().Idle_Data_Acquisition();
            } catch (const Killed&) {
                killed = true;
            }
            clear_faults();
            const bool line_stored = !(killed && (*o.kill == Write::Entry_Before_Line || *o.kill == Write::Idle_Line));
            if (line_stored) expected = since_start(counted());
            EXPECT_EQ(text(stored()), text(expected)) << new_lines().join(" | ").toStdString();
            if (!killed) {
                EXPECT_EQ(status, faulty ? o.status : 0) << frames().join(" ").toStdString() << " | "
                    << frmData_().lblVehicle->Caption().toStdString() << " | " << DataProcess().Next_Free_Row
                    << " [" << DataProcess().Reading.Vehicle.toStdString() << "]" << [&] {
                           std::string t;
                           for (const auto& f : sim().frames()) t += " " + std::to_string(f.ms);
                           return t;
                       }();
            }
            sim().clear_frames();
            if (!faulty || o.reset) {
                EXPECT_EQ(module_counters(), (Counts{0, 0, 0, 0, 0}));
            }

            // Only the reading after resets cut off before their outcome was kept, in a period
            // longer than the one before, cannot tell whether they took: message 136 says so
            // once its line is saved and the counters reset (with how far the line may be off:
            // the counters of the reading before).
            const QStringList uncertain = uncertain_prompts(boxes);
            if (cut_after_resets && reading == 1 && !killed) {
                ASSERT_EQ(uncertain.size(), 1);
                EXPECT_TRUE(uncertain[0].contains("2024-03-01 08:00:00")) << uncertain[0].toStdString();
                EXPECT_TRUE(uncertain[0].contains("TOTAL 000:02:00:00")) << uncertain[0].toStdString();
                EXPECT_TRUE(uncertain[0].contains("EN MARCHE 001:00:00:04")) << uncertain[0].toStdString();
            } else {
                EXPECT_TRUE(uncertain.isEmpty()) << uncertain.join(" | ").toStdString();
            }
            cut_after_resets = killed && *o.kill == Write::Reset_Outcome;
        }
        // The last reading went through: nothing is kept beside the file any more.
        EXPECT_FALSE(QFileInfo::exists(kept_file()));
    }
}

// The whole table acquisition with every reply of the module ½, 1½, 2 and 3 time-outs late (no
// row within a quarter of a time-out of the edge, where a busy machine decides).
// In time, the reading is stored and the counters reset; late, no question gets another's
// answer: the reading is not stored, nothing is reset, and the module still holds what it
// counted. Judged by the frame log, the file's lines and the module's counters.
TEST_F(IdleResetOutcomes, TheWholeAcquisitionAtEveryReplyLatency) {
    for (const double factor : {0.5, 1.5, 2.0, 3.0}) {
        SCOPED_TRACE("latency " + std::to_string(factor) + " time-outs");
        const bool answered = factor < 1;
        sim().set_latency_ms(0.2);
        kclock::wait_until([] { return CommunicationProcess().Late_Replies_Due() == 0; }, 5000);
        start_vehicle();
        count(Periods[0]);
        set_date(1);
        open_page();
        ASSERT_EQ(DataProcess().Page_File_Info.File_Type, modDataProcess::Table_File);
        sim().clear_frames();
        sim().set_latency_ms(factor * Time_Out);
        const int16_t status = DataProcess().Idle_Data_Acquisition();
        const std::vector<modsim::FrameRecord> log = sim().frames();
        sim().set_latency_ms(0.2);
        kclock::wait_until([] { return CommunicationProcess().Late_Replies_Due() == 0; }, 5000);

        const QStringList bad = transfer_test::Misplaced(log, factor * Time_Out);
        EXPECT_TRUE(bad.isEmpty()) << bad.join(" | ").toStdString();
        QStringList sent;
        for (const modsim::FrameRecord& f : log) sent << QString::fromLatin1(f.frame);
        if (answered) {
            for (int k = 3; k <= 7; ++k) EXPECT_TRUE(sent.contains("DISP?" + QString::number(k))) << sent.join(' ').toStdString();
        } else {
            // The first counter left unanswered costs its own frame: the board test brings the
            // link back in step first; unanswered too, the module is given up and nothing more
            // is asked.
            const qsizetype first = sent.indexOf("DISP?3");
            ASSERT_GE(first, 0) << sent.join(' ').toStdString();
            const QStringList after = sent.mid(first + 1);
            EXPECT_FALSE(after.isEmpty());
            EXPECT_EQ(after.filter("TEST?").size(), after.size()) << sent.join(' ').toStdString();
        }
        if (answered) {
            EXPECT_EQ(status, 0);
            EXPECT_EQ(text(stored()), text(since_start(counted())));
            EXPECT_EQ(module_counters(), (Counts{0, 0, 0, 0, 0}));
            // Every reset confirmed taken in step: no counter was read back after them.
            const qsizetype resets_end = sent.lastIndexOf("EIDL5");
            ASSERT_GE(resets_end, 0);
            EXPECT_TRUE(sent.mid(resets_end + 1).filter("DISP?").isEmpty()) << sent.join(' ').toStdString();
        } else {
            EXPECT_EQ(status, 21);
            EXPECT_TRUE(new_lines().isEmpty()) << new_lines().join(" | ").toStdString();
            EXPECT_EQ(module_counters(), Periods[0]);
            EXPECT_TRUE(sent.filter("EIDL").isEmpty()) << sent.join(' ').toStdString();
        }
    }
}

// The standard edition's window, driven as a user does: the module refuses every reset ("ERRO",
// as it does within its wake-up time). Each "Acquérir" saves the reading and says that the
// counters were not reset; the accumulated total stays what the module counted.
TEST_F(IdleResetOutcomes, RefusedResetsAreSaidAndNeverCountedTwiceInTheWindow) {
    start_vehicle();
    count({3600, 7249, 1800, 60, 3600});
    for (int k = 1; k <= 5; ++k) sim().set_reply("EIDL" + QByteArray::number(k), "ERRO\r");
    open_page();
    frmData& w = frmData_();
    w.Show();
    QTest::qWait(20);
    const auto acquire = [&] {
        forms::Control& button = w.cmdAction(0);
        QTest::mouseClick(button.widget(), Qt::LeftButton, {}, button.widget()->rect().center());
    };
    for (int click = 0; click < 2; ++click) {
        const size_t boxes = answers_.msgboxes.size();
        acquire();
        ASSERT_EQ(answers_.msgboxes.size(), boxes + 1);
        EXPECT_EQ(answers_.msgboxes.back().title, "Remise à zéro des compteurs");
        EXPECT_TRUE(answers_.msgboxes.back().prompt.startsWith("La lecture a été sauvegardée, mais le module n'a pas"));
        EXPECT_EQ(w.msgTotalIdle->TextMatrix(1, 2), "000:02:00:49");
        EXPECT_EQ(text(stored()), text(since_start(counted())));
    }
    EXPECT_EQ(module_counters()[1], 7249u);
    EXPECT_TRUE(QFileInfo::exists(kept_file()));

    // Once the module takes the resets, the next reading counts only what came since.
    for (int k = 1; k <= 5; ++k) sim().clear_reply("EIDL" + QByteArray::number(k));
    count({600, 600, 0, 0, 600});
    const size_t boxes = answers_.msgboxes.size();
    acquire();
    EXPECT_EQ(answers_.msgboxes.size(), boxes);
    EXPECT_EQ(w.msgTotalIdle->TextMatrix(1, 2), "000:02:10:49");
    EXPECT_EQ(text(stored()), text(since_start(counted())));
    EXPECT_EQ(module_counters(), (Counts{0, 0, 0, 0, 0}));
    EXPECT_FALSE(QFileInfo::exists(kept_file()));
}

// The program killed after the five resets went out and before their outcome was written, the
// module having refused them all; the next reading comes ten minutes later. A counter cannot
// grow faster than the clock: each counter that held more than ten minutes (and a little more,
// the reading's own duration and a clock set right meanwhile) was not reset, and its line counts
// only what came since. Only the stop time, which held a minute, cannot be known: message 136
// says it, with how far its line may be off.
TEST_F(IdleResetOutcomes, AKillAfterRefusedResetsIsDecidedByTheClockWhereItCanBe) {
    start_vehicle();
    count(Periods[0]);
    set_date(1);
    open_page();
    for (int k = 1; k <= 5; ++k) sim().set_reply("EIDL" + QByteArray::number(k), "ERRO\r");
    modDataProcess::Set_Acquisition_Write_Hook([](Write w) {
        if (w == Write::Reset_Outcome) throw Killed{};
    });
    EXPECT_THROW(DataProcess().Idle_Data_Acquisition(), Killed);
    modDataProcess::Set_Acquisition_Write_Hook(nullptr);
    for (int k = 1; k <= 5; ++k) sim().clear_reply("EIDL" + QByteArray::number(k));
    ASSERT_EQ(module_counters(), Periods[0]);  // refused: the module kept what it counted

    // Ten minutes later (the program started again).
    count({300, 600, 120, 30, 600});
    const vb::DateTime later{2024, 3, 1, 8, 10, 0, 0};
    vb::set_now_for_tests(&later);
    open_page();
    const size_t boxes = answers_.msgboxes.size();
    EXPECT_EQ(DataProcess().Idle_Data_Acquisition(), 0);
    const std::array<double, 5> want = since_start(counted()), got = stored();
    for (size_t k : {0, 1, 2, 4}) EXPECT_EQ(got[k], want[k]) << "counter " << k;
    // The stop time's line assumes the reset took: it may count what the module held once more.
    EXPECT_GE(got[3], want[3]);
    EXPECT_LE(got[3], want[3] + Periods[0][3]);
    const QStringList uncertain = uncertain_prompts(boxes);
    ASSERT_EQ(uncertain.size(), 1) << uncertain.join(" | ").toStdString();
    EXPECT_TRUE(uncertain[0].contains(QString::fromUtf8("ARRÊT 000:00:01:00"))) << uncertain[0].toStdString();
    for (const char* kept : {"NORMAL", "TOTAL", "AVEC", "EN MARCHE"})
        EXPECT_FALSE(uncertain[0].contains(QLatin1String(kept))) << uncertain[0].toStdString();
    EXPECT_EQ(module_counters(), (Counts{0, 0, 0, 0, 0}));
}

// A reading saved while whether some counters were reset cannot be told yet: the module answers
// no reset, and the stop time, which held a second, reads back no less than it held (a counter
// reset since could hold that much by now). "Acquérir" says that the reading was saved and which
// counter's reset is uncertain (not a communication error), and that the total, which the module
// plainly kept, is known.
TEST_F(IdleResetOutcomes, AReadingSavedWithAResetUncertainSaysSo) {
    start_vehicle();
    count({3600, 7249, 1800, 1, 3600});
    for (int k = 1; k <= 5; ++k) sim().set_reply("EIDL" + QByteArray::number(k), "");
    set_date(1);
    open_page();
    frmData& w = frmData_();
    w.Show();
    QTest::qWait(20);
    const size_t boxes = answers_.msgboxes.size();
    forms::Control& button = w.cmdAction(0);
    QTest::mouseClick(button.widget(), Qt::LeftButton, {}, button.widget()->rect().center());
    for (int k = 1; k <= 5; ++k) sim().clear_reply("EIDL" + QByteArray::number(k));
    ASSERT_EQ(answers_.msgboxes.size(), boxes + 1);
    const auto& box = answers_.msgboxes.back();
    EXPECT_EQ(box.title, modErrInfo::Message_For(modDataProcess::Reset_Unknown_Message, 1).Title);
    EXPECT_TRUE(box.prompt.startsWith(QString::fromUtf8("La lecture a été sauvegardée"))) << box.prompt.toStdString();
    EXPECT_TRUE(box.prompt.contains(QString::fromUtf8("\r\nARRÊT\r\n"))) << box.prompt.toStdString();
    EXPECT_FALSE(box.prompt.contains(QLatin1String("TOTAL"))) << box.prompt.toStdString();
    EXPECT_NE(box.prompt, modErrInfo::Message_For(21, 1).Prompt);
    EXPECT_EQ(text(stored()), text(since_start(counted())));
    // What the module still holds is kept beside the file, for the next reading to learn from.
    const auto kept = modDataProcess::Read_Unreset_Entries(idle_file());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].State[3], modDataProcess::Kept_State::Unknown);
    EXPECT_EQ(kept[0].State[1], modDataProcess::Kept_State::Kept);
}

// The simulator's own parts the table stands on: one command's replies late while the others
// stay prompt, and counters that count in fake time with a tally that resets do not touch.
TEST(IdleResetSimulator, LatencyPerCommandAndCountedTime) {
    modsim::Options o = testenv::fast_sim_options();
    QString error;
    bool help = false;
    ASSERT_TRUE(modsim::parse_options({"--latency-for", "EIDL=300", "--latency-for", "EIDL2=0"}, o, &error, &help))
        << error.toStdString();
    EXPECT_DOUBLE_EQ(o.command_latency_ms.at("EIDL"), 300);
    for (const QStringList& bad : {QStringList{"--latency-for", "EIDL"}, QStringList{"--latency-for", "EIDL=-1"},
                                   QStringList{"--latency-for", "EIDL=x"}}) {
        modsim::Options p;
        EXPECT_FALSE(modsim::parse_options(bad, p, &error, &help)) << bad.join(' ').toStdString();
    }

    Sim_Line line(o);
    ASSERT_TRUE(line.run.ok());
    modsim::SimRunner& run = line.run;
    SerialControl& com = line.com;
    Receiver& rx = line.rx;
    const auto ask = [&](const QByteArray& frame) {
        rx.text.clear();
        const int64_t t0 = kclock::tick_count();
        com.Output(frame + "\r");
        EXPECT_TRUE(rx.wait_for("\r", 3000)) << frame.toStdString();
        return kclock::tick_count() - t0;
    };
    run.sim().with_lock([&] {
        modsim::param_store(run.sim())->count(0, 3600);
        return 0;
    });
    EXPECT_GE(ask("EIDL1"), 300);  // the mnemonic's latency
    EXPECT_EQ(rx.text, "OK\r");
    EXPECT_LT(ask("EIDL2"), 200);  // the whole frame's own
    EXPECT_LT(ask("DISP?3"), 200);
    EXPECT_EQ(rx.text, "0\r");
    run.sim().set_command_latency_ms("EIDL", -1);
    EXPECT_LT(ask("EIDL1"), 200);
    run.sim().with_lock([&] {
        auto* s = modsim::param_store(run.sim());
        s->count(0, 60);
        EXPECT_EQ(s->counter(0), 60u);
        EXPECT_EQ(s->counted(0), 3660u);
        return 0;
    });
}


// The simulator's stray lines as its program takes them: "--extra" after every reply of the
// frame or mnemonic, "--extra-once" after its first reply only; each line comes after the reply.
TEST(IdleResetSimulator, StrayLinesAfterEveryReplyOrTheFirstOnly) {
    modsim::Options o = testenv::fast_sim_options();
    QString error;
    bool help = false;
    ASSERT_TRUE(modsim::parse_options({"--extra", "HVER?=7@5", "--extra-once", "TEST=8"}, o, &error, &help))
        << error.toStdString();
    EXPECT_EQ(o.extra_lines.at("HVER?").times, 0);
    EXPECT_DOUBLE_EQ(o.extra_lines.at("HVER?").after_ms, 5);
    EXPECT_EQ(o.extra_lines.at("TEST").times, 1);
    for (const QStringList& bad : {QStringList{"--extra-once", "TEST"}, QStringList{"--extra-once", "TEST=8@x"}}) {
        modsim::Options p;
        EXPECT_FALSE(modsim::parse_options(bad, p, &error, &help)) << bad.join(' ').toStdString();
    }

    Sim_Line line(o);
    ASSERT_TRUE(line.run.ok());
    SerialControl& com = line.com;
    Receiver& rx = line.rx;
    // Each frame goes out once the lines expected before it came: a line more after a reply
    // would come before the next reply, the module's replies leave in order.
    const auto ask = [&](const QByteArray& frame, const QByteArray& expected) {
        const QByteArray before = rx.text;
        com.Output(frame + "\r");
        EXPECT_TRUE(rx.wait_for(before + expected)) << frame.toStdString() << ": " << rx.text.toStdString();
    };
    ask("HVER?", "2570\r7\r");
    ask("HVER?", "2570\r7\r");
    ask("TEST?", "DONE\r8\r");
    ask("TEST?", "DONE\r");
    ask("HVER?", "2570\r7\r");
    EXPECT_EQ(rx.text, "2570\r7\r2570\r7\rDONE\r8\rDONE\r2570\r7\r");
}

// The one rule by which every reset of an idle counter is judged (the configuration window's
// reset buttons, the idle page's acquisition, the live readings' counter 6, the table file's
// conversion): confirmed in step, reset; refused in step, kept; otherwise the counter read back in
// step tells: more than it can have counted since the reset went out, kept; less than it held
// before, reset; no more than it held, when that was little, unknown; unreadable, unknown. A
// counter that held nothing is not read back.
TEST_F(IdleResetOutcomes, OneRuleJudgesEveryReset) {
    using V = clsDULoad::Reset_Verdict;
    const struct Case {
        const char* name;
        const char* reply;  // to "EIDL1" (null: the module's own "OK", the counter reset)
        uint32_t holds;     // counter 1 in the module before the reset
        std::optional<double> held;
        const char* read_back;  // "DISP?3" (null: the module's own counter)
        V verdict;
        std::optional<double> value;
    } cases[] = {
        {"confirmed", nullptr, 3600, {}, nullptr, V::Reset, {}},
        {"refused in step", "ERRO", 3600, {}, nullptr, V::Kept, {}},
        {"not confirmed, holds little", "DONE", 1, {}, nullptr, V::Reset, 1},
        {"not confirmed, holds more than it can have counted", "DONE", 5000, {}, nullptr, V::Kept, 5000},
        {"not confirmed, less than it held", "DONE", 1800, 3600.0, nullptr, V::Reset, 1800},
        {"not confirmed, held little and holds it", "DONE", 2, 2.0, nullptr, V::Unknown, 2},
        {"not confirmed, held nothing", "DONE", 5000, 0.0, nullptr, V::Reset, {}},
        {"not confirmed, read back unreadable", "DONE", 5000, {}, "x", V::Unknown, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start_vehicle();
        count({c.holds, 0, 0, 0, 0});
        if (c.reply) sim().set_reply("EIDL1", QByteArray(c.reply) + "\r");
        if (c.read_back) sim().set_reply("DISP?3", QByteArray(c.read_back) + "\r");
        sim().clear_frames();
        const std::vector<double> held = c.held ? std::vector<double>{*c.held} : std::vector<double>{};
        const clsDULoad::Judged_Resets r = DULoad().Reset_And_Judge_Idle_Counters({0}, held);
        sim().clear_reply("EIDL1");
        sim().clear_reply("DISP?3");
        ASSERT_EQ(r.verdicts.size(), 1u);
        EXPECT_EQ(int(r.verdicts[0]), int(c.verdict));
        EXPECT_EQ(r.values[0], c.value);
        const bool read = frames().contains("DISP?3");
        EXPECT_EQ(read, std::string(c.reply ? c.reply : "") == "DONE" && !(c.held && *c.held == 0)) << frames().join(' ').toStdString();
    }
}
