// The module's parameters in words: where each is set and its field's caption, in French and
// English, taken from the windows' own captions.
#include "texts/parameter_words.h"

#include "editions/edition.h"

#include <array>

namespace texts {

namespace {

using enum Parameter_Place;

// One row per mnemonic: where the parameter is set, then its caption in French and in English.
// Find_Parameter_Words takes the first row that matches, so a second row with the same mnemonic
// would never be reached. Captions need not be unique: SROT and SRO2 both read "starting pulses",
// so the words cannot be turned back into a mnemonic. The place also decides what a slot number
// means: slot 0 of KLMD (Output) is OUT1, while slot 0 of ELMD (Extended_Output) is OUT5.
const Parameter_Words rows[] = {
    // ---- Calibration block ----
    {"RCAL", Calibration, "facteur RPM", "RPM factor"},
    {"VCAL", Calibration, "facteur de voltage", "voltage factor"},
    {"TOSN", Sensor, "décalage", "offset"},
    {"RMAX", Calibration, "résistance (multiplex): R max.", "resistor (multiplex): R max."},
    {"RMIN", Calibration, "résistance (multiplex): R min.", "resistor (multiplex): R min."},
    {"RSTE", Calibration, "résistance (multiplex): nombre de pas", "resistor (multiplex): number of steps"},
    {"INDA", None, "Date d'installation", "Installation date"},
    {"ACAL", Analog_Input, "facteur de voltage", "voltage factor"},
    {"AOFS", Analog_Input, "décalage", "offset"},
    {"NIDL", Calibration, "compte de fin de ralenti", "idle time-out count"},
    {"FIDM", Calibration, "régime minimal (mHz)", "minimum engine speed (mHz)"},

    // ---- Hardware block ----
    {"REFC", Hardware, "sortie de déverrouillage", "unlock output"},
    {"INDP", Hardware, "mode d'indépendance", "independence mode"},
    {"VEHT", Hardware, "type de véhicule", "vehicle type"},
    {"RPMR", Hardware, "lecture RPM", "RPM reading"},
    {"SLEP", Hardware, "délai avant la veille", "delay before sleep"},

    // ---- General tab ----
    {"DMAP", General, "sorties principales: sélection des relais", "main outputs: relay selection"},
    {"IPOL", General, "polarité d'entrées", "input polarity"},
    {"ACMP", General, "sorties principales: relais accessoires", "main outputs: accessory relays"},
    {"RSTM", General, "sorties principales: relais de démarrage", "main outputs: start relays"},
    {"AIRC", General, "sorties principales: relais d'essuie-glace", "main outputs: wiper relays"},
    {"KLUT", General, "autonome: temps d'utilisation via compteur 'Après délai'",
     "keyless: use time via counter 'After Delay'"},
    {"AUDL", General, "autonome: délai (HH:MM)", "keyless mode duration (HH:MM)"},
    {"NSER", General, "numéro de véhicule", "vehicle number"},
    {"ANTI", General, "antivol: entrée", "anti-theft: input"},
    {"ATDL", General, "autonome: validation (s)", "keyless: validation (s)"},
    {"AVSW", General, "antivol: bouton poussoir", "anti-theft: mom switch"},
    {"AVDL", General, "antivol: délai (HH:MM)", "anti-theft: delay (HH:MM)"},
    {"ACQS", General, "mode d'acquisition", "acquisition mode"},
    {"QATV", General, "antivol rapide", "quick anti-theft"},
    {"AVWD", General, "antivol, paramètres d'hiver: délai (HH:MM)", "anti-theft, winter settings: delay (HH:MM)"},
    {"AVWT", General, "antivol, paramètres d'hiver: température", "anti-theft, winter settings: temperature"},
    {"AVNI", General, "antivol automatique", "automatic anti-theft"},
    {"AVRS", General, "antivol: RAZ délai ralenti", "anti-theft: reset idle delay"},
    {"AV2M", General, "antivol avec délai (s)", "anti-theft with delay (s)"},
    {"KLSI", General, "arrêt-autonome: entrées", "keyless stop: inputs"},
    {"EQRM", General, "sorties principales: relais d'équipement", "main outputs: equipment relays"},

    // ---- Idle tab ----
    {"CONI", Idle_Relay, "entrées numériques: sélection", "digital inputs: selection"},
    {"INVI", Idle_Relay, "entrées numériques: inversion", "digital inputs: inversion"},
    {"IPUL", Idle_Relay, "ouverture-porte: entrée-porte", "door open detect: door input"},
    {"DUTI", Idle_Relay, "ouverture-porte: délai min. du signal (s)", "door open detect: signal delay min. (s)"},
    {"TIMS", Idle_Relay, "temps-ralenti", "idling time"},
    {"D2RN", Idle_Relay, "2e temps-ralenti", "2nd idling time"},
    {"D2EN", Idle_Relay, "activer le 2e temps", "enable 2nd time"},
    {"ORLN", Idle_Relay, "combinaison-entrées", "inputs combination"},
    {"TSET", Idle_Relay, "température extérieure: min.", "outside temperature: min."},
    {"RIHT", Idle, "température extérieure: max.", "outside temperature: max."},
    {"IDLE", Idle_Relay, "régime de ralenti (RPM)", "idling speed (RPM)"},
    {"AINN", Idle_Relay, "entrées analogiques: sélection", "analog inputs: selection"},
    {"AIVN", Idle_Relay, "entrées analogiques: inversion", "analog inputs: inversion"},
    {"AVL", Idle_Relay, "entrées analogiques: limite (V)", "analog inputs: limit (V)"},
    {"SINP", Idle_Relay, "entrées numériques: arrêt", "digital inputs: stop"},
    {"SAIN", Idle_Relay, "entrées analogiques: arrêt", "analog inputs: stop"},
    {"INID", Idle, "compteur sur entrée", "counter on input"},
    {"PUST", Idle, "impulsions: démarrage", "pulses: start"},
    {"PUAR", Idle, "impulsions: arrêt", "pulses: stop"},
    {"FIAN", Idle, "RAZ aug. ralenti: entrées", "reset fast idling: inputs"},
    {"NRPI", Idle, "entrée-exception RPM", "input excluding RPM"},
    {"NRIM", Idle, "entrée-exception RPM: poussoir", "input excluding RPM: mom switch"},
    {"NRAI", Idle, "entrée-exception RPM (analogique)", "input excluding RPM (analog)"},

    // ---- Start tab ----
    {"STEN", Start, "activer le démarrage du véhicule", "enable starting the vehicle"},
    {"STOM", Start, "sortie sur démarrage", "start output"},
    {"STVO", Start, "voltage de démarrage (V)", "battery voltage (V)"},
    {"STDU", Start, "démarreur: durée max. (s)", "starter: duration max. (s)"},
    {"CHDL", Start, "recharge (min)", "charging (min)"},
    {"SROT", Start, "impulsions de démarrage", "starting pulses"},
    {"SRO2", Start, "impulsions de démarrage", "starting pulses"},
    {"ASPO", Start, "anti-démarrage (capot): entrée", "anti-starting (hood): input"},
    {"ESSN", Start, "démarreur: nombre d'essais", "starter: number of trials"},
    {"ESPR", Start, "démarreur: période entre essais", "starter: period between trials"},
    {"STDL", Start, "démarreur: délai (s)", "starter: delay (s)"},
    {"STPO", Start, "RAZ démarrage: entrée", "reset to start: input"},
    {"STAP", Start, "RAZ démarrage: entrée analogique", "reset to start: analog input"},
    {"ST2V", Start, "RAZ démarrage: inversion", "reset to start: inversion"},
    {"VBA2", Start, "voltage de la batterie auxiliaire (V)", "low voltage (V)"},
    {"CBA2", Start, "entrée pour batterie 2", "input for battery 2"},
    {"STTE", Start, "sonde externe, démarrage par T. ext", "ext. sensor, start by T. out"},
    {"STOH", Start, "avec T. ext: refroidir", "with T. out: cooling"},
    {"CETL", Start, "avec T. ext: chauffer", "with T. out: heating"},
    {"TSMI", Start, "température int.: min.", "inside temperature: min."},
    {"TSMA", Start, "température int.: max.", "inside temperature: max."},
    {"TSER", Start, "température int.: hystérésis au min.", "inside temperature: hysteresis at min."},
    {"TXER", Start, "température int.: hystérésis au max.", "inside temperature: hysteresis at max."},
    {"STIV", Start, "entrée STARTER NO: inversion", "input STARTER NO: inversion"},
    {"STLV", Start, "entrée STARTER NO: limite (V)", "input STARTER NO: limit (V)"},
    {"SASR", Start, "anti-démarrage (capot): RAZ", "anti-starting (hood): reset"},
    {"ASIV", Start, "anti-démarrage (capot): inversion", "anti-starting (hood): inversion"},
    {"SAAI", Start, "entrée-démarrage", "input-start"},
    {"STBV", Start, "délai de validation du voltage faible (s)", "low-voltage validation delay (s)"},
    {"SBTE", Start, "démarrage permis par la température", "start allowed by temperature"},
    {"QCST", Start, "démarrage rapide", "quick starting"},
    {"SIAT", Start, "avec entrée OFF", "with OFF input"},
    {"SSTI", Start, "entrée OFF", "OFF input"},

    // ---- Auxiliary tab: the outputs of each function, then the option frames ----
    {"R1OM", Auxiliary, "sorties RELAIS1", "RELAY1 outputs"},
    {"IGOM", Auxiliary, "sorties IGNITION", "IGNITION outputs"},
    {"LEOM", Auxiliary, "sorties LED EXT.", "EXT. LED outputs"},
    {"PUOM", Auxiliary, "sorties DÉVEROUILLAGE", "DOOR-UNLOCK outputs"},
    {"ALOM", Auxiliary, "sorties ALARME", "ALARM outputs"},
    {"KYOM", Auxiliary, "sorties BY-PASS", "BYPASS outputs"},
    {"EKOM", Auxiliary, "sorties BY-PASS (OUT5, OUT6)", "BYPASS outputs (OUT5, OUT6)"},
    {"EBOM", Auxiliary, "sorties FREIN (OUT5, OUT6)", "BRAKE outputs (OUT5, OUT6)"},
    {"EIOM", Auxiliary, "sorties IGNITION (OUT5, OUT6)", "IGNITION outputs (OUT5, OUT6)"},
    {"EAOM", Auxiliary, "sorties AUTON.-ANTIV. (OUT5, OUT6)", "K.LESS-ANTI-TH. outputs (OUT5, OUT6)"},
    {"FDOM", Auxiliary, "sorties AUG. RALENTI", "F. IDLING outputs"},
    {"ASOM", Auxiliary, "sorties AUT. ARRÊT", "AUT. STOP outputs"},
    {"SPOM", Auxiliary, "sorties IMPULS.-STPSTR", "STPSTR PULSE outputs"},
    {"TMOM", Auxiliary, "sorties MINUTERIE", "TIMER outputs"},
    {"ICOM", Auxiliary, "sorties IGNITION CAN", "IGNITION CAN outputs"},
    {"CLOM", Auxiliary, "sorties CLIMAT", "CLIMATE outputs"},
    {"ATOM", Auxiliary, "sorties AUTON.-ANTIV.", "K.LESS-ANTITH. outputs"},
    {"HEAT", Auxiliary, "sorties CHAUFFERETTE", "HEATER outputs"},
    {"CLET", Auxiliary, "climat: sonde T. ext", "climate: T. out sensor"},
    {"CLHT", Auxiliary, "climat: T. int max.", "climate: T. int max."},
    {"CLCT", Auxiliary, "climat: T. int min.", "climate: T. int min."},
    {"CLHR", Auxiliary, "climat: hystérésis au max.", "climate: hysteresis at max."},
    {"CLCR", Auxiliary, "climat: hystérésis au min.", "climate: hysteresis at min."},
    {"CVRD", Auxiliary, "climat: délai dém. sur voltage faible (min)", "climate: delay on low voltage (min)"},
    {"LDOP", Output, "options LED", "LED options"},
    {"LEOF", Auxiliary, "options LED: conditions d'extinction", "LED options: off conditions"},
    {"FDDL", Output, "délai avant augmentation de ralenti (s)", "delay before fast idling (s)"},
    {"SPDL", Output, "durée d'impulsion d'arrêt", "stop pulse duration"},
    {"TMDL", Output, "minuterie en désactivation (min)", "timer when deactivation (min)"},
    {"TMMD", Auxiliary, "minuterie: mode", "timer: mode"},
    {"RTOM", Auxiliary, "minuterie: sorties en arrêt du moteur", "timer: outputs on engine off"},
    {"ITOM", Auxiliary, "minuterie: sorties sur ignition", "timer: outputs on ignition"},
    {"AVOM", Auxiliary, "sorties d'antivol", "anti-theft outputs"},
    {"KLMD", Output, "configuration d'autonome ou d'antivol", "keyless/anti-theft configuration"},
    {"ELMD", Extended_Output, "configuration d'autonome ou d'antivol", "keyless/anti-theft configuration"},
    {"KLBM", Auxiliary, "autonome: clignotant en arrêt du moteur (OUT1 à OUT4)",
     "keyless: blinking during engine shut down (OUT1 to OUT4)"},
    {"EKLB", Auxiliary, "autonome: clignotant en arrêt du moteur (OUT5, OUT6)",
     "keyless: blinking during engine shut down (OUT5, OUT6)"},
    {"SPSM", Auxiliary, "sorties IMPULSION", "PULSE outputs"},
    {"SPSI", Auxiliary, "entrée pour activer une impulsion", "input to activate a pulse"},
    {"BRAP", Auxiliary, "sortie-relais FREIN", "brake relay output"},
    {"BDIN", Auxiliary, "sortie-relais FREIN: entrée", "brake relay output: input"},
    {"PKIO", Auxiliary, "impulsion en activant le module", "pulse in activating the module"},
    {"PKIM", Auxiliary, "impulsion en désactivant le module", "pulse in deactivating the module"},
    {"PKID", Output, "impulsion du module: délai d'activation (s)", "module pulse: activation delay (s)"},
    {"ERBO", Auxiliary, "sorties RELAIS BOOST (OUT5, OUT6)", "RELAY BOOST outputs (OUT5, OUT6)"},
    {"ERBD", Extended_Output, "relais boost: délai d'activation (s)", "boost relay: activation delay (s)"},
    {"R1MO", Auxiliary, "sorties REL.1 SURVEI.", "REL.1 MONIT. outputs"},
    {"ERIO", Auxiliary, "sorties IGNITION RÉEL (OUT5, OUT6)", "REAL IGNITION outputs (OUT5, OUT6)"},
    {"EFOM", Auxiliary, "sorties WHILE-RUNNING (OUT5, OUT6)", "WHILE-RUNNING outputs (OUT5, OUT6)"},
    {"IFOM", Auxiliary, "sorties WHILE-RUNNING", "WHILE-RUNNING outputs"},
    {"ARIO", Auxiliary, "sorties RÉEL_IGNITION", "REAL IGNITION outputs"},
    {"A2OM", Auxiliary, "sorties ATV ALERTE", "ATV ALARM outputs"},
    {"DSOM", Auxiliary, "sorties DODGE STOP", "DODGE STOP outputs"},
    {"ESOM", Auxiliary, "sorties DODGE_STOP (OUT5, OUT6)", "DODGE_STOP outputs (OUT5, OUT6)"},
    {"FO21", Auxiliary, "sorties BCM RESET", "BCM RESET outputs"},
    {"FE21", Auxiliary, "sorties BCM RESET (OUT5, OUT6)", "BCM RESET outputs (OUT5, OUT6)"},

    // ---- Option frames of each output ----
    {"DLAY", Output, "signal de déverrouillage: délai avant signal (s)", "door-unlock signal: delay before signal out (s)"},
    {"DUTO", Output, "signal de déverrouillage: durée de signal (s)", "door-unlock signal: signal duration (s)"},
    {"ALDU", Output, "alarme: nombre de périodes", "alarm: number of periods"},
    {"ALPE", Output, "alarme: période (s)", "alarm: period (s)"},
    {"ALDT", Output, "alarme: rapport cyclique (%)", "alarm: duty cycle (%)"},
    {"ALBE", Auxiliary, "alarme: avant démarrage ou bas voltage", "alarm: before starting or low voltage"},
    {"ALVB", Auxiliary, "alarme: bas voltage (V)", "alarm: low voltage (V)"},
    {"CLEN", Output, "climat: conditions", "climate: conditions"},
    {"CLTR", Output, "climat: déclenchement", "climate: trigger on"},
    {"CLIN", Output, "climat: entrée d'activation", "climate: activation input"},
    {"CLHM", Output, "climat: mode de chauffage", "climate: heating mode"},
    {"CLKL", Output, "climat: clé-dépendance", "climate: key dependence"},
    {"CLOF", Output, "climat: désactivation si RPM > 0", "climate: deactivation if RPM > 0"},
    {"CLSD", Output, "climat: minuterie (min)", "climate: set delay (min)"},
    {"CLAD", Output, "climat: délai d'activation (min)", "climate: activation delay (min)"},
    {"CLDD", Output, "climat: délai de désactivation (min)", "climate: deactivation delay (min)"},

    // ---- Multiplex tab ----
    {"MTPL", Multiplex, "activer, activer STARTER NO", "enable, enable STARTER NO"},
    {"RESI", Multiplex, "résistance (ohms)", "resistor (ohms)"},
    {"SMTP", Multiplex, "mise en mémoire de la résistance", "storing the resistor"},

    // ---- RF radio ----
    {"RFEN", RF, "radio activée", "radio enabled"},
    {"RFLA", RF, "amplificateur", "amplifier"},
    {"RFNP", RF, "maître", "master"},
    {"RFPA", RF, "PAN ID", "PAN ID"},
    {"RFAD", RF, "adresse", "address"},
};

// The name of a window or tab in both languages. The rows of the table below are found by their
// place; the two separate quick edition values further down are used for their texts alone, and
// their place is not read.
struct Place_Words {
    Parameter_Place place;
    // Both languages need the "%1" when Place_Has_Slots is true for the place, and neither may
    // have it otherwise: Place_In_Words fills the marker for those places alone, so a stray one
    // would show on screen as it stands.
    const char* french;  // "%1": the relay, output, sensor or analog input
    const char* english;
};

// Each place used in the parameter table needs a row here. Without one Place_In_Words returns an
// empty string, and Parameter_In_Words would then begin its text with the bare ", " that joins
// place and field. The order of the rows does not matter, as they are searched by place.
const Place_Words places[] = {
    {None, "", ""},
    {General, "Générale", "General"},
    {Idle, "Ralenti", "Idle"},
    {Idle_Relay, "Ralenti (relais %1)", "Idle (relay %1)"},
    {Start, "Démarrage", "Start"},
    {Auxiliary, "Auxiliaires", "Auxiliary"},
    {Multiplex, "Multiplex", "Multiplex"},
    {Output, "Auxiliaires (OUT%1)", "Auxiliary (OUT%1)"},
    {Extended_Output, "Auxiliaires (OUT%1)", "Auxiliary (OUT%1)"},
    {Calibration, "Normalisation", "Calibration"},
    {Sensor, "Normalisation (température %1)", "Calibration (temperature %1)"},
    {Analog_Input, "Normalisation (entrée analogique %1)", "Calibration (analog input %1)"},
    {Hardware, "Matériel", "Hardware"},
    {RF, "Application RF", "RF Application"},
};

// The idle tab of the quick edition: one value for all four relays (the edition offers no relay
// choice), and the fields its compact view, the view it starts in, leaves out (door opening,
// second idle time, analog inputs, input combinations, counter input and its pulses, input
// excluding RPM), which show in its full view (the View menu's "Full"). The door signal's delay shows in no
// view: it is named by the door opening frame it belongs to, and said not to be shown.
const char* const quick_full_view_idle_fields[] = {"IPUL", "DUTI", "D2RN", "D2EN", "ORLN", "INID", "PUST", "PUAR",
                                                   "AINN", "AIVN", "AVL",  "SAIN", "NRPI", "NRIM", "NRAI"};
// DUTI stands in the list above as well as in this one. The two lists are tested separately, so it
// gets both the full view's place name and the "not shown" ending; a name put here alone would get
// the plain "Idle" place with that ending.
const char* const quick_unshown_idle_fields[] = {"DUTI"};
// Stands in for the "Idle" row of the table when a field is in the full view list. It has no "%1"
// because the relay number is dropped in this edition.
const Place_Words quick_idle_full_view{Idle, "Ralenti (Affichage: Complet)", "Idle (View: Full)"};
// Added after the field's caption, not before it as a place is; the ", " in front of it comes from
// Parameter_In_Words.
const Place_Words quick_unshown{None, "non affiché", "not shown"};

// The list is taken by reference to an array, so its length N is worked out by the compiler and a
// name can be added to a list without changing a count. A plain pointer would not be accepted
// here.
template <size_t N>
bool listed(const char* const (&list)[N], const char* mnemonic) {
    // The texts are compared through QLatin1String because == on two const char* would compare
    // addresses, and equal literals in two tables need not share one. The match is exact,
    // including upper and lower case.
    for (const char* m : list)
        if (QLatin1String(m) == QLatin1String(mnemonic)) return true;
    return false;
}

// The name of value `slot` of a place that keeps one per relay, output, sensor or input.
QString slot_name(Parameter_Place place, int slot, bool french) {
    // The cases here must agree with Place_Has_Slots. A place added there but not here would have
    // its "%1" replaced by nothing; one added here but not there would never be asked for its slot
    // name.
    switch (place) {
    case Idle_Relay:
    // Slots count from 0 and the windows from 1, so slot 2 gives "3", as in "Idle (relay 3)" or
    // "Auxiliary (OUT3)". The number is not checked against a range.
    case Output: return QString::number(slot + 1);
    // The extended outputs carry on after OUT4: slot 0 gives "5" and slot 1 gives "6", which makes
    // "Auxiliary (OUT5)" and "Auxiliary (OUT6)".
    case Extended_Output: return QString::number(slot + 5);
    case Sensor: {
        // Indexed by slot, 0 for "EXT." and 1 for "INT.", the same in both languages. The order is
        // therefore part of the meaning and must not be changed on its own.
        static const std::array<const char*, 2> names{"EXT.", "INT."};
        // The range is tested before the cast, since a negative slot turned into size_t would
        // become a huge index. A slot outside 0..1 is shown as the raw number, without the 1 that
        // relays and outputs add: slot 2 gives "2".
        return slot >= 0 && slot < 2 ? QString::fromLatin1(names[static_cast<size_t>(slot)]) : QString::number(slot);
    }
    case Analog_Input: {
        // The French and English lists run in the same slot order and have the same length, so one
        // index serves both. A name added to one must be added to the other, and the limit of 4 in
        // the test below raised with them.
        static const std::array<const char*, 4> french_names{"PARK", "NEUTRE", "ANINP2", "STARTER NO"};
        static const std::array<const char*, 4> english_names{"PARK", "NEUTRAL", "ANINP2", "STARTER NO"};
        // As for the sensors, an unknown slot falls back to its raw number, so slot 4 reads "4"
        // and the arrays are not read past their end.
        if (slot < 0 || slot >= 4) return QString::number(slot);
        // fromLatin1 is enough because these names are plain ASCII. An accented name would need
        // fromUtf8, as the captions use.
        return QString::fromLatin1((french ? french_names : english_names)[static_cast<size_t>(slot)]);
    }
    default: return {};
    }
}

}  // namespace

// Gives a view of the table itself, without copying it. The table has static storage, so the span
// and the texts its rows point to stay valid while the program runs; the rows come in the order
// written above.
std::span<const Parameter_Words> Parameter_Word_Rows() { return rows; }

// Searches the table from the top for an exact, case-sensitive match. The pointer returned refers
// to the static table, so the caller neither frees it nor has to copy the row; it is null for an
// unknown mnemonic and must be tested before use.
const Parameter_Words* Find_Parameter_Words(const QString& mnemonic) {
    for (const Parameter_Words& r : rows)
        if (mnemonic == QLatin1String(r.mnemonic)) return &r;
    return nullptr;
}

// Tells whether a slot number has a meaning for the place. It must be true for exactly the places
// whose words hold "%1" and which have a case in slot_name, so a new place of this kind needs a
// change in all three spots.
bool Place_Has_Slots(Parameter_Place place) {
    return place == Idle_Relay || place == Output || place == Extended_Output || place == Sensor ||
           place == Analog_Input;
}

// Looks the place up, picks the language, then puts the slot's name where "%1" stands.
// Analog_Input with slot 1 gives "Calibration (analog input NEUTRAL)" in English and
// "Normalisation (entrée analogique NEUTRE)" in French. For places without slots the slot is
// ignored, so a caller may pass any number.
QString Place_In_Words(Parameter_Place place, int slot, bool french) {
    for (const Place_Words& p : places) {
        if (p.place != place) continue;
        // The captions hold accented letters and are read as UTF-8; read as Latin-1, each accent
        // would come out as two wrong characters.
        const QString words = QString::fromUtf8(french ? p.french : p.english);
        // The test keeps arg() away from words without a marker, for which Qt prints a warning and
        // leaves the text unchanged.
        return Place_Has_Slots(place) ? words.arg(slot_name(place, slot, french)) : words;
    }
    return {};
}

// Joins the place and the field's caption with a comma. TSET with slot 2 in English gives "Idle
// (relay 3), outside temperature: min."; in an edition with Charger_Preset set it gives "Idle,
// outside temperature: min.", whatever the slot.
QString Parameter_In_Words(const QString& mnemonic, int slot, bool french) {
    const Parameter_Words* r = Find_Parameter_Words(mnemonic);
    // An unknown mnemonic gives an empty string, not the mnemonic itself, so a caller that wants
    // something to show must test for it.
    if (!r) return {};
    const QString field = QString::fromUtf8(french ? r->french : r->english);
    // A parameter with no place, such as INDA, is named by its caption alone: "Installation date".
    // This has to come before the joins below, which would otherwise put a comma with no place in
    // front of it.
    if (r->place == None) return field;
    // Idle and Idle_Relay are treated alike here, since this edition has one value for the four
    // relays. The branch must come before the general return, which would name a relay that the
    // user cannot choose. Parameters of other places, outputs included, keep their usual words and
    // slot numbers.
    if (edition().Charger_Preset && (r->place == Idle || r->place == Idle_Relay)) {
        // Fields of the full view get "Idle (View: Full)" and the rest the plain "Idle". The 0
        // passed as the slot has no effect, because Idle keeps no slots.
        const QString place = listed(quick_full_view_idle_fields, r->mnemonic)
                                  ? QString::fromUtf8(french ? quick_idle_full_view.french : quick_idle_full_view.english)
                                  : Place_In_Words(Idle, 0, french);
        // Tested apart from the place, so both can apply. DUTI in English becomes "Idle (View:
        // Full), door open detect: signal delay min. (s), not shown"; for other fields the ending
        // is empty and adds nothing, not even a comma.
        const QString unshown = listed(quick_unshown_idle_fields, r->mnemonic)
                                    ? QStringLiteral(", ") + QString::fromUtf8(french ? quick_unshown.french : quick_unshown.english)
                                    : QString();
        return place + QStringLiteral(", ") + field + unshown;
    }
    // The slot is filled into the place's words before the caption is joined on, so a caption with
    // a "%" in it, like "alarm: duty cycle (%)", never passes through arg().
    return Place_In_Words(r->place, slot, french) + QStringLiteral(", ") + field;
}

namespace {

// The first `most` names joined with `between`, then the count of the rest in words after
// `before_rest`; all the names when they are at most `most` + 1 (one name more takes no more
// room than the words that would count it).
QString names_with_more(const QStringList& names, int most, bool french, const QString& between,
                        const QString& before_rest) {
    // With `most` 3, four names are all written out, while five give three names and "and 2 more".
    // The count is therefore at least 2 whenever it appears, which is why the words below need no
    // singular form. An empty list gives an empty string.
    if (names.size() <= most + 1) return names.join(between);
    // Counted from `most`, not from `most` + 1: the extra name is allowed only when it is the last
    // one. Seven names with `most` 3 leave 4 to count.
    const qsizetype more = names.size() - most;
    // arg() acts on the counting words alone, not on the joined text, so a "%1" inside a name is
    // left as it is. `most` should be at least 1: with 0 and two or more names the result would
    // begin with `before_rest`.
    return names.mid(0, most).join(between) + before_rest +
           (french ? QStringLiteral("et %1 autres") : QStringLiteral("and %1 more")).arg(more);
}

}  // namespace

// One name per line, with the count on a line of its own, hence the same line break for both
// separators. No line break follows the last line.
QString Names_With_More(const QStringList& names, int most, bool french) {
    return names_with_more(names, most, french, QStringLiteral("\r\n"), QStringLiteral("\r\n"));
}

// The same shortening for use inside a sentence. A space, not a comma, comes before the count:
// five names A to E with `most` 3 give "A, B, C and 2 more", or "A, B, C et 2 autres" in French.
QString Names_In_Line_With_More(const QStringList& names, int most, bool french) {
    return names_with_more(names, most, french, QStringLiteral(", "), QStringLiteral(" "));
}

}  // namespace texts
