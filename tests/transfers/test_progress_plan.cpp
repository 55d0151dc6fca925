// The progress bar of every block transfer: each bar's maximum is the count of its plan's
// steps (command_catalogue::Counted_Steps), so a row added to a block's plan moves the bar with it.
#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "link/clsDULoad.h"
#include "link/command_catalogue.h"
#include "platform/forms/dialogs.h"
#include "shell/modKestrelOn_commands.h"
#include "transfers/transfer_env.h"

#include <gtest/gtest.h>

#include <functional>

namespace cc = command_catalogue;
using transfer_test::Module_Link;

namespace {

using D = cc::Direction;

int steps(cc::Block b, D d, int from = 1, int to = 127) { return cc::Counted_Steps(cc::Plan(b, d, 0, from, to), d); }

// The maxima the bar shows while a transfer's commands go out, one entry per change.
std::vector<int> maxima_of(const std::function<void()>& transfer) {
    frmConfig& f = frmConfig_();
    std::vector<int> seen;
    modKestrelOn::Set_Interface_Log_Target({[] { return true; },
                                            [&](const QString& line) {
                                                if (!line.startsWith(QLatin1String("Tx: "))) return;
                                                const int max = static_cast<int>(f.prgLoadParam->Max());
                                                if (seen.empty() || seen.back() != max) seen.push_back(max);
                                            },
                                            [] {}});
    transfer();
    modKestrelOn::Clear_Interface_Log_Target();
    return seen;
}


TEST(ProgressPlan, EveryBarMaximumIsItsPlansStepCount) {
    Module_Link link;
    ASSERT_TRUE(link.ok());
    forms::ScriptedAnswerer answers;
    const Config_Image image = transfer_test::Sample_Image();
    link.With_Store([&](modsim::ParamStore& s) { return s.load(image), 0; });
    Current_Config = image;
    clsDULoad& t = DULoad();
    const Config_Record& c = image.Config;

    // The first stage of the auxiliary upload also counts the wake-up and the LED conditions,
    // neither of which moves the bar.
    const int aux_up_first = steps(cc::Block::AUX, D::Up, 1, 29) + 2;
    struct Case {
        const char* name;
        std::function<void()> transfer;
        std::vector<int> maxima;
    };
    const Case cases[] = {
        {"CAL down", [&] { t.Download_CAL_Block(); }, {steps(cc::Block::CAL, D::Down)}},
        {"CAL up", [&] { (void)t.Upload_CAL_Block(image.Calibration); }, {steps(cc::Block::CAL, D::Up)}},
        {"HS down", [&] { t.Download_HS_Block(); }, {steps(cc::Block::HS, D::Down)}},
        {"HS up", [&] { (void)t.Upload_HS_Block(image.Hardware); }, {steps(cc::Block::HS, D::Up)}},
        {"GEN down", [&] { t.Download_GEN_Block(); }, {steps(cc::Block::GEN, D::Down)}},
        {"GEN up", [&] { (void)t.Upload_GEN_Block(c.General); }, {steps(cc::Block::GEN, D::Up)}},
        {"ID down", [&] { t.Download_ID_Block(1); }, {steps(cc::Block::ID, D::Down)}},
        {"ID up", [&] { (void)t.Upload_ID_Block(1, c.Idle[1]); }, {steps(cc::Block::ID, D::Up)}},
        {"STA down", [&] { t.Download_STA_Block(); }, {steps(cc::Block::STA, D::Down)}},
        {"STA up", [&] { (void)t.Upload_STA_Block(c.Start); }, {steps(cc::Block::STA, D::Up)}},
        // Between its two stages, the four outputs' pulse, alarm and climate blocks, each with its
        // own bar (the four of a kind show as one change).
        {"AUX down", [&] { t.Download_AUX_Block(); },
         {steps(cc::Block::AUX, D::Down, 1, 29), steps(cc::Block::PO, D::Down), steps(cc::Block::AL, D::Down),
          steps(cc::Block::CL, D::Down), steps(cc::Block::AUX, D::Down, 30)}},
        {"AUX up", [&] { (void)t.Upload_AUX_Block(c.Auxiliary); },
         {aux_up_first, steps(cc::Block::PO, D::Up), steps(cc::Block::AL, D::Up), steps(cc::Block::CL, D::Up),
          steps(cc::Block::AUX, D::Up, 30)}},
        {"PO down", [&] { t.Download_PO_Block(2); }, {steps(cc::Block::PO, D::Down)}},
        {"AL up", [&] { (void)t.Upload_AL_Block(2, c.Auxiliary.ALDU[2]); }, {steps(cc::Block::AL, D::Up)}},
        {"MTP down", [&] { t.Download_MTP_Block(); }, {steps(cc::Block::MTP, D::Down)}},
        {"MTP up", [&] { (void)t.Upload_MTP_Block(c.Multiplex); }, {steps(cc::Block::MTP, D::Up)}},
    };
    for (const Case& k : cases) {
        link.Clear();
        EXPECT_EQ(maxima_of(k.transfer), k.maxima) << k.name;
    }
}

}  // namespace
