/*
 * Puts the French or English captions on the vehicle administration form and builds the texts of
 * its messages. Two constant tables pair each control or grid heading with its wordings, and the
 * two update functions walk them; captions that depend on the unit system have their own table, so
 * they can be set separately. Language 1 is French and 0 English. Any other value leaves the
 * captions untouched, while the message texts then come out in English.
 */
#include "idle_data/vehadmin_texts.h"

#include "idle_data/frmVehAdmin.h"

#include <QDir>

namespace vehadmin_texts {

namespace {

// A new caption needs only a row in the table below, as the loop takes the target from here.
struct Caption {
    const char* target;  // control name, or "msgVehList" for a heading of grid row 0
    int index;           // array element or grid column; -1 for a single control
    const char* french;
    const char* english;
};

// Set in this order at each activation and language change.
constexpr Caption Captions[] = {
    {"mnuQuit", -1, "Quitter", "Quit"},
    {"mnuUpdatList", -1, "Mise à jour-liste", "List update"},
    {"msgVehList", 0, "No.", "No."},
    {"msgVehList", 1, "VÉHICULE", "VEHICLE"},
    {"msgVehList", 2, "GAZ", "GAS"},
    {"msgVehList", 3, "DIÉSEL", "DIESEL"},
    {"msgVehList", 4, "CARB. CONSOMM.", "FUEL CONSUMPT."},
    {"fraFuelPrice", -1, "Prix unitaire carburant", "Unitary fuel price"},
    {"lblFuelPrice", 0, "Gaz ($)", "Gas ($)"},
    {"lblFuelPrice", 1, "Diesel ($)", "Diesel ($)"},
    {"lblEmisFuelType", 0, "Gaz", "Gas"},
    {"lblEmisFuelType", 1, "Diesel", "Diesel"},
    {"mnuCopyCell", -1, "Copier", "Copy"},
    {"mnuDeleteCell", -1, "Supprimer", "Delete"},
    {"mnuPasteCell", -1, "Coller", "Paste"},
};

// Each target here is looked up as a control, so a grid heading would not work in this table.
struct Unit_Caption {
    const char* target;
    int index;
    const char* french_us;
    const char* french_metric;
    const char* english_us;
    const char* english_metric;
};

// The loop always takes one of the four texts, so a caption that names no unit still repeats its
// wording for both systems.
constexpr Unit_Caption Unit_Captions[] = {
    {"fraConsomm", -1, "Consomm.-carburant (gal/h)", "Consomm.-carburant (l/h)", "Fuel consumpt. (gal/h)",
     "Fuel consumpt. (l/h)"},
    {"fraIdleUsure", -1, "Usure sur 1 heure", "Usure sur 1 heure", "Wear on 1 idling hours", "Wear on 1 idling hours"},
    {"lblUsure", 0, "Min. (miles)", "Min. (kms)", "Min (miles)", "Min (kms)"},
    {"lblUsure", 1, "Max. (miles)", "Max. (kms)", "Max (miles)", "Max (kms)"},
    {"fraGasEmission", -1, "Émission carburant (lvs/h)", "Émission carburant (kgs/h)", "Fuel emission (lbs/h)",
     "Fuel emission (kgs/h)"},
};

// The literals hold accented letters, so they are decoded as UTF-8; Latin-1 would garble them.
QString pick(int language, const char* french, const char* english) {
    return QString::fromUtf8(language == 1 ? french : english);
}

// Every cause other than Locked gets the text about a file or folder that cannot be written.
QString reason(int language, Save_Failure why) {
    if (why == Save_Failure::Locked)
        return pick(language, "Le fichier est en cours de modification par un autre programme.",
                    "The file is being updated by another program.");
    return pick(language, "Le fichier ou son dossier ne peut pas être écrit.", "The file or its folder cannot be written.");
}

}  // namespace

void Update_Vehicle_Management_Captions(frmVehAdmin& form, int language) {
    // Without this test pick would turn an unknown language into English.
    if (language != 0 && language != 1) return;
    for (const Caption& c : Captions) {
        const QString text = pick(language, c.french, c.english);
        const QString target = QString::fromLatin1(c.target);
        // A grid heading is a cell, not a control: its index is the column in row 0, whereas for
        // the others it goes to the form's control lookup, with -1 for a single control.
        if (target == QLatin1String("msgVehList")) form.msgVehList->setTextMatrix(0, c.index, text);
        else form.ctl(target, c.index).setCaption(text);
    }
}

void Update_Vehicle_Management_Unit_Captions(frmVehAdmin& form, int language, int unit_system) {
    if (language != 0 && language != 1) return;
    // Only 1 selects US units; any other number gives the metric wording.
    const bool us = unit_system == 1;
    for (const Unit_Caption& c : Unit_Captions) {
        const char* text = language == 1 ? (us ? c.french_us : c.french_metric) : (us ? c.english_us : c.english_metric);
        form.ctl(QString::fromLatin1(c.target), c.index).setCaption(QString::fromUtf8(text));
    }
}

// Unlike the message title, an unknown language gives an empty text here.
QString VehList_ColTitle(int language) {
    if (language != 0 && language != 1) return {};
    return pick(language, "Consommation de carburant", "Fuel consumption");
}

QString Message_Title(int language) { return pick(language, "Gestion des véhicules", "Vehicle management"); }

// The carriage returns put the path on its own line and set the reason and the choices apart as
// paragraphs. The last one explains Retry and Cancel, so the message has to be shown with those
// two buttons.
QString Save_Failed_Prompt(int language, const QString& file, Save_Failure why) {
    return pick(language, "Les données de gestion des véhicules n'ont pas pu être enregistrées dans le fichier",
                "The vehicle management data could not be saved in the file") +
           "\r" + QDir::toNativeSeparators(file) + "\r\r" + reason(language, why) + "\r\r" +
           pick(language, "Réessayer : enregistrer de nouveau. Annuler : fermer sans enregistrer.",
                "Retry: save again. Cancel: close without saving.");
}

// Same layout as the prompt above, but it ends by telling the user that the edits are still on
// screen and offers no choice.
QString Update_Failed_Prompt(int language, const QString& file, Save_Failure why) {
    return pick(language, "La liste des véhicules n'a pas pu être mise à jour dans le fichier",
                "The vehicle list could not be updated in the file") +
           "\r" + QDir::toNativeSeparators(file) + "\r\r" + reason(language, why) + "\r\r" +
           pick(language, "Vos modifications restent affichées.", "Your changes are still shown.");
}

QString Semicolon_Refused_Prompt(int language) {
    return pick(language, "Le caractère « ; » n'est pas permis dans une consommation.",
                "The character \";\" is not allowed in a consumption.");
}

}  // namespace vehadmin_texts
