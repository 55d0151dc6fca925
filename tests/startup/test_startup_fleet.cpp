// The RF edition's own start-up against the simulator as the RF master of a fleet: what a user
// gets who installs the program, keeps the PAN address file of the master and starts it. Fake
// time (the program's clock, date and the fleet's clock) moves on whenever the scan only waits.
#include "startup_support.h"
#include "startup/fleet_start_test.h"

#include "rf_engine/rf_engine_support.h"

#include "config/modKRXFiling.h"
#include "config/modKestrelOn_defaults.h"
#include "config/program_records.h"
#include "config/rf_globals.h"
#include "link/clsCommunicationProcess.h"
#include "module_sim/rf_fleet.h"
#include "module_sim/rf_master.h"
#include "module_sim/sim_runner.h"
#include "platform/forms/dialogs.h"
#include "rf/engine/clsRFControlsSetup.h"
#include "rf/engine/modRFProcess_files.h"
#include "rf/engine/modRFSubs.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

using namespace startup_test;

namespace {

const QString Idle_Header = QString::fromUtf8("VEHICULE;INST. DATE;ACQU. DATE;NORMAL;TOTAL;AVEC DÉLAI;ARRÊT;EN MARCHE;VERSION");

struct Fleet_Case {
    const char* name;
    int vehicles;
    int keyless_every;
    int pans;
    // 0: a first start, no settings file: the scan times are the RF panel's own (60 s, 10 s).
    int period, key;
};

using StartupFleet = Fleet_Start_Test<::testing::TestWithParam<Fleet_Case>>;

}  // namespace

// After one cycle every vehicle's idle file holds its reading, keyless vehicles included.
TEST_P(StartupFleet, EveryIdleFileWrittenInTheFirstCycle) {
    const Fleet_Case c = GetParam();
    ASSERT_TRUE(sim_.ok());
    fleet_ = std::make_unique<modsim::Fleet>(sim_.sim());
    ASSERT_EQ(fleet_->control(QStringLiteral("rfmaster %1").arg(c.pans)), "OK");
    QStringList numbers;
    for (int i = 1; i <= c.vehicles; ++i) {
        numbers << QStringLiteral("V%1").arg(i);
        const bool key = c.keyless_every == 0 || i % c.keyless_every != 0;
        ASSERT_EQ(fleet_->control(QStringLiteral("add V%1 key=%2").arg(i).arg(key ? 1 : 0)), "OK");
    }
    // The installation: the master's PAN address file, and the settings file when not a first start.
    QDir().mkpath(paths::sub_folder("Temp"));
    ASSERT_TRUE(modRFSubs::Save_PAN_Address_File(modsim::master_block(c.pans)));
    forms::ScriptedAnswerer answers;
    if (c.period > 0) {
        ASSERT_TRUE(modKRXFiling::Write_Client_File(modKRXFiling::Default_Client_Info("ABC")));
        General_Settings s = modKestrelOn::Default_General_Settings();
        RF_Scan_Times = {static_cast<int16_t>(c.period), static_cast<int16_t>(c.key)};
        ASSERT_TRUE(modKRXFiling::Write_General_Settings(s));
    } else {
        answers.push_input("ABC");
    }
    time_ = std::make_unique<rftest::FakeTime>(vb::DateTime{2024, 3, 4, 1, 0, 0, 0});
    time_->install();
    fleet_->set_clock([t = time_.get()] { return t->now(); });
    const int64_t frame_base = sim_.sim().frame_count();
    pump_ = std::make_unique<rftest::ScanPump>(*time_, [this, frame_base] {
        return static_cast<uint64_t>(sim_.sim().frame_count() - frame_base) == Transport_State.Frames_Written;
    });

    ASSERT_TRUE(Start_Program());
    EXPECT_TRUE(answers.msgboxes.empty()) << answers.prompts().join(" / ").toStdString();
    ASSERT_TRUE(RFControlsSetup().RF_WakeupScan_Status());
    EXPECT_EQ(RF_Scan_Times, (c.period > 0 ? std::array<int16_t, 2>{static_cast<int16_t>(c.period), static_cast<int16_t>(c.key)}
                                           : std::array<int16_t, 2>{60, 10}));

    // Until the first cycle's idle files update has ended (or a second cycle has begun without).
    auto updated_or_over = [] {
        const auto s = RFControlsSetup().Scan_State_Snapshot();
        return s.Cycle_Number >= 2 || (s.Files_Update_Done && !s.Files_Updating);
    };
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!updated_or_over() && std::chrono::steady_clock::now() < end)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_TRUE(updated_or_over()) << "the first cycle did not reach its files update";
    ASSERT_EQ(RFControlsSetup().Scan_State_Snapshot().Cycle_Number, 1) << "the first cycle ended without its files update";

    QStringList missing;
    for (const QString& v : numbers) {
        const QStringList lines = textfile::read_lines(modRFProcess::Idle_File_Name(v)).value_or(QStringList());
        if (lines.size() != 2 || lines[0] != Idle_Header || lines[1].section(';', 0, 0) != v) missing << v;
    }
    EXPECT_TRUE(missing.isEmpty()) << "no reading in the idle files of " << missing.join(' ').toStdString();
    // Every vehicle's counters were asked; on a slow machine a reply past its time-out is asked
    // again (the counters are cumulative: the file still holds one reading), never the whole fleet.
    QStringList read;
    for (const auto& r : fleet_->readings()) read << QString::fromLatin1(r.vehicle);
    read.removeDuplicates();
    EXPECT_EQ(read.size(), c.vehicles);
    EXPECT_LT(fleet_->readings().size(), static_cast<size_t>(2 * c.vehicles));
}

INSTANTIATE_TEST_SUITE_P(Fleets, StartupFleet,
                         ::testing::Values(Fleet_Case{"FirstStartTwentyEveryTenthKeylessTwoPans", 20, 10, 2, 0, 0},
                                           Fleet_Case{"SettingsFileFortyEveryFifthKeyless", 40, 5, 1, 40, 8}),
                         [](const ::testing::TestParamInfo<Fleet_Case>& info) { return std::string(info.param.name); });
