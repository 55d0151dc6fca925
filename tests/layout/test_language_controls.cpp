// A language change re-captions the configuration window and nothing more: on every tab the
// controls a user sees after choosing the other language in the language menu are those the tab
// showed before, in every edition, whichever language the program started in. The tab the
// window opens on is taken as start-up leaves it; the others as a click on their tab shows them.
#include "layout_sweep.h"
#include "support/menu_click.h"

#include <QTabBar>
#include <map>

namespace {

struct Case {
    EditionKind kind;
    int language;  // the language of the start: 1 French, 0 English
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << startup_test::Edition_Name(c.kind) << (c.language == 1 ? ", French start" : ", English start");
}

std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    return std::string(startup_test::Edition_Name(info.param.kind)) +
           (info.param.language == 1 ? "_StartsInFrench" : "_StartsInEnglish");
}

// The configuration window's controls a user sees now, by name (array elements with their index).
QStringList shown_controls(frmConfig& f) {
    startup_test::Flush_Events();
    QStringList out;
    QWidget* top = f.window();
    for (forms::Control* c : f.Controls()) {
        QWidget* w = c->widget();
        if (!w || !w->isVisibleTo(top)) continue;
        out << (c->Index() >= 0 ? QStringLiteral("%1(%2)").arg(c->Name()).arg(c->Index()) : c->Name());
    }
    out.sort();
    return out;
}

void click_tab(frmConfig& f, int tab) {
    auto* bar = static_cast<QTabBar*>(f.tabConfig->widget());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab - 1).center());
    startup_test::Flush_Events();
}

// The tabs in order, the one the window shows now first.
std::vector<int> tabs_from(frmConfig& f, int first) {
    std::vector<int> v{first};
    for (int t = 1; t <= f.tabConfig->TabCount(); ++t)
        if (t != first) v.push_back(t);
    return v;
}

// What each tab shows: the current one as it stands, the others clicked; back on the first after.
std::map<int, QStringList> shown_on_every_tab(frmConfig& f) {
    const int first = f.tabConfig->SelectedIndex();
    std::map<int, QStringList> shown;
    for (int t : tabs_from(f, first)) {
        if (t != first) click_tab(f, t);
        shown[t] = shown_controls(f);
    }
    click_tab(f, first);
    return shown;
}

QString difference(const QStringList& before, const QStringList& after) {
    QStringList d;
    for (const QString& n : after)
        if (!before.contains(n)) d << "+" + n;
    for (const QString& n : before)
        if (!after.contains(n)) d << "-" + n;
    return d.join(' ');
}

class LanguageSwitch : public startup_test::Flushing_Test<::testing::TestWithParam<Case>> {};

TEST_P(LanguageSwitch, ShowsTheSameControlsOnEveryTab) {
    const Case c = GetParam();
    layoutsweep::Sweep program(c.kind, c.language, 0);
    ASSERT_TRUE(program.start()) << "the program ended during its start-up";
    testenv::Poll_Stopper stop_polls;
    frmConfig& f = frmConfig_();
    if (edition().RF_Display) {
        // The configuration window opened from the RF display with the access code.
        frmRFShow_().mnuRFShow_Click(3);
        frmPassword& pwd = frmPassword_();
        QTest::keyClicks(pwd.txtPassword(0).widget(), QStringLiteral("mirt"));
        pwd.cmdOK(0).press();
        startup_test::Flush_Events();
    }
    ASSERT_TRUE(f.Visible());
    ASSERT_EQ(Program_Settings.Current_Language, c.language);

    const std::map<int, QStringList> before = shown_on_every_tab(f);
    const int other = c.language == 1 ? 0 : 1;
    testenv::click_menu(f, f.mnuLanguageSelect, f.mnuLangue(other));
    startup_test::Flush_Events();
    ASSERT_EQ(Program_Settings.Current_Language, other) << "the language menu did not switch";
    const std::map<int, QStringList> after = shown_on_every_tab(f);

    for (const auto& [tab, shown] : before) {
        ASSERT_TRUE(after.count(tab)) << "tab " << tab << " is gone after the switch";
        EXPECT_EQ(difference(shown, after.at(tab)).toStdString(), "") << "tab " << tab << " (+ shown, - hidden by the switch)";
    }
}

std::vector<Case> all_cases() {
    std::vector<Case> v;
    for (EditionKind k : {EditionKind::Standard, EditionKind::Quick, EditionKind::RF})
        for (int language : {1, 0}) v.push_back({k, language});
    return v;
}

INSTANTIATE_TEST_SUITE_P(AllEditions, LanguageSwitch, ::testing::ValuesIn(all_cases()), case_name);

}  // namespace
