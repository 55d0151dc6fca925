// The RF display closed in the first moments of the wake-up scan (a user who starts the program
// and closes it at once): whatever step of the scan runs on beneath the exit, the shared folder
// is left free, and stays free.
#include "exit_anytime/exit_anytime_support.h"

#include <gtest/gtest.h>

using namespace exit_test;

namespace {

class EarlyClose : public Exit_Anytime_Test, public ::testing::WithParamInterface<int> {};

}  // namespace

TEST_P(EarlyClose, LeavesTheSharedFolderFree) {
    Start_RF_Program();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(QFileInfo::exists(Share_Temp("KRX_scanner.dat")));
    const int after_ms = GetParam();
    const int64_t start = real_ms();
    close_ = std::make_unique<Close_When>([start, after_ms] { return real_ms() - start >= after_ms; },
                                          [] { frmRFShow_().Unload(forms::vbFormControlMenu); });
    ASSERT_TRUE(Run_Until([this] { return exits > 0; }, 60000));
    ASSERT_TRUE(Run_Until([] { return lifetime::pending() == 0; }, 10000));
    EXPECT_EQ(exits, 1);
    Expect_Shared_Folder_Free();
}

INSTANTIATE_TEST_SUITE_P(AfterTheStart, EarlyClose, ::testing::Values(0, 20, 60, 150, 400, 1000),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "ms"; });
