// Every path that reads module values keeps step by one rule: its replies count only once the
// line is quiet after the last one with no sign of a line more or less since its first question.
// Two faults, on each path: a line more once after the second-to-last reply while the last reply
// comes late (inside its time-out: the line more is taken for it, the real one comes after the
// path's last exchange, where only the quiet line sees it), and a line more after every reply
// of the second-to-last question. Judged by the values each path hands back, what it decides on
// them (the version sequence's limit write) and the frames it sends. The module is the
// simulator over a real pseudo-terminal.
#include "config/program_records.h"
#include "link/clsCommunicationProcess.h"
#include "link/clsDULoad.h"
#include "link/clsSetupComm.h"
#include "link/module_serial.h"
#include "link/step_keeper.h"
#include "module_sim/rf_master.h"
#include "platform/clock.h"
#include "platform/forms/dialogs.h"
#include "server/frmPassword.h"
#include "shell/modErrInfo.h"
#include "texts/clsLanguageProcess.h"
#include "transfers/transfer_env.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

using transfer_test::Module_Link;

constexpr const char* Not_Read = "not read";

class StepKeeperPaths : public ::testing::Test {
public:
    Module_Link link;
    forms::ScriptedAnswerer answers;
    Config_Image module = transfer_test::Sample_Image();

    void SetUp() override {
        ASSERT_TRUE(link.ok());
        module.RF = modsim::master_block(3);
        link.With_Store([&](modsim::ParamStore& s) {
            s.load(module);
            return 0;
        });
        modsim::set_rf_block(link.sim(), module.RF);
    }
    void TearDown() override { Release_SetupComm_FW(); }
    // Lets every late or extra line come and go, and the link back in step.
    void Settle() {
        kclock::wait_until([] { return CommunicationProcess().Late_Replies_Due() == 0; }, 5000);
        kclock::wait_ms(60);
        Step_Keeper(CommunicationProcess()).Bring_Back();
    }
    static QStringList Queries(const QStringList& frames) {
        QStringList out;
        for (const QString& f : frames)
            if (f.contains('?') && f != QLatin1String("TEST?")) out << f;
        return out;
    }
};

struct Path {
    const char* name;
    // Reads as the path does: what it hands back as the module's values, in words, or Not_Read
    // when it tells that it could not read them (and keeps nothing).
    std::function<QString(StepKeeperPaths&)> read;
};

// Every field of an image, in words (those that differ from an empty image).
QString in_words(const Config_Image& image) { return transfer_test::Differences(Config_Image{}, image); }

}  // namespace

TEST_F(StepKeeperPaths, EveryReadTakesItsRepliesOnlyOnceConfirmedInStep) {
    const Path paths[] = {
        {"the whole download",
         [](StepKeeperPaths&) {
             const Transferred<Config_Image> got = DULoad().Download_All();
             return got.result.read_whole ? in_words(got.value) : QString(Not_Read);
         }},
        {"a tab's download",
         [](StepKeeperPaths&) {
             Config_Image read{};
             if (!DULoad().Download_In_Step([&] { read.Config.General = DULoad().Download_GEN_Block(); }).read_whole)
                 return QString(Not_Read);
             return in_words(read);
         }},
        {"the radio block read alone",
         [](StepKeeperPaths&) {
             Config_Image read{};
             const Transferred<RF_Block> rf = DULoad().Download_RF_Block();
             read.RF = rf.value;
             return rf.result.Whole() ? in_words(read) : QString(Not_Read);
         }},
        {"the port set-up's versions and the limit written on them",
         [](StepKeeperPaths& t) {
             t.link.sim().set_hver(2543);
             t.link.sim().with_lock([&] {
                 t.link.sim().options_locked().vlir = 30001;
                 return 0;
             });
             Release_SetupComm_FW();
             clsSetupComm& fresh = SetupComm_FW();  // its version sequence has not run
             fresh.Initialize_General_Communication(&Module_Serial_Control(), 1);
             fresh.set_COMM_Port(1);
             const bool connected = fresh.check_Board_Connection();
             const QString limit = t.link.Frames().contains("VLIR11000") ? QStringLiteral(", limit written") : QString();
             if (!connected) return limit.isEmpty() ? QString(Not_Read) : QStringLiteral("not read") + limit;
             return QStringLiteral("%1 %2 %3").arg(fresh.Hardware_Version()).arg(fresh.Option_Value()).arg(fresh.VLIR_Value()) + limit;
         }},
    };
    int rows = 0;
    for (const Path& p : paths) {
        SCOPED_TRACE(p.name);
        link.Clear();
        const QString clean = p.read(*this);
        ASSERT_NE(clean, QString(Not_Read)) << "a clean link";
        if (QLatin1String(p.name).startsWith(QLatin1String("the port"))) EXPECT_EQ(clean, "2543 5 30001, limit written");
        Settle();
        const QStringList queries = Queries(link.Frames());
        ASSERT_GE(queries.size(), 2);
        const QString before_last = queries[queries.size() - 2], last = queries.back();
        for (const bool every : {false, true}) {
            SCOPED_TRACE((every ? "a line more after every reply of " + before_last
                                : "a line more once after " + before_last + ", " + last + " answered late")
                             .toStdString());
            link.sim().set_extra_line(before_last.toLatin1(), "77", 20, every ? 0 : 1);
            if (!every) link.sim().set_command_latency_ms(last.toLatin1(), 60, 1);
            link.Clear();
            answers.msgboxes.clear();
            const QString read = p.read(*this);
            link.sim().clear_extra_line(before_last.toLatin1());
            link.sim().set_command_latency_ms(last.toLatin1(), -1);
            const QStringList frames = link.Frames();
            Settle();
            ++rows;
            if (every) {
                // Never confirmed: told as not read, nothing of it kept.
                EXPECT_EQ(read, QString(Not_Read)) << frames.join(' ').toStdString();
            } else {
                // Read again once the link is back in step: the module's own values.
                EXPECT_EQ(read, clean) << frames.join(' ').toStdString();
                EXPECT_EQ(frames.count(last), 2) << frames.join(' ').toStdString();
            }
        }
    }
    EXPECT_EQ(rows, 8);
}

// A module that answers every frame, out of step (a line more after every reply of one query), is
// told as out of step where it was once sent to the cable (message 21): the connection's version
// read (the module not connected), the partner panel's installation date (the date in use kept),
// and a limit the connection wrote that stayed unconfirmed (the module stays connected). The
// message says what could not be done, and nothing more.
TEST_F(StepKeeperPaths, AModuleAnsweringOutOfStepIsToldAsSuch) {
    using Not_Done = Transfer_Result::Not_Done;
    const int language = LanguageProcess().LanguageID;
    const auto told = [&](Not_Done what) -> QString { return Transfer_Result::Out_Of_Step_Message_Info(what, language).Prompt; };
    const auto connect = [&](const char* after, const char* extra) {
        link.sim().set_hver(2543);
        link.sim().with_lock([&] {
            link.sim().options_locked().vlir = 30001;
            return 0;
        });
        Release_SetupComm_FW();
        clsSetupComm& fresh = SetupComm_FW();  // its version sequence has not run
        fresh.Initialize_General_Communication(&Module_Serial_Control(), 1);
        fresh.Set_Port_Settings({1, "57600,N,8,1"});
        link.sim().set_extra_line(after, extra, 5, 0);
        answers.msgboxes.clear();
        fresh.Setup_Communication(true);
        link.sim().clear_extra_line(after);
        Settle();
        return fresh.Link_Is_Connected();
    };
    for (const char* after : {"HVER?", "OVER?"}) {
        SCOPED_TRACE(after);
        EXPECT_FALSE(connect(after, "77"));
        ASSERT_EQ(answers.prompts(), QStringList{told(Not_Done::Version)});
    }
    {
        SCOPED_TRACE("the limit written");
        EXPECT_TRUE(connect("VLIR11000", "OK"));
        EXPECT_GE(link.Frames().count("VLIR11000"), 2);  // sent again before it was given up
        EXPECT_EQ(answers.prompts(), QStringList{told(Not_Done::Limit)});
        Release_SetupComm_FW();
    }
    {
        SCOPED_TRACE("the partner panel's installation date");
        Program_State.Connected = vb::True;
        Current_Config.Calibration.INDA = {"2020-01-02", "03:04:05"};
        link.sim().set_extra_line("INDA?3", "77", 5, 0);
        answers.msgboxes.clear();
        frmPassword_().cmdGetDate_Click(0);
        link.sim().clear_extra_line("INDA?3");
        Settle();
        EXPECT_EQ(answers.prompts(), QStringList{told(Not_Done::Install_Date)});
        EXPECT_EQ(Current_Config.Calibration.INDA.Install_Date, "2020-01-02");
        EXPECT_EQ(Current_Config.Calibration.INDA.Install_Time, "03:04:05");
        frmPassword_().Unload();
    }
}
