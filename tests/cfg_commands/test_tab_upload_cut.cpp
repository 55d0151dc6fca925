// A tab's upload ("-->MODULE") cut off by a module that stops answering, as a user meets it: the
// standard edition against the simulator over a real pseudo-terminal, connected with
// "Connecter", the RALENTI tab clicked, its upload clicked while the module leaves one frame of
// relay 3's block unanswered. The message says what the module received of the tab, where the
// upload was cut off (with how many of that block's values the module took) and what it did not
// receive, the blocks named in words.
#include "status_poll/user_journey.h"

#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "link/clsDULoad.h"
#include "platform/forms/forms.h"
#include "shell/modErrInfo.h"
#include "shell/modKestrelOn_commands.h"
#include "texts/block_words.h"

#include <gtest/gtest.h>

TEST(TabUploadCut, TheMessageSaysWhatTheModuleReceivedOfTheTab) {
    sweep::Program p(EditionKind::Standard);
    ASSERT_TRUE(p.started());
    p.boxes().answer(12, forms::vbCancel);
    int relay3 = -1;  // the frame of the tab's upload at which relay 3's block begins
    journey::Journey j;
    journey::Connect(j, p);
    j.act("the RALENTI tab", [] { sweep::click_tab(frmConfig_().tabConfig, 2); })
        .wait("the transfer buttons usable", [] { return sweep::reachable(frmConfig_().cmdUpload.get()); }, 3000)
        .act("frames marked, then -->MODULE", [&p] {
            p.mark_frames();
            sweep::click(frmConfig_().cmdUpload.get());
        }, "first upload")
        .wait("the whole tab sent", [&j] { return j.returned("first upload"); }, 20000)
        .act("relay 3's block found, the module silent there, -->MODULE again", [&] {
            const QStringList sent = journey::Command_Frames(p.frames_since_mark());
            // Each relay's block begins with a wake-up.
            int wake_ups = 0;
            for (int i = 0; i < sent.size() && relay3 < 0; ++i)
                if (sent[i] == "WKUP" && ++wake_ups == 3) relay3 = i;
            ASSERT_GT(relay3, 0) << sent.join(' ').toStdString();
            // From here on the frames counted are the upload's: the readings are held until it ends.
            // Silent for relay 3's first set command and the three board tests that follow (a
            // frame unanswered once is asked again once the module answers the board test); the
            // board check after the cut-off finds it answering again.
            p.sim().set_fault(modsim::Fault::NoReply, relay3 + 1, 4);
            sweep::click(frmConfig_().cmdUpload.get());
        }, "second upload")
        .wait("the upload over", [&j] { return j.returned("second upload"); }, 30000);
    journey::Disconnect_And_Wait(j, "connect");
    EXPECT_TRUE(j.run(modKestrelOn::Exit_Application, 90000));
    ASSERT_FALSE(p.boxes().seen.empty());
    // The first set command went out unanswered; the others of the block were not sent.
    const int of = clsDULoad::Part_Set_Commands(QStringLiteral("ID3"), false);
    QString expected = modErrInfo::Message_For(clsDULoad::Upload_Cut_Off_Message, 1)
                           .Prompt.arg(QString::fromUtf8("ralenti (relais 1), ralenti (relais 2)"),
                                       texts::Part_Outcome_In_Words(QString::fromUtf8("ralenti (relais 3)"), 0, 0, of - 1, of, true),
                                       QString::fromUtf8("ralenti (relais 4)"));
    expected.replace(QLatin1String("\r\n"), QLatin1String("\n"));  // as the box shows its lines
    EXPECT_EQ(p.boxes().seen.back().text.toStdString(), expected.toStdString());
}
