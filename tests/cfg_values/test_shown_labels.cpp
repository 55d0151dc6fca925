// A label that shows a box's value shows the value the box holds, whoever put it there: the
// charger screen's idle limit ("RPM <") beside the idle speed box, and the header's vehicle
// number ("Numéro de véhicule") beside the vehicle number box. For each, the user types a value
// into the box, then the program sets the box (Fichier > Nouveau, Fichier > Ouvrir, "-->ORDI" and
// "Non" on message 38 put their own value into it; a switch of the units and one of the language
// set it again to the user's); after each the label reads what the box shows, and the charger
// screen reads it too. The whole program of each edition, real clicks, keys and menus.
#include "shown_values.h"

#include "editions/edition.h"
#include "server/server_window_port.h"
#include "support/first_keys.h"

namespace {

using namespace shown;

// The charger screen's idle limit, a run-time label of the window.
forms::Label& idle_limit() {
    auto* label = dynamic_cast<forms::Label*>(window().find_control(QStringLiteral("lblVDNIdleLimit")));
    if (!label) throw std::runtime_error("no lblVDNIdleLimit");
    return *label;
}

// A label and the box whose value it shows.
struct Mirror {
    const char* what;
    int tab;  // the tab of the box
    const char* typed;
    forms::TextBox& (*box)();
    forms::Label& (*label)();
    // The label follows the user's keys too (the header takes the number once the tab is read).
    bool follows_keys;
};

const Mirror Mirrors[] = {
    {"\"RPM <\" (lblVDNIdleLimit)", Idle_Tab, "1000", [] () -> forms::TextBox& { return window().txtIdleSpeed.get(); },
     []() -> forms::Label& { return idle_limit(); }, true},
    {"\"Numéro de véhicule\" (lblVehNSerie)", General_Tab, "TRK9",
     []() -> forms::TextBox& { return window().txtnewNserie.get(); },
     []() -> forms::Label& { return window().lblVehNSerie.get(); }, false},
};

// A tab without the boxes, from which each round comes to its box's tab.
constexpr int Start_Tab = 3;

int other_tab(const Mirror& m) { return m.tab == General_Tab ? Idle_Tab : General_Tab; }

// A way the program sets the box after the user typed into it.
struct Way {
    const char* what;
    bool replaces;  // the program's own value replaces the user's
    std::function<void(Session&, const Mirror&)> steps;
};

void language(Session& s, int tab, int language) {
    s.menu(language == 0 ? "Language > Anglais" : "Langue > Français",
           [language]() -> forms::MenuItem& { return window().mnuLangue(language); },
           [language] { return Program_Settings.Current_Language == language; }, tab);
}

void units(Session& s, int tab, int system) {
    s.menu(system ? "Unité > US" : "Unité > Métrique",
           [system]() -> forms::MenuItem& { return window().mnuUnitSystem(system); },
           [system] { return Program_Settings.Unit_System == system; }, tab);
}

const Way Ways[] = {
    {"the user's keys", false, [](Session&, const Mirror&) {}},
    {"\"Non\" on message 38", true,
     [](Session& s, const Mirror& m) { s.give_up(m.tab, other_tab(m)); }},
    {"Fichier > Nouveau", true,
     [](Session& s, const Mirror& m) {
         s.file_new(m.tab, [&m] { return m.box().Text() != QLatin1String(m.typed); });
     }},
    {"Fichier > Ouvrir", true,
     [](Session& s, const Mirror& m) {
         s.file_open(m.tab, [&m] { return m.box().Text() != QLatin1String(m.typed); });
     }},
    {"-->ORDI", true, [](Session& s, const Mirror& m) { s.download(m.tab); }},
    {"Unité > US, Unité > Métrique", false,
     [](Session& s, const Mirror& m) {
         units(s, m.tab, 1);
         units(s, m.tab, 0);
     }},
    // The boxes show again what they showed: the user's value stays.
    {"Language > Anglais, Langue > Français", false,
     [](Session& s, const Mirror& m) {
         language(s, m.tab, 0);
         language(s, m.tab, 1);
     }},
};

std::string case_name(const Mirror& m, const Way& w) { return std::string(m.what) + ", " + w.what; }

void label_round(Session& s, const Mirror& m, const Way& way) {
    Journey& j = s.j;
    const QString what = QString::fromUtf8(case_name(m, way).c_str());
    // The box's tab from the start tab: a value the last round left typed is given up ("Non")
    // on the way.
    s.tab(Start_Tab);
    s.tab(m.tab);
    j.act(what + ": the user's value typed", [&m] { testenv::type_value(m.box().widget(), QString::fromLatin1(m.typed)); });
    way.steps(s, m);
    if (way.replaces)
        j.wait(what + ": the program's value shown", [&m] { return m.box().Text() != QLatin1String(m.typed); }, 30000);
    j.act(what + ": the label", [&m, &way] {
        if (!m.follows_keys && !way.replaces) return;
        EXPECT_EQ(m.label().Caption(), m.box().Text().trimmed()) << case_name(m, way);
    });
}

// The charger screen after the user's value was given up ("Non"): its idle limit reads the idle
// speed box. Then the standard screen again (the RF edition by the partner panel's full view, its
// password accepted).
void charger_round(Session& s) {
    Journey& j = s.j;
    const Mirror& idle = Mirrors[0];
    s.tab(Idle_Tab);
    j.act("charger screen: the user's value typed", [&idle] {
        testenv::type_value(idle.box().widget(), QString::fromLatin1("7"));
    });
    s.give_up(Idle_Tab, General_Tab);
    j.act("Outils > Mode priorité", [] { sweep::click_menu(window().mnuPriorityMode.get()); })
        .wait("the charger screen", [] { return Program_State.Priority_Mode != vb::False && !window().tabConfig->Visible(); },
              30000)
        .act("charger screen: the idle limit", [&idle] {
            EXPECT_NE(idle.box().Text(), "7");
            EXPECT_EQ(idle.label().Caption(), idle.box().Text().trimmed());
            EXPECT_TRUE(sweep::seen_on_screen(idle.label()));
        })
        .act("the standard screen again", [] {
            if (edition().RF_Display) {
                Program_State.Priority_Mode = vb::False;
                Server_Window().Show_Standard_Config();
            } else {
                sweep::click_menu(window().mnuShowFullVersion.get());
            }
        })
        .wait("the standard screen", [] { return Program_State.Priority_Mode == vb::False && ready_on(General_Tab); },
              30000);
}

class ShownLabels : public Session_Test {};

}  // namespace

TEST_P(ShownLabels, ALabelShowsTheValueItsBoxHolds) {
    for (const Mirror& m : Mirrors)
        for (const Way& way : Ways) label_round(s(), m, way);
    charger_round(s());
    run(200000);
}

INSTANTIATE_TEST_SUITE_P(Editions, ShownLabels, ::testing::Values(EditionKind::RF, EditionKind::Quick, EditionKind::Standard),
                         Edition_Name);
