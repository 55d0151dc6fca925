// Every window of every edition, as a user opens it, in French and English, metric and US units:
// each text shows whole, no control sticks out of its frame or of the window, and every window
// lies inside the available area of the screen. Run on a wide and on a short screen (see
// CMakeLists.txt). With KESTRELON_SHOTS set to a folder, each window looked at is saved there as
// a picture for a person to look at.
#include "layout_sweep.h"

namespace {

using layoutsweep::Sweep;

struct Case {
    EditionKind kind;
    int language;  // 1 French, 0 English
    int units;     // 0 metric, 1 US
};

std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    const Case& c = info.param;
    return std::string(startup_test::Edition_Name(c.kind)) + (c.language == 1 ? "_French" : "_English") +
           (c.units == 0 ? "_Metric" : "_US");
}

class EveryWindow : public startup_test::Flushing_Test<::testing::TestWithParam<Case>> {};

TEST_P(EveryWindow, TextsWholeAndInsideTheScreen) {
    const Case c = GetParam();
    Sweep sweep(c.kind, c.language, c.units);
    ASSERT_TRUE(sweep.start()) << "the program ended during its start-up";
    sweep.visit_every_window();
    EXPECT_EQ(sweep.report(), "");
}

std::vector<Case> all_cases() {
    std::vector<Case> v;
    for (EditionKind k : {EditionKind::RF, EditionKind::Quick, EditionKind::Standard})
        for (int language : {1, 0})
            for (int units : {0, 1}) v.push_back({k, language, units});
    return v;
}

INSTANTIATE_TEST_SUITE_P(AllEditions, EveryWindow, ::testing::ValuesIn(all_cases()), case_name);

}  // namespace
