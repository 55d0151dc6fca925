// The view item per edition, the full version item, the priority toggle and the view captions.
#include "menus_fixture.h"

#include "config/modValdrinConfig.h"
#include "platform/forms/dialogs.h"
#include "rf/engine/clsRFControlsSetup.h"
#include "server/frmWEBLogin.h"
#include "startup/startup_support.h"

using namespace menus_test;

namespace {

struct Caption_Case {
    EditionKind kind;
    bool compact_at_start;
    const char* after_startup;   // French, as start-up leaves it
    const char* after_english;   // after a switch to English
    const char* after_french;    // and back to French
};

// Editions without a compact view: the item reads "Full" after start-up and "Compact" after a
// language change; the quick edition (compact at start) names the full view it would give.
const Caption_Case Caption_Cases[] = {
    {EditionKind::RF, false, "Complet", "Compact", "Compacte"},
    {EditionKind::Standard, false, "Complet", "Compact", "Compacte"},
    {EditionKind::Quick, true, "Complet", "Full", "Complet"},
};

void PrintTo(const Caption_Case& c, std::ostream* os) { *os << startup_test::Edition_Name(c.kind); }

}  // namespace

class ViewCaption : public MenusTest, public ::testing::WithParamInterface<Caption_Case> {};

TEST_P(ViewCaption, AfterStartupAndLanguageChanges) {
    const Caption_Case c = GetParam();
    set_edition(c.kind);
    Program_State.Compact_View = vb::B(c.compact_at_start);
    frmConfig& f = Window();
    EXPECT_EQ(f.mnuViewMode(0).Caption(), QString::fromUtf8(c.after_startup));
    f.mnuLangue(0).press();
    EXPECT_EQ(f.mnuViewMode(0).Caption(), QString::fromUtf8(c.after_english));
    f.mnuLangue(1).press();
    EXPECT_EQ(f.mnuViewMode(0).Caption(), QString::fromUtf8(c.after_french));
}

INSTANTIATE_TEST_SUITE_P(Editions, ViewCaption, ::testing::ValuesIn(Caption_Cases),
                         [](const ::testing::TestParamInfo<Caption_Case>& i) {
                             return std::string(startup_test::Edition_Name(i.param.kind));
                         });

using ViewItem = MenusTest;

// Quick edition: each click switches the view and the caption names the view the next click
// gives; two clicks return to the starting view.
TEST_F(ViewItem, QuickTwoTogglesReturnToTheStartingView) {
    set_edition(EditionKind::Quick);
    Program_State.Compact_View = vb::True;
    frmConfig& f = Window();
    FormCtrl1().Setup_Controls_KRXCHR(vb::True);
    f.mnuLangue(0).press();
    ASSERT_EQ(f.mnuViewMode(0).Caption(), "Full");

    f.mnuViewMode(0).press();
    EXPECT_EQ(Program_State.Compact_View, vb::False);
    EXPECT_EQ(FormCtrl1().Compact_Shown, vb::False);
    EXPECT_EQ(f.mnuViewMode(0).Caption(), "Compact");

    f.mnuViewMode(0).press();
    EXPECT_EQ(Program_State.Compact_View, vb::True);
    EXPECT_EQ(FormCtrl1().Compact_Shown, vb::True);
    EXPECT_EQ(f.mnuViewMode(0).Caption(), "Full");

    // Not during start-up.
    Program_State.Initialising = vb::True;
    f.mnuViewMode(0).press();
    Program_State.Initialising = vb::False;
    EXPECT_EQ(Program_State.Compact_View, vb::True);
}

// Standard edition: the view items do nothing.
TEST_F(ViewItem, StandardEditionDoesNothing) {
    set_edition(EditionKind::Standard);
    frmConfig& f = Window();
    f.Show(forms::vbModeless);
    const QString caption = f.mnuViewMode(0).Caption();
    f.mnuViewMode(0).press();
    f.mnuShowFullVersion->press();
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(Program_State.Compact_View, vb::False);
    EXPECT_EQ(f.mnuViewMode(0).Caption(), caption);
    EXPECT_FALSE(forms::instance_exists<frmRFShow>() && frmRFShow_().Visible());
}

// RF edition without a link: the first view item shows the RF display (enabled, its connect item
// captioned as the window's) and starts no RF activity; "Full version" shows the same window.
TEST_F(ViewItem, RFEditionOpensTheRFDisplay) {
    forms::ScriptedAnswerer answers;
    frmConfig& f = Window();
    frmRFShow& rf = frmRFShow_();
    rf.Setup_RFShow_Menu();
    rf.setEnabled(false);
    f.mnuConnect->setCaption("Connecter");
    f.Show(forms::vbModeless);

    f.mnuViewMode(0).press();
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(rf.Visible());
    EXPECT_TRUE(rf.Enabled());
    ASSERT_TRUE(rf.mnuRFShow.exists(1));
    EXPECT_EQ(rf.mnuRFShow(1).Caption(), "Connecter");
    EXPECT_FALSE(RFPanel::RF_Activity_Status());
    EXPECT_TRUE(answers.prompts().isEmpty());

    rf.Hide();
    f.Show(forms::vbModeless);
    f.mnuShowFullVersion->press();
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(rf.Visible());

    // During start-up neither item acts.
    rf.Hide();
    f.Show(forms::vbModeless);
    Program_State.Initialising = vb::True;
    f.mnuViewMode(0).press();
    f.mnuShowFullVersion->press();
    Program_State.Initialising = vb::False;
    EXPECT_TRUE(f.Visible());
    EXPECT_FALSE(rf.Visible());
}

// The second view item (shown on no screen) opens the web login window.
TEST_F(ViewItem, RFEditionSecondItemOpensWebLogin) {
    frmConfig& f = Window();
    ASSERT_TRUE(f.mnuViewMode.exists(1));
    f.mnuViewMode(1).press();
    EXPECT_TRUE(frmWEBLogin_().Visible());
    frmWEBLogin_().Unload();
}

using PriorityMenu = MenusTest;

// The priority item switches between the partner screen and the standard screen, also during
// start-up.
TEST_F(PriorityMenu, TogglesBetweenPartnerAndStandardScreens) {
    frmConfig& f = Window();
    f.mnuPriorityMode->press();
    EXPECT_EQ(Program_State.Priority_Mode, vb::True);
    EXPECT_FALSE(f.tabConfig->Visible());
    EXPECT_FALSE(f.tabConfig->Enabled());

    f.mnuPriorityMode->press();
    EXPECT_EQ(Program_State.Priority_Mode, vb::False);
    EXPECT_TRUE(f.tabConfig->Enabled());
    EXPECT_EQ(f.tabConfig->SelectedIndex(), 1);

    Program_State.Initialising = vb::True;
    f.mnuPriorityMode->press();
    Program_State.Initialising = vb::False;
    EXPECT_EQ(Program_State.Priority_Mode, vb::True);
    // A language change on the partner screen keeps it.
    f.mnuLangue(0).press();
    EXPECT_EQ(Program_State.Priority_Mode, vb::True);
    EXPECT_FALSE(f.tabConfig->Enabled());
}

// The whole start-up of the standard edition: the view caption start-up leaves, then the language
// item bound to its handler.
TEST(ViewCaptionStartup, StandardEditionStartupThenLanguage) {
    startup_test::Edition_Scope scope(EditionKind::Standard);
    startup_test::Ports no_port(QStringList{});
    forms::ScriptedAnswerer answers;
    answers.push_input("ABC");
    ASSERT_TRUE(startup_test::Start_Program());
    frmConfig& f = frmConfig_();
    EXPECT_EQ(f.mnuViewMode(0).Caption(), QString::fromUtf8("Complet"));
    // The partner defaults in the unit of the settings file (metric by default).
    EXPECT_EQ(Valdrin_Default_Temperatures.Values, modValdrinConfig::Get_Default_Temperatures().Values);
    EXPECT_NEAR(Valdrin_Default_Temperatures.Values[1], (70 - 32) * 5.0 / 9.0, 1e-4);
    f.mnuLangue(0).press();
    EXPECT_EQ(f.mnuViewMode(0).Caption(), "Compact");
    EXPECT_EQ(Program_Settings.Current_Language, 0);
    f.mnuUnitSystem(1).press();
    EXPECT_EQ(Program_Settings.Unit_System, 1);
    EXPECT_TRUE(f.mnuUnitSystem(1).Checked());
    EXPECT_EQ(Valdrin_Default_Temperatures.Values[1], 70.0f);
    startup_test::Flush_Events();
    menus_test::Release_Window();
}
