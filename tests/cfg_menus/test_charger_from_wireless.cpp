// The charger screen reached from the wireless tab, as the RF edition's user reaches it: the
// whole program against the simulated RF master and fleet over a real pseudo-terminal, the
// configuration window opened from the RF display on SANS FIL (the wake-up scan has the line),
// then Outils > "Mode priorité". The charger screen shows the module's live readings ("DISP?" on
// the line, the engine speed, temperature and battery boxes filled) while the scan waits; the
// scan's list queries come back once the user leaves it, for the wireless tab (through the
// partner panel's Full View and the SANS FIL tab) or for the RF display. Judged by the frames
// the master got.
#include "status_poll/user_journey.h"
#include "cfg_menus/partner_full_view.h"

#include "config/program_records.h"
#include "config/rf_globals.h"
#include "config_window/frmConfig.h"
#include "platform/forms/forms.h"
#include "rf/engine/clsRFControlsSetup.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using journey::Journey;

struct Way_Back {
    const char* name;
    bool wireless_tab;  // back to SANS FIL through Full View; else to the RF display
};

class ChargerFromWireless : public ::testing::TestWithParam<Way_Back> {};

bool list_query(const QString& frame) { return frame.startsWith(QLatin1String("RFLS")); }

// The readings the charger screen shows: engine speed, temperature, battery.
QStringList readings() {
    frmConfig& f = frmConfig_();
    return {f.lblRPMReading->Caption().trimmed(), f.lblTemperature(0).Caption().trimmed(), f.lblVoltage(0).Caption().trimmed()};
}

}  // namespace

TEST_P(ChargerFromWireless, TheChargerScreenPollsAndTheScanComesBackAfterIt) {
    const Way_Back w = GetParam();
    sweep::Program p(EditionKind::RF);
    ASSERT_TRUE(p.started());
    QStringList on_charger;  // the frames while the charger screen was shown
    Journey j;
    journey::Open_Configuration(j);
    j.act("frames marked", [&p] { p.mark_frames(); })
        .wait("SANS FIL, the scan listing the fleet",
              [&p] { return frmConfig_().tabConfig->SelectedIndex() == 6 && p.frames_since_mark().filter(QRegularExpression("^RFLS")).size() >= 2; },
              40000)
        .act("the reading boxes emptied (no reading shown yet)", [] {
            frmConfig& f = frmConfig_();
            f.lblRPMReading->setCaption(QString());
            f.lblTemperature(0).setCaption(QString());
            f.lblVoltage(0).setCaption(QString());
        })
        .wait("the Tools menu usable", [] { return sweep::reachable(frmConfig_().mnuPriorityMode.get()); }, 30000)
        .act("Outils > Mode priorité", [&p] {
            sweep::click_menu(frmConfig_().mnuPriorityMode.get());
            p.mark_frames();
        })
        .wait("the charger screen", [] { return Program_State.Priority_Mode != vb::False && !frmConfig_().tabConfig->Visible(); }, 5000)
        .wait("a whole cycle of live readings, shown",
              [&p] {
                  const QStringList f = p.frames_since_mark();
                  return f.filter("DISP?").size() >= 2 * 17 && !readings().contains(QString());
              },
              20000)
        .act("the frames noted", [&p, &on_charger] { on_charger = p.frames_since_mark(); });
    if (w.wireless_tab) {
        partner_journey::Full_View(j, "full view");
        j.wait("the standard screen", [&j] { return j.returned("full view") || frmConfig_().tabConfig->Visible(); }, 10000)
            .wait("its tab strip", [] { return Program_State.Priority_Mode == vb::False && frmConfig_().tabConfig->Visible(); }, 5000)
            .act("the SANS FIL tab", [] { sweep::click_tab(frmConfig_().tabConfig, 6); });
    } else {
        j.act("Affichage RF: the RF display", [] { sweep::click_menu(frmConfig_().mnuShowFullVersion.get()); })
            .wait("the RF display", [] { return sweep::form_shown("frmRFShow"); }, 5000);
    }
    j.act("frames marked", [&p] { p.mark_frames(); })
        .wait("the scan's list queries back, the live readings ended",
              [&p] {
                  const QStringList f = p.frames_since_mark();
                  const qsizetype first_list = f.indexOf(QRegularExpression("RFLS[01]"));
                  return first_list >= 0 && f.filter(QRegularExpression("^RFLS")).size() >= 4 &&
                         f.mid(first_list).filter("DISP?").isEmpty();
              },
              40000);
    EXPECT_TRUE(j.run(journey::Quit_RF_Program, 150000));

    // While the charger screen was shown, the poll alone had the line.
    QStringList scan;
    for (const QString& f : on_charger)
        if (f.startsWith(QLatin1String("RF"))) scan << f;
    EXPECT_GE(on_charger.filter("DISP?").size(), 2 * 17);
    EXPECT_TRUE(std::none_of(scan.begin(), scan.end(), list_query))
        << "the scan listed beside the charger screen's poll: " << scan.mid(0, 12).join(' ').toStdString();
    for (const sweep::Box_Seen& b : p.boxes().seen)
        if (!b.numbers.contains(111)) ADD_FAILURE() << "unexpected box: " << b.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(WaysBack, ChargerFromWireless,
                         ::testing::Values(Way_Back{"ToTheWirelessTab", true}, Way_Back{"ToTheDisplay", false}),
                         [](const ::testing::TestParamInfo<Way_Back>& i) { return std::string(i.param.name); });
