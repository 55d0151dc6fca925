// "Déconnecter" clicked while a transfer runs, as a user meets it: the whole program of each
// edition against the simulator over a real pseudo-terminal, driven with real menu clicks and real
// message boxes. The transfer stops at its next frame and the link closes; the user is told that
// the disconnection stopped it (never that the module did not answer, which answered every frame
// it was sent); the window goes on showing the configuration it showed before, and says so in its
// header and tabs; the transfer's record says the user's disconnection stopped it. Judged by the
// boxes shown, the simulator's frame log, the window and the record.
#include "status_poll/user_journey.h"
#include "installed_module.h"
#include "message_counts.h"
#include "editions/editions_support.h"

#include "config/config_image.h"
#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "config_window/frmConfig_commands.h"
#include "link/clsDULoad.h"
#include "link/command_catalogue.h"
#include "link/default_image.h"
#include "module_sim/param_store.h"
#include "platform/forms/forms.h"
#include "shell/modErrInfo.h"
#include "shell/modKestrelOn_commands.h"
#include "texts/block_words.h"
#include "texts/clsLanguageProcess.h"

#include <QSet>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using journey::Journey;

// Messages that blame the module or the cable for a transfer the user stopped.
const QList<int> Blaming{21, 124, clsDULoad::Download_Cut_Off_Message, clsDULoad::Download_Out_Of_Step_Message,
                         134,  clsDULoad::Upload_Cut_Off_Message,      clsDULoad::Upload_Out_Of_Step_Message,
                         Transfer_Result::Out_Of_Step_Message};

bool french() { return LanguageProcess().LanguageID == 1; }

// The box's text as a numbered message with its "%n" filled reads it (lines joined by LF).
QString shown(QString text) { return text.replace(QLatin1String("\r\n"), QLatin1String("\n")); }

// Every block of a download in words, as the messages name them.
QStringList Download_Blocks_In_Words(bool in_french) {
    QStringList out;
    for (const char* b : {"CAL", "HS", "STA", "AUX", "PO", "AL", "CL", "MTP", "GEN", "RF"})
        out << texts::Block_In_Words(QString::fromLatin1(b), in_french);
    for (int relay = 1; relay <= 4; ++relay) out << texts::Relay_Idle_Block_In_Words(relay, in_french);
    return out;
}

// Whether the box shows message `number` in `language` with "%1" filled with a block of a
// download in words.
bool shows_with_block(const sweep::Box_Seen& box, int number, int language) {
    const Message_Info m = modErrInfo::Message_For(number, language);
    if (box.title != m.Title) return false;
    for (const QString& block : Download_Blocks_In_Words(language == 1))
        if (shown(box.text) == shown(m.Prompt.arg(block))) return true;
    return false;
}

// The box's title is that of message `number` in either language.
bool titled(const sweep::Box_Seen& box, int number) {
    return box.title == modErrInfo::Message_For(number, 0).Title || box.title == modErrInfo::Message_For(number, 1).Title;
}

// While a box titled as message `number` is up, whether the window behind it draws its version
// frame (the transfer's progress frame gone from its place); one entry per such box.
void Note_Version_Frame_Behind(sweep::Program& p, int number, QList<bool>& drawn) {
    p.boxes().on_box = [number, &drawn](const sweep::Box_Seen& b) {
        if (!titled(b, number)) return;
        QWidget* version = frmConfig_().fraVersion->widget();
        drawn << (version && version->isVisible());
    };
}

// What the window shows of the configuration it holds: its header (the vehicle number, the
// installation date and the file's name on the status bar) and, for each block tab, whether its
// controls differ from the configuration in use (leaving it would ask to keep a change).
struct Window_Shows {
    QString vehicle_header, vehicle_box, install_date, file_name;
    QStringList tabs_changed;
};

Window_Shows Window_Now() {
    frmConfig& f = frmConfig_();
    Window_Shows w{f.lblVehNSerie->Caption().trimmed(), f.txtnewNserie->Text().trimmed(), f.lblInstallDate->Caption(),
                   f.staKrx->Panels(6).Text(), {}};
    for (int tab = 1; tab <= f.tabConfig->TabCount(); ++tab) {
        const frmConfig_commands::Tab_Routines* r = frmConfig_commands::Routines_Of_Tab(tab);
        if (!r || f.tabConfig->Tabs(tab).Key() == "WLESS") continue;
        Config_Record fresh = Current_Config.Config;
        r->collect(fresh);
        if (r->changed(fresh, Current_Config.Config)) w.tabs_changed << f.tabConfig->Tabs(tab).Caption();
    }
    return w;
}

void Module_Holds(sweep::Program& p, const Config_Image& image) {
    p.sim().with_lock([&] {
        modsim::ParamStore* store = modsim::param_store(p.sim());
        ASSERT_NE(store, nullptr);
        store->load(image);
    });
}

struct Moment {
    const char* name;
    int after_ms;  // Déconnecter this long after message 12 was answered OK
};

// What one moment's journey found.
struct Seen_At {
    size_t boxes_before = 0;   // boxes seen before its Connecter
    size_t boxes_after = 0;    // boxes seen once its Connecter returned
    Config_Image in_use;       // the configuration in use before its Connecter
    Window_Shows window_before, window_after;
    QStringList frames_after_click;  // frames the module received after Déconnecter
    bool was_whole = false, stopped_by_user = false, reached = false;
    bool connected_after = true, in_french = true;
    QString link_text, connect_caption, disconnect_string, connect_string;
};

class DisconnectDuringDownload : public ::testing::TestWithParam<EditionKind> {};

}  // namespace

// Connecter, OK on message 12, then Déconnecter at once or 1 s into the download.
TEST_P(DisconnectDuringDownload, StopsAtTheNextFrameToldAsTheUsersOwnDisconnection) {
    const EditionKind edition = GetParam();
    sweep::Program p(edition);
    ASSERT_TRUE(p.started());
    Module_Holds(p, Installed_Module_Image());
    // Replies 5 ms after their frame: the download lasts a few seconds, as over a real adapter.
    p.sim().set_latency_ms(5);
    p.boxes().answer(12, forms::vbOK);
    const Moment moments[] = {{"at once", 0}, {"1 s into the download", 1000}};
    std::vector<Seen_At> seen(std::size(moments));
    QList<bool> version_drawn;
    Note_Version_Frame_Behind(p, clsDULoad::Download_Disconnected_Message, version_drawn);
    Journey j;
    if (p.rf()) {
        // The RF edition connects at start-up: the user disconnects first.
        journey::Open_Configuration(j);
        j.wait("the connect menu usable", [] { return sweep::reachable(frmConfig_().mnuConnect.get()); }, 30000)
            .act("Déconnecter", [] { sweep::click_menu(frmConfig_().mnuConnect.get()); })
            .wait("the module disconnected", [] { return Program_State.Connected == vb::False; }, 10000);
    }
    for (size_t m = 0; m < std::size(moments); ++m) {
        Seen_At& s = seen[m];
        const QString connect = QStringLiteral("connect %1").arg(m);
        const auto twelve_answered = [&p, &s] {
            for (size_t b = s.boxes_before; b < p.boxes().seen.size(); ++b)
                if (sweep::shows_message(p.boxes().seen[b], 12)) return true;
            return false;
        };
        j.act(QStringLiteral("Connecter (%1)").arg(moments[m].name), [&p, &s] {
             s.boxes_before = p.boxes().seen.size();
             s.in_use = Current_Config;
             s.window_before = Window_Now();
             sweep::click_menu(frmConfig_().mnuConnect.get());
         }, connect)
            .wait("message 12 answered OK", twelve_answered, 10000);
        if (moments[m].after_ms > 0) j.pause(moments[m].after_ms);
        j.act(QStringLiteral("Déconnecter (%1)").arg(moments[m].name), [&p, &s, &j, connect] {
             // The download still runs: this click lands inside it.
             EXPECT_TRUE(j.running(connect));
             p.mark_frames();
             sweep::click_menu(frmConfig_().mnuConnect.get());
         })
            .wait("Connecter's handler over, the link closed",
                  [&j, connect] { return j.returned(connect) && Program_State.Connected == vb::False; }, 20000)
            .act("what the window and the record say", [&p, &s] {
                s.reached = true;
                s.boxes_after = p.boxes().seen.size();
                s.window_after = Window_Now();
                s.frames_after_click = p.frames_since_mark();
                const Transfer_Result& r = DULoad().Last_Transfer();
                s.was_whole = r.read_whole;
                s.stopped_by_user = r.end == Transfer_Result::End::Disconnected;
                s.connected_after = Program_State.Connected != vb::False;
                s.link_text = frmConfig_().staKrx->Panels(1).Text();
                s.connect_caption = frmConfig_().mnuConnect->Caption();
                s.in_french = french();
                s.disconnect_string = LanguageProcess().DisconnectString;
                s.connect_string = LanguageProcess().ConnectCaption;
                EXPECT_TRUE(Current_Config == s.in_use) << "the configuration in use was replaced";
            });
    }
    const bool whole = j.run(p.rf() ? journey::Quit_RF_Program : modKestrelOn::Exit_Application, 150000);
    EXPECT_TRUE(whole);
    p.boxes().on_box = nullptr;
    // The window behind the box that tells the stop draws its version frame.
    EXPECT_EQ(version_drawn, QList<bool>(std::size(moments), true));
    // However far it went: no box blaming the module or the cable.
    for (const sweep::Box_Seen& b : p.boxes().seen) {
        for (int n : Blaming) EXPECT_FALSE(titled(b, n)) << "a box blames the module: " << b.text.toStdString();
        if (!sweep::shows_message(b, 12) && !b.numbers.contains(111) &&
            !shows_with_block(b, clsDULoad::Download_Disconnected_Message, 0) &&
            !shows_with_block(b, clsDULoad::Download_Disconnected_Message, 1))
            ADD_FAILURE() << "unexpected box: " << b.title.toStdString() << ": " << b.text.toStdString();
    }
    for (size_t m = 0; m < std::size(moments); ++m) {
        SCOPED_TRACE(moments[m].name);
        const Seen_At& s = seen[m];
        ASSERT_TRUE(s.reached);
        // Message 12, then the one box saying that the disconnection stopped the download, with
        // the block it stopped in.
        ASSERT_EQ(s.boxes_after - s.boxes_before, 2u);
        EXPECT_TRUE(sweep::shows_message(p.boxes().seen[s.boxes_before], 12));
        const sweep::Box_Seen& told = p.boxes().seen[s.boxes_before + 1];
        EXPECT_TRUE(shows_with_block(told, clsDULoad::Download_Disconnected_Message, s.in_french ? 1 : 0))
            << told.title.toStdString() << ": " << told.text.toStdString();
        // The record: stopped by the user's disconnection, nothing of it taken.
        EXPECT_TRUE(s.stopped_by_user);
        EXPECT_FALSE(s.was_whole);
        // Nothing went out after the click but the frame the transfer was already sending (its
        // write waits for the line to be free), and no board test asking whether the module is
        // there.
        EXPECT_LE(s.frames_after_click.size(), 1) << s.frames_after_click.join(' ').toStdString();
        EXPECT_FALSE(s.frames_after_click.contains("TEST?")) << s.frames_after_click.join(' ').toStdString();
        // The link is closed and says so.
        EXPECT_FALSE(s.connected_after);
        EXPECT_EQ(s.link_text, s.disconnect_string);
        EXPECT_EQ(s.connect_caption, s.connect_string);
        // The window shows the configuration in use, as before: its header names its vehicle,
        // not the module's, and no tab shows anything of the module's.
        EXPECT_EQ(s.window_after.vehicle_header, s.window_before.vehicle_header);
        EXPECT_EQ(s.window_after.vehicle_header, s.in_use.Config.General.NSER.trimmed());
        EXPECT_NE(s.window_after.vehicle_header, "MOD74");
        EXPECT_EQ(s.window_after.vehicle_box, s.window_before.vehicle_box);
        EXPECT_EQ(s.window_after.install_date, s.window_before.install_date);
        EXPECT_NE(s.window_after.install_date, "2021-05-20");
        EXPECT_EQ(s.window_after.file_name, s.window_before.file_name);
        EXPECT_EQ(s.window_after.tabs_changed, QStringList{});
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, DisconnectDuringDownload,
                         ::testing::Values(EditionKind::RF, EditionKind::Quick, EditionKind::Standard),
                         [](const auto& info) { return std::string(editions_test::Edition_Name(info.param)); });

// Déconnecter during an upload: the whole one ("Télécharger" > "Vers la carte", quick edition) and
// a tab's ("-->MODULE" on RALENTI, standard edition). The upload stops at its next frame: the box
// says that the disconnection stopped it, what the module received, where it stopped and what was
// not sent, its counts agreeing with themselves; the record says the user stopped it, every set
// command that went out taken (the module answered each), as many as the module received.
namespace {

struct Upload_Case {
    const char* name;  // the edition
    EditionKind edition;
    bool whole;  // the whole image from the menu, else the RALENTI tab's "-->MODULE"
};

void PrintTo(const Upload_Case& c, std::ostream* os) { *os << c.name; }

class DisconnectDuringUpload : public ::testing::TestWithParam<Upload_Case> {};

}  // namespace

TEST_P(DisconnectDuringUpload, StopsAtTheNextFrameToldAsTheUsersOwnDisconnection) {
    const Upload_Case c = GetParam();
    sweep::Program p(c.edition);
    ASSERT_TRUE(p.started());
    p.boxes().answer(12, forms::vbCancel);
    p.boxes().answer(146, forms::vbOK);
    p.boxes().answer(13, forms::vbOK);
    size_t boxes_before = 0;
    QStringList upload_frames, after_click;
    Transfer_Result record;
    bool connected_after = true, in_french = true;
    QList<bool> version_drawn;
    Note_Version_Frame_Behind(p, clsDULoad::Upload_Disconnected_Message, version_drawn);
    Journey j;
    journey::Connect(j, p);
    if (!c.whole)
        j.act("the RALENTI tab", [] { sweep::click_tab(frmConfig_().tabConfig, 2); })
            .wait("the transfer buttons usable", [] { return sweep::reachable(frmConfig_().cmdUpload.get()); }, 3000);
    j.act("frames marked, then the upload", [&] {
         p.mark_frames();
         boxes_before = p.boxes().seen.size();
         if (c.whole) sweep::click_menu(frmConfig_().mnuUpload.get());
         else sweep::click(frmConfig_().cmdUpload.get());
     }, "upload")
        .wait("the upload under way", [&p] { return journey::Command_Frames(p.frames_since_mark()).size() >= 30; }, 20000)
        .act("Déconnecter", [&] {
            EXPECT_TRUE(j.running("upload"));
            upload_frames = journey::Command_Frames(p.frames_since_mark_then_mark());
            sweep::click_menu(frmConfig_().mnuConnect.get());
        })
        .wait("the upload over, the link closed", [&j] { return j.returned("upload") && Program_State.Connected == vb::False; }, 20000)
        .act("what the record says", [&] {
            record = DULoad().Last_Transfer();
            p.drain_frames();
            after_click = p.frames_since_mark();
            connected_after = Program_State.Connected != vb::False;
            in_french = french();
        });
    EXPECT_TRUE(j.run(modKestrelOn::Exit_Application, 90000));
    p.boxes().on_box = nullptr;
    EXPECT_FALSE(connected_after);
    // The window behind the box that tells the stop draws its version frame.
    EXPECT_EQ(version_drawn, QList<bool>{true});
    // Nothing went out after the click but the frame the upload was already sending.
    EXPECT_LE(after_click.size(), 1) << after_click.join(' ').toStdString();
    EXPECT_FALSE(after_click.contains("TEST?")) << after_click.join(' ').toStdString();
    // The record: the user stopped it; the module took every set command that went out, and they
    // are the set commands the module received, in their order (one sent again after a sign on a
    // loaded machine counts once).
    EXPECT_TRUE(record.end == Transfer_Result::End::Disconnected);
    QStringList sets;
    for (const Step_Keeper::Set& s : record.sets) {
        EXPECT_TRUE(s.outcome == Step_Keeper::Outcome::Taken) << s.command.toStdString();
        sets << s.command;
    }
    // (The live readings' own set command, the reset of counter 6 they may send before the
    // upload begins, is none of the upload's.)
    QStringList received;
    for (const QString& f : upload_frames + after_click)
        if (!f.contains('?') && f != QLatin1String("WKUP") && !f.startsWith(QLatin1String("EIDL"))) received << f;
    qsizetype at = 0;
    for (const QString& set : sets) {
        const qsizetype found = received.indexOf(set, at);
        EXPECT_GE(found, 0) << set.toStdString() << " not received in its order";
        at = found < 0 ? at : found + 1;
    }
    EXPECT_EQ(QSet<QString>(received.begin(), received.end()), QSet<QString>(sets.begin(), sets.end()))
        << "frames: " << (upload_frames + after_click).join(' ').toStdString();
    // The boxes after the upload's own questions: the one saying the disconnection stopped it.
    std::vector<sweep::Box_Seen> told;
    for (size_t b = boxes_before; b < p.boxes().seen.size(); ++b)
        if (!p.boxes().seen[b].numbers.contains(13) && !p.boxes().seen[b].numbers.contains(146)) told.push_back(p.boxes().seen[b]);
    ASSERT_EQ(told.size(), 1u) << told.back().text.toStdString();
    const Message_Info m = modErrInfo::Message_For(clsDULoad::Upload_Disconnected_Message, in_french ? 1 : 0);
    EXPECT_EQ(told[0].title, m.Title);
    EXPECT_TRUE(told[0].text.startsWith(m.Prompt.section(QLatin1String("\r\n"), 0, 0))) << told[0].text.toStdString();
    EXPECT_EQ(message_counts::Contradictions(told[0].text, in_french), QStringList{}) << told[0].text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Uploads, DisconnectDuringUpload,
                         ::testing::Values(Upload_Case{"Quick", EditionKind::Quick, true},
                                           Upload_Case{"Standard", EditionKind::Standard, false}),
                         [](const ::testing::TestParamInfo<Upload_Case>& i) { return std::string(i.param.name); });
