// The idle tab's fields in words in the quick edition, against the window itself: every field
// its start view (the compact view) shows is named on the idle tab alone, with no relay (the
// edition offers no relay choice); every field that view leaves out is named with the view that
// shows it; a field neither view shows is said not to be shown.
#include "config/modKestrelOn_defaults.h"
#include "config/program_records.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/clscFormProcess.h"
#include "config_window/frmConfig.h"
#include "editions/edition.h"
#include "link/default_image.h"
#include "platform/forms/forms.h"
#include "platform/paths.h"
#include "texts/parameter_words.h"
#include "texts_fixture.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Shown on the screen: the control and every frame around it visible.
bool shown(const forms::Control& c) {
    for (const forms::Control* k = &c; k; k = k->Container())
        if (!k->Visible()) return false;
    return true;
}

// The control of the idle tab that sets each of its fields (the first of an array).
struct Field_Control {
    const char* mnemonic;
    const char* control;
    int index;
};
const Field_Control Idle_Fields[] = {
    {"CONI", "chkInput", 0},        {"INVI", "chkInpInvert", 0},   {"IPUL", "cboPulse", -1},
    {"DUTI", "txtDutyIn", -1},      {"TIMS", "txtDIPSW", 0},
    {"D2EN", "chk2ndDelayEnable", -1}, {"ORLN", "chkOrLogic", 0}, {"TSET", "txtColdTemp", 0},
    {"RIHT", "txtColdTemp", 1},     {"IDLE", "txtIdleSpeed", -1},  {"AINN", "chkANInp", 0},
    {"AIVN", "chkAINPInvert", 0},   {"AVL", "txtAINPLimit", 0},    {"SINP", "chkStopInput", 0},
    {"SAIN", "chkStopANInput", 0},  {"INID", "cboIdleInput", -1},  {"NRPI", "cboNonRPMInput", -1},
    {"NRAI", "cboNonRPMInput", -1}, {"NRIM", "chkNonRPMMomSwitch", -1}, {"PUST", "chkPulseInpStart", -1},
    {"PUAR", "chkPulseInpStop", -1},
    // Fields that show on a command or a box: the fast idle inputs on the command that opens
    // them, the second idle time once its box is ticked.
    {"FIAN", "cmdShowFIDInputs", -1},
    {"D2RN", "chk2ndDelayEnable", -1},
};

class QuickIdleWords : public ::testing::Test {
protected:
    void SetUp() override {
        set_edition(EditionKind::Quick);
        QDir().mkpath(paths::app_folder());
        Current_Config = modKestrelOn::Default_Config_Image();
        Program_Settings.Current_Language = 1;
        Release_Startup_Window();
        Startup_Window_Options options;
        options.language = 1;
        options.shown = Current_Config.Config;
        Startup_Window(options);
    }
    void TearDown() override {
        Program_State.Compact_View = vb::False;
        Tear_Down_Config_Window();
        set_edition(EditionKind::RF);
    }
    // The idle tab laid out in the view.
    void Show_Idle_Tab(bool compact) {
        Program_State.Compact_View = vb::B(compact);
        FormCtrl1().Setup_Controls_KRXCHR(Program_State.Compact_View);
        frmConfig_().tabConfig->setSelectedIndex(2);  // "RALENTI"
        cFormProcess().Analyze_Config_Selection();
    }
};

TEST_F(QuickIdleWords, NameTheFieldsAsTheWindowShowsThem) {
    frmConfig& f = frmConfig_();
    Show_Idle_Tab(true);
    ASSERT_TRUE(shown(*f.fraAllConfig));
    std::vector<bool> in_compact;
    for (const Field_Control& c : Idle_Fields) {
        forms::Control* control = f.find_control(QLatin1String(c.control), c.index);
        ASSERT_NE(control, nullptr) << c.control;
        in_compact.push_back(shown(*control));
    }
    Show_Idle_Tab(false);
    for (size_t k = 0; k < std::size(Idle_Fields); ++k) {
        const Field_Control& c = Idle_Fields[k];
        SCOPED_TRACE(c.mnemonic);
        const bool in_full = shown(*f.find_control(QLatin1String(c.control), c.index));
        for (const bool french : {true, false}) {
            for (int relay = 0; relay < 4; ++relay) {
                const QString words = texts::Parameter_In_Words(QLatin1String(c.mnemonic), relay, french);
                const QString place = french ? (in_compact[k] ? "Ralenti, " : "Ralenti (Affichage: Complet), ")
                                             : (in_compact[k] ? "Idle, " : "Idle (View: Full), ");
                EXPECT_TRUE(words.startsWith(place)) << words.toStdString();
                // A field no view shows says so.
                EXPECT_EQ(words.endsWith(french ? ", non affiché" : ", not shown"), !in_compact[k] && !in_full)
                    << words.toStdString();
            }
        }
    }
    // The view entry the words name is the menu's own.
    EXPECT_EQ(f.mnuView->Caption(), "Affichage");
}

}  // namespace
