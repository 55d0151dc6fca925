// The wireless tab's scan button says what a click on it does: while the wake-up scan runs it
// offers to stop it, in the language of the moment. The whole RF program against the simulated
// RF master and fleet over a real pseudo-terminal: the scan runs from the start, the user opens
// the configuration window ("Programmation", the access code), looks at the SANS FIL tab and
// switches the language from its menu.
#include "status_poll/user_journey.h"

#include "config_window/frmConfig.h"
#include "rf/engine/clsRFControlsSetup.h"
#include "config_window/rf_panel.h"

#include <gtest/gtest.h>

namespace {

using journey::Journey;

QString scan_button() { return RFPanel::Caption_Of(RFPanel::Controls().cmdWakeupScan); }
bool scanning() { return RFControlsSetup().RF_WakeupScan_Status(); }

}  // namespace

TEST(ScanButtonJourney, ReadsStopWhileTheScanRuns) {
    sweep::Program p(EditionKind::RF);
    ASSERT_TRUE(p.started());
    QString french, english;
    Journey j;
    j.wait("the scan lists the fleet", [&p] { return !p.frames_since_mark().filter("RFLS").isEmpty(); }, 20000);
    journey::Open_Configuration(j);
    j.act("the SANS FIL tab", [] { sweep::click_tab(frmConfig_().tabConfig, 6); })
        .wait("the scan runs behind the window", [] { return scanning(); }, 5000)
        .act("the button read", [&french] { french = scan_button(); })
        .act("Language > English", [] { sweep::click_menu(frmConfig_().mnuLangue(0)); })
        .wait("the window in English", [] { return frmConfig_().tabConfig->Tabs(6).Caption() == "WIRELESS"; }, 5000)
        .act("the button read again", [&english] { english = scanning() ? scan_button() : QStringLiteral("(scan stopped)"); });
    EXPECT_TRUE(j.run(journey::Quit_RF_Program, 120000));
    EXPECT_EQ(french.toStdString(), "Déactiver");
    EXPECT_EQ(english.toStdString(), "Stop scan") << "after the switch to English";
}
