// The messages of a transfer that stopped on the way, as a user meets them (standard edition, the
// window's "Télécharger" commands against the simulator over a real pseudo-terminal), in French
// and in English: each says what became of every part in words that agree with its own counts
// (message_counts.h), and the counts agree with the frames the module got. The cases: a whole
// upload cut off by a module that falls silent in the auxiliary block (139: the frame sent and
// never answered is counted), whole uploads that stay out of step from the start block and in
// the calibration block (145: the part stopped in is among those not confirmed; a long list of
// parts not sent keeps its line short), the idle tab's upload out of step in relay 2's block
// (145), and a download answered with a word in relay 2's idle block (144: no parentheses inside
// parentheses).
#include "commands_fixture.h"
#include "message_counts.h"

#include "link/clsDULoad.h"

#include <QHash>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {

using B = command_catalogue::Block;

bool in_auxiliary(const QString& frame) {
    const std::optional<B> b = Block_Of_Frame(frame);
    return b == B::AUX || b == B::PO || b == B::AL || b == B::CL;
}

}  // namespace

TEST_F(CommandsTest, AStoppedTransferTellsEachPartInWordsThatAgreeWithItsCounts) {
    frmConfig& f = Window(EditionKind::Standard);
    Module_Holds(modKestrelOn::Default_Config_Image());
    Connect(forms::vbOK);
    ASSERT_NE(Program_State.Connected, vb::False);
    // The frames a whole upload and the idle tab's upload send on a clean line.
    run_.sim().clear_frames();
    answers_.push_msgbox(forms::vbOK);
    f.mnuUpload_Click();
    const QStringList whole = command_frames();
    f.tabConfig->setSelectedIndex(2);
    run_.sim().clear_frames();
    f.cmdUpload_Click();
    const QStringList idle_tab = command_frames();
    ASSERT_EQ(prompts(), (QStringList{prompt(12), prompt(13)}));

    // The auxiliary block's frame at which the module falls silent: one past its 53rd, whose text
    // the upload sends once.
    QStringList auxiliary;
    for (const QString& frame : whole)
        if (in_auxiliary(frame)) auxiliary << frame;
    int silent = 53;
    while (silent < auxiliary.size() && whole.count(auxiliary[silent]) != 1) ++silent;
    ASSERT_LT(silent, auxiliary.size());
    // The first frame of the start block, the calibration block's sixth, relay 2's fifth.
    QString start, calibration_sixth, relay2_fifth;
    int calibration = 0;
    for (const QString& frame : whole) {
        if (start.isEmpty() && Block_Of_Frame(frame) == B::STA) start = frame;
        if (Block_Of_Frame(frame) == B::CAL && ++calibration == 6) calibration_sixth = frame;
    }
    int wake_ups = 0;
    for (int i = 0; i < idle_tab.size() && relay2_fifth.isEmpty(); ++i)
        if (idle_tab[i] == "WKUP" && ++wake_ups == 2) relay2_fifth = idle_tab.value(i + 5);
    ASSERT_FALSE(start.isEmpty() || calibration_sixth.isEmpty() || relay2_fifth.isEmpty());

    const auto upload = [&] {
        answers_.push_msgbox(forms::vbOK);
        f.mnuUpload_Click();
    };
    const auto idle_tab_upload = [&] {
        f.tabConfig->setSelectedIndex(2);
        f.cmdUpload_Click();
    };
    const auto download = [&] {
        answers_.push_msgbox(forms::vbOK);
        f.mnuDowload_Click();
    };
    // A line more after every reply of `frame`.
    const auto line_more = [this](const QString& frame) {
        return [this, frame] { run_.sim().set_extra_line(frame.toLatin1(), "OK", 5, 0); };
    };
    struct Case {
        const char* what;
        int message;
        std::function<void()> fault;
        std::function<void()> transfer;
        bool cut_in_auxiliary = false;
    };
    const Case cases[] = {
        {"whole upload, silent in the auxiliary block", clsDULoad::Upload_Cut_Off_Message,
         [&] {
             // Silent for that frame and the three board tests after it; then it answers the
             // board check, and the link stays.
             auto silenced = std::make_shared<int>(0);
             const QByteArray from = auxiliary[silent].toLatin1();
             run_.sim().add_raw_handler([from, silenced](const QByteArray& frame) -> std::optional<QByteArray> {
                 if ((*silenced == 0 && frame != from) || *silenced >= 4) return std::nullopt;
                 ++*silenced;
                 return QByteArray();
             });
         },
         upload, true},
        {"whole upload, out of step from the start block", clsDULoad::Upload_Out_Of_Step_Message, line_more(start), upload},
        {"whole upload, out of step in the calibration block", clsDULoad::Upload_Out_Of_Step_Message,
         line_more(calibration_sixth), upload},
        {"idle tab upload, out of step in relay 2's block", clsDULoad::Upload_Out_Of_Step_Message, line_more(relay2_fifth),
         idle_tab_upload},
        {"download, a word for relay 2's idle temperature", clsDULoad::Download_Out_Of_Step_Message,
         [this] { run_.sim().set_reply("TSET?2", "XYZ\r"); }, download},
    };
    for (const Case& c : cases) {
        for (int language : {1, 0}) {
            const bool french = language == 1;
            SCOPED_TRACE(std::string(c.what) + (french ? ", in French" : ", in English"));
            LanguageProcess().LanguageID = static_cast<vb::Byte>(language);
            Module_Holds(modKestrelOn::Default_Config_Image());
            c.fault();
            run_.sim().clear_frames();
            answers_.msgboxes.clear();
            c.transfer();
            for (const QString& key : {start, calibration_sixth, relay2_fifth}) run_.sim().clear_extra_line(key.toLatin1());
            run_.sim().clear_reply("TSET?2");
            ASSERT_FALSE(answers_.msgboxes.empty());
            const forms::MsgBoxCall& box = answers_.msgboxes.back();
            EXPECT_EQ(box.title, modErrInfo::Message_For(c.message, language).Title);
            EXPECT_EQ(message_counts::Contradictions(box.prompt, french), QStringList{}) << box.prompt.toStdString();
            if (c.cut_in_auxiliary) {
                // The module took every auxiliary frame before the silent one; that one was sent.
                const std::optional<message_counts::Part> part =
                    message_counts::Part_Named(box.prompt, french ? QStringLiteral("auxiliaire") : QStringLiteral("auxiliary"), french);
                ASSERT_TRUE(part.has_value()) << box.prompt.toStdString();
                EXPECT_EQ(part->taken, silent);
                int sent = 0;
                for (const QString& frame : command_frames()) sent += in_auxiliary(frame) ? 1 : 0;
                EXPECT_EQ(part->Sent(), sent);
                EXPECT_EQ(part->of, auxiliary.size());
            }
            if (Program_State.Connected == vb::False) Connect(forms::vbCancel);
            ASSERT_NE(Program_State.Connected, vb::False);
        }
    }
    LanguageProcess().LanguageID = 0;
}
