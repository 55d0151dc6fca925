// The charger screen and back, as each edition's user goes there (Outils > "Mode priorité") and
// back ("Affichage complet" in the quick and standard editions; the partner panel's full view,
// its password accepted, in the RF edition), after the program's own start-up: the window is as
// it was before (its height, and every control's place, size, container and visibility, the
// quick edition's compact view included), and on the charger screen no frame of the window is
// drawn over another, also after the quick edition's view menu was used there.
#include "startup/startup_support.h"
#include "support/connected_module.h"
#include "support/menu_click.h"

#include "config/modKRXFiling.h"
#include "config/modKestrelOn_defaults.h"
#include "config/program_records.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/clscFormProcess.h"
#include "config_window/frmConfig.h"
#include "module_sim/sim_runner.h"
#include "rf/display/frmRFShow.h"
#include "platform/forms/dialogs.h"
#include "server/server_window_port.h"

#include <QDir>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <string>

namespace {

QString label(const forms::Control& c) {
    return c.is_array_element() ? QStringLiteral("%1(%2)").arg(c.Name()).arg(c.Index()) : c.Name();
}

bool placed(const forms::Control& c) {
    const QString k = c.kind();
    return !k.startsWith(QLatin1String("Menu")) && k != QLatin1String("Timer") && k != QLatin1String("CommonDialog");
}

// What the user sees of the window on each tab of the standard screen (the wireless tab aside,
// whose page belongs to the RF panel): the window's size, and every control shown, with its
// place, size and container.
std::map<std::string, std::string> geometry(frmConfig& f) {
    std::map<std::string, std::string> out;
    out["window"] = QStringLiteral("%1 x %2").arg(f.Width()).arg(f.Height()).toStdString();
    const int tabs = std::min(f.tabConfig->TabCount(), 5);
    for (int tab = 1; tab <= tabs; ++tab) {
        f.tabConfig->setSelectedIndex(tab);
        cFormProcess().Analyze_Config_Selection();
        startup_test::Flush_Events();
        for (forms::Control* c : f.Controls()) {
            if (!placed(*c) || !c->widget() || !c->widget()->isVisibleTo(f.window())) continue;
            out[QStringLiteral("tab %1: %2").arg(tab).arg(label(*c)).toStdString()] =
                QStringLiteral("(%1, %2) %3 x %4 in %5")
                    .arg(c->Left())
                    .arg(c->Top())
                    .arg(c->Width())
                    .arg(c->Height())
                    .arg(c->Container() ? label(*c->Container()) : QStringLiteral("the window"))
                    .toStdString();
        }
    }
    f.tabConfig->setSelectedIndex(1);
    cFormProcess().Analyze_Config_Selection();
    startup_test::Flush_Events();
    return out;
}

// A menu title without a drop-down ("Connecter", "Affichage complet"), clicked on the menu bar.
void click_title(forms::Form& form, forms::MenuItem& title) {
    QMenuBar* bar = form.menu_bar();
    ASSERT_NE(bar, nullptr);
    const QRect at = bar->actionGeometry(title.action());
    ASSERT_TRUE(at.isValid()) << title.Name().toStdString();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, at.center());
    startup_test::Flush_Events();
}

// The frames that stand on the window itself, shown: none lies over another.
QStringList overlapping_frames(frmConfig& f) {
    std::vector<forms::Control*> frames;
    for (forms::Control* c : f.Controls())
        if (c->kind() == QLatin1String("Frame") && !c->Container() && c->widget() && c->widget()->isVisibleTo(f.window()))
            frames.push_back(c);
    QStringList out;
    for (size_t i = 0; i < frames.size(); ++i)
        for (size_t j = i + 1; j < frames.size(); ++j)
            if (frames[i]->widget()->geometry().intersects(frames[j]->widget()->geometry()))
                out << label(*frames[i]) + " / " + label(*frames[j]);
    return out;
}

class ChargerRoundTrip : public startup_test::Flushing_Test<::testing::TestWithParam<EditionKind>> {
protected:
    void SetUp() override {
        ASSERT_TRUE(startup_test::Write_Start_Files(1));
        ASSERT_TRUE(sim_.ok());
        ASSERT_TRUE(startup_test::Start_Program());
    }
    startup_test::Edition_Scope scope_{GetParam()};
    modsim::SimRunner sim_{testenv::fast_sim_options()};
    forms::ScriptedAnswerer answers_;  // "Voulez-vous télécharger vers l'ordinateur?": OK
};

TEST_P(ChargerRoundTrip, TheWindowComesBackAsItWas) {
    testenv::Poll_Stopper stop;
    frmConfig& f = frmConfig_();
    if (GetParam() == EditionKind::RF) {
        // The RF display's access code accepted: the configuration window in its place.
        frmRFShow_().Hide();
        Server_Window().Show_From_RF();
        startup_test::Flush_Events();
    } else {
        click_title(f, *f.mnuConnect);  // the Tools menu needs the module
    }
    const std::map<std::string, std::string> before = geometry(f);
    for (int round = 0; round < 2; ++round) {
        testenv::click_menu(f, *f.mnuTools, *f.mnuPriorityMode);
        startup_test::Flush_Events();
        ASSERT_NE(Program_State.Priority_Mode, vb::False);
        ASSERT_FALSE(f.tabConfig->Visible());
        EXPECT_FALSE(FormCtrl1().fraControlsInfo->Visible()) << "the help panel explains the standard pages";
        EXPECT_EQ(overlapping_frames(f).join(", ").toStdString(), "") << round;
        if (edition().Charger_Preset) {
            // The view menu, there on the charger screen too: the full view, the compact view
            // again; the charger screen stays as it is.
            for (int view = 0; view < 2; ++view) {
                testenv::click_menu(f, *f.mnuView, f.mnuViewMode(0));
                startup_test::Flush_Events();
                EXPECT_FALSE(FormCtrl1().fraControlsInfo->Visible()) << "view " << view;
                EXPECT_EQ(overlapping_frames(f).join(", ").toStdString(), "") << "view " << view;
            }
        }
        if (GetParam() == EditionKind::RF) {
            // The partner panel's full view, its password accepted.
            Program_State.Priority_Mode = vb::False;
            Server_Window().Show_Standard_Config();
        } else {
            click_title(f, *f.mnuShowFullVersion);
        }
        startup_test::Flush_Events();
        ASSERT_EQ(Program_State.Priority_Mode, vb::False);
        const std::map<std::string, std::string> after = geometry(f);
        for (const auto& [name, was] : before) {
            const auto now = after.find(name);
            if (now == after.end()) ADD_FAILURE() << name << " is no longer shown, round " << round;
            else EXPECT_EQ(now->second, was) << name << ", round " << round;
        }
        for (const auto& [name, now] : after)
            if (!before.count(name)) ADD_FAILURE() << name << " is shown now, round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, ChargerRoundTrip,
                         ::testing::Values(EditionKind::RF, EditionKind::Quick, EditionKind::Standard),
                         [](const ::testing::TestParamInfo<EditionKind>& i) {
                             return std::string(startup_test::Edition_Name(i.param));
                         });

}  // namespace
