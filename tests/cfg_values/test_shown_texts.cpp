// A text box shows what the module gets. The user types into the idle tab's temperature limits,
// then the program puts other values into them (Fichier > Nouveau, Fichier > Ouvrir, "-->ORDI",
// "Non" on message 38, a switch of the units or of the language, the boxes' own range rule), and
// the user's first key or click in a box works on what it shows: the box's text, and the value
// the next "-->MODULE" sends, are the shown value edited by that key. The whole program of each
// edition, real clicks, keys and modal boxes, the simulator's frames as the judge.
#include "shown_values.h"

#include "shell/clsUnitConversion.h"
#include "support/first_keys.h"

#include <array>

namespace {

using namespace shown;
using testenv::First_Key;
using testenv::First_Keys;

// The idle tab's two temperature limits: "Min" goes to the module as TSET (one frame per relay,
// TSE1 for the first), "Max" as RIHT.
struct Limit {
    const char* name;
    const char* mnemonic;
    const char* frame;
    int index;
    forms::TextBox& box() const { return window().txtColdTemp(index); }
    QWidget* edit() const { return box().widget(); }
};
constexpr std::array<Limit, 2> Limits{{{"Min", "TSET", "TSE1", 0}, {"Max", "RIHT", "RIHT", 1}}};

// What the limits' range rule makes of a text: above the top the top, below the floor the floor.
QString held_in_range(const QString& text) {
    const double top = us_units() ? 212 : 100, floor = us_units() ? -148 : -100;
    const double v = vb::Val(text);
    if (v > top) return QString::number(top);
    if (v < floor) return QString::number(floor);
    return text;
}

// The degrees, in the units shown, of a temperature count.
double degrees_of(long long count) {
    const float celsius = modKestrelOn::Count_To_Celsius(static_cast<int16_t>(count), 0);
    return us_units() ? UnitConversion().Celcius_To_Farenheit(celsius) : celsius;
}

// The module holds `celsius` in both limits.
void module_holds_limits(Session& s, float celsius) {
    s.j.act(QStringLiteral("the module holds %1 degrees C").arg(celsius), [&s, celsius] {
        for (const Limit& l : Limits) module_holds(s.p, l.mnemonic, count_of(celsius));
    });
}

// How the program puts values into the limits after the user typed `typed` into both.
struct Way {
    const char* what;
    const char* typed;
    std::array<const char*, 2> shown;  // what Min and Max must show then
    // What the way needs before the user types (not part of the case).
    std::function<void(Session&)> arrange;
    std::function<void(Session&, int round)> steps;
};

const Way Ways[] = {
    {"Fichier > Nouveau", "37", {"0", "100"}, nullptr,
     [](Session& s, int) { s.file_new(Idle_Tab, [] { return Limits[0].box().Text() != "37"; }); }},
    {"Fichier > Ouvrir", "37", {"6", "60"}, nullptr,
     [](Session& s, int) { s.file_open(Idle_Tab, [] { return Limits[0].box().Text() != "37"; }); }},
    {"-->ORDI", "37", {"8", "8"}, [](Session& s) { module_holds_limits(s, 8); },
     [](Session& s, int) { s.download(Idle_Tab); }},
    {"the boxes' range rule", "250", {"100", "100"}, nullptr, [](Session&, int) {}},
    {"Unité > Métrique (41 F typed)", "41", {"5", "5"}, [](Session& s) { s.units(1); },
     [](Session& s, int) { s.units(0); }},
    {"Language > Anglais, Langue > Français (US units)", "14", {"14", "14"}, nullptr,
     [](Session& s, int round) {
         const int language = round % 2 == 0 ? 0 : 1;
         s.menu(language == 0 ? "Language > Anglais" : "Langue > Français",
                [language]() -> forms::MenuItem& { return window().mnuLangue(language); },
                [language] { return Program_Settings.Current_Language == language; }, Idle_Tab);
     }},
    {"\"Non\" on message 38 (US units)", "71", {"14", "14"},
     [](Session& s) {
         // What the window keeps for the tab: the module's -10 degrees C, read with "-->ORDI".
         module_holds_limits(s, -10);
         s.download(Idle_Tab);
     },
     [](Session& s, int) { s.give_up(Idle_Tab, General_Tab); }},
};

// The keys of a round: the keys in turn, Min and Max each taking every other one, so that four
// rounds give each key once.
constexpr int Rounds = 4;
const First_Key* key_of(size_t limit, int round) {
    const size_t k = 2 * static_cast<size_t>(round) + limit;
    return k < std::size(First_Keys) ? &First_Keys[k] : nullptr;
}

std::string case_name(const Way& way, size_t limit, int round) {
    const First_Key* key = key_of(limit, round);
    return std::string(way.what) + ", " + Limits[limit].name + ", " + (key ? key->what : "no key");
}

// One round: the user's value typed into both limits, the program's values shown, a first key
// in each, the upload.
void text_round(Session& s, const Way& way, int round) {
    Journey& j = s.j;
    const QString what = QString::fromLatin1(way.what);
    if (way.arrange) way.arrange(s);
    // The text each key must leave: the shown value edited by it, held in the range.
    auto wanted = std::make_shared<std::array<QString, 2>>();
    j.act(what + ": the user's values typed", [&way] {
        for (const Limit& l : Limits) testenv::type_value(l.edit(), QString::fromLatin1(way.typed));
    });
    way.steps(s, round);
    j.wait(what + ": the program's values shown",
           [&way] {
               return Limits[0].box().Text() == QLatin1String(way.shown[0]) &&
                      Limits[1].box().Text() == QLatin1String(way.shown[1]);
           },
           30000)
        .act(what + ": the first keys", [round, wanted] {
            for (size_t i = 0; i < Limits.size(); ++i) {
                (*wanted)[i] = Limits[i].box().Text();
                if (const First_Key* key = key_of(i, round)) {
                    (*wanted)[i] = held_in_range(key->edit(Limits[i].box().Text()));
                    key->act(Limits[i].edit());
                }
            }
        })
        .act(what + ": the boxes' texts", [&way, round, wanted] {
            for (size_t i = 0; i < Limits.size(); ++i)
                EXPECT_EQ(Limits[i].box().Text(), (*wanted)[i]) << case_name(way, i, round);
        });
    s.upload(Idle_Tab);
    j.act(what + ": the values sent", [&s, &way, round, wanted] {
        const QStringList frames = s.p.frames_since_mark();
        for (size_t i = 0; i < Limits.size(); ++i) {
            const std::optional<long long> count = sent_value(frames, QString::fromLatin1(Limits[i].frame));
            ASSERT_TRUE(count.has_value()) << case_name(way, i, round) << ": no " << Limits[i].frame << " frame in "
                                           << frames.join(' ').toStdString();
            // The module keeps counts of 0.3222 K, and a degree shown is a rounded one.
            EXPECT_NEAR(degrees_of(*count), vb::Val((*wanted)[i]), us_units() ? 2.0 : 1.2) << case_name(way, i, round);
        }
    });
}

class ShownTexts : public Session_Test {};

}  // namespace

// Every way the program sets the temperature limits, then every first key a user may press (a
// click, End, Home, Ctrl+A, Backspace, a digit, a double click): the text and the value sent are
// the shown value edited by that key, never the text the user had typed before.
TEST_P(ShownTexts, TheFirstKeyWorksOnTheValueShown) {
    s().tab(Idle_Tab);
    for (const Way& way : Ways) {
        // The unit rounds end in metric units; the language and "Non" rounds run in US units.
        if (QString::fromLatin1(way.what).startsWith("Language")) s().units(1);
        for (int round = 0; round < Rounds; ++round) text_round(s(), way, round);
    }
    run(200000);
}

INSTANTIATE_TEST_SUITE_P(Editions, ShownTexts, ::testing::Values(EditionKind::RF, EditionKind::Quick, EditionKind::Standard),
                         Edition_Name);
