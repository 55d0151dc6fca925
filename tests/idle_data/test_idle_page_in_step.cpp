// The idle data page's opening reads the module's facts (vehicle, version, installation date)
// in step with the link, against the module simulator over a real pseudo-terminal: a line more
// on the link has them read again once the link is back in step (the board test), and facts
// that could not be read are named in their own message and never shown as the module's.
#include "config/program_records.h"
#include "config_window/frmConfig_menus.h"
#include "idle_data/clsDataProcess.h"
#include "idle_data/frmData.h"
#include "idle_data/idle_test_util.h"
#include "link/clsCommunicationProcess.h"
#include "platform/clock.h"
#include "shell/modKestrelOn_commands.h"
#include "support/connected_module.h"
#include "support/test_env.h"
#include "texts/clsLanguageProcess.h"

#include <functional>
#include <gtest/gtest.h>

using namespace idletest;
using testenv::prompt_of;

namespace {

// The questions of one reading of the facts.
const QStringList Fact_Queries{"NSER?", "HVER?", "INDA?0", "INDA?1", "INDA?2", "INDA?3", "INDA?4", "INDA?5", "INDA?6"};

class PageInStep : public testenv::ConnectedModuleTest {
protected:
    void SetUp() override {
        ConnectedModuleTest::SetUp();
        if (HasFatalFailure()) return;
        LanguageProcess().LanguageID = 0;
        Set_Up_Vehicle_V100();
        sim().set_hver(2570);
        // A module that answers in 30 ms: a line more a few ms after a reply comes while the
        // next question awaits its answer.
        sim().set_latency_ms(30);
        const QByteArray line = table_line("V100", "2010-02-01 10:00:00",
                                           {"000:01:00:00", "000:01:00:00", "000:00:00:00", "000:00:00:00", "000:02:00:00"});
        put(data_file("ABCV100.idl"), crlf({table_header(), line}));
        modKestrelOn::Enable_Commands(vb::True);
    }
    void TearDown() override {
        if (forms::instance_exists<frmData>() && frmData_().is_loaded()) frmData_().Unload();
        ConnectedModuleTest::TearDown();
    }
    // The page as the configuration window's command opens it, with a fresh record of frames
    // and boxes; the link left quiet after it.
    void open_page() {
        if (forms::instance_exists<frmData>() && frmData_().is_loaded()) frmData_().Unload();
        answers_.msgboxes.clear();
        answers_.push_msgbox(2);  // the conversion offered for the module's table file: kept as it is
        sim().clear_frames();
        Analyse_Idle_Menu_Click();
        kclock::wait_until([] { return CommunicationProcess().Late_Replies_Due() == 0; }, 5000);
    }
    std::string sent() { return joined(frames()); }
    static std::string joined(const QStringList& l) { return l.join(' ').toStdString(); }
    struct Shown {
        QString vehicle, version, date, file;
        int rows = 0;
    };
    Shown shown() {
        frmData& w = frmData_();
        return {w.lblVehicle->Caption(), w.lblVersion->Caption(), w.lblInstDate->Caption(),
                w.staIdleFileName->SimpleText(), DataProcess().Next_Free_Row - 1};
    }
};

}  // namespace

// A line more after one of the facts' replies, once: the facts are read again after the board
// test, and the page shows them exact, with the module's file.
TEST_F(PageInStep, ALineMoreOnceHasTheFactsReadAgainInStep) {
    struct Case {
        const char* after;  // the question whose reply the line follows
        const char* line;
    };
    const Case cases[] = {{"NSER?", "2570"}, {"HVER?", "7"}, {"INDA?3", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("a line more after ") + c.after);
        sim().set_extra_line(c.after, c.line, 5, 1);
        open_page();
        sim().clear_extra_line(c.after);
        EXPECT_EQ(sent(), joined(Fact_Queries + QStringList{"TEST?"} + Fact_Queries));
        // The facts the page keeps as the module's (its labels show the file's first reading).
        const Idle_File_Info& facts = DataProcess().Page_File_Info;
        EXPECT_EQ(facts.Vehicle, "V100");
        EXPECT_EQ(facts.Hardware_Version, "2570");
        EXPECT_EQ(facts.Install_Date, "2010-01-01 12:30:00");
        EXPECT_EQ(facts.Unread, 0);
        const Shown s = shown();
        EXPECT_EQ(s.vehicle, "V100");
        EXPECT_EQ(s.file, data_file("ABCV100.idl"));
        EXPECT_EQ(s.rows, 1);
        // The page goes on as with its facts: the module's table file is offered for conversion.
        EXPECT_EQ(answers_.prompts(), QStringList{prompt_of(116)});
    }
}

// A line more after every reply of one question, or one reply always past its time (its late
// reply then dropped): read twice out of step, no fact is shown as the module's, no file is
// opened as its own, and the message names every fact.
TEST_F(PageInStep, AReadOutOfStepEveryTimeShowsNoFactAndNamesThemAll) {
    struct Case {
        const char* way;
        std::function<void()> fault, mend;
    };
    const Case cases[] = {
        {"a line more after every version", [&] { sim().set_extra_line("HVER?", "7", 5, 0); },
         [&] { sim().clear_extra_line("HVER?"); }},
        {"the version always answered late", [&] { sim().set_command_latency_ms("HVER?", 250); },
         [&] { sim().set_command_latency_ms("HVER?", -1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        c.fault();
        open_page();
        c.mend();
        // Read, brought in step, read again, and left in step.
        EXPECT_EQ(sent(), joined(Fact_Queries + QStringList{"TEST?"} + Fact_Queries + QStringList{"TEST?"}));
        const Shown s = shown();
        EXPECT_EQ(s.vehicle, "");
        EXPECT_EQ(s.version, "");
        EXPECT_EQ(s.date, "");
        EXPECT_EQ(s.file, "");
        EXPECT_EQ(s.rows, 0);
        EXPECT_EQ(DataProcess().Page_File_Info, Idle_File_Info{.Unread = Idle_File_Info::Unread_All});
        ASSERT_EQ(answers_.msgboxes.size(), 1u);
        EXPECT_EQ(answers_.msgboxes[0].prompt,
                  prompt_of(clsDataProcess::Unread_Facts_Message).arg("vehicle number, module version, installation date"));
    }
}

// A fact the module leaves unanswered is named and left empty; the facts read in step are shown,
// and no file is taken for the module's without its vehicle.
TEST_F(PageInStep, AnUnansweredFactIsNamedAndTheOthersShown) {
    sim().set_reply("NSER?", "");
    open_page();
    EXPECT_EQ(sent(), joined(Fact_Queries));
    const Shown s = shown();
    EXPECT_EQ(s.vehicle, "");
    EXPECT_EQ(s.version, "2570");
    EXPECT_EQ(s.date, "2010-01-01 12:30:00");
    EXPECT_EQ(s.file, "");
    EXPECT_EQ(s.rows, 0);
    ASSERT_EQ(answers_.msgboxes.size(), 1u);
    EXPECT_EQ(answers_.msgboxes[0].prompt, prompt_of(clsDataProcess::Unread_Facts_Message).arg("vehicle number"));
}

// "Acquérir" on a page that opened without the module's facts (message 147): the acquisition reads
// them in step first. Read whole, they become the page's (the module's file shown) and the
// reading is stored, with no word of another vehicle (message 3); still unread, the module's
// silence is told (message 21); and a page showing another vehicle's file still refuses it.
TEST_F(PageInStep, AcquireAfterUnreadFactsReadsThemFirst) {
    struct Case {
        const char* what;
        bool answers_again;    // the module gives its vehicle number at "Acquérir"
        bool other_file_open;  // the user opened another vehicle's file meanwhile
        int message;           // the message "Acquérir" ends with (0: none)
        int rows;              // the readings the page then shows
    };
    const Case cases[] = {
        {"the module answers again", true, false, 0, 2},
        {"the module still silent", false, false, 21, 0},
        {"another vehicle's file open", true, true, 3, 1},
    };
    const QString other = data_file("ABCV200.idl");
    put(other, crlf({table_header(), table_line("V200", "2010-02-01 10:00:00",
                                                {"000:01:00:00", "000:01:00:00", "000:00:00:00", "000:00:00:00",
                                                 "000:02:00:00"})}));
    const QByteArray module_file = bytes_of(data_file("ABCV100.idl"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(data_file("ABCV100.idl"), module_file);
        sim().set_reply("NSER?", "");
        open_page();
        ASSERT_EQ(answers_.prompts(), QStringList{prompt_of(clsDataProcess::Unread_Facts_Message).arg("vehicle number")});
        if (c.answers_again) sim().set_reply("NSER?", "V100\r");
        if (c.other_file_open) {
            answers_.push_file(other);
            frmData_().mnuIdleOpen_Click();
        }
        answers_.msgboxes.clear();
        frmData_().cmdAction_Click(0);
        kclock::wait_until([] { return CommunicationProcess().Late_Replies_Due() == 0; }, 5000);
        const QStringList prompts = answers_.prompts();
        EXPECT_EQ(prompts.contains(prompt_of(3)), c.message == 3) << prompts.join('\n').toStdString();
        if (c.message != 3) {
            EXPECT_EQ(prompts, c.message ? QStringList{prompt_of(c.message)} : QStringList());
        }
        const Shown s = shown();
        EXPECT_EQ(s.rows, c.rows);
        if (c.message == 0) {
            EXPECT_EQ(s.vehicle, "V100");
            EXPECT_EQ(s.file, data_file("ABCV100.idl"));
            EXPECT_EQ(DataProcess().Page_File_Info.Unread, 0);
            EXPECT_EQ(bytes_of(data_file("ABCV100.idl")).count("\r\n"), 3) << "the reading appended to the module's file";
        } else {
            EXPECT_EQ(bytes_of(data_file("ABCV100.idl")), module_file);
        }
    }
}
