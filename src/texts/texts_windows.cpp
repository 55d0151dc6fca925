// The texts of the other windows: idle data and chart windows with their titles, calibration,
// firmware and manual interface windows, unit-dependent captions, the RF edition's windows and
// the indexed lists.
#include "texts/text_tables.h"

namespace texts {

namespace {

// ---- Idle data and chart windows ---------------------------------------------------------------

const Text_Row chart_window[] = {
    {"@", "Graphique des temps -Ralenti", "Idle time chart"},
    {"mnuFileQuit", "Quitter", "Quit"},
    {"fraShowDetails", "Affichage graphique", "Graphic View"},
    {"optIdleMode(0)", "Normal", "Normal"},
    {"optIdleMode(1)", "Total", "Total"},
    {"optIdleMode(2)", "Avec délai", "With delay"},
    {"optIdleMode(3)", "Arrêt", "Stop"},
    {"optIdleMode(4)", "En marche", "Running"},
    {"optIdleMode(5)", "Tout", "All"},
    {"fraTimeUnit", "Unité de temps", "Time Unit"},
    {"optTimeUnit(0)", "Jours", "Days"},
    {"optTimeUnit(1)", "Heures", "Hours"},
    {"optTimeUnit(2)", "Minutes", "Minutes"},
    {"optTimeUnit(3)", "Secondes", "Seconds"},
    {"fraVehicle", "Fichier", "File"},
};

// Several keys also stand in chart_window with other texts: fraShowDetails is "Graphic View" there
// and "Plot with details" here, and fraTimeUnit differs too. A key is therefore only meaningful
// within its own window's table, and the two tables cannot be merged. This window has modes 0 to 4
// only; "All", optIdleMode(5), belongs to the chart.
const Text_Row data_window[] = {
    {"mnuIdleFile", "Fichier", "File"},
    {"mnuIdleOpen", "Ouvrir", "Open"},
    {"mnuFileExport", "Exporter", "Export"},
    {"mnuIdleQuit", "Quitter", "Quit"},
    {"@", "Information sur le temps de Ralenti", "Information on the idle times"},
    {"cmdAction(0)", "Acquérir", "Acquire"},
    {"cmdAction(1)", "Exporter", "Export"},
    {"chkPlotChart", "Graphique", "Graphic"},
    {"lblVehName", "VÉHICULE", "VEHICLE"},
    {"fraShowDetails", "Affichage avec détails", "Plot with details"},
    {"optIdleMode(0)", "Normal", "Normal"},
    {"optIdleMode(1)", "Total", "Total"},
    {"optIdleMode(2)", "Avec délai", "With delay"},
    {"optIdleMode(3)", "Arrêt", "Stop"},
    {"optIdleMode(4)", "En marche", "Running"},
    {"fraTimeUnit", "Unité de temps", "Show-up time units"},
    {"optTimeUnit(0)", "Jours", "Dates"},
    {"optTimeUnit(1)", "Heures", "Hours"},
    {"optTimeUnit(2)", "Minutes", "Minutes"},
    {"optTimeUnit(3)", "Secondes", "Seconds"},
    {"chkPlotAll", "Afficher tous les graphiques", "Plot all"},
    {"chkPlotOtherPage", "Afficher dans une autre page", "View in another page"},
};

// These pairs carry no key, so the position is the only link to a mode. The order is that of
// optIdleMode(0) to (5) in chart_window: index 3 is "STOP", as optIdleMode(3) is "Stop". A pair
// inserted in the middle would put the wrong name to each mode after it.
const Text_Pair chart_idle_modes[] = {
    {"NORMAL", "NORMAL"}, {"TOTAL", "TOTAL"}, {"AVEC DÉLAI", "WITH DELAY"},
    {"ARRÊT", "STOP"},    {"EN MARCHE", "RUNNING"}, {"TOUT", "ALL"},
};

// Same order as optTimeUnit(0) to (3): days, hours, minutes, seconds. The parentheses are part of
// the text, so a caller that adds its own would show them twice.
const Text_Pair chart_time_units[] = {
    {"(JOURS)", "(DAYS)"},
    {"(HEURES)", "(HOURS)"},
    {"(MINUTES)", "(MINUTES)"},
    {"(SECONDES)", "(SECONDS)"},
};

// Seven titles, one more than grid_counter_formats has entries, because VEHICLE has no format of
// its own. The five durations start at index 2 and follow the order of optIdleMode(0) to (4).
const Text_Pair grid_counter_titles[] = {
    {"VÉHICULE", "VEHICLE"}, {"DATE", "DATE"},   {"NORMAL", "NORMAL"},       {"TOTAL", "TOTAL"},
    {"+ DÉLAI", "+ DELAY"},  {"ARRÊT", "STOP"},  {"EN MARCHE", "RUNNING"},
};

// Entry i lines up with title i + 1 of grid_counter_titles: entry 0 goes with DATE, entry 1 with
// NORMAL and entry 5 with RUNNING. The first pair has to stay even though it describes no
// duration, since without it each format would move one column to the left. The day letters change
// with the language (J for jours, D for days).
const Text_Pair grid_counter_formats[] = {
    {"", ""},
    {"JJJ:HH:MM:SS", "DDD:HH:MM:SS"},
    {"JJJ:HH:MM:SS", "DDD:HH:MM:SS"},
    {"JJJ:HH:MM:SS", "DDD:HH:MM:SS"},
    {"JJJ:HH:MM:SS", "DDD:HH:MM:SS"},
    {"JJJ:HH:MM:SS", "DDD:HH:MM:SS"},
};

// The first three titles are those of grid_counter_titles; after them come the single units in the
// order of optTimeUnit(0) to (3), so unit n has its title at index n + 3. Hours, unit 1, are at
// index 4.
const Text_Pair grid_time_titles[] = {
    {"VÉHICULE", "VEHICLE"}, {"DATE", "DATE"},       {"NORMAL", "NORMAL"},   {"JOURS", "DAYS"},
    {"HEURES", "HOURS"},     {"MINUTES", "MINUTES"}, {"SECONDES", "SECONDS"},
};

// Shifted by one against grid_time_titles, like the counter formats: entry 2, "DDD", belongs to
// title 3, DAYS, and entry 5, "SS", to title 6, SECONDS. Only NORMAL, entry 1, shows a whole
// duration; the columns after it show one unit each. A new column needs an entry in both lists at
// the matching places.
const Text_Pair grid_time_formats[] = {
    {"", ""}, {"JJJ:HH:MM:SS", "DDD:HH:MM:SS"}, {"JJJ", "DDD"}, {"HH", "HH"}, {"MM", "MM"}, {"SS", "SS"},
};

// ---- Calibration, firmware and manual interface windows ----------------------------------------

const Text_Row calibration_window[] = {
    {"cmReadingUpdate", "Mise à jour", "Update"},
    {"cmdGetFactor", "Programmer", "Program"},
    {"cmdClose", "Quitter", "Quit"},
    {"lblOldInputTitle(0)", "Courante", "Current"},
    {"lblOldInputTitle(1)", "Courante", "Current"},
    {"lblNewInputTitle(0)", "Nouvelle", "New"},
    {"lblNewInputTitle(1)", "Nouvelle", "New"},
    {"lblTemperSelect(0)", "Température EXT. (°C)", "Temperature EXT. (°C)"},
    {"lblTemperSelect(1)", "Température INT. (°C)", "Temperature INT. (°C)"},
};

// An ampersand in a menu text marks the letter after it as the access key and is not shown as
// such. Both languages of mnuFileOpen use O; a new translation has to place its own mark.
const Text_Row firmware_window[] = {
    {"@", "Mise à jour Firmware", "Firmware Updating"},
    {"mnuFile", "Fichier", "File"},
    {"mnuFileOpen", "&Ouvrir", "&Open"},
    {"mnuFileQuit", "Quitter", "Quit"},
    {"fraFWConfig", "Mise à jour-Firmware", "Updating-Firmware"},
    {"cmdFWLoad", "Charger", "Load"},
    {"fraFWLoad", "Téléchargement en cours", "Uploading"},
    {"lblLinesTitle", "Nombre de lignes transférées", "Number of transferred lines"},
    {"lblTimeLeftTitle", "Temps resté (secs)", "Time left (secs)"},
};

// "Quitter" is "Close" for mnuClose here but "Quit" in the tables above, so the English text
// cannot be looked up from the French one; it depends on the window and the control.
const Text_Row interface_window[] = {
    {"@", "Manuelle Interface", "Manual Interface"},
    {"mnuClose", "Quitter", "Close"},
    {"cmdClearList", "Effacer liste", "Clear list"},
    {"cmdSendText", "Envoyer", "Send"},
    {"fraHdwControl", "Communication-Module", "Communication-Module"},
};

// ---- Temperature captions (French US, French metric, English US, English metric) -------------

const Unit_Row temperature_config[] = {
    {"fraTempC", "Température extérieure ( °F )", "Température extérieure ( °C )", "Outside Temperature (°F )",
     "Outside Temperature (°C )"},
    {"fraTemperature(0)", "Température ext (°F)", "Température ext (°C)", "Outside Temp. (°F)", "Outside Temp. (°C)"},
    {"fraTemperature(1)", "Température int (°F)", "Température int (°C)", "Inside Temp.  (°F)", "Inside Temp.  (°C)"},
    {"lblTintHyste", "Hystérésis (°F)", "Hystérésis (°C)", "Hysteresis (°F)", "Hysteresis (°C)"},
};

// The same two labels are in calibration_window with the °C texts, which the metric columns here
// repeat. When both tables are applied to one window, this one has to come last, or a window in US
// units would read °C. The columns do not follow the setting's value: the calibration tests get °C
// with Unit_System 0 and °F with 1, while the US text stands first in each language.
const Unit_Row temperature_calibration[] = {
    {"lblTemperSelect(0)", "Température EXT. (°F)", "Température EXT. (°C)", "Temperature EXT. (°F)",
     "Temperature EXT. (°C)"},
    {"lblTemperSelect(1)", "Température INT. (°F)", "Température INT. (°C)", "Temperature INT. (°F)",
     "Temperature INT. (°C)"},
};

// Each row holds four whole captions, not a text and a unit to be joined. A change of wording has
// to be made in both the °F and the °C column of a language, or the label would change its words
// when the user changes the unit.
const Unit_Row temperature_runtime[] = {
    {"fraClimStart", "Température-Climat (°F)", "Temperature-Climat (°C)", "Climate Temperature (°F)",
     "Climate Temperature (°C)"},
    {"lblStartWithText", "Avec T. ext (°F)", "Avec T. ext (°C)", "With T. out (°F)", "With T. out (°C)"},
    {"lblAntvWinterTemp", "Température ext. (°F)", "Température ext. (°C)", "Temperature out. (°F)",
     "Temperature out. (°C)"},
    {"lblStartTemp", "Température int. (°F)", "Température int. (°C)", "Temperature in (°F)", "Temperature in (°C)"},
};

// ---- RF edition windows ------------------------------------------------------------------------

const Text_Row address_window[] = {
    {"@@", "Application RF", "RF Application"},
    {"cmdRead", "Mise à jour", "Update"},
    {"cmdWrite", "Programmer", "Program"},
    {"cmdCancel", "Quitter", "Quit"},
    {"fraIEEEAdr", "IEEE", "IEEE"},
    {"fraManufactureAdr", "Fabricant", "Manufacturer"},
    {"fraAddress", "Adresse", "Address"},
    {"fraPANID", "PAN ID", "PAN ID"},
    {"lblPANID", "Idendificateur du réseau personnel", "Personal Area Network identifier"},
    {"lblVehNumber", "Numéro du véhicule", "Vehicle Number"},
    {"lblClientNumber", "Numéro du client", "Client Number"},
    {"lblNetworkNumber", "Numéro du réseau", "Network Number"},
    {"lblIEEEAdr(0)", "Adresse 1", "Address 1"},
    {"lblIEEEAdr(1)", "Adresse 2", "Address 2"},
    {"lblIEEEAdr(2)", "Adresse 3", "Address 3"},
    {"fraADRProgramming", "Programmation d'adresse", "Address programming"},
    {"fraPANDevice", "Spécifications", "Specifications"},
    {"chkMasterPAN", "Maître", "Master"},
    {"chkRFAmplified", "+ Amplificateur", "+ Amplifier"},
};

// The RF panel up to the diagnostics frame (the scan commands take the public scan texts).
const Text_Row rf_panel[] = {
    {"tabConfig.Tabs(6)", "SANS FIL", "WIRELESS"},
    {"cmdStopCheckRF", "Init.", "Reset"},
    {"fraRFAnalyze", "Analyse du réseau", "Network Analyze"},
    {"cmdConnectRF", "Connecter", "Connect"},
    {"fraRFStatus", "Connection sans-fil", "Connection status"},
    {"lblRFScanPeriod", "Cycle", "Cycle"},
    {"lbl0KeyDuration", "Durée de balayage", "Scan duration"},
    {"cmdDoScan", "Activer temps ralenti", "Do IDLE scan"},
    {"cmdWakeupScan", "Activer", "Do scan"},
    {"fraListScan", "Balayage-véhicules", "Vehicles Scan"},
    {"fraRFParams1", "Paramètres de balayage", "Scan Parameters"},
    {"fraRFIdleTimes1", "Temps ralenti", "Idle times scan"},
    {"fraRFDiagnostic", "Diagnostiques", "Diagnostics"},
};

// Carries on where rf_panel ends, with the controls that follow its fraRFDiagnostic row. The two
// tables have no key in common, so a caller that captions the whole panel needs both.
const Text_Row rf_panel_diagnostic[] = {
    {"fraPAN_PC", "PAN-Ordinateur", "PAN-PC"},
    {"fraSlavePANs", "PANs-repétiteurs", "PANs-Repeaters"},
    {"chkRFMasterPAN", "PAN-Maître", "PAN-Master"},
    {"cmdDiagnostic", "Vérifier", "Verify"},
    {"fraRFSignal", "Puissance du signal", "Signal Strength"},
    {"lblVehKey", "[Clé]", "[Key]"},
    {"lblVehKeyless", "[Sans Clé]", "[Keyless]"},
    {"cmdRFSaveFile", "Sauvegarder sur Internet", "Save on Internet"},
    {"cmdSpecificSave", "Télécharge-Compteurs", "Download counters"},
};

// The title is under "@@", as in address_window and vehicle_search, where the idle, firmware and
// interface windows use "@". The two marks are different keys, so a row copied from one group to
// the other needs its key changed. For menu arrays the key itself carries the element's index:
// mnuRFShow(4) is "Reset" wherever its row stands.
const Text_Row rf_display[] = {
    {"@@", "Surveillance de véhicules", "Vehicles monitoring"},
    {"mnuRFShow(0)", "Quitter", "Quit"},
    {"mnuRFShow(1)", "Connecter", "Connect"},
    {"mnuRFShow(2)", "Excel", "Excel"},
    {"mnuRFShow(3)", "Programmation", "Programming"},
    {"mnuRFShow(4)", "RAZ", "Reset"},
    {"mnuRFShow(5)", "Téléc. Ralenti", "Download Idle"},
    {"mnuRFShow(6)", "Gestion Véh.", "Veh. Manage."},
    {"mnuSorting", "Trier", "Sort"},
    {"mnuSortMode(0)", "Non trier", "Non Sort"},
    {"mnuSortMode(1)", "Nom", "Name"},
    {"mnuSortMode(2)", "État", "Status"},
    {"mnuPopupSys", "Système", "System Tray"},
    {"mnuSysAction(0)", "&Restaurer", "&Restore"},
    {"mnuSysAction(1)", "&Quitter", "&Exit"},
    {"mnuSysAction(2)", "&Démarrage", "Startup"},
    {"mnuCompilFrom(0)", "Écran", "Screen"},
    {"mnuCompilFrom(1)", "Internet", "Internet"},
    {"mnuCompilFrom(2)", "Disque dur", "Hard disc"},
    {"mnuNetLogin(0)", "Nouvel utilisateur", "New user register"},
    {"mnuNetLogin(1)", "Ouverture de session", "Login"},
    {"mnuNetLogin(2)", "Page web de connexion", "Web login page"},
    {"mnuNetLogin(3)", "Transfert de fichiers", "File transfer"},
    {"mnuSimulation", "Visualisation", "Visualization"},
    {"mnuSimAction(0)", "Désactiver", "OFF"},
    {"mnuSimAction(1)", "Activer", "ON"},
};

// Panel numbers start at 1, not 0 like the control arrays: staRFShow(0) is the first bar, but its
// first panel is Panels(1). Code that writes values into this bar has to count the same way.
const Text_Row rf_display_status_scan[] = {
    {"staRFShow(0).Panels(1)", "État balayage", "Scan status"},
    {"staRFShow(0).Panels(2)", "Cycle (MM:SS)", "Cycle (MM:SS)"},
    {"staRFShow(0).Panels(3)", "Balayage (MM:SS)", "Scan period (MM:SS)"},
    {"staRFShow(0).Panels(4)", "Temps écoulé (s)", "Elapsed time (s)"},
    {"staRFShow(0).Panels(5)", "Nbr. Véhicules", "Listed Vehicles"},
    {"staRFShow(0).Panels(6)", "Véhicules présent.", "Vehicles on site"},
    {"staRFShow(0).Panels(7)", "Connection USB", "USB connection"},
    {"staRFShow(0).Panels(8)", "Absence", "Absence"},
    {"staRFShow(0).Panels(9)", "IGN activé", "IGN on"},
    {"staRFShow(0).Panels(10)", "IGN désactivé", "IGN off"},
    {"staRFShow(0).Panels(11)", "Dossier réseau", "Network Folder"},
};

// The bar with index 2 shows some of the same quantities at other places: the listed vehicles are
// panel 5 in bar 0 but panel 2 here, and the network folder is panel 11 there and 6 here. A panel
// number is valid only together with its bar.
const Text_Row rf_display_status_view[] = {
    {"staRFShow(2).Panels(1)", "État de balayage", "Scan status"},
    {"staRFShow(2).Panels(2)", "Nbr. Véhicules", "Listed Vehicles"},
    {"staRFShow(2).Panels(3)", "Véhicules présent.", "On site Vehicles"},
    {"staRFShow(2).Panels(4)", "Programme Source", "Source Program"},
    {"staRFShow(2).Panels(5)", "Visualisation", "Visualization"},
    {"staRFShow(2).Panels(6)", "Dossier au réseau", "Network Folder"},
};

// The key txtInput.Text names a property after the control, while the other rows give the control
// alone or the title mark.
const Text_Row vehicle_search[] = {
    {"@@", "Recherche du véhicule", "Vehicle research"},
    {"lblMessage", "Entrer votre numéro de véhicule", "Enter your vehicle number"},
    {"txtInput.Text", "", ""},
    {"cmdOK", "Rechercher", "Search"},
    {"cmdCancel", "Annuler", "Cancel"},
};

// ---- Indexed lists -----------------------------------------------------------------------------

const Text_Pair rf_scan_states[] = {
    {"Arrêt", "Stop"},
    {"En cours", "Scanning"},
    {"En attente", "Waiting"},
    {"En téléchargement -> serveur", "Uploading"},
    {"En pause", "In break"},
};

// Found by position alone, so the order is part of the meaning: index 0 is the charging mode and
// index 3 the anti-theft mode. New modes can only be added at the end without renumbering the
// others.
const Text_Pair charging_modes[] = {
    {"MODE RECHARGE", "CHARGING MODE"},
    {"MODE TEMP. BAS", "LOW TEMP. MODE"},
    {"MODE TEMP. HAUT", "HIGH TEMP. MODE"},
    {"MODE ANTIVOL", "ANTI-THEFT MODE"},
};

// Index 0 is the text for opening a session, index 1 the one for closing it. The first pair
// repeats both texts of mnuNetLogin(1) in rf_display, so the two places have to be changed
// together.
const Text_Pair ftp_login_names[] = {
    {"Ouverture de session", "Login"},
    {"Fermeture de session", "Logout"},
};

}  // namespace

// The arrays above are private to this source file; these objects are what other code can name. A
// const object at namespace scope is itself private to its file unless an earlier declaration says
// extern, so each new table needs such a declaration as well as its definition here.
const Table Chart_Window{chart_window};
const Table Data_Window{data_window};
const Pair_List Chart_Idle_Modes{chart_idle_modes};
const Pair_List Chart_Time_Units{chart_time_units};
const Pair_List Grid_Counter_Titles{grid_counter_titles};
// A reader that walks the grid's columns has to subtract one from the title's index before it asks
// this list, and skip the vehicle column, which would give -1.
const Pair_List Grid_Counter_Formats{grid_counter_formats};
const Pair_List Grid_Time_Titles{grid_time_titles};
const Pair_List Grid_Time_Formats{grid_time_formats};
const Table Calibration_Window{calibration_window};
const Table Firmware_Window{firmware_window};
const Table Interface_Window{interface_window};
// Unit tables have their own type because a row offers four texts, chosen by language and unit
// together, where a Table row offers two, chosen by language alone.
const Unit_Table Temperature_Config{temperature_config};
const Unit_Table Temperature_Calibration{temperature_calibration};
const Unit_Table Temperature_Runtime{temperature_runtime};
const Table Address_Window{address_window};
const Table RF_Panel{rf_panel};
const Table RF_Panel_Diagnostic{rf_panel_diagnostic};
const Table RF_Display{rf_display};
const Table RF_Display_Status_Scan{rf_display_status_scan};
const Table RF_Display_Status_View{rf_display_status_view};
const Table Vehicle_Search{vehicle_search};
// Five states, 0 to 4, from "Stop" to "In break"; the number a caller passes has to use this same
// order.
const Pair_List RF_Scan_States{rf_scan_states};
const Pair_List Charging_Modes{charging_modes};
const Pair_List FTP_Login_Names{ftp_login_names};

}  // namespace texts
