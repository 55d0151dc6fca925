#pragma once
// The module's parameters named as the user knows them, for the messages that list them (a
// parameter the module refused): where the user sets it (the configuration window's tab, the
// calibration window, the RF application window) and the field's caption, in French and
// English. One row per command catalogue mnemonic (the row's query mnemonic, or its set
// mnemonic when it has no query) and per set command outside the catalogue ("SMTP").
#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>

namespace texts {

// Where a parameter is set, and what names one of its values when the place keeps one per
// relay, output, sensor or analog input.
enum class Parameter_Place : uint8_t {
    None,             // the words stand alone
    General,          // the general tab
    Idle,             // the idle tab, one value for every relay
    Idle_Relay,       // the idle tab, one value per relay: slot 0 is relay 1
    Start,            // the start tab
    Auxiliary,        // the auxiliary tab, one value for every output
    Output,           // the auxiliary tab, one value per output: slot 0 is OUT1
    Extended_Output,  // the auxiliary tab, one value per extended output: slot 0 is OUT5
    Multiplex,        // the multiplex tab
    Calibration,      // the calibration window
    Sensor,           // the calibration window, per temperature sensor: 0 external, 1 internal
    Analog_Input,     // the calibration window, per analog input (PARK, NEUTRAL, ANINP2, STARTER NO)
    Hardware,         // module values the windows do not show
    RF,               // the RF application window
};

struct Parameter_Words {
    const char* mnemonic;
    Parameter_Place place;
    const char* french;
    const char* english;
};

// The whole table, in catalogue order.
std::span<const Parameter_Words> Parameter_Word_Rows();
// The row of `mnemonic`, or nullptr.
const Parameter_Words* Find_Parameter_Words(const QString& mnemonic);
// Whether the place keeps one value per relay, output, sensor or analog input.
bool Place_Has_Slots(Parameter_Place place);
// The place in words, with the relay, output, sensor or analog input of `slot` (0 the first)
// where the place keeps one value each: "Ralenti (relais 2)", "Auxiliary (OUT3)".
QString Place_In_Words(Parameter_Place place, int slot, bool french);
// "<place>, <field>" ("Générale, numéro de véhicule"); the field alone for a parameter without
// a place. Empty when `mnemonic` has no row. The quick edition's idle tab has no relay choice:
// its fields are named without a relay ("Ralenti, temps-ralenti"), and those its compact view
// leaves out with the view that shows them ("Ralenti (Affichage: Complet), ouverture-porte:
// entrée-porte"); one that no view shows is named by its frame and said not to be shown
// ("..., ouverture-porte: délai min. du signal (s), non affiché").
QString Parameter_In_Words(const QString& mnemonic, int slot, bool french);
// Names one a line (CR LF between them): all of them when they are at most `most` + 1, else the
// first `most` and then "et N autres" / "and N more" for the rest.
QString Names_With_More(const QStringList& names, int most, bool french);
// The same names on one line, ", " between them: "2, 3, 4" or "2, 3, 4 et 28 autres" /
// "2, 3, 4 and 28 more".
QString Names_In_Line_With_More(const QStringList& names, int most, bool french);

}  // namespace texts
