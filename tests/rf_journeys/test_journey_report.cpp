// What a user journey (status_poll/user_journey.h) reports when it stops early: one failure that
// says where it stopped (the step that did not hold, its place among the steps and how many
// were not run), no step after it run, and the way out (`finally`) run; a journey whose every
// step holds reports nothing. The journeys here act on no program: their steps only set and read
// flags, from the window loop as the program's journeys do.
#include "status_poll/user_journey.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using journey::Journey;

struct Flags {
    bool first = false, after = false, way_out = false;
};

// A journey of four steps whose second never holds.
void stopping_journey(Journey& j, Flags& f) {
    j.act("the first act", [&f] { f.first = true; })
        .wait("a box that never comes", [] { return false; }, 200)
        .act("an act after it", [&f] { f.after = true; })
        .wait("the act after it done", [&f] { return f.after; }, 1000);
}

}  // namespace

TEST(JourneyReport, AJourneyThatStopsEarlySaysWhereOnceAndRunsNothingAfter) {
    Flags f;
    Journey j;
    stopping_journey(j, f);
    bool whole = true;
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                                                             &failures);
        whole = j.run([&f] { f.way_out = true; }, 10000);
    }
    EXPECT_FALSE(whole);
    ASSERT_EQ(failures.size(), 1) << "one failure, the stop, and nothing that follows from it";
    const std::string said = failures.GetTestPartResult(0).message();
    const std::string where = "the journey stopped at step 2 of 4 (a box that never comes): not within 200 ms; 2 later step(s) not run";
    EXPECT_NE(said.find(where), std::string::npos) << said;
    EXPECT_EQ(j.stopped_at(), "a box that never comes");
    EXPECT_TRUE(f.first);
    EXPECT_FALSE(f.after) << "a step after the stop was run";
    EXPECT_TRUE(f.way_out) << "the way out did not run";
}

TEST(JourneyReport, AWholeJourneyReportsNothing) {
    Flags f;
    Journey j;
    j.act("the first act", [&f] { f.first = true; })
        .wait("the first act done", [&f] { return f.first; }, 1000)
        .act("an act after it", [&f] { f.after = true; })
        .wait("the act after it done", [&f] { return f.after; }, 1000);
    bool whole = false;
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                                                             &failures);
        whole = j.run([&f] { f.way_out = true; }, 10000);
    }
    EXPECT_TRUE(whole);
    EXPECT_EQ(failures.size(), 0);
    EXPECT_EQ(j.stopped_at(), QString());
    EXPECT_TRUE(f.after && f.way_out);
}
