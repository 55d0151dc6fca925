#include "idle_data/idle_texts.h"

#include "editions/edition.h"
#include "idle_data/frmChart.h"
#include "idle_data/frmData.h"
#include "texts/clsLanguageProcess.h"

namespace idle_texts {

namespace {

struct Pair {
    const char* French;
    const char* English;
};

bool french() { return LanguageProcess().LanguageID == 1; }
QString pick(const Pair& p) { return QString::fromUtf8(french() ? p.French : p.English); }

template <size_t N>
QString entry(const Pair (&table)[N], int index) {
    vb::check_index(index, 0, static_cast<long long>(N) - 1);
    return pick(table[index]);
}

QString window_title(const Pair& p) { return edition().Product_Caption_Word + QLatin1Char('-') + pick(p); }

constexpr Pair Idle_Mode_Names[] = {
    {"NORMAL", "NORMAL"}, {"TOTAL", "TOTAL"},         {"AVEC DÉLAI", "WITH DELAY"},
    {"ARRÊT", "STOP"},    {"EN MARCHE", "RUNNING"}, {"TOUT", "ALL"},
};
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
QString TimeString() { return pick({"TEMPS ", "TIME "}); }

Grid_Title_Row Get_Idle_Grid_Counter_Titles() { return LanguageProcess().Get_Idle_Grid_Counter_Titles(); }
Grid_Title_Row Get_Idle_Grid_Counter_Formats() { return LanguageProcess().Get_Idle_Grid_Counter_Formats(); }
Grid_Title_Row Get_Idle_Grid_Time_Titles() { return LanguageProcess().Get_Idle_Grid_Time_Titles(); }
Grid_Title_Row Get_Idle_Grid_Time_Formats() { return LanguageProcess().Get_Idle_Grid_Time_Formats(); }

QString TotalAccumString() { return pick({"TOTAL ACCUMULÉ", "ACCUMULATED TOTAL"}); }
QString DaysString() { return pick({"JOURS : ", "DAYS : "}); }

void Update_Controls_of_frmData_Captions(frmData& w) {
    w.mnuIdleFile->setCaption(pick({"Fichier", "File"}));
    w.mnuIdleOpen->setCaption(pick({"Ouvrir", "Open"}));
    w.mnuFileExport->setCaption(pick({"Exporter", "Export"}));
    w.mnuIdleQuit->setCaption(pick({"Quitter", "Quit"}));
    w.setCaption(window_title({"Information sur le temps de Ralenti", "Information on the idle times"}));
    w.cmdAction(0).setCaption(pick({"Acquérir", "Acquire"}));
    w.cmdAction(1).setCaption(pick({"Exporter", "Export"}));
    w.chkPlotChart->setCaption(pick({"Graphique", "Graphic"}));
    w.lblVehName->setCaption(pick({"VÉHICULE", "VEHICLE"}));
    w.fraShowDetails->setCaption(pick({"Affichage avec détails", "Plot with details"}));
    for (int i = 0; i <= 4; ++i) w.optIdleMode(i).setCaption(pick(Idle_Mode_Options[i]));
    w.fraTimeUnit->setCaption(pick({"Unité de temps", "Show-up time units"}));
    w.optTimeUnit(0).setCaption(pick({"Jours", "Dates"}));
    w.optTimeUnit(1).setCaption(pick({"Heures", "Hours"}));
    w.optTimeUnit(2).setCaption(pick({"Minutes", "Minutes"}));
    w.optTimeUnit(3).setCaption(pick({"Secondes", "Seconds"}));
    w.chkPlotAll->setCaption(pick({"Afficher tous les graphiques", "Plot all"}));
    w.chkPlotOtherPage->setCaption(pick({"Afficher dans une autre page", "View in another page"}));
}

void Load_Chart_Captions(frmChart& w) {
    w.setCaption(window_title({"Graphique des temps -Ralenti", "Idle time chart"}));
    w.mnuFileQuit->setCaption(pick({"Quitter", "Quit"}));
    w.fraShowDetails->setCaption(pick({"Affichage graphique", "Graphic View"}));
    for (int i = 0; i <= 5; ++i) w.optIdleMode(i).setCaption(pick(Idle_Mode_Options[i]));
    w.fraTimeUnit->setCaption(pick({"Unité de temps", "Time Unit"}));
    w.optTimeUnit(0).setCaption(pick({"Jours", "Days"}));
    w.optTimeUnit(1).setCaption(pick({"Heures", "Hours"}));
    w.optTimeUnit(2).setCaption(pick({"Minutes", "Minutes"}));
    w.optTimeUnit(3).setCaption(pick({"Secondes", "Seconds"}));
    w.fraVehicle->setCaption(pick({"Fichier", "File"}));
}

}  // namespace idle_texts
