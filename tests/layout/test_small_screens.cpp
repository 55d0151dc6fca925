// Every window of every edition, as a user opens it, in French and English, on a small screen
// (see CMakeLists.txt: 1280x720 and 1024x768): each window, with the room of its title bar and
// borders, lies inside the screen's available area, and all of its client area at its design
// size can be brought into view (a window made smaller than its design scrolls). The texts and
// controls inside the windows are the wider sweep's (test_every_window.cpp).
#include "layout_sweep.h"

namespace {

using layoutsweep::Sweep;

struct Case {
    EditionKind kind;
    int language;  // 1 French, 0 English
};

std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    return std::string(startup_test::Edition_Name(info.param.kind)) + (info.param.language == 1 ? "_French" : "_English");
}

class WindowsOnSmallScreens : public startup_test::Flushing_Test<::testing::TestWithParam<Case>> {};

TEST_P(WindowsOnSmallScreens, InsideTheAvailableAreaAndScrolled) {
    const Case c = GetParam();
    Sweep sweep(c.kind, c.language, 0);
    sweep.placement_only();
    ASSERT_TRUE(sweep.start()) << "the program ended during its start-up";
    sweep.visit_every_window();
    EXPECT_EQ(sweep.report(), "");
}

std::vector<Case> all_cases() {
    std::vector<Case> v;
    for (EditionKind k : {EditionKind::RF, EditionKind::Quick, EditionKind::Standard})
        for (int language : {1, 0}) v.push_back({k, language});
    return v;
}

INSTANTIATE_TEST_SUITE_P(AllEditions, WindowsOnSmallScreens, ::testing::ValuesIn(all_cases()), case_name);

}  // namespace
