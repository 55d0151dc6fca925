// RF edition, the master's own configuration on the cable (no vehicle linked): "Connecter" after
// "Déconnecter" stopped a download or an upload. The download the user asks for (message 12
// answered OK) runs whole, frame for frame as a download after a plain disconnection does, with no
// frame of the wake-up scan or of the live readings between its frames; the window shows the
// module's configuration, and no box but message 12 comes. Nothing of the stopped transfer is
// left behind. The whole program against the simulator over a real pseudo-terminal, driven with
// real menu clicks and message boxes; judged by the simulator's frame log and the window.
#include "status_poll/user_journey.h"
#include "installed_module.h"

#include "config/config_image.h"
#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "link/clsCommunicationProcess.h"
#include "link/clsDULoad.h"
#include "link/command_catalogue.h"
#include "link/default_image.h"
#include "module_sim/param_store.h"
#include "platform/forms/forms.h"
#include "shell/modErrInfo.h"

#include <gtest/gtest.h>

namespace {

namespace cc = command_catalogue;
using journey::Journey;

// The frame of a fleet command the RF activity sends (the wake-up scan, the idle read, the
// signal poll).
bool Fleet_Frame(const QString& frame) {
    for (const char* m : {"RFSR", "RFIL", "RFRW", "RFTX", "RFLS", "RFGS", "RFPS", "RFDT", "RFPC"})
        if (frame.startsWith(QLatin1String(m))) return true;
    return false;
}

// The download's frames among `frames`: its last run from its first query (the calibration
// block's first) on, as long as nothing else comes between (the board test the RF block's read
// makes is one of them), with the questions a busy machine had asked again taken out (the board
// test that brought the link back in step and the question again). Empty when its first query
// never went out. Also where that run ends in `frames` (the index after its last frame).
QStringList Download_Frames(const QStringList& frames, qsizetype* end = nullptr) {
    const cc::Step first = cc::Plan(cc::Block::CAL, cc::Direction::Down).front();
    const qsizetype at = frames.lastIndexOf(cc::Query_Text(*first.row, first.slot, first.sub));
    if (end) *end = at < 0 ? frames.size() : at;
    if (at < 0) return {};
    const QString test = QStringLiteral("TEST?");
    QStringList out;
    for (qsizetype i = at; i < frames.size(); ++i) {
        const QString& f = frames[i];
        if (Fleet_Frame(f) || f.startsWith(QLatin1String("DISP?")) || (!f.contains('?') && f != test)) break;
        if (end) *end = i + 1;
        // A board test after a board test is one; a question after the board test that follows
        // it is that question asked again.
        if (f == test && !out.isEmpty() && out.last() == test) continue;
        if (out.size() >= 2 && out.last() == test && out[out.size() - 2] == f) {
            out.removeLast();
            continue;
        }
        out << f;
    }
    return out;
}

struct Stop_Case {
    const char* name;
    enum class Transfer { Connect_Download, Download, Upload } transfer;  // the transfer stopped:
    // the download at "Connecter" (the scan stopped by the plain disconnection before it), the
    // download of "Télécharger" > "Vers l'ordinateur" or the whole upload ("Vers la carte"), both
    // clicked while the wake-up scan runs on the wireless page
};

void PrintTo(const Stop_Case& c, std::ostream* os) { *os << c.name; }

class ConnectAfterStoppedTransfer : public ::testing::TestWithParam<Stop_Case> {};

}  // namespace

TEST_P(ConnectAfterStoppedTransfer, DownloadsWholeWithNoScanFrameBetween) {
    const Stop_Case c = GetParam();
    sweep::Program p(EditionKind::RF);
    ASSERT_TRUE(p.started());
    p.sim().with_lock([&] { modsim::param_store(p.sim())->load(Installed_Module_Image()); });
    // Replies 5 ms after their frame: a transfer lasts a few seconds, as over a real adapter.
    p.sim().set_latency_ms(5);
    p.boxes().answer(12, forms::vbOK);
    p.boxes().answer(146, forms::vbOK);
    p.boxes().answer(13, forms::vbOK);
    QStringList clean, after;
    size_t boxes_before = 0, boxes_stopped = 0;
    bool whole = false, connected = false;
    QString header;
    // Every frame the program wrote since the last mark has reached the module: checked by a
    // step of its own, so that no act turns the window loop (the journey's next steps, its end
    // included, would run inside it).
    int64_t frames_at_mark = 0, written_at_mark = 0;
    const auto mark = [&p, &frames_at_mark, &written_at_mark] {
        p.mark_frames();
        frames_at_mark = p.sim().frame_count();
        written_at_mark = static_cast<int64_t>(Transport_State.Frames_Written);
    };
    const auto all_in = [&p, &frames_at_mark, &written_at_mark] {
        return p.sim().frame_count() - frames_at_mark >= static_cast<int64_t>(Transport_State.Frames_Written) - written_at_mark;
    };
    Journey j;
    journey::Open_Configuration(j);
    j.wait("the connect menu usable", [] { return sweep::reachable(frmConfig_().mnuConnect.get()); }, 30000)
        .act("Déconnecter", [] { sweep::click_menu(frmConfig_().mnuConnect.get()); })
        .wait("the module disconnected", [] { return Program_State.Connected == vb::False; }, 10000)
        // A download after a plain disconnection: the frames a whole download sends.
        .act("Connecter, OK", [&mark] {
            mark();
            sweep::click_menu(frmConfig_().mnuConnect.get());
        }, "clean")
        .wait("the download read", [&j] { return j.returned("clean") && Program_State.Connected != vb::False; }, 60000)
        .wait("its frames at the module", all_in, 10000)
        .act("the clean download's frames", [&p, &clean] { clean = Download_Frames(p.frames_since_mark()); });
    using T = Stop_Case::Transfer;
    const bool upload = c.transfer == T::Upload;
    if (c.transfer != T::Connect_Download) {
        j.wait("the wake-up scan on the line", [&p] {
             for (const QString& f : p.frames_since_mark())
                 if (Fleet_Frame(f)) return true;
             return false;
         }, 30000)
            .act(upload ? "Télécharger > Vers la carte" : "Télécharger > Vers l'ordinateur", [&p, &boxes_stopped, upload] {
                p.mark_frames();
                boxes_stopped = p.boxes().seen.size();
                sweep::click_menu(upload ? frmConfig_().mnuUpload.get() : frmConfig_().mnuDowload.get());
            }, "stopped")
            .wait("the transfer under way", [&p] { return journey::Command_Frames(p.frames_since_mark()).size() >= 30; }, 20000);
    } else {
        j.act("Déconnecter", [] { sweep::click_menu(frmConfig_().mnuConnect.get()); })
            .wait("the module disconnected", [] { return Program_State.Connected == vb::False; }, 10000)
            .act("Connecter, OK", [&p, &boxes_stopped] {
                boxes_stopped = p.boxes().seen.size();
                p.mark_frames();
                sweep::click_menu(frmConfig_().mnuConnect.get());
            }, "stopped")
            .wait("the download under way", [&p] { return p.frames_since_mark().size() >= 30; }, 20000);
    }
    j.act("Déconnecter inside the transfer", [&j] {
         EXPECT_TRUE(j.running("stopped"));
         sweep::click_menu(frmConfig_().mnuConnect.get());
     })
        .wait("the transfer stopped, the link closed", [&j] { return j.returned("stopped") && Program_State.Connected == vb::False; },
              20000)
        .act("Connecter, OK", [&p, &boxes_before, &mark] {
            boxes_before = p.boxes().seen.size();
            mark();
            sweep::click_menu(frmConfig_().mnuConnect.get());
        }, "again")
        .wait("Connecter's download over", [&j] { return j.returned("again"); }, 60000)
        .act("what the window shows", [&] {
            whole = DULoad().Last_Transfer().read_whole;
            connected = Program_State.Connected != vb::False;
            header = frmConfig_().lblVehNSerie->Caption().trimmed();
        })
        .wait("the frames at the module", all_in, 10000)
        .act("what the line shows", [&p, &after] { after = p.frames_since_mark(); });
    ASSERT_TRUE(j.run(journey::Quit_RF_Program, 180000));

    // The transfer was stopped by the user's disconnection, and told so.
    bool told_stopped = false;
    for (size_t b = boxes_stopped; b < boxes_before; ++b)
        told_stopped = told_stopped || p.boxes().seen[b].title == modErrInfo::Message_For(upload ? 155 : 154, 1).Title ||
                       p.boxes().seen[b].title == modErrInfo::Message_For(upload ? 155 : 154, 0).Title;
    EXPECT_TRUE(told_stopped);
    // The download the user asked for: every frame of a whole download, in its order, nothing
    // between them; and nothing of the RF activity before it has ended.
    ASSERT_GT(clean.size(), 100) << clean.join(' ').toStdString();
    qsizetype end = 0;
    EXPECT_EQ(Download_Frames(after, &end).join(' ').toStdString(), clean.join(' ').toStdString()) << after.join(' ').toStdString();
    for (qsizetype i = 0; i < end && i < after.size(); ++i)
        EXPECT_FALSE(Fleet_Frame(after[i]) || after[i].startsWith(QLatin1String("DISP?")))
            << after[i].toStdString() << " before the download's end: " << after.mid(0, int(end)).join(' ').toStdString();
    // Read whole and shown.
    EXPECT_TRUE(whole);
    EXPECT_TRUE(connected);
    EXPECT_EQ(header, "MOD74");
    // Message 12 alone: no message that the module did not answer.
    ASSERT_EQ(p.boxes().seen.size(), boxes_before + 1);
    EXPECT_TRUE(sweep::shows_message(p.boxes().seen[boxes_before], 12)) << p.boxes().seen[boxes_before].text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Stopped, ConnectAfterStoppedTransfer,
                         ::testing::Values(Stop_Case{"ConnectDownload", Stop_Case::Transfer::Connect_Download},
                                           Stop_Case{"Download", Stop_Case::Transfer::Download},
                                           Stop_Case{"Upload", Stop_Case::Transfer::Upload}),
                         [](const ::testing::TestParamInfo<Stop_Case>& i) { return std::string(i.param.name); });
