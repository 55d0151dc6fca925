// The quick edition's compact RALENTI page after the program read the auxiliary page back (a
// language or unit change, an upload of the AUXILIAIRES tab, each after connecting, downloading,
// disconnecting and connecting again): the frames the compact view hides stay hidden (no strip
// of their clipped captions under "Entrées numériques"), and the page holds the fast-idle inputs
// when they show.
#include "forms/layout_check.h"
#include "startup/startup_support.h"
#include "support/connected_module.h"
#include "support/menu_click.h"

#include "config/modKRXFiling.h"
#include "config/modKestrelOn_defaults.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/clscFormProcess.h"
#include "config_window/frmConfig.h"
#include "module_sim/sim_runner.h"

#include <QDir>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A menu title without a drop-down ("Connecter"), clicked on the menu bar.
void click_title(forms::Form& form, forms::MenuItem& title) {
    QMenuBar* bar = form.menu_bar();
    ASSERT_NE(bar, nullptr);
    const QRect at = bar->actionGeometry(title.action());
    ASSERT_TRUE(at.isValid());
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, at.center());
    startup_test::Flush_Events();
}

// A tab clicked on the tab strip.
void click_tab(frmConfig& f, int tab) {
    f.tabConfig->setSelectedIndex(tab);
    cFormProcess().Analyze_Config_Selection();
    startup_test::Flush_Events();
}

enum class Read_Back { Language, Units, Aux_Upload };

class CompactIdlePage : public startup_test::Flushing_Test<::testing::TestWithParam<Read_Back>> {
protected:
    void SetUp() override {
        ASSERT_TRUE(startup_test::Write_Start_Files(1));
        ASSERT_TRUE(sim_.ok());
        ASSERT_TRUE(startup_test::Start_Program());
    }
    startup_test::Edition_Scope scope_{EditionKind::Quick};
    modsim::SimRunner sim_{testenv::fast_sim_options()};
    forms::ScriptedAnswerer answers_;  // "Voulez-vous télécharger vers l'ordinateur?": OK
};

TEST_P(CompactIdlePage, HiddenFramesStayHidden) {
    testenv::Poll_Stopper stop;
    frmConfig& f = frmConfig_();
    ASSERT_NE(FormCtrl1().Compact_Shown, vb::False) << "the quick edition opens in its compact view";
    click_title(f, *f.mnuConnect);  // connect, download
    click_title(f, *f.mnuConnect);  // disconnect
    click_title(f, *f.mnuConnect);  // connect again, download
    switch (GetParam()) {
    case Read_Back::Language:
        testenv::click_menu(f, *f.mnuLanguageSelect, f.mnuLangue(0));
        break;
    case Read_Back::Units:
        testenv::click_menu(f, *f.mnuUnit, f.mnuUnitSystem(1));
        break;
    case Read_Back::Aux_Upload:
        click_tab(f, 4);
        QTest::mouseClick(f.cmdUpload->widget(), Qt::LeftButton);
        break;
    }
    startup_test::Flush_Events();
    click_tab(f, 2);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&f.fraANInputs.get(), &f.fraCombinInputs(0),
                                                                   &f.fraCombinInputs(1), &f.fraPulse.get()})
        EXPECT_FALSE(c->widget()->isVisibleTo(f.window())) << c->Name().toStdString() << "(" << c->Index() << ")";
    EXPECT_EQ(layoutcheck::report(f), "");

    // The fast-idle inputs shown in the compact view: under the digital inputs, whole.
    FormCtrl1().Show_Idle_Inputs(vb::True);
    startup_test::Flush_Events();
    EXPECT_TRUE(FormCtrl1().fraFIDInputs->widget()->isVisibleTo(f.window()));
    EXPECT_FALSE(f.fraANInputs->widget()->isVisibleTo(f.window()));
    EXPECT_EQ(layoutcheck::report(f), "");
    FormCtrl1().Show_Idle_Inputs(vb::False);
    startup_test::Flush_Events();
    EXPECT_FALSE(f.fraANInputs->widget()->isVisibleTo(f.window()));
    EXPECT_EQ(layoutcheck::report(f), "");
}

INSTANTIATE_TEST_SUITE_P(ReadBack, CompactIdlePage,
                         ::testing::Values(Read_Back::Language, Read_Back::Units, Read_Back::Aux_Upload),
                         [](const ::testing::TestParamInfo<Read_Back>& i) {
                             return std::string(i.param == Read_Back::Language ? "LanguageChange"
                                                : i.param == Read_Back::Units  ? "UnitChange"
                                                                               : "AuxiliaryUpload");
                         });

}  // namespace
