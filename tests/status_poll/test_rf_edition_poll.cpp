// The RF edition's status poll as its user meets it: the whole program started against the
// simulated RF master and fleet over a real pseudo-terminal, driven through its windows with
// real clicks and keys (the RF display's "Programmation", the access code typed and Enter, the
// GÉNÉRALE tab, the "Affichage RF" menu), and judged by the simulator's frame log, the RF
// display and the files on disk.
#include "user_journey.h"

#include "config/modKRXFiling.h"
#include "config/program_records.h"
#include "config/rf_globals.h"
#include "config_window/frmConfig.h"
#include "platform/forms/forms.h"
#include "rf/display/frmRFShow.h"
#include "rf/engine/clsRFControlsSetup.h"
#include "rf/engine/modRFProcess_files.h"
#include "shell/modKestrelOn_commands.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using journey::Journey;
using sweep::Program;

bool any_frame(const QStringList& frames, const QString& prefix) {
    for (const QString& f : frames)
        if (f.startsWith(prefix)) return true;
    return false;
}

bool rf_frames_in(const QStringList& frames) {
    for (const char* p : {"RFLS", "RFSR", "RFIL", "RFRW"})
        if (any_frame(frames, p)) return true;
    return false;
}

QString elapsed_panel() { return frmRFShow_().staRFShow(1).Panels(4).Text(); }

class RFEditionPoll : public ::testing::Test {
protected:
    void SetUp() override {
        p_ = std::make_unique<Program>(EditionKind::RF);
        ASSERT_TRUE(p_->started());
        ASSERT_TRUE(sweep::form_shown("frmRFShow"));
        // The scan serves the fleet before the user does anything.
        ASSERT_TRUE(sweep::settle([this] { return any_frame(p_->frames_since_mark(), "RFLS"); }, 20000))
            << "the scan did not start";
    }
    void TearDown() override { p_.reset(); }

    Program& p() { return *p_; }
    std::unique_ptr<Program> p_;
};

}  // namespace

// Left from a parameter tab, the configuration window gives the line back to the wake-up scan:
// the status poll of the GÉNÉRALE tab ends, the scan's frames come back, its clock goes on and
// the idle files are written again. Back in the window on the same tab, the poll runs again.
TEST_F(RFEditionPoll, LeavingFromAParameterTabKeepsTheScanServingTheFleet) {
    const QString idle_file = modRFProcess::Idle_File_Name("A7");
    QDateTime idle_file_before;
    QString elapsed_before;
    Journey j;
    journey::Open_Configuration(j);
    j.act("a click on the GÉNÉRALE tab", [] { sweep::click_tab(frmConfig_().tabConfig, 1); }, "general tab")
        .act("frames marked", [this] { p().mark_frames(); })
        .wait("the status poll of the GÉNÉRALE tab reads the module",
              [this] { return p().frames_since_mark().filter("DISP?").size() >= 20; }, 5000)
        .act("frames marked and the idle file's date kept", [&] {
            p().mark_frames();
            const QFileInfo fi(idle_file);
            idle_file_before = fi.exists() ? fi.lastModified() : QDateTime();
        })
        .act("the Affichage RF menu", [] { sweep::click_menu(frmConfig_().mnuShowFullVersion.get()); })
        .wait("the RF display in place of the configuration window",
              [] { return sweep::form_shown("frmRFShow") && !sweep::form_shown("frmConfig"); }, 5000)
        .wait("the scan lists the fleet again", [this] { return any_frame(p().frames_since_mark(), "RFLS"); }, 15000)
        .wait("the tab's status loop has ended", [&j] { return j.returned("general tab"); }, 3000)
        .act("frames marked, the scan's clock read", [&] {
            p().mark_frames();
            elapsed_before = elapsed_panel();
        })
        .pause(2500)
        .wait("only the scan's frames, no status reading",
              [this] {
                  const QStringList f = p().frames_since_mark();
                  return rf_frames_in(f) && !any_frame(f, "DISP?");
              }, 100)
        .wait("the scan's clock goes on", [&] { return elapsed_panel() != elapsed_before; }, 3000)
        .wait("the vehicle's idle file is written",
              [&] {
                  const QFileInfo fi(idle_file);
                  return fi.exists() && (idle_file_before.isNull() || fi.lastModified() > idle_file_before) &&
                         RF_Files_Updating == vb::False;
              }, 90000);
    // Back in the window: the page shown is still GÉNÉRALE, and its status poll runs again.
    journey::Open_Configuration(j);
    j.act("frames marked", [this] { p().mark_frames(); })
        .wait("the GÉNÉRALE page reads the module again",
              [this] { return frmConfig_().tabConfig->SelectedIndex() == 1 && p().frames_since_mark().filter("DISP?").size() >= 20; },
              5000)
        .wait("its transfer buttons usable", [] { return frmConfig_().cmdUpload->Enabled() && frmConfig_().mnuTools->Enabled(); }, 1000)
        .act("frames marked", [this] { p().mark_frames(); })
        .act("the Affichage RF menu again", [] { sweep::click_menu(frmConfig_().mnuShowFullVersion.get()); })
        .wait("the scan lists the fleet again", [this] { return any_frame(p().frames_since_mark(), "RFLS"); }, 15000);
    EXPECT_TRUE(j.run(journey::Quit_RF_Program, 180000));
    for (const sweep::Box_Seen& b : p().boxes().seen) ADD_FAILURE() << "unexpected box: " << b.text.toStdString();
}

// A language chosen while the GÉNÉRALE tab's status poll runs is in the settings file at once,
// not when the poll ends.
TEST_F(RFEditionPoll, ALanguageChosenDuringThePollIsKeptAtOnce) {
    ASSERT_EQ(modKRXFiling::Read_General_Settings().Current_Language, 1);
    Journey j;
    journey::Open_Configuration(j);
    j.act("a click on the GÉNÉRALE tab", [] { sweep::click_tab(frmConfig_().tabConfig, 1); }, "general tab")
        .act("frames marked", [this] { p().mark_frames(); })
        .wait("the status poll reads the module", [this] { return p().frames_since_mark().filter("DISP?").size() >= 20; }, 5000)
        .act("Langue > English", [] { sweep::click_menu(frmConfig_().mnuLangue(0)); }, "language")
        .wait("the window speaks English", [] { return frmConfig_().mnuLangue(0).Checked() && Program_Settings.Current_Language == 0; }, 2000)
        .wait("the settings file holds English",
              [] { return modKRXFiling::Read_General_Settings().Current_Language == 0; }, 1000)
        .act("frames marked", [this] { p().mark_frames(); })
        .wait("the poll goes on in the new language", [this] { return p().frames_since_mark().filter("DISP?").size() >= 20; }, 5000);
    EXPECT_TRUE(j.run(journey::Quit_RF_Program, 60000));
}

// The charger screen left for the RF display ("Affichage RF" on its menu bar) and come back to
// through "Programmation": the window comes back on the charger screen, and its readings are
// live: the status channels on the line (not the scan's list turns) and the readings shown
// moving, never frozen while the scan keeps the line.
TEST_F(RFEditionPoll, TheChargerScreenComeBackToShowsLiveReadings) {
    QString shown_before;
    Journey j;
    journey::Open_Configuration(j);
    j.act("a click on the GÉNÉRALE tab", [] { sweep::click_tab(frmConfig_().tabConfig, 1); })
        .wait("the Tools menu usable", [] { return sweep::reachable(frmConfig_().mnuPriorityMode.get()); }, 5000)
        .act("Outils > Mode priorité", [] { sweep::click_menu(frmConfig_().mnuPriorityMode.get()); })
        .wait("the charger screen", [] { return Program_State.Priority_Mode != vb::False; }, 5000)
        .act("frames marked", [this] { p().mark_frames(); })
        .wait("the charger screen's readings", [this] { return p().frames_since_mark().filter("DISP?").size() >= 20; }, 5000)
        .act("Affichage RF on the charger screen's menu bar", [] { sweep::click_menu(frmConfig_().mnuShowFullVersion.get()); })
        .wait("the RF display in place of the configuration window",
              [] { return sweep::form_shown("frmRFShow") && !sweep::form_shown("frmConfig"); }, 5000)
        .act("frames marked", [this] { p().mark_frames(); })
        .wait("the scan lists the fleet", [this] { return any_frame(p().frames_since_mark(), "RFLS"); }, 15000);
    journey::Open_Configuration(j);
    j.wait("the charger screen again", [] { return Program_State.Priority_Mode != vb::False && sweep::form_shown("frmConfig"); }, 5000)
        .act("frames marked, a reading kept", [&] {
            p().mark_frames();
            shown_before = frmConfig_().lblIdlTime(0).Caption();
        })
        .wait("its readings on the line, the scan's list turns gone",
              [this] {
                  const QStringList f = p().frames_since_mark();
                  const qsizetype first = f.indexOf(QRegularExpression("DISP\\?\\d+"));
                  return first >= 0 && f.mid(first).filter("DISP?").size() >= 34 && !any_frame(f.mid(first), "RFLS");
              },
              8000)
        .wait("the readings shown move", [&] { return frmConfig_().lblIdlTime(0).Caption() != shown_before; }, 5000);
    EXPECT_TRUE(j.run(journey::Quit_RF_Program, 90000));
    for (const sweep::Box_Seen& b : p().boxes().seen) ADD_FAILURE() << "unexpected box: " << b.text.toStdString();
}

// Connecter on the wireless tab ("SANS FIL"), the module's configuration not read (message 12
// answered Cancel): the tab gives the line to the scan, which starts at once, as the display's
// watchdog would start it later: its first list turn follows the repeater check and the first
// wake-up, not a minute of the watchdog. Connecter comes once the scan has seen the link go and
// stopped; the reading panel, which nothing reads on that tab, stays greyed.
TEST_F(RFEditionPoll, ConnecterOnTheWirelessTabStartsTheScanAtOnce) {
    p().boxes().answer(12, forms::vbCancel);
    QElapsedTimer since;
    qint64 first_list_ms = -1;
    bool panel_greyed = false;
    Journey j;
    journey::Open_Configuration(j);
    j.wait("the wireless tab", [] { return frmConfig_().tabConfig->SelectedIndex() == 6; }, 5000)
        .act("Déconnecter", [] { sweep::click_menu(frmConfig_().mnuConnect.get()); })
        .wait("the module disconnected", [] { return Program_State.Connected == vb::False; }, 5000)
        .wait("the scan stopped", [] { return !RFControlsSetup().RF_WakeupScan_Status() && !RFControlsSetup().RF_Activity_Status(); }, 5000)
        .act("frames marked, then Connecter", [&] {
            p().mark_frames();
            since.start();
            sweep::click_menu(frmConfig_().mnuConnect.get());
        })
        .wait("the scan's first list turn",
              [&] {
                  if (!any_frame(p().frames_since_mark(), "RFLS")) return false;
                  first_list_ms = since.elapsed();
                  panel_greyed = !frmConfig_().fraAllReading->Enabled();
                  return true;
              },
              70000);
    EXPECT_TRUE(j.run(journey::Quit_RF_Program, 90000));
    EXPECT_GE(first_list_ms, 0);
    EXPECT_LT(first_list_ms, 5000) << "the scan waited for the watchdog";
    EXPECT_TRUE(panel_greyed) << "the reading panel shown live on the wireless tab";
    for (const sweep::Box_Seen& b : p().boxes().seen)
        if (!sweep::shows_message(b, 12)) ADD_FAILURE() << "unexpected box: " << b.text.toStdString();
}

// A whole upload from the wireless tab, where the scan has the line: the upload has it alone
// while it runs (no list turn or wake-up among its frames), and the scan goes on after it.
TEST_F(RFEditionPoll, AnUploadHasTheLineAloneWhileItRuns) {
    p().boxes().answer(146, forms::vbOK);
    p().boxes().answer(13, forms::vbOK);
    QStringList upload;
    bool uploaded = false;
    QTimer clicker;
    Journey j;
    journey::Open_Configuration(j);
    j.act("frames marked", [this] { p().mark_frames(); })
        .wait("the wireless tab, the scan in its list turns (one after another, nothing between)",
              [this] {
                  const auto k = RFControlsSetup().Scan_State_Snapshot();
                  return frmConfig_().tabConfig->SelectedIndex() == 6 && any_frame(p().frames_since_mark(), "RFLS") &&
                         k.Scan_State == clsRFControlsSetup::Scan_States::List && !k.First_Wake_Phase && !k.Second_Wake_Phase &&
                         !k.Waiting && !k.Files_Updating;
              },
              30000)
        // Clicked between two of the scan's steps (a click handled inside a step's reply wait
        // runs beneath the step, which then waits for it).
        .act("frames marked, then Télécharger > Vers la carte", [&] {
            p().mark_frames();
            clicker.setInterval(1);
            QObject::connect(&clicker, &QTimer::timeout, [&] {
                if (RFControlsSetup().Step_Running()) return;
                clicker.stop();
                sweep::click_menu(frmConfig_().mnuUpload.get());
                uploaded = true;
            });
            clicker.start();
        })
        .wait("the upload done", [&] { return uploaded; }, 60000)
        .act("the upload's frames kept, frames marked", [&] {
            upload = p().frames_since_mark();
            p().mark_frames();
        })
        .wait("the scan goes on", [this] { return any_frame(p().frames_since_mark(), "RFLS"); }, 15000);
    EXPECT_TRUE(j.run(journey::Quit_RF_Program, 120000));
    // From its first set command to the last of the radio block's, only the upload's frames.
    const qsizetype first = upload.indexOf(QRegularExpression("RCAL\\d+"));
    const qsizetype last = upload.lastIndexOf(QRegularExpression("RF(EN|LA|NP|PA|AD)\\d+"));
    ASSERT_GE(first, 0) << upload.join(' ').toStdString();
    ASSERT_GT(last, first) << upload.join(' ').toStdString();
    const QStringList during = upload.mid(first, last - first + 1);
    for (const char* scan : {"RFLS", "RFRW", "RFSR", "RFIL", "RFDT"})
        EXPECT_FALSE(any_frame(during, scan)) << scan << " among the upload's frames: " << during.join(' ').toStdString();
    for (const sweep::Box_Seen& b : p().boxes().seen)
        if (!sweep::shows_message(b, 146) && !sweep::shows_message(b, 13)) ADD_FAILURE() << "unexpected box: " << b.text.toStdString();
}
