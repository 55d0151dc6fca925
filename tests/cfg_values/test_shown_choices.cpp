// A check box, a list and option buttons show what the module gets: after the program put its
// values into them (Fichier > Nouveau, Fichier > Ouvrir, "-->ORDI", "Non" on message 38, a switch
// of the language), the user's click or pick starts from what they show, and the next
// "-->MODULE" sends what the user made of it. The whole program of each edition, real clicks,
// keys and modal boxes, the simulator's frames as the judge.
#include "shown_values.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace {

using namespace shown;

// The general tab's anti-theft push button (AVSW) and anti-theft input list (ANTI: 2 ^ entry,
// 0 for the last entry, none).
forms::CheckBox& push_button() { return window().chkANTVSwitch.get(); }
forms::ComboBox& input_list() { return window().cboAntivolInput.get(); }
long long anti_of(int entry) { return entry >= 0 && entry < 8 ? 1LL << entry : 0; }

// The user opens a list with a click and picks an entry with the keys: the one above the entry
// shown, or `entry` counted from the first.
QAbstractItemView* open_list(forms::ComboBox& list) {
    QWidget* w = list.widget();
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    auto* combo = qobject_cast<QComboBox*>(w);
    return combo && combo->view() && combo->view()->isVisible() ? combo->view() : nullptr;
}
void pick_entry_above(forms::ComboBox& list) {
    QAbstractItemView* view = open_list(list);
    ASSERT_NE(view, nullptr) << "the list did not open";
    QTest::keyClick(view, Qt::Key_Up);
    QTest::keyClick(view, Qt::Key_Return);
}
void pick_entry(forms::ComboBox& list, int entry) {
    QAbstractItemView* view = open_list(list);
    ASSERT_NE(view, nullptr) << "the list did not open";
    QTest::keyClick(view, Qt::Key_Home);
    for (int i = 0; i < entry; ++i) QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
}

// How the program puts values into the check box and the list after the user changed them.
struct Choice_Way {
    const char* what;
    int button;  // what the check box must show then
    int entry;   // what the list must show then
    std::function<void(Session&)> arrange;
    std::function<void(Session&)> steps;
};

void module_holds_choices(Session& s, int button, int entry) {
    s.j.act(QStringLiteral("the module holds the push button %1 and the input entry %2").arg(button).arg(entry),
            [&s, button, entry] {
                module_holds(s.p, "AVSW", button);
                module_holds(s.p, "ANTI", anti_of(entry));
            });
}

void language(Session& s, int language) {
    s.menu(language == 0 ? "Language > Anglais" : "Langue > Français",
           [language]() -> forms::MenuItem& { return window().mnuLangue(language); },
           [language] { return Program_Settings.Current_Language == language; }, General_Tab);
}

const Choice_Way Choice_Ways[] = {
    {"Fichier > Nouveau", 0, 8, nullptr,
     [](Session& s) { s.file_new(General_Tab, [] { return push_button().Value() == 0; }); }},
    {"Fichier > Ouvrir", 1, 6, nullptr,
     [](Session& s) { s.file_open(General_Tab, [] { return input_list().ListIndex() == 6; }); }},
    {"-->ORDI", 1, 5, [](Session& s) { module_holds_choices(s, 1, 5); }, [](Session& s) { s.download(General_Tab); }},
    {"\"Non\" on message 38", 0, 7,
     [](Session& s) {
         // What the window keeps for the tab: the module's values, read with "-->ORDI".
         module_holds_choices(s, 0, 7);
         s.download(General_Tab);
     },
     [](Session& s) { s.give_up(General_Tab, Idle_Tab); }},
    // A switch of the language writes the list's entries again and keeps the user's choices
    // (the module's push button on and entry 6 read before, the user's click and pick shown).
    {"Language > Anglais", 0, 5,
     [](Session& s) {
         module_holds_choices(s, 1, 6);
         s.download(General_Tab);
     },
     [](Session& s) { language(s, 0); }},
    {"Langue > Français", 0, 5,
     [](Session& s) {
         module_holds_choices(s, 1, 6);
         s.download(General_Tab);
     },
     [](Session& s) { language(s, 1); }},
};

void choice_round(Session& s, const Choice_Way& way) {
    Journey& j = s.j;
    const QString what = QString::fromLatin1(way.what);
    if (way.arrange) way.arrange(s);
    j.act(what + ": the user's own choices", [] {
        sweep::click(push_button());
        pick_entry_above(input_list());
    });
    way.steps(s);
    j.wait(what + ": the program's values shown",
           [&way] { return push_button().Value() == way.button && input_list().ListIndex() == way.entry; }, 30000)
        .act(what + ": a click on the check box, the entry above picked", [] {
            sweep::click(push_button());
            pick_entry_above(input_list());
        })
        .act(what + ": what they show", [&way, what] {
            EXPECT_EQ(push_button().Value(), 1 - way.button) << what.toStdString();
            EXPECT_EQ(input_list().ListIndex(), way.entry - 1) << what.toStdString();
        });
    s.upload(General_Tab);
    j.act(what + ": the values sent", [&s, &way, what] {
        const QStringList frames = s.p.frames_since_mark();
        EXPECT_EQ(sent_value(frames, "AVSW"), std::optional<long long>(1 - way.button)) << what.toStdString();
        EXPECT_EQ(sent_value(frames, "ANTI"), std::optional<long long>(anti_of(way.entry - 1))) << what.toStdString();
    });
}

// The first output's LED options (LDOP, one frame per output: 256 * output + 2 ^ option).
forms::OptionButton& led_option(int i) { return window().optLedActivity(i); }

// The first output made an LED output with the second option, kept by an upload; then, for each
// way, the user picks the third option, the program shows another one, and the user's click on
// the first option is what the module gets.
void option_rounds(Session& s) {
    Journey& j = s.j;
    s.tab(Auxiliary_Tab);
    j.act("OUT1 made an LED output", [] { pick_entry(window().cboOUT(0), 2); })
        .wait("its LED options", [] { return window().fraLEDOptions->Visible() && sweep::reachable(led_option(1)); }, 5000)
        .act("the second LED option", [] { sweep::click(led_option(1)); });
    s.upload(Auxiliary_Tab);
    struct Option_Way {
        const char* what;
        int shown;
        std::function<void()> steps;
    };
    const Option_Way ways[] = {
        {"\"Non\" on message 38", 1, [&s] { s.give_up(Auxiliary_Tab, General_Tab); }},
        {"-->ORDI", 2,
         [&s] {
             s.j.act("the module holds OUT1 an LED output with the third option", [&s] {
                 module_holds(s.p, "LEOM", 1);
                 module_holds(s.p, "LDOP", 1 << 2);
             });
             s.download(Auxiliary_Tab);
         }},
    };
    for (const Option_Way& way : ways) {
        const QString what = QString::fromLatin1(way.what);
        j.act(what + ": the user's own option", [] { sweep::click(led_option(2)); });
        way.steps();
        j.wait(what + ": the program's option shown",
               [shown = way.shown] {
                   return window().fraLEDOptions->Visible() && sweep::reachable(led_option(shown)) &&
                          led_option(shown).Value() != 0;
               },
               30000)
            .act(what + ": a click on the first option", [] { sweep::click(led_option(0)); })
            .act(what + ": what the options show", [what] {
                for (int i = 0; i < 3; ++i)
                    EXPECT_EQ(led_option(i).Value() != 0, i == 0) << what.toStdString() << ", option " << i;
            });
        s.upload(Auxiliary_Tab);
        j.act(what + ": the value sent", [&s, what] {
            EXPECT_EQ(sent_value(s.p.frames_since_mark(), "LDOP"), std::optional<long long>(1)) << what.toStdString();
        });
    }
}

class ShownChoices : public Session_Test {};

}  // namespace

// The check box and the list of the general tab, then the LED options of the auxiliary tab: the
// user's click or pick after the program set them starts from what they show.
TEST_P(ShownChoices, ClicksAndPicksStartFromTheValueShown) {
    s().tab(General_Tab);
    for (const Choice_Way& way : Choice_Ways) choice_round(s(), way);
    option_rounds(s());
    run(120000);
}

INSTANTIATE_TEST_SUITE_P(Editions, ShownChoices, ::testing::Values(EditionKind::RF, EditionKind::Quick, EditionKind::Standard),
                         Edition_Name);
