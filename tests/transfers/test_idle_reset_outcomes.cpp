// The idle counter reset after a table reading, under every outcome the module and the program
// can give it: acknowledged, refused, unanswered, answered late, and cut off by the program being
// killed at each of its writes. The module is the simulator over a real pseudo-terminal; it counts
// in fake time between the readings, and after every reading the sum of the lines the idle file
// gained must equal what the module counted (ParamStore::counted), whatever became of the resets.
#include "config/program_records.h"
#include "config/rf_globals.h"
#include "config_window/frmConfig_menus.h"
#include "editions/edition.h"
#include "idle_data/clsDataProcess.h"
#include "idle_data/frmData.h"
#include "idle_data/modDataProcess.h"
#include "link/clsCommunicationProcess.h"
#include "link/clsDULoad.h"
#include "transfers/transfer_env.h"
#include "module_sim/param_store.h"
#include "module_sim/sim_runner.h"
#include "platform/clock.h"
#include "serial/receiver.h"
#include "platform/paths.h"
#include "shell/modErrInfo.h"
#include "shell/modKestrelOn_commands.h"
#include "support/connected_module.h"
#include "texts/clsLanguageProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

using Write = modDataProcess::Acquisition_Write;
using Counts = std::array<uint32_t, 5>;

// The program killed at one of its writes.
struct Killed {};

// The reply time-out of "EIDL" frames (ms).
constexpr double Time_Out = 144;

// What the module counts before each reading: the first period, a longer one, a shorter one.
constexpr Counts Periods[3] = {{3600, 7200, 1800, 60, 86404},
                               {7200, 14400, 3600, 120, 172808},
                               {1800, 3600, 900, 30, 43202}};

double seconds_of(const QString& counter) {
    const QStringList f = counter.split(':');
    if (f.size() != 4) return -1;
    return f[0].toDouble() * 86400 + f[1].toDouble() * 3600 + f[2].toDouble() * 60 + f[3].toDouble();
}

class IdleResetOutcomes : public testenv::ConnectedModuleTest {
protected:
    void SetUp() override {
        ConnectedModuleTest::SetUp();
        if (HasFatalFailure()) return;
        set_edition(EditionKind::Standard);
        LanguageProcess().LanguageID = 1;
        Current_Client.Client_Code = "ABC";
        Data_Folder = paths::sub_folder("Data");
        QDir().mkpath(Data_Folder);
        sim().set_reply("NSER?", "V100\r");
        const int inda[] = {2010 & 0xFF, 2010 >> 8, 1, 1, 12, 30, 0};
        for (int i = 0; i < 7; ++i) sim().set_reply("INDA?" + QByteArray::number(i), QByteArray::number(inda[i]) + "\r");
        modKestrelOn::Enable_Commands(vb::True);
    }
    void TearDown() override {
        modDataProcess::Set_Acquisition_Write_Hook(nullptr);
        vb::set_now_for_tests(nullptr);
        if (forms::instance_exists<frmData>() && frmData_().is_loaded()) frmData_().Unload();
        ConnectedModuleTest::TearDown();
        set_edition(EditionKind::RF);
    }

    QString idle_file() { return QDir(Data_Folder).filePath("ABCV100.idl"); }
    QString kept_file() { return QDir(Data_Folder).filePath("ABCV100.rst"); }

    // A table file with one reading (the module was reset after it); the module's counters
    // start from zero.
    void start_vehicle() {
        QFile::remove(kept_file());
        QFile f(idle_file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray header = QByteArray("VEHICULE") + QByteArray(8, ' ') + "DATE" + QByteArray(15, ' ') + "NORMAL" +
                                  QByteArray(10, ' ') + "TOTAL" + QByteArray(7, ' ') + "AVEC D\xC9LAI" + QByteArray(7, ' ') +
                                  "ARR\xCAT" + QByteArray(10, ' ') + "EN MARCHE";
        f.write(header + "\r\n" +
                "V100   2010-02-01 10:00:00   000:01:00:00   000:02:00:00   000:00:00:00   000:00:00:00   001:00:00:00   \r\n");
        f.close();
        sim().with_lock([&] {
            auto* s = modsim::param_store(sim());
            for (int k = 0; k < 5; ++k) s->set_counter(k, 0);
            return 0;
        });
        baseline_ = counted();
    }
    // The module counts (fake time: the counters move on at once).
    void count(const Counts& c) {
        sim().with_lock([&] {
            for (int k = 0; k < 5; ++k) modsim::param_store(sim())->count(k, c[static_cast<size_t>(k)]);
            return 0;
        });
    }
    std::array<double, 5> counted() {
        return sim().with_lock([&] {
            std::array<double, 5> out{};
            for (int k = 0; k < 5; ++k) out[static_cast<size_t>(k)] = double(modsim::param_store(sim())->counted(k));
            return out;
        });
    }
    Counts module_counters() {
        return sim().with_lock([&] {
            Counts out{};
            for (int k = 0; k < 5; ++k) out[static_cast<size_t>(k)] = modsim::param_store(sim())->counter(k);
            return out;
        });
    }
    // The idle file's data lines after its first reading.
    QStringList new_lines() {
        QFile f(idle_file());
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromLatin1(f.readAll()).split("\r\n", Qt::SkipEmptyParts).mid(2);
    }
    // The sums of the counters of those lines.
    std::array<double, 5> stored() {
        std::array<double, 5> sum{};
        for (const QString& l : new_lines()) {
            const QStringList f = l.split(' ', Qt::SkipEmptyParts);
            if (f.size() != 8) {
                ADD_FAILURE() << "not a table line: " << l.toStdString();
                continue;
            }
            for (size_t k = 0; k < 5; ++k) sum[k] += seconds_of(f[static_cast<qsizetype>(k) + 3]);
        }
        return sum;
    }
    std::array<double, 5> since_start(const std::array<double, 5>& c) {
        std::array<double, 5> out{};
        for (size_t k = 0; k < 5; ++k) out[k] = c[k] - baseline_[k];
        return out;
    }
    // The page as the "Analyse IDLE" command opens it (as after a restart of the program), drawn
    // as a user sees it before clicking "Acquérir".
    void open_page() {
        if (forms::instance_exists<frmData>() && frmData_().is_loaded()) frmData_().Unload();
        Analyse_Idle_Menu_Click();
        QTest::qWait(20);
    }
    void set_date(int day) {
        const vb::DateTime d{2024, 3, day, 8, 0, 0, 0};
        vb::set_now_for_tests(&d);
    }
    // The prompts of message 136 shown since `from`.
    QStringList uncertain_prompts(size_t from) {
        QStringList out;
        for (size_t i = from; i < answers_.msgboxes.size(); ++i)
            if (answers_.msgboxes[i].title == modErrInfo::Message_For(136, 1).Title) out << answers_.msgboxes[i].prompt;
        return out;
    }

    std::array<double, 5> baseline_{};
};

std::string text(const std::array<double, 5>& v) {
    std::string s;
    for (double x : v) s += std::to_string(static_cast<long long>(x)) + " ";
    return s;
}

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

// The whole table acquisition with every reply of the module ½, 1, 1½, 2 and 3 time-outs late.
// In time, the reading is stored and the counters reset; late, no question gets another's
// answer: the reading is not stored, nothing is reset, and the module still holds what it
// counted. Judged by the frame log, the file's lines and the module's counters.
TEST_F(IdleResetOutcomes, TheWholeAcquisitionAtEveryReplyLatency) {
    for (const double factor : {0.5, 1.0, 1.5, 2.0, 3.0}) {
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
        for (int k = 3; k <= 7; ++k) EXPECT_TRUE(sent.contains("DISP?" + QString::number(k))) << sent.join(' ').toStdString();
        if (answered) {
            EXPECT_EQ(status, 0);
            EXPECT_EQ(text(stored()), text(since_start(counted())));
            EXPECT_EQ(module_counters(), (Counts{0, 0, 0, 0, 0}));
            for (int k = 0; k < 5; ++k)
                EXPECT_EQ(DULoad().Idle_Counter_Reset_Outcome(k), clsDULoad::Set_Outcome::Acknowledged) << k;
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

    modsim::SimRunner run(o);
    ASSERT_TRUE(run.ok());
    SerialControl com;
    Receiver rx{com};
    com.setCommPort(1);
    com.setPortOpen(true);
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

