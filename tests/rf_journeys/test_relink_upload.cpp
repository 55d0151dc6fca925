// A vehicle's configuration never goes into another vehicle unasked: the whole RF program against
// the simulated RF master and fleet over a real pseudo-terminal. The user links A7 from the
// wireless tab, downloads its configuration, closes the link and links B12, then sends the
// GÉNÉRALE tab ("-->MODULE") and the whole configuration ("Télécharger" > "Vers la carte"). The
// window still holds A7's configuration (its header says so): each upload first says that it
// replaces B12's values (message 146), and "Annuler" sends nothing. Once B12's own configuration
// is downloaded, "-->MODULE" writes B12 as B12 without asking. Judged by the frames the master
// relayed and by the fleet's vehicles afterwards.
#include "rf_panel/rf_panel_journey.h"

#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "platform/forms/forms.h"

#include <gtest/gtest.h>

namespace {

using journey::Journey;
using namespace rfjourney;

QString header() { return frmConfig_().lblVehNSerie->Caption().trimmed(); }

}  // namespace

TEST(RelinkJourney, AnUploadToAnotherVehicleAsksFirstAndWritesNothingBeforeItsDownload) {
    sweep::Program p(EditionKind::RF);
    ASSERT_TRUE(p.started());
    p.boxes().answer(12, forms::vbOK);
    p.boxes().answer(146, forms::vbCancel);
    QStringList before_download;  // the frames from the first upload to B12's download
    Journey j;
    journey::Open_Configuration(j);
    j.wait("the wireless tab lists A7 with the key on and B12 without",
           [] { return frmConfig_().tabConfig->SelectedIndex() == 6 && listed(key_list(), "A7") && listed(keyless_list(), "B12"); },
           40000);
    Link_Vehicle(j, p, key_list, "A7");
    j.act("Télécharger > Vers l'ordinateur", [] { sweep::click_menu(frmConfig_().mnuDowload.get()); }, "download A7")
        .wait("A7's configuration in the window: the header says A7",
              [&j] { return j.returned("download A7") && header() == "A7"; }, 60000)
        .act("Déconnecter", [] { sweep::click(*panel().cmdConnectRF); })
        .wait("the link closed", [] { return RF_Vehicle_Link.Connected == vb::False && linked_vehicle().isEmpty(); }, 5000);
    Link_Vehicle(j, p, keyless_list, "B12");
    j.wait("the header still says A7: the window holds A7's configuration", [] { return header() == "A7"; }, 1000)
        .act("the GÉNÉRALE tab", [] { sweep::click_tab(frmConfig_().tabConfig, 1); })
        .act("frames marked, then -->MODULE", [&p] {
            p.mark_frames();
            sweep::click(frmConfig_().cmdUpload.get());
        }, "tab upload")
        .wait("message 146, answered Annuler", [&] { return j.returned("tab upload") && boxes_of(p, 146) == 1; }, 10000)
        .act("Télécharger > Vers la carte", [] { sweep::click_menu(frmConfig_().mnuUpload.get()); }, "whole upload")
        .wait("message 146 again, answered Annuler", [&] { return j.returned("whole upload") && boxes_of(p, 146) == 2; }, 10000)
        .act("Télécharger > Vers l'ordinateur", [&] {
            before_download = p.frames_since_mark();
            sweep::click_menu(frmConfig_().mnuDowload.get());
        }, "download B12")
        .wait("B12's configuration in the window: the header says B12",
              [&j] { return j.returned("download B12") && header() == "B12"; }, 60000)
        .act("frames marked, then -->MODULE", [&p] {
            p.mark_frames();
            sweep::click(frmConfig_().cmdUpload.get());
        }, "tab upload B12")
        .wait("the general block written to B12 under its own number", [&] {
            return j.returned("tab upload B12") && p.frames_since_mark().contains("RFTXNSERB12");
        }, 30000);
    const bool whole = j.run(journey::Quit_RF_Program, 200000);
    // However far the journey went, no box but those its steps bring, and nothing written to B12
    // before its download.
    for (const sweep::Box_Seen& b : p.boxes().seen)
        if (!sweep::shows_message(b, 12) && !sweep::shows_message(b, 146) && !b.numbers.contains(111))
            ADD_FAILURE() << "unexpected box: " << b.text.toStdString();
    EXPECT_EQ(relayed_writes(before_download), QStringList()) << "written to B12 before its download";
    if (!whole) return;  // it said where it stopped: what follows judges the whole way

    EXPECT_EQ(boxes_of(p, 146), 2) << "asked once for each upload before the download, never after it";
    EXPECT_EQ(boxes_of(p, 13), 0) << "the whole upload declined at message 146";
    QStringList numbers;
    for (const modsim::Fleet_Vehicle& v : p.fleet().vehicles()) numbers << QString::fromLatin1(v.number);
    numbers.sort();
    EXPECT_EQ(numbers, (QStringList{"A7", "B12", "C3"})) << "each vehicle kept its own number";
}
