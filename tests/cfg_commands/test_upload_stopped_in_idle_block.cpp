// A whole upload ("Télécharger" > "Vers la carte") stopped inside the idle block, whose four
// relays go out one after the other, each with its own wake-up: stopped by the user's
// "Déconnecter" (message 155) or by a module that stops answering (139), inside each relay in
// turn. The message names every relay in the list it belongs to by what the module received,
// judged by the simulator's store: the relays it holds whole under what it received, the one it
// holds in part under the part it stopped in, those it does not hold under what it did not
// receive. The standard edition against the simulator over a real pseudo-terminal.
#include "commands_fixture.h"

#include "config/modKestrelOn_defaults.h"
#include "link/clsDULoad.h"
#include "texts/block_words.h"

#include <QRegularExpression>
#include <QTimer>
#include <memory>
#include <vector>

namespace {

namespace cc = command_catalogue;

// The module's image, and the one the window shows (read from the module, then the module's
// values put back behind the window's back): every relay's idle time and third analog limit
// differ, one set early in the relay's commands and the other late.
Config_Image Module_Image() {
    Config_Image image = modKestrelOn::Default_Config_Image();
    image.Config.General.NSER = "MOD1";
    for (int r = 0; r < 4; ++r) {
        image.Config.Idle[size_t(r)].TIMS = int16_t(600 + 60 * r);
        image.Config.Idle[size_t(r)].AVL[2] = int16_t(2000 + 100 * r);
    }
    return image;
}

Config_Image Window_Image() {
    Config_Image image = Module_Image();
    for (int r = 0; r < 4; ++r) {
        image.Config.Idle[size_t(r)].TIMS = int16_t(1800 + 60 * r);
        image.Config.Idle[size_t(r)].AVL[2] = int16_t(3000 + 100 * r);
    }
    return image;
}

// What the module holds of relay r's idle block (0 to 3): every value its upload sets, in order.
std::vector<long long> Relay_Values(modsim::Simulator& sim, int r) {
    return sim.with_lock([&] {
        std::vector<long long> out;
        const modsim::ParamStore* store = modsim::param_store(sim);
        for (const cc::Step& s : cc::Plan(cc::Block::ID, cc::Direction::Up, r))
            if (s.send) out.push_back(store->value(*s.row, s.slot, s.sub));
        return out;
    });
}

// What the module received of a relay's block, by its values that the upload changes: all of
// them, none, or some.
enum class Held { Whole, None, Part };

Held Relay_Held(const std::vector<long long>& before, const std::vector<long long>& sent, const std::vector<long long>& now) {
    bool any_sent = false, any_before = false;
    for (size_t i = 0; i < before.size(); ++i) {
        if (before[i] == sent[i]) continue;
        any_sent = any_sent || now[i] == sent[i];
        any_before = any_before || now[i] == before[i];
    }
    return any_sent && any_before ? Held::Part : any_sent ? Held::Whole : Held::None;
}

// The three lists of an upload message (what the module received, the part it stopped in, what
// it did not receive), read from the box's text by the message's own prompt, in lower case; the
// box's line breaks count as blanks.
QStringList Lists_Of(const QString& text, int number, int language) {
    // (A line the box breaks at "; " starts its next part with a capital letter.)
    auto flat = [](QString s) {
        return s.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace('\n', ' ').remove(';').simplified().toLower();
    };
    const QString prompt = flat(modErrInfo::Message_For(number, language).Prompt);
    QStringList parts;
    for (const QString& piece : prompt.split(QRegularExpression(QStringLiteral("%[123]")))) parts << QRegularExpression::escape(piece);
    const QString pattern = parts.join(QLatin1String("(.*)"));
    const QRegularExpressionMatch m = QRegularExpression(QLatin1Char('^') + pattern + QLatin1Char('$')).match(flat(text));
    if (!m.hasMatch()) return {};
    return {m.captured(1), m.captured(2), m.captured(3)};
}

}  // namespace

TEST_F(CommandsTest, AnUploadCutInsideARelayNamesEveryRelayByWhatTheModuleReceived) {
    frmConfig& f = Window(EditionKind::Standard);
    modsim::Simulator& sim = run_.sim();
    LanguageProcess().LanguageID = 1;
    Module_Holds(Window_Image());
    Connect(forms::vbOK);
    ASSERT_NE(Program_State.Connected, vb::False);
    ASSERT_EQ(Current_Config.Config.Idle[2].TIMS, Window_Image().Config.Idle[2].TIMS);

    // A whole upload of what the window shows, over a clean link: each relay's values as sent,
    // and where each relay's block begins (its wake-up).
    Module_Holds(Module_Image());
    std::vector<std::vector<long long>> before, sent;
    for (int r = 0; r < 4; ++r) before.push_back(Relay_Values(sim, r));
    sim.clear_frames();
    answers_.msgboxes.clear();
    f.mnuUpload_Click();
    ASSERT_EQ(prompts(), QStringList{prompt(13)});
    for (int r = 0; r < 4; ++r) {
        sent.push_back(Relay_Values(sim, r));
        ASSERT_EQ(Relay_Held(before[size_t(r)], sent[size_t(r)], sent[size_t(r)]), Held::Whole) << "relay " << r + 1;
    }
    // The set command in the middle of each relay's block, by its mnemonic and relay digit.
    std::vector<QString> middle;
    for (int r = 0; r < 4; ++r) {
        QStringList texts;
        for (const cc::Step& s : cc::Plan(cc::Block::ID, cc::Direction::Up, r))
            if (s.send) texts << cc::Set_Texts(*s.row, s.slot, s.sub, 0);
        ASSERT_EQ(texts.size(), clsDULoad::Part_Set_Commands(QStringLiteral("ID%1").arg(r + 1), false));
        middle.push_back(texts.value(texts.size() / 2).left(4));
    }

    struct Case {
        const char* how;
        int message;
        bool by_user;  // Déconnecter while the middle command awaits its reply; else the module
                       // falls silent at it
    };
    const Case hows[] = {{"Déconnecter", clsDULoad::Upload_Disconnected_Message, true},
                         {"the module silent", clsDULoad::Upload_Cut_Off_Message, false}};
    for (const Case& c : hows) {
        for (int relay = 1; relay <= 4; ++relay) {
            const QString at = middle[size_t(relay - 1)];
            SCOPED_TRACE(QStringLiteral("%1 at %2, relay %3").arg(QString::fromUtf8(c.how), at).arg(relay).toStdString());
            if (Program_State.Connected == vb::False) Connect(forms::vbCancel);
            ASSERT_NE(Program_State.Connected, vb::False);
            Module_Holds(Module_Image());
            sim.clear_frames();
            answers_.msgboxes.clear();
            QTimer click;
            bool clicked = false;
            if (c.by_user) {
                // The middle command's reply comes late (well within its time-out): the user's
                // click lands while the upload awaits it.
                sim.set_command_latency_ms(at.toLatin1(), 0.5 * clsCommunicationProcess::Reply_Timeout(at), 1);
                click.setInterval(1);
                QObject::connect(&click, &QTimer::timeout, [&] {
                    if (clicked) return;
                    for (const QByteArray& frame : sim.frame_texts())
                        if (frame.startsWith(at.toLatin1())) {
                            clicked = true;
                            f.mnuConnect_Click();
                            return;
                        }
                });
                click.start();
            } else {
                // Silent from that command on, through the three board tests that follow it.
                auto silenced = std::make_shared<int>(0);
                const QByteArray from = at.toLatin1();
                sim.add_raw_handler([from, silenced](const QByteArray& frame) -> std::optional<QByteArray> {
                    if ((*silenced == 0 && !frame.startsWith(from)) || *silenced >= 4) return std::nullopt;
                    ++*silenced;
                    return QByteArray();
                });
            }
            f.mnuUpload_Click();
            click.stop();
            sim.set_command_latency_ms(at.toLatin1(), -1);
            if (c.by_user) {
                EXPECT_TRUE(clicked);
            }

            // What the module holds of each relay: the case stopped inside the relay it meant to.
            std::vector<Held> held;
            for (int r = 0; r < 4; ++r) held.push_back(Relay_Held(before[size_t(r)], sent[size_t(r)], Relay_Values(sim, r)));
            for (int r = 0; r < 4; ++r)
                ASSERT_EQ(held[size_t(r)], r + 1 < relay ? Held::Whole : r + 1 == relay ? Held::Part : Held::None) << "relay " << r + 1;

            ASSERT_FALSE(answers_.msgboxes.empty());
            const forms::MsgBoxCall& box = answers_.msgboxes.back();
            EXPECT_EQ(box.title, modErrInfo::Message_For(c.message, 1).Title);
            const QStringList lists = Lists_Of(box.prompt, c.message, 1);
            ASSERT_EQ(lists.size(), 3) << box.prompt.toStdString();
            // Every relay in the one list its store says, the idle block not named whole.
            for (int r = 0; r < 4; ++r) {
                const QString words = texts::Relay_Idle_Block_In_Words(r + 1, true).toLower();
                const int in = held[size_t(r)] == Held::Whole ? 0 : held[size_t(r)] == Held::Part ? 1 : 2;
                for (int l = 0; l < 3; ++l)
                    EXPECT_EQ(lists[l].contains(words), l == in) << words.toStdString() << " in list " << l + 1 << ": "
                                                                 << box.prompt.toStdString();
            }
            EXPECT_FALSE(box.prompt.contains(texts::Block_In_Words(QStringLiteral("ID"), true))) << box.prompt.toStdString();
            // The blocks before the idle block received, those after it not.
            const auto words_of = [](const char* b) { return texts::Block_In_Words(QString::fromLatin1(b), true).toLower(); };
            for (const char* b : {"CAL", "HS"}) EXPECT_TRUE(lists[0].contains(words_of(b))) << b;
            for (const char* b : {"STA", "AUX", "MTP", "GEN", "RF"}) EXPECT_TRUE(lists[2].contains(words_of(b))) << b;
        }
    }
    LanguageProcess().LanguageID = 0;
}
