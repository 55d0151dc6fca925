// The linked vehicle renamed as its user renames it in the RF edition: the whole program against
// the simulated RF master and fleet over a real pseudo-terminal, the vehicle picked in the
// wireless tab's list and linked, its number changed on the GÉNÉRALE tab and sent with
// "-->MODULE", then the wireless tab's idle read started on the vehicle the list selects. The
// frame log says which number the program asks for.
#include "status_poll/user_journey.h"
#include "rf_panel/rf_panel_journey.h"

#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "platform/forms/forms.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using journey::Journey;
using namespace rfjourney;

bool frame_sent(const QStringList& frames, const QString& frame) { return frames.contains(frame); }

}  // namespace

TEST(RenameJourney, TheListsFollowTheLinkedVehicleToItsNewNumber) {
    sweep::Program p(EditionKind::RF);
    ASSERT_TRUE(p.started());
    Journey j;
    journey::Open_Configuration(j);
    j.wait("the wireless tab lists A7 among the vehicles with the key on",
           [] { return frmConfig_().tabConfig->SelectedIndex() == 6 && listed(key_list(), "A7"); }, 30000);
    // While the scan writes the idle files the command says so and does nothing: the user
    // clicks again.
    Link_Vehicle(j, p, key_list, "A7");
    j.act("the GÉNÉRALE tab", [] { sweep::click_tab(frmConfig_().tabConfig, 1); })
        .act("the vehicle number typed over", [] {
            forms::TextBox& box = frmConfig_().txtnewNserie.get();
            QWidget* w = box.widget();
            QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
            QTest::keyClick(w, Qt::Key_End);
            for (int i = 0; i < 12; ++i) QTest::keyClick(w, Qt::Key_Backspace);
            QTest::keyClicks(w, "A70");
        })
        .wait("the box reads A70", [] { return frmConfig_().txtnewNserie->Text() == "A70"; }, 1000)
        .act("frames marked, then -->MODULE", [&p] {
            p.mark_frames();
            sweep::click(frmConfig_().cmdUpload.get());
        })
        .wait("the new number relayed, then the vehicle woken and asked under it",
              [&p] {
                  const QStringList f = p.frames_since_mark();
                  const qsizetype nser = f.indexOf("RFTXNSERA70");
                  return nser >= 0 && f.indexOf("RFSRA70", nser) > nser;
              }, 30000)
        .wait("the link follows the vehicle", [] { return linked_vehicle() == "A70"; }, 10000)
        .act("the SANS FIL tab", [] { sweep::click_tab(frmConfig_().tabConfig, 6); })
        .wait("the list selects the vehicle under its new number",
              [] { return selected(key_list()) == "A70" && !listed(key_list(), "A7"); }, 2000)
        .act("frames marked, then Activer temps ralenti", [&p] {
            p.mark_frames();
            sweep::click(*panel().cmdDoScan);
        })
        .wait("the idle read asks the vehicle under its new number, and it answers",
              [&p] {
                  return frame_sent(p.frames_since_mark(), "RFILA70") &&
                         RFPanel::Caption_Of(panel().lblRFIdleTimes[5]).trimmed() == "A70";
              }, 15000)
        .wait("never under the old one", [&p] { return !frame_sent(p.frames_since_mark(), "RFILA7"); }, 100);
    EXPECT_TRUE(j.run(journey::Quit_RF_Program, 150000));
    // The boxes a user may meet here: the scan was writing its idle files when Connecter was
    // clicked (message 111), and before -->MODULE, once, that the configuration shown was not read
    // from the linked vehicle (146, answered OK).
    int not_read = 0;
    for (const sweep::Box_Seen& b : p.boxes().seen) {
        if (sweep::shows_message(b, 146)) ++not_read;
        else if (!b.numbers.contains(111)) ADD_FAILURE() << "unexpected box: " << b.text.toStdString();
    }
    EXPECT_EQ(not_read, 1);
}
