/*
 * Picks the French or English text out of literal pairs and hands it back as a QString. A caller's
 * request goes either straight to pick or, for a numbered name, through entry, which checks the
 * index first. The grid title rows take another path, straight from the language object. Nothing
 * is cached here, so a caption record is a snapshot: after a language change a window must ask for
 * it again.
 */
#include "idle_data/idle_texts.h"

#include "editions/edition.h"
#include "texts/clsLanguageProcess.h"

namespace idle_texts {

namespace {

struct Pair {
    const char* French;
    const char* English;
};

bool french() { return LanguageProcess().LanguageID == 1; }
// The literals hold accented letters and are decoded as UTF-8, so this source must stay saved in
// that encoding. The QString copies the text, which lets callers pass a temporary pair in braces.
QString pick(const Pair& p) { return QString::fromUtf8(french() ? p.French : p.English); }

// N is taken from the table itself, so the bounds follow its length: six pairs give 0 to 5. The
// check must come before the table is read.
template <size_t N>
QString entry(const Pair (&table)[N], int index) {
    vb::check_index(index, 0, static_cast<long long>(N) - 1);
    return pick(table[index]);
}

QString window_title(const Pair& p) { return edition().Product_Caption_Word + QLatin1Char('-') + pick(p); }

// The position is the mode number, and Idle_Mode_Options keeps the same order; a pair inserted in
// one alone would make chart names and option captions disagree.
constexpr Pair Idle_Mode_Names[] = {
    {"NORMAL", "NORMAL"}, {"TOTAL", "TOTAL"},         {"AVEC DÉLAI", "WITH DELAY"},
    {"ARRÊT", "STOP"},    {"EN MARCHE", "RUNNING"}, {"TOUT", "ALL"},
};
// In the order of Chart_Settings::Time_Unit: 1, its default, gives "(HOURS)".
constexpr Pair Time_Unit_Names[] = {
    {"(JOURS)", "(DAYS)"}, {"(HEURES)", "(HOURS)"}, {"(MINUTES)", "(MINUTES)"}, {"(SECONDES)", "(SECONDS)"},
};
// Option captions shared by both windows' idle-mode arrays.
constexpr Pair Idle_Mode_Options[] = {
    {"Normal", "Normal"}, {"Total", "Total"},         {"Avec délai", "With delay"},
    {"Arrêt", "Stop"},    {"En marche", "Running"}, {"Tout", "All"},
};

}  // namespace

QString Chart_Idle_Mode_Names(int index) { return entry(Idle_Mode_Names, index); }
QString Chart_Time_Unit_Names(int index) { return entry(Time_Unit_Names, index); }
// The trailing blank belongs to the text: with time unit 1 joined after it, the result reads "TIME
// (HOURS)".
QString TimeString() { return pick({"TEMPS ", "TIME "}); }

Grid_Title_Row Get_Idle_Grid_Counter_Titles() { return LanguageProcess().Get_Idle_Grid_Counter_Titles(); }
Grid_Title_Row Get_Idle_Grid_Counter_Formats() { return LanguageProcess().Get_Idle_Grid_Counter_Formats(); }
Grid_Title_Row Get_Idle_Grid_Time_Titles() { return LanguageProcess().Get_Idle_Grid_Time_Titles(); }
Grid_Title_Row Get_Idle_Grid_Time_Formats() { return LanguageProcess().Get_Idle_Grid_Time_Formats(); }

QString TotalAccumString() { return pick({"TOTAL ACCUMULÉ", "ACCUMULATED TOTAL"}); }
QString DaysString() { return pick({"JOURS : ", "DAYS : "}); }

QString Module_Fact_Name(Module_Fact fact) {
    switch (fact) {
        case Module_Fact::Vehicle: return pick({"numéro de véhicule", "vehicle number"});
        case Module_Fact::Version: return pick({"version du module", "module version"});
        case Module_Fact::Install_Date: return pick({"date d'installation", "installation date"});
    }
    // Reached just for a value outside the enumeration, which gets an empty name.
    return {};
}

QString Idle_Counters_Name() { return pick({"Compteurs de ralenti", "Idle counters"}); }

Data_Window_Captions Data_Captions() {
    Data_Window_Captions c;
    c.File_Menu = pick({"Fichier", "File"});
    c.Open = pick({"Ouvrir", "Open"});
    c.Export_Menu = pick({"Exporter", "Export"});
    c.Quit = pick({"Quitter", "Quit"});
    c.Title = window_title({"Information sur le temps de Ralenti", "Information on the idle times"});
    c.Actions[0] = pick({"Acquérir", "Acquire"});
    c.Actions[1] = pick({"Exporter", "Export"});
    c.Plot_Chart = pick({"Graphique", "Graphic"});
    c.Vehicle = pick({"VÉHICULE", "VEHICLE"});
    c.Show_Details = pick({"Affichage avec détails", "Plot with details"});
    // Stops at 4 because this window's array has five places, one per single counter; the "All"
    // option at 5 would be written past its end.
    for (int i = 0; i <= 4; ++i) c.Idle_Modes[i] = pick(Idle_Mode_Options[i]);
    c.Time_Unit = pick({"Unité de temps", "Show-up time units"});
    c.Time_Units[0] = pick({"Jours", "Dates"});
    c.Time_Units[1] = pick({"Heures", "Hours"});
    c.Time_Units[2] = pick({"Minutes", "Minutes"});
    c.Time_Units[3] = pick({"Secondes", "Seconds"});
    c.Plot_All = pick({"Afficher tous les graphiques", "Plot all"});
    c.Plot_Other_Page = pick({"Afficher dans une autre page", "View in another page"});
    return c;
}

Chart_Window_Captions Chart_Captions() {
    Chart_Window_Captions c;
    c.Title = window_title({"Graphique des temps -Ralenti", "Idle time chart"});
    c.Quit = pick({"Quitter", "Quit"});
    c.Show_Details = pick({"Affichage graphique", "Graphic View"});
    // This window has a sixth place, so the loop also takes entry 5, "Tout"/"All", the choice that
    // shows the five counters together.
    for (int i = 0; i <= 5; ++i) c.Idle_Modes[i] = pick(Idle_Mode_Options[i]);
    c.Time_Unit = pick({"Unité de temps", "Time Unit"});
    c.Time_Units[0] = pick({"Jours", "Days"});
    c.Time_Units[1] = pick({"Heures", "Hours"});
    c.Time_Units[2] = pick({"Minutes", "Minutes"});
    c.Time_Units[3] = pick({"Secondes", "Seconds"});
    c.File = pick({"Fichier", "File"});
    return c;
}

}  // namespace idle_texts
