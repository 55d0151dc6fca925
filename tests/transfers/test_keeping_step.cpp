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
        fresh.Initialize_General_Communication(&frmConfig_(), &Module_Serial_Control(), 1);
        fresh.set_COMM_Port(1);
        ASSERT_TRUE(fresh.check_Board_Connection());
        EXPECT_EQ(fresh.Hardware_Version(), 2570);
        DULoad().Clear_Failures();
        RF_Block read{};
        EXPECT_NO_THROW(read = DULoad().Download_RF_Block());
        EXPECT_EQ(DULoad().Failures(), 0);
        EXPECT_EQ(read, module);
        sim().clear_extra_line("HVER?");
        Settle();
    }
    Release_SetupComm_FW();
    // A module that keeps answering a byte out of its range.
    sim().set_reply("RFAD?2", "999\r");
    DULoad().Clear_Failures();
    EXPECT_NO_THROW(DULoad().Download_RF_Block());
    EXPECT_GT(DULoad().Failures(), 0);
}

// A line more in the middle of a whole-image download: the download stores the module's image or
// nothing (message 19), never values in each other's places; the link is in step after it.
TEST_F(KeepingStep, ADownloadOutOfStepStoresNothing) {
    sim().with_lock([&] {
        Config_Image module = transfer_test::Sample_Image();
        module.Calibration.TOSN = {0, 0};
        module.Calibration.AOFS = {};
        return modsim::param_store(sim())->load(module), 0;
    });
    const Config_Image image = DULoad().Download_All();
    ASSERT_TRUE(DULoad().Download_Succeeded());
    for (const double after : {0.0, 5.0, 20.0}) {
        SCOPED_TRACE("extra line " + std::to_string(after) + " ms after the reply");
        Current_Config = modKestrelOn::Default_Config_Image();
        const Config_Image held = Current_Config;
        sim().set_extra_line("CONI?2", "7", after, 1);
        answers_.msgboxes.clear();
        const Config_Image read = DULoad().Download_All();
        sim().clear_extra_line("CONI?2");
        if (DULoad().Download_Succeeded()) {
            EXPECT_TRUE(read == image) << transfer_test::Differences(image, read).toStdString();
        } else {
            EXPECT_TRUE(read == held);
            ASSERT_EQ(answers_.msgboxes.size(), 1u);
            EXPECT_EQ(answers_.msgboxes[0].prompt, modErrInfo::Message_For(19, LanguageProcess().LanguageID).Prompt);
        }
        // In step again: the next download is the module's image.
        EXPECT_TRUE(DULoad().Download_All() == image);
        EXPECT_TRUE(DULoad().Download_Succeeded());
    }
}
