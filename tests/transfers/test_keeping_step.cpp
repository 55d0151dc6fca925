// Keeping step with the module. A reply's shape cannot tell one number from another: a line more
// than the frames asked for (a module that repeats itself, a noisy line) would put every later
// answer in the next question's place, and a late acknowledgement would answer another reset.
// Whatever the link met, a reading stores what the module counted, each counter in its own
// column; a reset counts as done only when the module is known to have done it; a download
// stores the module's image or nothing; a value outside its field is a failed read, never a
// run-time error. The module is the simulator over a real pseudo-terminal.
#include "transfers/table_reading_fixture.h"

#include "config/modKestrelOn_defaults.h"
#include "config_window/frmConfig.h"
#include "link/default_image.h"
#include "link/module_serial.h"
#include "link/clsSetupComm.h"
#include "shell/modErrInfo.h"
#include "module_sim/rf_master.h"

#include <gtest/gtest.h>

using namespace table_reading;

namespace {

class KeepingStep : public Table_Reading_Test {
protected:
    // The module counts the reading's period; the page opens on the reading's day.
    void Before_Reading(int reading) {
        count(Periods[reading]);
        set_date(1 + 3 * reading);
        open_page();
    }
    void Settle() {
        kclock::wait_until([] { return CommunicationProcess().Late_Replies_Due() == 0; }, 5000);
        kclock::wait_ms(30);
    }
};

}  // namespace

// A line more after the installation date's last byte (one of the reading's first frames), at
// once or up to 20 ms after the reply, from a module that answers in 30 ms: the values are read
// again once the link is back in step, and the reading stores each counter in its own column
// before the counters are reset.
TEST_F(KeepingStep, AnExtraLineBeforeTheCountersLeavesEachCounterInItsColumn) {
    sim().set_latency_ms(30);
    for (const double after : {0.0, 5.0, 20.0}) {
        SCOPED_TRACE("extra line " + std::to_string(after) + " ms after the reply");
        start_vehicle();
        for (int reading = 0; reading < 2; ++reading) {
            SCOPED_TRACE("reading " + std::to_string(reading + 1));
            Before_Reading(reading);
            sim().set_extra_line("INDA?6", "0", after, 1);
            const size_t boxes = answers_.msgboxes.size();
            const int16_t status = DataProcess().Idle_Data_Acquisition();
            sim().clear_extra_line("INDA?6");
            Settle();
            EXPECT_EQ(status, 0);
            EXPECT_EQ(text(stored()), text(since_start(counted()))) << new_lines().join(" | ").toStdString();
            EXPECT_EQ(module_counters(), (Counts{0, 0, 0, 0, 0}));
            EXPECT_EQ(answers_.msgboxes.size(), boxes);
        }
    }
}

// Every reset answered four and a half time-outs late, and the total's refused: the first
// reset's late acknowledgement comes while the second one awaits its answer, and the second's
// refusal comes when only a late reply could be due. The link was out of step: every counter is
// read back, the total is known kept (message 135, the module's total beside the file), and the
// next reading counts only what came since.
TEST_F(KeepingStep, ALateAcknowledgementNeverAnswersAnotherReset) {
    start_vehicle();
    for (int reading = 0; reading < 2; ++reading) {
        SCOPED_TRACE("reading " + std::to_string(reading + 1));
        Before_Reading(reading);
        if (reading == 0) {
            sim().set_command_latency_ms("EIDL", 4.5 * Time_Out);
            sim().set_reply("EIDL2", "ERRO\r");
        }
        const int16_t status = DataProcess().Idle_Data_Acquisition();
        sim().set_command_latency_ms("EIDL", -1);
        sim().clear_reply("EIDL2");
        Settle();
        EXPECT_EQ(text(stored()), text(since_start(counted()))) << new_lines().join(" | ").toStdString();
        if (reading == 0) {
            EXPECT_EQ(status, 135);
            EXPECT_EQ(module_counters(), (Counts{0, Periods[0][1], 0, 0, 0}));
            EXPECT_TRUE(QFileInfo::exists(kept_file()));
        } else {
            EXPECT_EQ(status, 0);
            EXPECT_EQ(module_counters(), (Counts{0, 0, 0, 0, 0}));
            EXPECT_FALSE(QFileInfo::exists(kept_file()));
        }
    }
}

// A line more after the hardware version of the connection's version sequence: the radio block
// read next (as the RF start check and the RF address window read it) holds the module's block,
// read again once the link is back in step; a value outside its field is a failed read, not an
// error thrown at whoever asked.
TEST_F(KeepingStep, AnExtraLineAfterTheHardwareVersionShiftsNoRadioValue) {
    const RF_Block module = modsim::master_block(3);
    modsim::set_rf_block(sim(), module);
    for (const double after : {0.0, 5.0, 20.0}) {
        SCOPED_TRACE("extra line " + std::to_string(after) + " ms after the reply");
        sim().set_extra_line("HVER?", "70000", after, 1);
        Release_SetupComm_FW();
        clsSetupComm& fresh = SetupComm_FW();  // an instance whose version sequence has not run
        fresh.Initialize_General_Communication(&Module_Serial_Control(), 1);
        fresh.set_COMM_Port(1);
        ASSERT_TRUE(fresh.check_Board_Connection());
        EXPECT_EQ(fresh.Hardware_Version(), 2570);
        RF_Block read{};
        EXPECT_NO_THROW(read = DULoad().Download_RF_Block().value);
        EXPECT_EQ(DULoad().Last_Transfer().failures, 0);
        EXPECT_EQ(read, module);
        sim().clear_extra_line("HVER?");
        Settle();
    }
    Release_SetupComm_FW();
    // A module that keeps answering a byte out of its range.
    sim().set_reply("RFAD?2", "999\r");
    EXPECT_NO_THROW(DULoad().Download_RF_Block().value);
    EXPECT_GT(DULoad().Last_Transfer().failures, 0);
}

// A line more in the middle of a whole-image download: the download stores the module's image or
// nothing, never values in each other's places. Once, the download is read again once the link is
// back in step and stores the module's image; after every reply, it ends as a cut-off does,
// told as replies out of step (message 144, nothing stored). The link is in step after it.
TEST_F(KeepingStep, ADownloadOutOfStepIsReadAgainOrStoresNothing) {
    sim().with_lock([&] {
        Config_Image module = transfer_test::Sample_Image();
        module.Calibration.TOSN = {0, 0};
        module.Calibration.AOFS = {};
        return modsim::param_store(sim())->load(module), 0;
    });
    const Config_Image image = DULoad().Download_All().value;
    ASSERT_TRUE(DULoad().Last_Transfer().read_whole);
    for (const bool every : {false, true}) {
        for (const double after : {0.0, 5.0, 20.0}) {
            SCOPED_TRACE("extra line " + std::to_string(after) + " ms after the reply" + (every ? ", every time" : ""));
            Current_Config = modKestrelOn::Default_Config_Image();
            const Config_Image held = Current_Config;
            sim().set_extra_line("CONI?2", "7", after, every ? 0 : 1);
            sim().clear_frames();
            answers_.msgboxes.clear();
            const Config_Image read = DULoad().Download_All().value;
            sim().clear_extra_line("CONI?2");
            EXPECT_EQ(sim().frame_texts().count("CONI?2"), 2);  // read again once
            if (!every) {
                EXPECT_TRUE(DULoad().Last_Transfer().read_whole);
                EXPECT_TRUE(read == image) << transfer_test::Differences(image, read).toStdString();
                EXPECT_TRUE(answers_.msgboxes.empty());
            } else {
                EXPECT_FALSE(DULoad().Last_Transfer().read_whole);
                EXPECT_TRUE(read == held);
                ASSERT_EQ(answers_.msgboxes.size(), 1u);
                const int language = LanguageProcess().LanguageID;
                const QString prompt = modErrInfo::Message_For(clsDULoad::Download_Out_Of_Step_Message, language).Prompt;
                EXPECT_TRUE(answers_.msgboxes[0].prompt.startsWith(prompt.left(prompt.indexOf("%1"))))
                    << answers_.msgboxes[0].prompt.toStdString();
            }
            // In step again: the next download is the module's image.
            EXPECT_TRUE(DULoad().Download_All().value == image);
            EXPECT_TRUE(DULoad().Last_Transfer().read_whole);
        }
    }
}

// A stray line after one of the reading's queries (the hardware version, the installation date's
// last byte, the first counter), at once, 5 or 20 ms after its reply, as a user meets it
// ("Acquérir"). Once: the reading done again stores each counter in its column and resets the
// counters. After every reply: the three reads end in message 142, nothing stored or reset. Never
// a run-time error (the installation date's bytes moved by one place form no year), and
// Acquérir, Exporter and the module commands come back each time: the next click reads again.
TEST_F(KeepingStep, AStrayLineInTheReadingEndsInAStoredReadingOrInItsOwnMessage) {
    sim().set_latency_ms(30);
    struct Case {
        const char* key;
        const char* text;
        double after_ms;
        bool every;  // after every reply of the query, else after the first one only
    };
    const Case cases[] = {
        {"HVER?", "2570", 0, false}, {"HVER?", "2570", 5, false}, {"HVER?", "2570", 20, false},
        {"HVER?", "2570", 0, true},  {"HVER?", "2570", 5, true},  {"HVER?", "2570", 20, true},
        {"INDA?6", "0", 5, true},    {"DISP?3", "60", 20, true},  {"DISP?3", "60", 0, false},
    };
    start_vehicle();
    int reading = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text + "@" + std::to_string(int(c.after_ms)) +
                     (c.every ? " after every reply" : " once"));
        count(Periods[reading % 3]);
        set_date(1 + 3 * reading++);
        open_page();
        const QStringList lines_before = new_lines();
        const Counts counters_before = module_counters();
        sim().set_extra_line(c.key, c.text, c.after_ms, c.every ? 0 : 1);
        sim().clear_frames();
        const size_t boxes = answers_.msgboxes.size();
        frmData& w = frmData_();
        EXPECT_NO_THROW(w.cmdAction_Click(0));
        sim().clear_extra_line(c.key);
        Settle();
        QStringList sent;
        for (const QByteArray& f : sim().frame_texts()) sent << QString::fromLatin1(f);
        if (!c.every) {
            EXPECT_EQ(answers_.msgboxes.size(), boxes)
                << answers_.msgboxes.back().prompt.toStdString() << " | " << sent.join(' ').toStdString();
            EXPECT_EQ(sent.count("NSER?"), 2) << sent.join(' ').toStdString();  // read again once
            EXPECT_EQ(text(stored()), text(since_start(counted()))) << new_lines().join(" | ").toStdString();
            EXPECT_EQ(module_counters(), (Counts{0, 0, 0, 0, 0}));
        } else {
            ASSERT_EQ(answers_.msgboxes.size(), boxes + 1);
            EXPECT_EQ(answers_.msgboxes.back().prompt,
                      modErrInfo::Message_For(clsDataProcess::Out_Of_Step_Message, 1).Prompt);
            EXPECT_EQ(sent.count("NSER?"), 3) << sent.join(' ').toStdString();
            EXPECT_GE(sent.count("TEST?"), 2);
            EXPECT_TRUE(sent.filter(QRegularExpression("^EIDL")).isEmpty()) << sent.join(' ').toStdString();
            EXPECT_EQ(new_lines(), lines_before);
            EXPECT_EQ(module_counters(), counters_before);
        }
        EXPECT_TRUE(w.cmdAction(0).Enabled());
        EXPECT_TRUE(w.cmdAction(1).Enabled());
        EXPECT_NE(modKestrelOn::Commands_Enabled(), vb::False);
    }
}
