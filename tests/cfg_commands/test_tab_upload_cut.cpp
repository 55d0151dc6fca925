// A tab's upload ("-->MODULE") cut off by a module that stops answering, as a user meets it: the
// standard edition against the simulator over a real pseudo-terminal, connected with
// "Connecter", the RALENTI tab clicked, its upload clicked while the module leaves a frame in the
// middle of relay 3's block unanswered. The message says what the module received of the tab,
// where the upload was cut off (with how many of that block's values the module took: those sent
// before the silent frame) and what it did not receive, the blocks named in words.
#include "status_poll/user_journey.h"

#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "link/clsDULoad.h"
#include "platform/forms/forms.h"
#include "shell/modErrInfo.h"
#include "shell/modKestrelOn_commands.h"
#include "texts/message_lines.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

TEST(TabUploadCut, TheMessageSaysWhatTheModuleReceivedOfTheTab) {
    sweep::Program p(EditionKind::Standard);
    ASSERT_TRUE(p.started());
    p.boxes().answer(12, forms::vbCancel);
    int relay3 = -1;  // the frame of the tab's upload at which relay 3's block begins
    int block_sets = 0;  // the set commands of relay 3's block
    int taken = 0;       // those the module answers before it falls silent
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
            while (relay3 + 1 + block_sets < sent.size() && sent[relay3 + 1 + block_sets] != "WKUP") ++block_sets;
            ASSERT_EQ(block_sets, clsDULoad::Part_Set_Commands(QStringLiteral("ID3"), false)) << sent.join(' ').toStdString();
            taken = block_sets / 2;
            ASSERT_GT(taken, 0);
            // Silent for relay 3's set command after the first `taken` and the three board tests
            // that follow (a frame unanswered once is asked again once the module answers the
            // board test); the board check after the cut-off finds it answering again. The
            // silence starts at that frame itself, not at a count of frames: a reading's frame
            // still on its way when the upload is clicked would shift a count.
            const QByteArray silent_from = sent[relay3 + 1 + taken].toLatin1();
            auto silenced = std::make_shared<int>(0);
            p.sim().add_raw_handler([silent_from, silenced](const QByteArray& frame) -> std::optional<QByteArray> {
                if ((*silenced == 0 && frame != silent_from) || *silenced >= 4) return std::nullopt;
                ++*silenced;
                return QByteArray();  // no reply
            });
            sweep::click(frmConfig_().cmdUpload.get());
        }, "second upload")
        .wait("the upload over", [&j] { return j.returned("second upload"); }, 30000);
    journey::Disconnect_And_Wait(j, "connect");
    EXPECT_TRUE(j.run(modKestrelOn::Exit_Application, 90000));
    ASSERT_FALSE(p.boxes().seen.empty());
    QString expected = modErrInfo::Message_For(clsDULoad::Upload_Cut_Off_Message, 1)
                           .Prompt.arg(QString::fromUtf8("ralenti (relais 1), ralenti (relais 2)"),
                                       // Those it answered were taken, the one it left unanswered was
                                       // sent, the others of the block were not.
                                       QString::fromUtf8("ralenti (relais 3) (%1 sur %2 reçues, 1 sans réponse, %3 non envoyées)")
                                           .arg(taken)
                                           .arg(block_sets)
                                           .arg(block_sets - taken - 1),
                                       QString::fromUtf8("ralenti (relais 4)"));
    expected = texts::Lines_Within(expected);
    expected.replace(QLatin1String("\r\n"), QLatin1String("\n"));  // as the box shows its lines
    EXPECT_EQ(p.boxes().seen.back().text.toStdString(), expected.toStdString());
}
