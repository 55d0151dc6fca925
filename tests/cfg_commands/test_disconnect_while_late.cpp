// "Déconnecter" clicked while a transfer awaits a reply that comes past its time-out (as a busy
// machine makes it come): the frame left unanswered is neither asked again nor followed by a
// board test. No frame goes out after the click; the user is told that the disconnection stopped
// the transfer (154, 155), and the transfer's record says so. The download at "Connecter" (RF
// edition) and the whole upload (standard edition) against the simulator over a real
// pseudo-terminal; judged by the simulator's frame log, the boxes and the record.
#include "commands_fixture.h"

#include "link/clsDULoad.h"

#include <QTimer>

namespace {

struct Late_Case {
    const char* name;
    EditionKind edition;
    bool upload;       // the whole upload, else the download at "Connecter"
    const char* late;  // the frame (or mnemonic) whose reply comes late, once
    int message;
};

void PrintTo(const Late_Case& c, std::ostream* os) { *os << c.name; }

class DisconnectWhileLate : public CommandsTest, public ::testing::WithParamInterface<Late_Case> {};

}  // namespace

TEST_P(DisconnectWhileLate, NothingMoreGoesOutAfterTheClick) {
    const Late_Case c = GetParam();
    {
        frmConfig& f = Window(c.edition);
        modsim::Simulator& sim = run_.sim();
        Module_Holds(modKestrelOn::Default_Config_Image());
        if (c.upload) {
            Connect(forms::vbOK);
            ASSERT_NE(Program_State.Connected, vb::False);
        }
        sim.clear_frames();
        answers_.msgboxes.clear();
        // The late frame's reply comes 1.5 of its time-out after it; the user clicks
        // "Déconnecter" while the transfer awaits it.
        QString late_frame;
        int frames_at_click = -1;
        QTimer click;
        click.setInterval(1);
        QObject::connect(&click, &QTimer::timeout, [&] {
            if (frames_at_click >= 0) return;
            const QList<QByteArray> seen = sim.frame_texts();
            for (const QByteArray& frame : seen) {
                if (!frame.startsWith(c.late)) continue;
                late_frame = QString::fromLatin1(frame);
                frames_at_click = static_cast<int>(seen.size());
                f.mnuConnect_Click();
                return;
            }
        });
        click.start();
        sim.set_command_latency_ms(c.late, 1.5 * clsCommunicationProcess::Reply_Timeout(QString::fromLatin1(c.late)), 1);
        if (c.upload) f.mnuUpload_Click();
        else Connect(forms::vbOK);
        click.stop();
        sim.set_command_latency_ms(c.late, -1);
        ASSERT_GE(frames_at_click, 0) << "the late frame never went out";

        // Nothing went out after the click: the late frame was neither asked again nor followed by
        // a board test.
        const QStringList all = frames();
        EXPECT_EQ(all.mid(frames_at_click), QStringList{}) << all.join(' ').toStdString();
        EXPECT_EQ(all.value(frames_at_click - 1), late_frame);
        EXPECT_EQ(Program_State.Connected, vb::False);
        const Transfer_Result& r = DULoad().Last_Transfer();
        EXPECT_TRUE(r.end == Transfer_Result::End::Disconnected);
        ASSERT_FALSE(answers_.msgboxes.empty());
        EXPECT_EQ(answers_.msgboxes.back().title, modErrInfo::Message_For(c.message, LanguageProcess().LanguageID).Title)
            << answers_.msgboxes.back().prompt.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Transfers, DisconnectWhileLate,
                         ::testing::Values(Late_Case{"Download", EditionKind::RF, false, "D2RN?2", clsDULoad::Download_Disconnected_Message},
                                           Late_Case{"Upload", EditionKind::Standard, true, "TIM1", clsDULoad::Upload_Disconnected_Message}),
                         [](const ::testing::TestParamInfo<Late_Case>& i) { return std::string(i.param.name); });
