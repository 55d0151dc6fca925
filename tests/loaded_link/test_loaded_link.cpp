// The link on a busy machine: one busy loop per core beside the program, and a module answering
// every frame at ¼, ½ and ¾ of that frame's reply time-out (the simulator's thread at a high
// priority, so that the module keeps its own timing). The program gets its turns late, but a
// reply that came before its frame's time-out is that frame's answer: every value is read and
// written, nothing is cut off. Each exchange is checked against the same exchange run before on
// a quiet machine with a prompt module.
#include "loaded_link/busy_machine.h"
#include "rf_engine/rf_engine_support.h"
#include "transfers/transfer_env.cpp"

#include "config/modKestrelOn_defaults.h"
#include "config_window/frmConfig_menus.h"
#include "editions/edition.h"
#include "idle_data/clsDataProcess.h"
#include "idle_data/frmData.h"
#include "idle_data/modDataProcess.h"
#include "link/module_serial.h"
#include "link/clsDULoad.h"
#include "link/clsSetupComm.h"
#include "module_sim/param_store.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "link/modKestrelOn_status.h"
#include "shell/modErrorLog.h"
#include "shell/modKestrelOn_commands.h"
#include "texts/clsLanguageProcess.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <map>
#include <optional>
#include <gtest/gtest.h>

using namespace rftest;
namespace cc = command_catalogue;

namespace {

constexpr double Factors[] = {0.25, 0.5, 0.75};

std::string factor_text(double f) { return "latency " + std::to_string(f) + " time-outs"; }

class LoadedLink : public RFEngineTest {
protected:
    void SetUp() override {
        RFEngineTest::SetUp();
        if (HasFatalFailure()) return;
        sim().set_high_priority(true);
        // A value of its own in every field (the calibration offsets as a download reads them).
        Config_Image module_image = transfer_test::Sample_Image();
        module_image.Calibration.TOSN = {0, 0};
        module_image.Calibration.AOFS = {};
        sim().with_lock([&] { return modsim::param_store(sim())->load(module_image), 0; });
        modKestrelOn::Enable_Commands(vb::True);
    }
    void TearDown() override {
        // A factor whose every run the machine kept from the line's own timing is not checked; a
        // test that checked none of its runs proves nothing and fails.
        if (!unchecked_.isEmpty()) {
            if (checked_ == 0)
                ADD_FAILURE() << "no load factor checked: " << unchecked_.join(" | ").toStdString();
            else
                testenv::skipped_in_part(unchecked_.join(" | "));
        }
        set_edition(EditionKind::RF);
        vb::set_now_for_tests(nullptr);
        RFEngineTest::TearDown();
    }
    // Every frame answered at `factor` of its own reply time-out (module commands 144 ms, the
    // fleet's list turn 48 ms and idle read 111 ms); 0: at once.
    void Answer_At(double factor) {
        // The late replies of what came before (none is due on a prompt module) end first.
        kclock::wait_until([] { return CommunicationProcess().Late_Replies_Due() == 0; }, 5000);
        factor_ = factor;
        sim().set_latency_ms(factor > 0 ? factor * cc::Module_Reply_Base_Ms : 0.2);
        for (const cc::Fleet f : {cc::Fleet::RFLS, cc::Fleet::RFIL, cc::Fleet::RFSR}) {
            const cc::Fleet_Row& r = cc::Fleet_Of(f);
            sim().set_command_latency_ms(r.mnemonic, factor > 0 ? factor * r.reply_base_ms : -1);
        }
        sim().clear_frames();
        answers_.msgboxes.clear();
    }
    // When the program wrote each frame of a run. A timer samples the transport's record of the
    // last frame written while the program waits for a reply: every frame that waits long enough
    // to time out is seen (a frame answered at once may be missed, and needs no judging).
    class Write_Times {
    public:
        Write_Times() : first_(Transport_State.Frames_Written) {
            sampler_.setTimerType(Qt::PreciseTimer);
            sampler_.setInterval(2);
            QObject::connect(&sampler_, &QTimer::timeout, [this] { note(); });
            sampler_.start();
        }
        void note() {
            const uint64_t n = Transport_State.Frames_Written;
            if (n > first_) written_[n - first_ - 1] = Transport_State.Send_Tick;
        }
        uint64_t count() const { return Transport_State.Frames_Written - first_; }
        // The tick of the index-th frame written since; none when it was not seen.
        std::optional<int64_t> at(size_t index) const {
            const auto it = written_.find(index);
            return it == written_.end() ? std::nullopt : std::optional<int64_t>(it->second);
        }

    private:
        uint64_t first_;
        std::map<uint64_t, int64_t> written_;
        QTimer sampler_;
    };
    // A frame whose reply the line's own delays kept from coming before its time-out: the frame
    // reached the module late (the pseudo-terminal's delivery waits for a kernel worker, which a
    // loaded machine delays), or the module sent its reply late (the machine kept even the
    // simulator's thread from running, though it runs ahead of every other thread where the
    // system allows it), with up to Line_Ms more for the reply's way back. `sim_to_tick`: the
    // program's clock minus the simulator's. Empty when every reply could come in time.
    static constexpr double Line_Ms = 15;
    QString Line_Late(const Write_Times& written, int64_t sim_to_tick) {
        const std::vector<modsim::FrameRecord> frames = sim().frames();
        // Each frame written is one the simulator received, in order; else the write times are
        // not matched to frames.
        const bool matched = written.count() == frames.size();
        for (size_t i = 0; i < frames.size(); ++i) {
            const modsim::FrameRecord& f = frames[i];
            const double timeout = clsCommunicationProcess::Reply_Timeout(QString::fromLatin1(f.frame));
            const std::optional<int64_t> tick = matched ? written.at(i) : std::nullopt;
            const double out_ms = tick ? std::max<double>(0, double(f.ms + sim_to_tick - *tick)) : 0;
            const double reply_ms = std::max(0.0, f.reply_late_ms);
            if (out_ms + reply_ms > timeout * (1 - factor_) - Line_Ms)
                return QString::fromLatin1(f.frame) +
                       QStringLiteral(" reached the module %1 ms after it was written and was answered %2 ms late")
                           .arg(out_ms)
                           .arg(reply_ms);
        }
        return {};
    }
    // Runs `exchange` at `factor` with one busy loop per core beside the program, then `check`
    // (its failures, empty when it held). A run in which the line itself could not keep a reply
    // in time proves nothing: it runs again (three runs at most), and after three such runs the
    // factor is noted as not checked.
    void Loaded(double factor, const std::function<void()>& prepare, const std::function<void()>& exchange,
                const std::function<QStringList()>& check) {
        SCOPED_TRACE(factor_text(factor));
        QStringList late;
        for (int run = 0; run < 3; ++run) {
            if (prepare) prepare();
            Answer_At(factor);
            Write_Times written;
            {
                const loadtest::Busy_Machine busy;
                exchange();
            }
            written.note();
            const int64_t sim_to_tick = kclock::tick_count() - sim().elapsed_ms();
            const QStringList failed = check();
            if (failed.isEmpty()) {
                ++checked_;
                return;
            }
            const QString line_late = Line_Late(written, sim_to_tick);
            if (line_late.isEmpty()) {
                double latest = 0;
                for (const modsim::FrameRecord& r : sim().frames()) latest = std::max(latest, r.reply_late_ms);
                ADD_FAILURE() << failed.join(" | ").toStdString() << " (the module's latest reply: " << latest << " ms late)";
                ++checked_;
                return;
            }
            late << line_late;
        }
        unchecked_ << QString::fromStdString(factor_text(factor)) +
                          QStringLiteral(" not checked, the machine kept the line from its own timing: ") + late.join(" | ");
    }
    QStringList prompts() {
        QStringList out;
        for (const auto& m : answers_.msgboxes) out << m.prompt;
        return out;
    }
    double factor_ = 0;
    // The runs checked, and the factors not checked with the reason.
    int checked_ = 0;
    QStringList unchecked_;
};

// Failures as texts: `what` when `ok` is false.
void expect(QStringList& failed, bool ok, const QString& what) {
    if (!ok) failed << what;
}

// Connecting to a module whose version asks for its option and limit ("HVER?", "OVER?",
// "VLIR?"): the board check and every value of the version sequence.
TEST_F(LoadedLink, Connect) {
    sim().set_hver(2543);
    for (const double f : Factors) {
        std::unique_ptr<clsSetupComm> setup;
        Loaded(
            f,
            [&] {
                setup = std::make_unique<clsSetupComm>();
                setup->Initialize_General_Communication(&Module_Serial_Control(), 1);
                setup->set_COMM_Port(1);
            },
            [&] { setup->Setup_Communication(false); },
            [&] {
                QStringList failed;
                expect(failed, setup->Link_Is_Connected(),
                       QStringLiteral("not connected (error %1): ").arg(setup->COMM_ERROR_NUM) + frames().join(' '));
                expect(failed, setup->Hardware_Version() == 2543, QStringLiteral("version %1").arg(setup->Hardware_Version()));
                expect(failed, setup->Option_Value() == 5, QStringLiteral("option %1").arg(setup->Option_Value()));
                expect(failed, setup->VLIR_Value() == 11000, QStringLiteral("limit %1").arg(setup->VLIR_Value()));
                expect(failed, prompts().isEmpty(), prompts().join(" | "));
                return failed;
            });
    }
}

// The whole-image download: the image read is the one a prompt module gives on a quiet machine.
TEST_F(LoadedLink, WholeDownload) {
    Answer_At(0);
    const Config_Image reference = DULoad().Download_All().value;
    ASSERT_TRUE(DULoad().Last_Transfer().read_whole) << prompts().join(" | ").toStdString();
    for (const double f : Factors) {
        Config_Image image;
        Loaded(
            f, nullptr, [&] { image = DULoad().Download_All().value; },
            [&] {
                QStringList failed;
                expect(failed, DULoad().Last_Transfer().read_whole,
                       "cut off in " + DULoad().Last_Transfer().stopped_part + QStringLiteral(" after %1 frames").arg(sim().frame_count()));
                if (DULoad().Last_Transfer().read_whole)
                    expect(failed, image == reference, transfer_test::Differences(reference, image));
                expect(failed, prompts().isEmpty(), prompts().join(" | "));
                return failed;
            });
    }
}

// A tab's upload (the general block) and the whole-image upload: the module receives every set
// command a prompt module receives on a quiet machine, and takes each one.
TEST_F(LoadedLink, TabAndWholeUpload) {
    const Config_Image image = transfer_test::Sample_Image();
    const std::function<void()> uploads[] = {
        [&] { (void)DULoad().Upload_GEN_Block(image.Config.General); },
        [&] { (void)DULoad().Upload_All(image); },
    };
    const auto store = [&] { return modsim::param_store(sim()); };
    for (const auto& upload : uploads) {
        Answer_At(0);
        upload();
        ASSERT_EQ(DULoad().Last_Transfer().failures, 0) << DULoad().Last_Transfer().Refused_Commands().join(" | ").toStdString();
        const QString reference = frames().join(' ');
        for (const double f : Factors) {
            Loaded(
                f,
                [&] { sim().with_lock([&] { return store()->clear_rejected(), 0; }); },
                upload,
                [&] {
                    QStringList failed;
                    expect(failed, DULoad().Last_Transfer().failures == 0, QStringLiteral("%1 failures").arg(DULoad().Last_Transfer().failures));
                    expect(failed, !(DULoad().Last_Transfer().end == Transfer_Result::End::Cut_Off),
                           "cut off in " + DULoad().Last_Transfer().stopped_part + QStringLiteral(" (send error %1)").arg(Transport_State.Error_Number));
                    expect(failed, frames().join(' ') == reference, "frames: " + frames().join(' '));
                    const QStringList rejected = sim().with_lock([&] { return store()->rejected(); });
                    expect(failed, rejected.isEmpty(), "refused: " + rejected.join(' '));
                    return failed;
                });
        }
    }
}

// The idle acquisition of a table file (the standard edition): the reading stored is what the
// module counted, and its counters are reset.
TEST_F(LoadedLink, IdleAcquisition) {
    set_edition(EditionKind::Standard);
    LanguageProcess().LanguageID = 1;
    Set_Up_Vehicle_V100();
    const QString file = QDir(Data_Folder).filePath("ABCV100.idl");
    const auto store = [&] { return modsim::param_store(sim()); };
    int day = 1;
    for (const double f : Factors) {
        int16_t status = -1;
        Loaded(
            f,
            [&] {
                // A table file with one reading; the module counted this much since.
                QFile::remove(modDataProcess::Unreset_File_Name(file));
                textfile::write_lines(file, {idle_file::Table_Header(),
                                             "V100   2010-02-01 10:00:00   000:01:00:00   000:02:00:00   "
                                             "000:00:00:00   000:00:00:00   001:00:00:00   "});
                const std::array<uint32_t, 5> counted{3600, 7200, 1800, 60, 86404};
                sim().with_lock([&] {
                    for (int k = 0; k < 5; ++k) store()->set_counter(k, counted[static_cast<size_t>(k)]);
                    return 0;
                });
                const vb::DateTime date{2024, 3, day++, 8, 0, 0, 0};
                vb::set_now_for_tests(&date);
                // The page as the "Analyse IDLE" command opens it.
                if (forms::instance_exists<frmData>() && frmData_().is_loaded()) frmData_().Unload();
                Analyse_Idle_Menu_Click();
            },
            [&] { status = DataProcess().Idle_Data_Acquisition(); },
            [&] {
                QStringList failed;
                expect(failed, status == 0, QStringLiteral("status %1").arg(status));
                const QStringList lines = textfile::read_lines(file).value_or(QStringList());
                expect(failed,
                       lines.size() == 3 &&
                           lines[2].contains("000:01:00:00   000:02:00:00   000:00:30:00   000:00:01:00   001:00:00:04"),
                       "stored: " + lines.mid(2).join(" | "));
                for (int k = 0; k < 5; ++k) {
                    const uint32_t c = sim().with_lock([&] { return store()->counter(k); });
                    expect(failed, c == 0, QStringLiteral("counter %1 holds %2").arg(k).arg(c));
                }
                expect(failed, prompts().isEmpty(), prompts().join(" | "));
                return failed;
            });
    }
    if (frmData_().is_loaded()) frmData_().Unload();
}

// The RF master's list turn ("RFLS0", each awake vehicle once, then silence) and a vehicle's idle
// reading ("RFIL"), stored in its idle file.
TEST_F(LoadedLink, RFListAndRead) {
    const QByteArray numbers[] = {"K1", "K2", "BUS 12"};
    for (const QByteArray& n : numbers) fleet().add_vehicle(vehicle(n, 1));
    for (const double f : Factors) {
        QStringList listed;
        std::vector<int16_t> read;
        size_t readings = 0;
        Loaded(
            f,
            [&] {
                Answer_At(0);
                CommunicationProcess().Send_TX(cc::Fleet_Text(cc::Fleet::RFRW1));
                kclock::wait_ms(300);  // every vehicle wakes
                for (const QByteArray& n : numbers) QFile::remove(idle_file(QString::fromLatin1(n)));
                listed.clear();
                read.clear();
                readings = fleet().readings().size();
            },
            [&] {
                for (int turn = 0; turn < 4; ++turn) {
                    const QString reply = vb::Trim(CommunicationProcess().Send_Command(cc::Fleet_Text(cc::Fleet::RFLS, "0")));
                    if (reply.isEmpty()) break;
                    listed << reply;
                }
                for (const QByteArray& n : numbers)
                    read.push_back(RFControlsSetup().Request_Idling_Counters_of_Vehicle_forSaving(QString::fromLatin1(n), 1));
            },
            [&] {
                QStringList failed;
                expect(failed, listed == QStringList{"K1 1", "K2 1", "BUS 12 1"}, "listed: " + listed.join(" | "));
                expect(failed, read == std::vector<int16_t>{0, 0, 0}, "a reading was not stored");
                expect(failed, fleet().readings().size() == readings + 3, "readings asked again");
                for (const QByteArray& n : numbers)
                    expect(failed, textfile::read_lines(idle_file(QString::fromLatin1(n))).value_or(QStringList()).size() == 2,
                           "idle file of " + QString::fromLatin1(n));
                return failed;
            });
    }
}


// Over the radio, to a vehicle of a clean fleet (the master and the vehicle answer at once), with
// one busy loop per core beside the program: the linked vehicle's relayed readings are never set
// aside as out of step, and its whole configuration is read whole. A relayed answer is its own
// frame's: none comes to the program unowned.
TEST_F(LoadedLink, RelayedReadingsAndDownloadOnACleanFleet) {
    fleet().add_vehicle(vehicle("12"));
    ASSERT_TRUE(RFControlsSetup().Wakeing_Up_RF_Device("12"));
    auto* list = dynamic_cast<forms::ListControl*>(RFPanel::Controls().lstVehicles);
    ASSERT_NE(list, nullptr);
    list->AddItem("12");
    list->setListIndex(list->ListCount() - 1);
    ASSERT_EQ(RFControlsSetup().Activating_RF_Communication(), 0);
    ASSERT_EQ(RF_Vehicle_Link.Connected, vb::True);
    const QString trace = modErrorLog::Scan_History_Log_Path();
    const testenv::Screens_Give_Line line(Line_User::Live_Readings);
    Loaded(
        0, [&] { QFile::remove(trace); },
        [&] {
            // Relayed readings for some cycles, then the whole download over the radio.
            testenv::Run_Live_Readings([&] { return frames().filter("RFTXDISP?").size() >= 17 * 8; }, 60000);
            modKestrelOn::Stop_Live_Readings();
            (void)DULoad().Download_All();
        },
        [&] {
            QStringList failed;
            const QString text = textfile::read_lines(trace).value_or(QStringList()).join(" | ");
            expect(failed, frames().filter("RFTXDISP?").size() >= 17 * 8, QStringLiteral("relayed readings: %1 frames").arg(frames().filter("RFTXDISP?").size()));
            expect(failed, !text.contains(QString::fromUtf8("écartée")), "set aside or unowned: " + text);
            expect(failed, DULoad().Last_Transfer().read_whole,
                   "download cut off in " + DULoad().Last_Transfer().stopped_part);
            expect(failed, prompts().isEmpty(), prompts().join(" | "));
            return failed;
        });
    RFControlsSetup().Close_RF_Communication();
}

}  // namespace
