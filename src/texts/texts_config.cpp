// The configuration window's texts: captions of its caption routine by step, menus, option
// texts, run-time control captions, auxiliary outputs and winter anti-theft, and its lists.
#include "texts/text_tables.h"

namespace texts {

namespace {

// ---- Window captions ---------------------------------------------------------------------------

const Text_Row antitheft[] = {
    {"fraAntivol", "Antivol", "Anti-theft"},
};

// Both targets are plain names, so parse leaves the index at -1 and the part empty, and the text
// goes to the caption. While one of these run-time labels is not on the form, its row writes
// nothing and the other is still applied.
const Text_Row antitheft_runtime[] = {
    {"lblAntivolDelay", "Délai(HH:MM)", "Delay(HH:MM)"},
    {"lblANTVElapsedTitle", "Temps écoulé", "Elapsed time"},
};

// The number in brackets picks the control, not the row's place in the table: "lblRelWireColor(1)"
// is read as name lblRelWireColor, index 1, and gets "(VERT)" or "(GREEN)". The brackets inside
// the texts are ordinary characters, because only the target is parsed.
const Text_Row info_outputs[] = {
    {"fraSystemError", "État d'erreur", "Error Status"},
    {"lblStopSignal", "Signal d'arrêt", "Stop signal"},
    {"lblAutonomeComment", "(Démarrage non sélectionné)", "(Start disabled)"},
    {"lblAutonomeMode", "Autonome", "Keyless"},
    {"cmdReset", "R.A.Z", "RESET"},
    {"fraAutonomeDelay", "Autonome-Délai", "Keyless Mode Duration"},
    {"lblAutoDelay", "Temps écoulé", "Elapsed time"},
    {"fraGenConfig", "Sorties principales", "Main Outputs"},
    {"lblRelay", "Relais", "Relay"},
    {"lblRelSelect", "Sélection", "Selection"},
    {"lblAsAccessory", "Accessoire", "Accessory"},
    {"lblStartRelay", "Démarrage", "Start"},
    {"lblRelSignal", "Signal", "Display"},
    {"lblWireColorTitle", "Couleur-fil", "Wire color"},
    {"lblRelWireColor(0)", "(ORANGE)", "(ORANGE)"},
    {"lblRelWireColor(1)", "(VERT)", "(GREEN)"},
    {"lblRelWireColor(2)", "(BLANC)", "(WHITE)"},
    {"lblRelWireColor(3)", "(GRIS)", "(GRAY)"},
    {"chkRelActive(0)", "", ""},
    {"chkRelActive(1)", "", ""},
    {"chkRelActive(2)", "", ""},
    {"chkRelActive(3)", "", ""},
};

// A text that is the same in both languages still fills both columns, since pick reads one or the
// other without a fallback. Only element 1 changes with the language, between "-->ORDI" and
// "-->PC".
const Text_Row app_mode[] = {
    {"fraAppMode", "Mode d'application", "Application Mode"},
    {"cmdAPPUpload(0)", "-->MODULE", "-->MODULE"},
    {"cmdAPPUpload(1)", "-->ORDI", "-->PC"},
};

// Tabs are numbered from 1 and checked against TabCount: on a strip of three tabs the first three
// rows are written and "tabConfig.Tabs(4)" is skipped. Inserting a tab before another one means
// renumbering the targets after it. The accented texts are decoded as UTF-8 by pick, so the
// literals must be compiled as UTF-8.
const Text_Row tabs[] = {
    {"tabConfig.Tabs(1)", "GÉNÉRALE", "GENERAL"},
    {"tabConfig.Tabs(2)", "RALENTI", "IDLE"},
    {"tabConfig.Tabs(3)", "DÉMARRAGE", "START"},
    {"tabConfig.Tabs(4)", "AUXILIAIRES", "AUXILIARY"},
};

// Kept apart from inputs_after because the relay refill falls between the two steps. Moving this
// row into the next table would write the heading after the refill instead of before it.
const Text_Row inputs[] = {
    {"fraAllConfig", "Configuration des entrées", "Inputs Configuration"},
};

// Some control arrays are shared with other tables. Label13 has element 7 here, 8 and 9 in
// aux_options and 3 to 6 in start; fraCombinInputs has element 0 here and 1 in idle_counter.
// Renumbering such an array on the form means changing the targets in each of those tables.
const Text_Row inputs_after[] = {
    {"fraInputPos", "Entrées numériques", "Digital Inputs"},
    {"lblInpSelect", "Sélection", "Selection"},
    {"lblInpInvers", "Inversion", "Inversion"},
    {"lblStopInput(0)", "Arrêt", "Stop"},
    {"lblInpSignal", "Signal", "Display"},
    {"fraANInputs", "Entrées analogiques", "Analog Inputs"},
    {"lblAINPSelect", "Sélection", "Selection"},
    {"lblAINPInvers", "Inversion", "Inversion"},
    {"lblAINPLimit", "Limite (V)", "Limit (V)"},
    {"lblAINPSignal", "Signal", "Display"},
    {"lblStopInput(1)", "Arrêt", "Stop"},
    {"chkANInp(1)", "NEUTRE", "NEUTRAL"},
    {"fraCombinInputs(0)", "Combinaison-entrées", "Inputs combination"},
    {"chkOrLogic(0)", "INP0 et INP1", "INP0 and INP1"},
    {"chkOrLogic(1)", "INP1 et INP2", "INP1 and INP2"},
    {"chkOrLogic(2)", "PARK et NEUTRE", "PARK and NEUTRAL"},
    {"fraPulse", "Ouverture-Porte", "Door open Detect"},
    {"Label13(7)", "Entrée-Porte", "Door Input"},
    {"lblDutyIn", "Délai Min. du signal ( sec )", "Signal Delay Min. ( sec )"},
};

// These rows have one text per language and no unit column, so applying the table writes "°C" into
// fraTempC even when the unit system is US. A caption that must follow the unit system needs a
// Unit_Row, applied after this table so that it is not overwritten. The run of spaces in lblRPM is
// part of the caption.
const Text_Row idle_after_door[] = {
    {"fraTempC", "Température extérieure ( °C )", "Outside Temperature (°C )"},
    {"lblRPM", "RPM  <", "Idling (rpm)    <"},
    {"lblIDleDelay", "Temps-Ralenti", "Idling Time"},
    {"chk2ndDelayEnable", "Activer le 2nd temps", "Enable 2nd time"},
    {"lblIdleTempC(0)", "Min", "Min"},
    {"lblIdleTempC(1)", "Max", "Max"},
};

// OUT1 is fixed text in the frame headings. Applying the table writes it back, so a heading that
// another step had given a different output number must be set again afterwards. The
// optLedActivity texts belong to options 0 to 2: exchanging two of them would relabel the choices
// without changing what they select.
const Text_Row aux_options[] = {
    {"fraTime", "Signal de déverouillage (OUT1)", "Door-unlock signal (OUT1)"},
    {"Label13(8)", "Délai avant signal ( sec )", "Delay before signal out ( sec )"},
    {"Label13(9)", "Durée de signal ( sec )", "Signal duration ( sec )"},
    {"cmdDoorLockOK", "Quitter", "Quit"},
    {"fraAlarm", "ALARME (OUT1)", "ALARM (OUT1)"},
    {"lblAlarmPeriod", "Période (sec)", "Period (sec)"},
    {"lblAlarmDutyCycle", "Rapport cyclique (%)", "Duty cycle (%)"},
    {"lblAlarmNumPeriods", "Nombre de périodes", "Number of periods"},
    {"cmdAlarmSave", "Quitter", "Quit"},
    {"fraLEDOptions", "Options LED  (OUT1)", "LED Options (OUT1)"},
    {"optLedActivity(0)", "LED interne", "Internal LED"},
    {"optLedActivity(1)", "État des entrées-arrêt", "Stop signal status"},
    {"optLedActivity(2)", "État d'arrêt du moteur", "Off Engine status"},
    {"cmdLEDSave", "Quitter", "Quit"},
    {"fraClimate", "Climat (OUT1)", "Climate (OUT1)"},
};

// The CR LF in lblClimTrigger breaks the French word over two lines of the caption; the English
// text has no break. The table belongs after the climate input refill, so its rows should not move
// into aux_options, which is applied earlier.
const Text_Row climate[] = {
    {"chkPlusKeyless", "Clé-dépendance", "Key dependence"},
    {"lblClimOnInput", "Entrée d'activation", "Activation Input"},
    {"lblClimInstruct", "(Imposer les temps en minutes)", "(Set all time in minutes)"},
    {"lblClimTrigger", "Déclen\r\nchement", "Trigger ON"},
    {"lblClimSetDelay", "Minuterie", "Set Delay"},
    {"lblClimActiDelay", "Délai d'activation (min)", "Activation Delay (min)"},
    {"lblClimDeactiDelay", "Délai de désactivation (min)", "Deactivation Delay (min)"},
    {"lblImmediatOff", "Désactivation si RPM > 0", "Deactivation if RPM > 0"},
};

const Text_Row aux_heading[] = {
    {"fraAuxOutputs", "Sorties auxiliaires", "Auxiliary Outputs"},
};

// The Label13 rows stand in the order 6, 3, 4, 5, which has no effect since each target carries
// its own index: "Label13(4)" is the number of trials wherever its row stands. The maximum of 60
// seconds in "Label13(6)" is label text only; changing it here changes no limit.
const Text_Row start[] = {
    {"chkStartVehEnable", "Activer le démarrage du véhicule (STARTER)", "Enable starting the véhicule (STARTER)"},
    {"fraStartConfig", "Configuration-Démarrage", "Starting Configuration"},
    {"fraStartOutput2", "Sortie sur démarrage", "Start Output"},
    {"fraStarterNO", "Entrée STARTER NO", "Input STARTER NO"},
    {"chkInvStarterNO", "Inversion", "Inversion"},
    {"lblStarterLimit", "Limite (V)", "Limit (V)"},
    {"lblStartVoltage", "Voltage de dém. (V)", "Battery voltage (V)    =  "},
    {"lblSTTemperatureMin", "Min.", "Min."},
    {"lblSTTemperatureMax", "Max.", "Max."},
    {"lblTintHyste", "Hystérésis (°C)", "Hysteresis (°C)"},
    {"fraMotorRotation", "Impuls. de dém.", "Starting pulses"},
    {"fraChargingDelay", "Recharge (min)", "Charging (min)"},
    {"fraAntiStart", "Anti-démarrage (Capot)", "Anti-Starting (Hood)"},
    {"fraCompIGN", "RAZ Démarrage", "Reset to start"},
    {"fraStartDuration", "Démarreur", "Starter"},
    {"Label13(6)", "Délai (sec)  Max. 60 secs", "Delay (sec)  Max. 60 secs"},
    {"Label13(3)", "Durée max. (sec)", "Duration max. (sec)"},
    {"Label13(4)", "Nombre d'essais", "Number of trials"},
    {"Label13(5)", "Periode entre essais(sec)", "Period between trials (sec)"},
    {"lblBat2Channel", "Entrée pour Batterie 2", "Input for Battery 2"},
    {"lblStartVoltage2", "V. BATT. AUX. (V)", "Low Voltage (V)  ="},
    {"chkUseWithExtSensor", "Sonde externe", "Ext. sensor"},
};

// lblIdleTotalTime gets captions for elements 2 to 5 here, while the tooltips of 0 to 4 are in
// idle_tooltips. Status bar panels count from 1, so this table leaves the first three panels of
// staTitle as they are. The French text of lblPullUpComment is two adjacent literals that the
// compiler joins; a comma between them would give the row four values for its three members and
// would not compile.
const Text_Row readings[] = {
    {"fraAllReading", "Lecture", "Reading All"},
    {"chkShowIdle", "Afficher Temps Ralenti", "Showing idle times"},
    {"fraIdlTime", "Temps Ralenti", "Idle Times"},
    {"lblIdleTotalTime(2)", "Après délai", "After delay"},
    {"lblIdleTotalTime(3)", "Arrêt", "Stop"},
    {"lblIdleTotalTime(4)", "En marche", "Running"},
    {"lblIdleTotalTime(5)", "Compteur d'entrée", "Input time"},
    {"lblDateFormat", "JJJ:HH:MM:SS", "DDD:HH:MM:SS"},
    {"fraRPMReading", "RPM", "RPM"},
    {"fraTemperature(0)", "Température ext (°C)", "Outside Temp. (°C)"},
    {"fraTemperature(1)", "Température int (°C)", "Inside Temp. (°C)"},
    {"fraVoltage(0)", "Batterie (V)", "Battery (V)"},
    {"fraVoltage(1)", "Batterie 2 (V)", "Battery 2 (V)"},
    {"fraNSerie", "Numéro de véhicule", "Vehicle number (ID)"},
    {"lblVehicleNumber", "Numéro de véhicule", "Vehicle number (ID)"},
    {"lblInstallDateTitle", "Date d'installation", "Installation date"},
    {"fraDownUpload", "Téléchargement en cours", "Down & Uploading"},
    {"staTitle.Panels(4)", "Étape", "Stage"},
    {"staTitle.Panels(5)", "Temps total", "Total time"},
    {"staTitle.Panels(6)", "Fichier", "File name"},
    {"fraInpPolar", "Polarité d'entrées", "Input polarity"},
    {"lblInpPolar", "Négative", "Negative"},
    {"lblInpPolComment", "(Positive si non sélectionnée)", "(Positive if not checked)"},
    {"chkEnable", "Activer", "Enable"},
    {"lblResistor", "Résistance (Ohms)", "Resistor (Ohms)"},
    {"chkShowResValue", "Afficher valeur", "Show value"},
    {"chkStarterNOActive", "Activer STARTER NO", "Enable STARTER NO"},
    {"lblPullUpComment",
     "- Sélectionner la boîte Activer pour utiliser cette application.\r\n"
     "- Résolution: 41 Ohms; R min. = 91 Ohms",
     "- Check Enable case to use this feature\r\n- Resolution: 41 Ohms; R min. = 91 Ohms"},
    {"cmdMTPLValidate", "Valider", "Validate"},
    {"cmdUpload", "-->MODULE", "-->MODULE"},
    {"cmdDownload", "-->ORDI", "-->PC"},
    {"chkANTVSwitch", "Bouton poussoire", "Mom switch"},
    {"chklLedConditionOff", "Autonome seulement", "Keyless only"},
};

const Text_Row idle_counter[] = {
    {"fraCombinInputs(1)", "Compteur sur :", "Counter on : "},
};

// The suffix sends the text to the tooltip and leaves the caption alone:
// "lblIdleTotalTime(2).ToolTipText" sets the tooltip of the element that readings captions "Après
// délai". It must be spelled exactly, capitals included, since target_exists refuses a part it
// does not know and the row is then skipped.
const Text_Row idle_tooltips[] = {
    {"lblIdleTotalTime(0).ToolTipText",
     "Compteur de temps ralenti si aucune entrée configurée n'est pas détectée.",
     "Idle running time without any valid input condition programmed and detected."},
    {"lblIdleTotalTime(1).ToolTipText", "Compteur de temps ralenti sans tenir compte aucune entrée configurée.",
     "Idle running time."},
    {"lblIdleTotalTime(2).ToolTipText",
     "Compteur de temps ralenti après que le moteur est supposé en état d'arrêt.",
     "Idle running time since the vehicle is supposed to be stopped."},
    {"lblIdleTotalTime(3).ToolTipText", "Compteur de temps lorsque le moteur est arrêté par le module.",
     "Time accumulation of stopped engine."},
    {"lblIdleTotalTime(4).ToolTipText", "Compteur de temps lorsque le moteur est en marche.",
     "Engine running time accumulation."},
    {"chk2ndDelayEnable.ToolTipText", "Activer le temps total avant arrêt pour basse tempérarture.",
     "Enable total time before stop for low temperature."},
};

// A name's position is its code, counted from 0: 2 is "DÉM. SPÉCIALISÉ". pick_list keeps the
// order, so inserting a name in the middle would shift the meaning of the codes after it.
const Text_Pair app_mode_names[] = {
    {"STANDARD", "STANDARD"},
    {"DÉM. SANS 12V IGN", "START WITHOUT 12V IGN"},
    {"DÉM. SPÉCIALISÉ", "START SPECIALIZED"},
    {"DÉM. SPÉCIALISÉ 2", "START SPECIALIZED 2"},
};

// The 23 names have codes 0 to 22. "AUCUN" is the last, 22, and not 0: a new function put just
// before it would take 22 and push "AUCUN" to 23. Names that look alike are separate entries:
// "IGNITION" is 1, "IGNITION CAN" 13 and "RÉEL_IGNITION" 18.
const Text_Pair output_function_names[] = {
    {"RELAIS1", "RELAY1"},
    {"IGNITION", "IGNITION"},
    {"LED EXT.", "EXT. LED"},
    {"DÉVEROUILLAGE", "DOOR-UNLOCK"},
    {"ALARME", "ALARM"},
    {"BY-PASS", "BYPASS"},
    {"CLIMAT", "CLIMATE"},
    {"AUTON.-ANTIV.", "K.LESS-ANTITH."},
    {"CHAUFFERETTE", "HEATER"},
    {"AUG. RALENTI", "F. IDLING"},
    {"AUT. ARRÊT", "AUT. STOP"},
    {"IMPULS.-STPSTR", "STPSTR PULSE"},
    {"MINUTERIE", "TIMER"},
    {"IGNITION CAN", "IGNITION CAN"},
    {"IMPULSION", "PULSE"},
    {"IMPUL. AUT. IGN", "PULS. KLESS IGN"},
    {"REL.1 SURVEI.", "REL.1 MONIT."},
    {"WHILE-RUNNING", "WHILE-RUNNING"},
    {"RÉEL_IGNITION", "REAL IGNTIION"},
    {"ATV ALERTE", "ATV ALARM"},
    {"DODGE STOP", "DODGE STOP"},
    {"BCM RESET", "BCM RESET"},
    {"AUCUN", "NONE"},
};

// Codes 0 and 1 are cold, 2 and 3 hot. climate_plain_modes keeps the same order and differs only
// in the texts of 0 and 2, so a code means the same heat or cold in either list. A change of order
// must be made in both.
const Text_Pair climate_key_modes[] = {
    {"Froid - Avec clé", "Cold - Key On"},
    {"Froid - Sans clé", "Cold - Keyless"},
    {"Chaud - Avec clé", "Hot - Key On"},
    {"Chaud - Sans clé", "Hot - Keyless"},
};

// Dropping one of the four would break the match with climate_key_modes: without entry 1, code 2
// would read "Chaud - Sans clé" instead of "Chaud".
const Text_Pair climate_plain_modes[] = {
    {"Froid", "Cold"},
    {"Froid - Sans clé", "Cold - Keyless"},
    {"Chaud", "Hot"},
    {"Chaud - Sans clé", "Hot - Keyless"},
};

// The codes are not those of output_function_names: "BY-PASS" is 0 here and 5 there, "IGNITION" 2
// against 1, "AUCUN" 9 against 22. A code must be looked up in the list of its own kind of output;
// 5 would show "IGNITION RÉEL" here.
const Text_Pair ext_output_function_names[] = {
    {"BY-PASS", "BYPASS"},
    {"FREIN", "BRAKE"},
    {"IGNITION", "IGNITION"},
    {"AUTON.-ANTIV.", "K.LESS-ANTI-TH."},
    {"RELAIS BOOST", "RELAY BOOST"},
    {"IGNITION RÉEL", "REAL IGNITION"},
    {"WHILE-RUNNING", "WHILE-RUNNING"},
    {"DODGE_STOP", "DODGE_STOP"},
    {"BCM RESET", "BCM RESET"},
    {"AUCUN", "NONE"},
};

// ---- Menus ---------------------------------------------------------------------------------------

const Text_Row menus[] = {
    {"mnuFile", "Fichier", "File"},
    {"mnuFileNew", "&Nouveau", "&New"},
    {"mnuFileOpen", "&Ouvrir", "&Open"},
    {"mnuList", "Afficher", "Show list"},
    {"mnuFileSave", "&Sauvegarder", "&Save"},
    {"mnuFileSaveAs", "Sauvegarder Sous", "Save As"},
    {"mnuCreateFdr", "Créer le dossier simulation", "Create simulation folder"},
    {"mnuSetFdr", "Configurer le dossier simulation", "Configure simulation folder"},
    {"mnuFileQuit", "Quitter", "Quit"},
    {"mnuFTDIPort(0)", "Chercher port", "Search port"},
    {"mnuFTDIPort(1)", "Changer port", "Change port"},
    {"mnuCOMDignostic", "Diagnostique", "Diagnostic"},
    {"mnuUpDownload", "Télécharger", "Download"},
    {"mnuDowload", "Vers l'ordinateur", "Download to PC"},
    {"mnuUpload", "Vers la carte", "Upload to Module"},
    {"mnuTools", "Outils", "Tools"},
    {"mnuCalib", "Normalisation", "Calibration"},
    {"mnuTermCalib(0)", "Voltage", "Voltage"},
    {"mnuTermCalib(1)", "RPM", "RPM"},
    {"mnuTermCalib(2)", "Température", "Temperature"},
    {"mnuTermCalib(3)", "Résistance (MULTIPLEX)", "Resistor (MULTIPLEX)"},
    {"mnuTermCalib(4)", "Voltage (Entrées analogiques)", "Voltage (Analog inputs)"},
    {"mnuInstallDate", "Date d'installation", "Installation date"},
    {"mnuInterface(0)", "Interface manuelle", "Manual Interface"},
    {"mnuInterface(1)", "Interface manuelle 2", "Manual Interface 2"},
    {"mnuStatus", "État du module", "Module status"},
    {"mnuPriorityMode", "Mode priorité", "Priority mode"},
    {"mnuPartnerAccess", "Accès partenaire ...", "Partner access ..."},
    {"mnuChargerPartnerAccess", "Accès partenaire ...", "Partner access ..."},
    {"mnuProgramming", "Programmation", "Programming"},
    {"mnuFirmwareUpgrade", "Mise à jour-Firmware", "Updating Firmware"},
    // The language menu's title is written in the other language.
    {"mnuLanguageSelect", "Language", "Langue"},
    {"mnuLangue(0)", "Anglais", "English"},
    {"mnuLangue(1)", "Français", "French"},
    {"mnuUnit", "Unité", "Unit"},
    {"mnuUnitSystem(0)", "Métrique", "Métrique"},
    {"mnuUnitSystem(1)", "US", "US"},
    {"mnuView", "Affichage", "View"},
    {"mnuViewMode(1)", "Internet", "Internet"},
    {"mnuShowFullVersion", "Affichage RF", "RF Display"},
};

// ---- Option texts and run-time controls ------------------------------------------------------

const Text_Row autonomous_alarm[] = {
    {"lblAutoHysteresis", "Validation (s)", "Validation (s)"},
    {"optAlarmMode(0)", "Avant démarrage", "Before starting"},
    {"optAlarmMode(1)", "Bas voltage (V)", "Low voltage (V)"},
};

// Run-time controls by their run-time names (the frame "fraNonRPMInputt"). The two timer
// options and the two keyless option boxes are captioned through their owner's caption
// properties (Timer_Mode_Names, Keyless_Option_Names).
const Text_Row runtime_before_brake[] = {
    {"fraClimStart", "Temperature-Climat (°C)", "Climate Temperature (°C)"},
    {"chkHotStartByText", "+ Dém. par T ext", " + Start by T out >"},
    {"lblClimTCold", "T. int Min.", "T. int Min."},
    {"lblClimTHot", "T. int Max.", "T. int Max."},
    {"chkClimUseText", "Sonde T.ext", "T.out sensor"},
    {"lblStartWithText", "Avec T. ext (°C)", "With T. out (°C)"},
    {"lblColdStartCaption", "Chauffer", "Heating"},
    {"lblHotStartCaption", "Refroidir", "Cooling"},
    {"chkAcquiMode", "Mode d'acquisition", "Acqusition Mode"},
    {"lblStopHint", "(Auton.)", "(Keyle.)"},
    {"chkAntiStartReset", "R.A.Z", "Reset"},
    {"fraFIDDelay", "Délai avant augmentation de ralenti (OUT1)", "Delay before fast idling (OUT1)"},
    {"lblFIDDelay", "Délai d'Activation/Désactivation (s)", "Activation/Deactivation Delay (s)"},
    {"lblEnginePulses", "Impulsions", "Pulses"},
    {"chkPulseInpStart", "Démarrage", "Start"},
    {"chkPulseInpStop", "Arrêt", "Stop"},
    {"lblFIDInputs", "RAZ Aug. Ralenti", "Reset F. Idling"},
    {"fraStartInput", "Entrée-Démarrage", "Input-Start"},
    {"fraSTPDelay", "Durée d'impulsion d'arrêt (OUT1)", "Stop Pulse Duration (OUT1)"},
    {"lblSTPDelay", "Délai de désactivation (s)", "Deactivation delay (s)"},
    {"fraTMRDelay", "Minuterie en désactivation (OUT1)", "Timer when deactivation (OUT1)"},
    {"lblTMRDelay", "Délai de désactivation (min)", "Deactivation delay (min)"},
    {"fraNonRPMInputt", "Entrée-Exception RPM", "Input-Excluding RPM"},
    {"chkNonRPMMomSwitch", "Poussoire", "Mom switch"},
    {"lblClimVreadDisablingTime", "Délai dém. sur voltage faible (min.)", "Delay on low voltage       (min.)"},
    {"lblAsIGNREL", "Essuie-glace", "Wiper"},
    {"chkKeylessUseTime", "Temps d'utilisation via compteur 'Après délai'", "Use time via counter 'After Delay'"},
    {"lblEquipmentREL", "Équipement", "Equipment"},
    {"fraKeylessAntivol", "Configuration d'Autonome ou/et d'Antivol (OUT1)",
     "Keyless/Anti-theft Configuration (OUT1)"},
    {"fraKeylessConf", "Autonome", "Keyless"},
    {"chkKeylessBlinking", "Clignotant en arrêt du moteur", "Blinking during engine shut down"},
    {"fraKlessStopInput", "Arrêt-Autonome", "Keyless_Stop"},
    {"lblKlessStopInput", "Entrées", "Inputs"},
    {"chkQuickStart", "Démarrage rapide", "Quick starting"},
    {"fraSTPULSE", "Entrée pour activer une impulsion sur sortie (OUT1)", "Input to activate a pulse on (OUT1)"},
    {"fraBRAKEApp", "Sélection", "Selection"},
    {"fraBRAKEOutput", "Sortie-relais FREIN", "Brake Relay Output"},
};

// The digit in optKlessIGNActiveMode0 has no brackets, so it is part of the name: parse gives
// index -1, not element 0 of an array. chkWithStartOffInput has two rows, one for the caption and
// one for the tooltip, and neither touches the other. cboStartOffInput has a tooltip row only, so
// the table leaves its text alone.
const Text_Row runtime_after_brake[] = {
    {"fraPulseKlessIGN", "Impulsion en activant/désactivant le module sur sortie (OUT1)",
     "Pulse in activating/deactivating the module on output (OUT1)"},
    {"optKlessIGNActiveMode0", "Activation", "Activation"},
    {"optKlessIGNActiveMode1", "Désactivation", "Deactivation"},
    {"lblPulseKlessIGNDelay", "Délai d'activation (s)", "Activation delay (s)"},
    {"fraRelayBoost", "Sortie pour relais Boost sur (OUT5)", "Output for boost relay on (OUT5)"},
    {"lblRelayBoostDelay", "Délai d'activation (s)", "Activation delay (s)"},
    {"chkWithStartOffInput", "Avec Entrée OFF", "With OFF Input"},
    {"cboStartOffInput.ToolTipText", "Choisir un entrée libre pour arrêter le démarrage!",
     "Select an available input to stop the running motor!"},
    {"chkWithStartOffInput.ToolTipText", "Option pour démarrer et arrêter le moteur par dex boutons!",
     "Option to start and stop the motor by two buttons!"},
};

// Entry 0 belongs to option 0 and entry 1 to option 1, so swapping the entries would swap the
// labels of the two options.
const Text_Pair timer_mode_names[] = {
    {"Ignition", "Ignition"},
    {"Moteur-Arrêt", "Engine off"},
};

// Given by position like timer_mode_names. apply_table cannot take this list, since a Text_Pair
// has no target.
const Text_Pair keyless_option_names[] = {
    {"Sélection", "Selection"},
    {"Antivol", "Anti-theft"},
};

// "AUCUNE" is 0 here, whereas both output function lists have their "AUCUN" at the end, so a test
// for no output cannot share one code between the lists.
const Text_Pair brake_output_names[] = {
    {"AUCUNE", "NONE"},
    {"IMPULSION", "PULSE"},
};

// The same in both languages.
const Text_Row aux_output_labels[] = {
    {"lblAuxOut(0)", "OUT1- (200 mA)", "OUT1- (200 mA)"},
    {"lblAuxOut(1)", "OUT2- (200 mA)", "OUT2- (200 mA)"},
    {"lblAuxOut(2)", "OUT3+ (500 mA)", "OUT3+ (500 mA)"},
    {"lblAuxOut(3)", "OUT4+ (500 mA)", "OUT4+ (500 mA)"},
    {"lblAuxOut(4)", "OUT5- (200 mA)", "OUT5- (200 mA)"},
    {"lblAuxOut(5)", "OUT6- (200 mA)", "OUT6- (200 mA)"},
};

// lblAntvWinterDelay announces hours and minutes, chkAntvDelay2MMode seconds. The units are label
// text and nothing here converts a value, so a change of unit must also be made where the value is
// handled.
const Text_Row winter_antitheft[] = {
    {"lblAntvWinterTitle", "Paramètres d'hiver", "Winter settings"},
    {"lblAntvWinterDelay", "Délai (HH:MM)", "Delay (HH:MM)"},
    {"chkQuickAntivol", "Antivol rapide", "Quick Anti-theft"},
    {"chkAntivolNoInput", "Automatique", "Automatic"},
    {"chkAntvResetIdle", "RAZ délai ralenti", "Reset idle delay"},
    {"chkAntvDelay2MMode", "Antivol avec délai (sec)", "Anti-theft with delay (sec)"},
};

}  // namespace

// The header declares these names extern, which gives them external linkage although they are
// const; a table added here without that declaration would stay private to this source. Each span
// points at its array and takes its length from it, so adding a row needs no count to be changed.
// The arrays last as long as the program, so a copied span stays valid.
const Table Config_Antitheft{antitheft};
const Table Config_Antitheft_Runtime{antitheft_runtime};
const Table Config_Info_Outputs{info_outputs};
const Table Config_App_Mode{app_mode};
const Table Config_Tabs{tabs};
const Table Config_Inputs{inputs};
const Table Config_Inputs_After{inputs_after};
const Table Config_Idle_After_Door{idle_after_door};
const Table Config_Aux_Options{aux_options};
const Table Config_Climate{climate};
const Table Config_Aux_Heading{aux_heading};
const Table Config_Start{start};
const Table Config_Readings{readings};
const Table Config_Idle_Counter{idle_counter};
const Table Config_Idle_Tooltips{idle_tooltips};
// Pair lists name no control, so the caller has to place the texts: pick_list gives a QStringList
// of the same length and order in the chosen language.
const Pair_List App_Mode_Names{app_mode_names};
const Pair_List Output_Function_Names{output_function_names};
const Pair_List Climate_Key_Modes{climate_key_modes};
const Pair_List Climate_Plain_Modes{climate_plain_modes};
const Pair_List Ext_Output_Function_Names{ext_output_function_names};
// Menu items are ordinary targets: the text becomes the item's caption, and the "&" in "&Nouveau"
// is passed on with it.
const Table Config_Menus{menus};
const Table Autonomous_Alarm{autonomous_alarm};
// The controls must exist under the names in these rows before the table is applied. A row for one
// that is still absent writes nothing and has no effect until the table is applied again.
const Table Runtime_Before_Brake{runtime_before_brake};
const Table Runtime_After_Brake{runtime_after_brake};
const Pair_List Brake_Output_Names{brake_output_names};
const Pair_List Timer_Mode_Names{timer_mode_names};
const Pair_List Keyless_Option_Names{keyless_option_names};
const Table Aux_Output_Labels{aux_output_labels};
const Table Winter_Antitheft{winter_antitheft};

}  // namespace texts
