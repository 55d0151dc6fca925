/*
 * Builds one ordered table of rows and answers every question about the file from it. The section
 * functions push rows through a Builder, which numbers each row, reads its type from a probe image
 * and attaches any waiting heading; Rows() keeps the result for the life of the program. Each row
 * carries an accessor that returns a pointer into whichever image it is given, and Value_Text and
 * Set_Value both work through that pointer. Gate::admits and Line_Count decide which rows a given
 * version holds. Position comes only from the order of the calls, so moving or inserting a row
 * shifts every row after it.
 */
#include "config/krx_layout.h"

#include "config/modKRXFiling.h"
#include "platform/runtime/vb.h"

namespace krx_layout {

namespace {

// The labels contain accented letters held as UTF-8 bytes, where é takes two bytes; decoding them
// as a one-byte character set would give two wrong characters.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Label numbers: "+ r", "+ OUT n", "+ condition k" and "+ step i" use the number form that
// reserves a leading blank for the sign; "+ n" appends the bare number.
QString sp(int n) { return vb::Str_Long(n); }
// The blank comes from sp(), so out_n(1) gives "OUT 1", while labels that append vb::CStr(n) give
// "OUT1". The two forms are different label texts and can't be swapped freely.
QString out_n(int n) { return QStringLiteral("OUT") + sp(n); }
// The text ends in a blank and sp() adds its own, so two blanks stand before the number.
QString cond_k(int k) { return QStringLiteral(" et condition ") + sp(k); }

// The default Gate already has Kind::Always, and its two bounds are then not looked at.
constexpr Gate always() { return Gate{}; }
// The bound is exclusive: it is the last version without the row. above(2424) refuses 2424 and
// admits 2425.
constexpr Gate above(int16_t a) { return Gate{Gate::Kind::Above, a, 0}; }
// Both lower bounds are exclusive, and versions from 2500 up to b are left out. two(2442, 2508)
// admits 2443 to 2499, refuses 2500 to 2508 and admits again from 2509.
constexpr Gate two(int16_t a, int16_t b) { return Gate{Gate::Kind::Two_Lines, a, b}; }
// Only the last of the three ranges can be set here; the other two are fixed in Gate::admits.
constexpr Gate three(int16_t c) { return Gate{Gate::Kind::Three_Lines, c, 0}; }
// Unlike the other gates the bound is inclusive, so from28(2805) admits 2805 itself. The number
// tested is the one in the version line, not the version passed beside it.
constexpr Gate from28(int16_t m) { return Gate{Gate::Kind::From_28xx, m, 0}; }

// The case numbers are positions in the Field_Ref variant, where 0 is the empty state. Value_Text
// and Set_Value switch on the same positions, so a change in the order of the variant's
// alternatives must be carried into all three.
Value_Type type_of(const Field_Ref& ref) {
    switch (ref.index()) {
    case 1: return Value_Type::Byte;
    case 2: return Value_Type::Integer;
    case 3: return Value_Type::Long;
    case 4: return Value_Type::Single;
    case 5: return Value_Type::Double;
    case 6: return Value_Type::Text;
    default: return Value_Type::None;
    }
}

// Collects the rows in file order while keeping the line counter and the pending heading between
// calls. One Builder must serve all sections, because a second one would start again at the first
// line after the header.
class Builder {
public:
    // Filled only by add() and moved out by build_rows() once every section has run.
    std::vector<Row> rows;

    // A title line; list_text empty keeps the file's text, `hidden` leaves it out of the list.
    void title(const QString& text, Gate gate = always(), const QString& list_text = {},
               bool hidden = false) {
        Row r;
        // A title has no accessor, so its type stays None. Calling Value_Text or Set_Value on it
        // would invoke an empty std::function, which throws std::bad_function_call.
        r.kind = Line_Kind::Title;
        r.label = text;
        // An empty list_text can't be used to hide a title, since it means "same as the file";
        // that is why hiding has its own flag.
        r.list_label = hidden ? QString() : (list_text.isEmpty() ? text : list_text);
        add(std::move(r), gate, 1);
    }
    // A label line and its value line.
    void pair(const QString& label, Field_Accessor field, Gate gate = always(),
              const QString& list_text = {}) {
        Row r;
        r.kind = Line_Kind::Pair;
        r.label = label;
        r.list_label = list_text.isEmpty() ? label : list_text;
        r.field = std::move(field);
        // Two lines are reserved: Row::line is the label's line and the value is on the next one.
        add(std::move(r), gate, 2);
    }
    // A value line without a label (element of a value list).
    void value(Field_Accessor field, Gate gate = always()) {
        // Both label texts stay empty; what the value means comes from the title placed before the
        // list.
        Row r;
        r.kind = Line_Kind::Value;
        r.field = std::move(field);
        add(std::move(r), gate, 1);
    }
    // The next row added gets this heading line in the list window.
    void list_heading(const QString& text) { pending_heading_ = text; }

private:
    // Common end of title(), pair() and value(). The lines argument must match the row's kind, 2
    // for a pair and 1 otherwise, because File_Line_Count and Line_Count derive the same sizes
    // from the kind and would disagree with the numbering.
    void add(Row r, Gate gate, int lines) {
        r.gate = gate;
        // The number ignores the gate: it is the position in a file that holds every row. In a
        // file that lacks some rows the later ones come earlier than this.
        r.line = next_line_;
        next_line_ += lines;
        if (r.field) {
            // A single probe image serves all rows. Only the kind of pointer returned for it
            // matters, never the value behind it, so the type can't drift from the field's
            // declaration.
            static Config_Image probe;
            r.type = type_of(r.field(probe));
        }
        // Cleared right after use so that only one row gets the heading. Two list_heading() calls
        // without a row between them would keep the second text only.
        r.list_heading = pending_heading_;
        pending_heading_.clear();
        rows.push_back(std::move(r));
    }
    int next_line_ = Header_Line_Count + 1;
    QString pending_heading_;
};

// The capture is by value because the accessor runs long after the section function has returned;
// a captured reference to a loop counter or relay number would dangle. The image is passed in at
// each call as c. The address must be of a type that Field_Ref lists, so a field of another type,
// such as bool, doesn't compile.
#define FIELD(expr) [=](Config_Image& c) -> Field_Ref { return &(expr); }

void relay_section(Builder& b, int r) {
    const QString stars = QStringLiteral("***************************");
    b.title(stars, always(), {}, true);
    // sp() brings its own blank, so relay 0 reads "RELAIS" followed by two blanks and 0. Relays
    // are numbered from 0 here, unlike the outputs, which start at 1.
    b.title(QStringLiteral("RELAIS ") + sp(r), always(),
            QStringLiteral("CONFIGURATION DU RELAIS ") + sp(r));
    b.title(stars, always(), {}, true);
    b.pair(U("Configuration d'entrées"), FIELD(c.Config.Idle[r].CONI));
    b.pair(U("État d'inversion des entrées"), FIELD(c.Config.Idle[r].INVI));
    b.pair(U("Entrée-porte"), FIELD(c.Config.Idle[r].IPUL));
    b.pair(U("Délai min. du signal-porte (sec)"), FIELD(c.Config.Idle[r].DUTI));
    // The limit in °C and the limit in counts are separate fields with a pair each. Nothing in the
    // table converts one into the other, so setting one leaves the other as it was.
    b.pair(U("Limite Température (°C) "), FIELD(c.Config.Idle[r].Temperature_Limit_C));
    b.pair(U("Limite Température (en comptes) "), FIELD(c.Config.Idle[r].TSET));
    b.pair(U("Limite Température au chaud (°C) "), FIELD(c.Config.Idle[r].Hot_Temperature_Limit_C),
           three(2758));
    // The trailing list text differs from the file's label by one blank only; both texts belong to
    // the same field and value line.
    b.pair(U("Limite Température au chaud (en comptes) "), FIELD(c.Config.Idle[r].RIHT), three(2758),
           U("Limite Température au chaud(en comptes) "));
    b.pair(U("Limite ralentit (us) "), FIELD(c.Config.Idle[r].Idle_Period));
    b.pair(U("Standard Temps total avant arrêt (sec)"), FIELD(c.Config.Idle[r].TIMS));
    b.pair(U("Seconde Temps total avant arrêt (sec)"), FIELD(c.Config.Idle[r].D2RN));
    b.pair(U("Utilisation du deuxième délai"), FIELD(c.Config.Idle[r].D2EN));
    b.pair(U("État de logique ou sur INP0,INP1,INP2 et AINP0 et AINP1"), FIELD(c.Config.Idle[r].ORLN));
    b.pair(U("Configuration d'entrées analogiques"), FIELD(c.Config.Idle[r].AINN));
    b.pair(U("État d'inversion des entrées analogique"), FIELD(c.Config.Idle[r].AIVN));
    b.title(U("Limite de voltage en mVolts"));
    for (int i = 0; i < 3; ++i) b.value(FIELD(c.Config.Idle[r].AVL[i]));
    b.pair(U("Configuration des entrées d'arrêt"), FIELD(c.Config.Idle[r].SINP));
    b.pair(U("Configuration des entrées analogiques d'arrêt"), FIELD(c.Config.Idle[r].SAIN));
    // From here to the end of the relay the rows depend on the version, and their bounds differ.
    // Version 2457 reads NRPI, whose gate starts after 2456, but not NRIM, whose gate starts after
    // 2459.
    b.pair(U("Entrée pour Ralenti"), FIELD(c.Config.Idle[r].INID), two(2442, 2508));
    b.pair(U("Entrée Port pour démarrage"), FIELD(c.Config.Idle[r].PUST), two(2446, 2508));
    b.pair(U("Entrée Port pour arrêter le moteur"), FIELD(c.Config.Idle[r].PUAR), two(2446, 2508));
    b.pair(U("Configuration d'entrées d'annulation d'accélération"), FIELD(c.Config.Idle[r].FIAN),
           two(2448, 2508));
    b.pair(U("Entrée sans tenir compte du RPM"), FIELD(c.Config.Idle[r].NRPI), two(2456, 2516));
    b.pair(U("Entrée sans tenir compte du RPM comme momentané"), FIELD(c.Config.Idle[r].NRIM),
           two(2459, 2516));
    b.pair(U("Entrée analogique sans tenir compte du RPM"), FIELD(c.Config.Idle[r].NRAI),
           two(2480, 2540));
}

void hardware_section(Builder& b) {
    // The heading exists in the list window only. It adds no file line and attaches to the next
    // row, so it has to come before the first pair.
    b.list_heading(U("CONFIGURATION DES SORTIES "));
    b.pair(U("Sortie de déverouillage"), FIELD(c.Hardware.REFC));
    b.pair(U("Mode d'indépendance"), FIELD(c.Hardware.INDP));
    b.pair(U("Type de véhicule"), FIELD(c.Hardware.VEHT));
    b.pair(U("Version hardware"), FIELD(c.Hardware.HVER));
    b.pair(U("Utilisation de la lecture RPM"), FIELD(c.Hardware.RPMR));
    b.pair(U("Délai avant sommeil (min)"), FIELD(c.Hardware.SLEP));
}

void general_section(Builder& b) {
    b.pair(U("Numéro de véhicule"), FIELD(c.Config.General.NSER));
    b.pair(U("Relais en configuration"), FIELD(c.Config.General.DMAP));
    b.pair(U("Polarité des entrées"), FIELD(c.Config.General.IPOL));
    b.pair(U("Configuration pour accessoires"), FIELD(c.Config.General.ACMP));
    b.pair(U("Configuration pour démarrage"), FIELD(c.Config.General.RSTM));
    // The gap in a two-range gate matters here: versions 2467 to 2499 hold this pair and the next,
    // 2500 to 2526 do not, and from 2527 they are back.
    b.pair(U("Configuration toujours active"), FIELD(c.Config.General.AIRC), two(2466, 2526));
    b.pair(U("Utiliser le temps d'utilisation du mode Autonome (Après délai)"),
           FIELD(c.Config.General.KLUT), two(2466, 2526));
    b.pair(U("Délai en mode autonome en secondes"), FIELD(c.Config.General.AUDL), always(),
           U("Délai en mode autonome en minutes"));
    b.pair(U("Entrée d'antivol"), FIELD(c.Config.General.ANTI), above(246));
    b.pair(U("Délai de validation du Autonome switch"), FIELD(c.Config.General.ATDL), above(2424));
    b.pair(U("Entrée antivol par bouton poussoire"), FIELD(c.Config.General.AVSW), above(2424));
    b.pair(U("Minuterie en mode d'antivol en minutes"), FIELD(c.Config.General.AVDL), above(2424));
    b.pair(U("Mode d'acquisition"), FIELD(c.Config.General.ACQS), above(2439));
    b.pair(U("Antivol rapide"), FIELD(c.Config.General.QATV), above(2440));
    b.pair(U("Délai d'antivol en hiver en minutes"), FIELD(c.Config.General.AVWD), two(2461, 2522));
    b.pair(U("Température d'hiver déclarée pour Antivol (comptes)"), FIELD(c.Config.General.AVWT),
           two(2461, 2522));
    b.pair(U("Activer l'antivol sans entrées"), FIELD(c.Config.General.AVNI), two(2461, 2522));
    b.pair(U("Antivol sans entrée-sans couper moteur"), FIELD(c.Config.General.AVRS), two(2461, 2522));
    // Its minimum equals File_Version, so no version number below the current one admits it.
    b.pair(U("Antivol avec délai de 2 minutes en secondes"), FIELD(c.Config.General.AV2M), from28(2809));
    b.pair(U("Entrées d'arrêt du mode d'autonome (bit map)"), FIELD(c.Config.General.KLSI),
           two(2471, 2531));
    b.pair(U("Configuration de relais pour équippement"), FIELD(c.Config.General.EQRM),
           two(2489, 2549));
}

// Adds 18 pairs, or 36 lines, for one output: six settings, then three delays for each of four
// conditions. The output number n starts at 1 for the label, and o = n - 1 is the array index.
void climate_group(Builder& b, int n) {
    const int o = n - 1;
    const Gate g = above(246);
    b.pair(U("Sélection des conditions de contrôle pour ") + out_n(n), FIELD(c.Config.Auxiliary.CLEN[o].CLEN), g);
    b.pair(U("Sélection des modes de trigger pour ") + out_n(n), FIELD(c.Config.Auxiliary.CLEN[o].CLTR), g);
    b.pair(U("Entrée d'activation pour ") + out_n(n), FIELD(c.Config.Auxiliary.CLEN[o].CLIN), g);
    b.pair(U("Mode de chauffage pour ") + out_n(n), FIELD(c.Config.Auxiliary.CLEN[o].CLHM), g);
    b.pair(U("Dépendance de la clé ") + out_n(n), FIELD(c.Config.Auxiliary.CLEN[o].CLKL), g);
    // This pair has a later gate than its neighbours. Version 2419 reads 17 pairs per output and
    // skips this one in the middle of the group; version 2420 reads all 18.
    b.pair(U("Désactivation sans délai ") + out_n(n), FIELD(c.Config.Auxiliary.CLEN[o].CLOF), above(2419));
    // The order is by condition, with its three delays together, rather than all delays of one
    // kind in a row. The conditions are labelled 0 to 3, the same as their index.
    for (int k = 0; k < 4; ++k) {
        b.pair(U("Minuterie (min) pour ") + out_n(n) + cond_k(k), FIELD(c.Config.Auxiliary.CLEN[o].CLSD[k]), g);
        b.pair(U("Délai d'activation (min) ") + out_n(n) + cond_k(k),
               FIELD(c.Config.Auxiliary.CLEN[o].CLAD[k]), g);
        b.pair(U("Délai de désactivation (min) ") + out_n(n) + cond_k(k),
               FIELD(c.Config.Auxiliary.CLEN[o].CLDD[k]), g);
    }
}

// The longest section, in which most blocks repeat over the outputs. Where a title introduces
// gated rows, the title and its rows share one gate, so that a version either has the whole block
// or none of it; a title with another gate would leave the reader one line off for the rest of the
// file.
void auxiliary_section(Builder& b) {
    b.list_heading(U("CONFIGURATION DES SORTIES AUXILIAIRES "));
    b.pair(U("Sélection des sorties d'impulsion"), FIELD(c.Config.Auxiliary.PUOM));
    b.pair(U("Sélection des sorties imitant l'ignition"), FIELD(c.Config.Auxiliary.IGOM));
    b.pair(U("Sélection des sorties imitant relais 1"), FIELD(c.Config.Auxiliary.R1OM));
    b.pair(U("Sélection des sorties imitant LED"), FIELD(c.Config.Auxiliary.LEOM));
    b.pair(U("Sélection des sorties pour alarme"), FIELD(c.Config.Auxiliary.ALOM));
    b.pair(U("Sélection des sorties pour clé à puce"), FIELD(c.Config.Auxiliary.KYOM));
    b.pair(U("Sélection des sorties pour clé à puce pour sortie PSKL et LUM"),
           FIELD(c.Config.Auxiliary.EKOM), above(2433),
           U("Sélection des sorties pour clé à puce pour sorties PSKL et LUM"));
    b.pair(U("Sélection des sorties FREIN pour sortie PSKL et LUM"), FIELD(c.Config.Auxiliary.EBOM),
           two(2467, 2527));
    b.pair(U("Sélection des sorties IGNITION pour sortie PSKL et LUM"), FIELD(c.Config.Auxiliary.EIOM),
           two(2469, 2529));
    b.pair(U("Sélection des sorties ANTIVOL pour sortie PSKL et LUM"), FIELD(c.Config.Auxiliary.EAOM),
           two(2469, 2529));
    b.pair(U("Sélection des sorties pour Fast Idle"), FIELD(c.Config.Auxiliary.FDOM), two(2442, 2508));
    b.pair(U("Sélection des sorties pour arrêter le véhicule"), FIELD(c.Config.Auxiliary.ASOM),
           two(2453, 2516));
    b.pair(U("Sélection des sorties pour arrêter le véhicule par impulsion"),
           FIELD(c.Config.Auxiliary.SPOM), two(2455, 2516));
    b.pair(U("Sélection des sorties déactivées avec délai"), FIELD(c.Config.Auxiliary.TMOM),
           two(2462, 2522));
    b.pair(U("Sélection des sorties pour ignition-CAN"), FIELD(c.Config.Auxiliary.ICOM), two(2462, 2522));
    b.pair(U("Utiliser le sonde T externe pour le contrôle du climat"), FIELD(c.Config.Auxiliary.CLET),
           above(2428));
    b.pair(U("Température d'activation de climat froid (en comptes)"), FIELD(c.Config.Auxiliary.CLCT),
           above(2428));
    b.pair(U("Température d'activation de climat chaud (en comptes)"), FIELD(c.Config.Auxiliary.CLHT),
           above(2428));
    b.pair(U("Hystérésis de Température d'activation de climat froid (en comptes)"),
           FIELD(c.Config.Auxiliary.CLCR), above(2430));
    b.pair(U("Hystérésis de Température d'activation de climat chaud (en comptes)"),
           FIELD(c.Config.Auxiliary.CLHR), above(2430));
    b.pair(U("Délai de validation du bas voltage en activant la sortie CLIMAT"),
           FIELD(c.Config.Auxiliary.CVRD), two(2465, 2525));

    b.title(U("PARAMÈTRES DE VERROUILLAGE "), always(), U("CONFIGURATION DE VERROUILLAGE "));
    // The two pairs of an output stay together: delay then duration for OUT1, then for OUT2, and
    // so on. The second label carries no output number, so only its position tells which output it
    // belongs to.
    for (int n = 1; n <= 4; ++n) {
        b.pair(U("Délai avant impulsion (sec) pour sortie OUT") + vb::CStr(n),
               FIELD(c.Config.Auxiliary.DLAY[n - 1].DLAY));
        b.pair(U("Durée d'impulsion (sec)"), FIELD(c.Config.Auxiliary.DLAY[n - 1].DUTO));
    }
    // Not the same gate as the FDOM pair above, which uses two(2442, 2508). Versions 2509 to 2516
    // hold that pair but not this block, so the two gates can't be merged.
    const Gate fast = two(2442, 2516);
    b.title(U("PARAMÈTRES D'ACCÉLÉRATION DE SORTIE"), fast);
    for (int n = 1; n <= 4; ++n)
        b.pair(U("Délai d'activation (sec) pour sortie OUT") + vb::CStr(n), FIELD(c.Config.Auxiliary.FDDL[n - 1]),
               fast);
    const Gate stop = two(2455, 2516);
    b.title(U("PARAMÈTRES D'IMPULSION D'ARRÊT"), stop);
    for (int n = 1; n <= 4; ++n)
        b.pair(U("Délai de désactivation (millisecs) pour sortie OUT") + vb::CStr(n),
               FIELD(c.Config.Auxiliary.SPDL[n - 1]), stop);
    const Gate timer = two(2462, 2522);
    b.title(U("DÉLAI DE DÉSACTIVATION EN MINUTES AVEC IGN = 0"), timer);
    for (int n = 1; n <= 4; ++n)
        b.pair(U("Délai de désactivation (minute) pour sortie OUT") + vb::CStr(n),
               FIELD(c.Config.Auxiliary.TMDL[n - 1]), timer);
    b.pair(U("MODE DE MINUTERIE DE DÉSACTIVATION: AVEC IGN = 0 - MOTEUR = 1"),
           FIELD(c.Config.Auxiliary.TMMD), two(2468, 2528));
    b.pair(U("Configuration d'Ignition désactivé avec minuterie"), FIELD(c.Config.Auxiliary.ITOM),
           two(2469, 2529));
    b.pair(U("Configuration d'RPM désactivé avec minuterie"), FIELD(c.Config.Auxiliary.RTOM),
           two(2469, 2529));
    b.pair(U("Sélection des sorties pour Antivol"), FIELD(c.Config.Auxiliary.AVOM), two(2469, 2529));

    const Gate autonomous = two(2470, 2530);
    b.title(U("SORTIE AUTONOME OU/ET ANTIVOL"), autonomous);
    for (int n = 1; n <= 4; ++n)
        b.pair(U("Configuration pour sortie OUT") + vb::CStr(n), FIELD(c.Config.Auxiliary.KLMD[n - 1]),
               autonomous);
    // Outputs 5 and 6 are stored in an array of their own, so n - 5 gives index 0 for OUT5 and 1
    // for OUT6. The labels keep counting on from the loop above.
    for (int n = 5; n <= 6; ++n)
        b.pair(U("Configuration pour sortie OUT") + vb::CStr(n), FIELD(c.Config.Auxiliary.ELMD[n - 5]),
               autonomous);
    b.pair(U("Sortie autonome clignotant bit map pour OUT1->OUT4"), FIELD(c.Config.Auxiliary.KLBM),
           autonomous);
    b.pair(U("Sortie autonome clignotant bit map pour OUT5 et OUT6"), FIELD(c.Config.Auxiliary.EKLB),
           autonomous);

    b.title(U("PARAMÈTRES DE SORTIE ALARME "));
    // Each output has five pairs, the last two gated, so the group's size changes with the
    // version: 6 lines per output up to 2424 and 10 from 2425. The gated pairs are spread through
    // the loop, not collected at its end.
    for (int n = 1; n <= 4; ++n) {
        const int o = n - 1;
        b.pair(U("Nobre de périodes d'impulsion d'alarme pour sortie OUT") + vb::CStr(n),
               FIELD(c.Config.Auxiliary.ALDU[o].ALDU), always(),
               U("Nombre de périodes d'alarme pour sortie OUT") + vb::CStr(n));
        b.pair(U("Période d'impulsion d'alarme (sec)"), FIELD(c.Config.Auxiliary.ALDU[o].ALPE));
        b.pair(U("Rapport cyclique de l'impulsion d'alarme (%)"), FIELD(c.Config.Auxiliary.ALDU[o].ALDT));
        b.pair(U("Alarme pour le niveau de voltage"), FIELD(c.Config.Auxiliary.ALDU[o].ALBE), above(2424));
        b.pair(U("Voltage d'alarme (mV)"), FIELD(c.Config.Auxiliary.ALDU[o].ALVB), above(2424));
    }
    b.title(U("PARAMÈTRES DES OPTIONS LED EXTERNE "));
    for (int i = 0; i < 4; ++i) b.value(FIELD(c.Config.Auxiliary.LDOP[i]));
    // The gate is repeated on the title and on its four values, which are rows of their own;
    // giving it to the title alone would not cover them.
    b.title(U("FERMER LED EXTERNE AVEC CONDITIONS"), above(2423));
    for (int i = 0; i < 4; ++i) b.value(FIELD(c.Config.Auxiliary.LEOF[i]), above(2423));
    b.pair(U("Sélection des sorties pour contrôle de climat"), FIELD(c.Config.Auxiliary.CLOM), above(246));
    b.title(U("PARAMÈTRES DE SORTIE CLIMAT "), above(246));
    // The four groups take 144 lines in a full file. Their title just above shares the above(246)
    // gate, while one pair inside each group starts later.
    for (int n = 1; n <= 4; ++n) climate_group(b, n);

    b.pair(U("Sélection des sorties pour état d'autonome"), FIELD(c.Config.Auxiliary.ATOM), above(246));
    b.pair(U("Sélection des sorties pour chaufferette"), FIELD(c.Config.Auxiliary.HEAT), above(2417));
    const Gate pulse = two(2473, 2533);
    b.pair(U("Sélection des sorties pour impulsion sur entrée"), FIELD(c.Config.Auxiliary.SPSM), pulse);
    b.pair(U("Sélection d'une entrée pour envoyer une impulsion"), FIELD(c.Config.Auxiliary.SPSI), pulse);
    b.pair(U("Sélection de sortie FREIN pour une application"), FIELD(c.Config.Auxiliary.BRAP), pulse);
    b.pair(U("Sélection d'une entrée pour envoyer une impulsion sur sortie FREIN"),
           FIELD(c.Config.Auxiliary.BDIN), pulse);
    const Gate activation = two(2480, 2540);
    b.pair(U("Sélection des sorties d'impulsion sur l'état d'activation du module"),
           FIELD(c.Config.Auxiliary.PKIO), activation);
    b.pair(U("Sélection des sorties d'impulsion sur l'état de désactivation du module"),
           FIELD(c.Config.Auxiliary.PKIM), activation);
    // Title and four values make five lines under one gate, like the three-line block for outputs
    // 5 and 6 below.
    b.title(U("Délais d'activation sur sortie d'impulsion à l'activation du module"), activation);
    for (int i = 0; i < 4; ++i) b.value(FIELD(c.Config.Auxiliary.PKID[i]), activation);
    b.pair(U("Sélection des sorties auxiliaires 5 et 6 pour relais Boost"), FIELD(c.Config.Auxiliary.ERBO),
           activation);
    b.title(U("Délai d'activation des sorties auxiliaires 5 et 6 pour relais Boost"), activation);
    for (int i = 0; i < 2; ++i) b.value(FIELD(c.Config.Auxiliary.ERBD[i]), activation);
    b.pair(U("Sorties comme RELAIS 1 en mode de surveillance seulement-option"),
           FIELD(c.Config.Auxiliary.R1MO), two(2483, 2543));
    // Admitted for 2498 and 2499, for 2564 to 2599, and from 2750 on; versions 2600 to 2749 lie
    // outside all three ranges.
    b.pair(U("Sélection des sorties auxiliaires 5 et 6 pour Ignition réel"), FIELD(c.Config.Auxiliary.ERIO),
           three(2749));
    // From here on in this section the gates look at the number in the version line and hold only
    // for 2800 to 2899. The minimums rise from 2805 through 2806 to 2809, so a 2806 file stops
    // before the FO21 pair.
    b.pair(U("Sélection des sorties auxiliaires 5 et 6 pour sortie While-Running"),
           FIELD(c.Config.Auxiliary.EFOM), from28(2805),
           U("Sélection des sorties auxiliaires 5 et 6 pour sortie WhileRunning (Fortin)"));
    b.pair(U("Sélection des sorties auxiliaires 1-4 pour pour sortie While-Running"),
           FIELD(c.Config.Auxiliary.IFOM), from28(2805),
           U("Sélection des sorties auxiliaires 1-4 pour sortie WhileRunning (Fortin)"));
    b.pair(U("Sélection des sorties auxiliaires 1-4 pour pour Ignition réel"), FIELD(c.Config.Auxiliary.ARIO),
           from28(2805), U("Sélection des sorties auxiliaires 1-4 pour sortie ignition réel"));
    b.pair(U("Sélection des sorties auxiliaires 1-4 pour pour Antivol Delay Alerte"),
           FIELD(c.Config.Auxiliary.A2OM), from28(2805),
           U("Sélection des sorties auxiliaires 1-4 pour sortie Antivol Delai d'alert "));
    b.pair(U("Sélection des sorties auxiliaires 1-4 pour arrêter Dodge 2020"), FIELD(c.Config.Auxiliary.DSOM),
           from28(2806), U("Sélection des sorties auxiliaires 1-4 pour sortie Dodge Sopt Pulse"));
    b.pair(U("Sélection des sorties auxiliaires 5-6 pour arrêter Dodge 2020"), FIELD(c.Config.Auxiliary.ESOM),
           from28(2806), U("Sélection des sorties auxiliaires 5-6 pour sortie Dodge Sopt Pulse"));
    b.pair(U("Sélection des sorties auxiliaires 1-4 pour BCM reset Ford 2021"), FIELD(c.Config.Auxiliary.FO21),
           from28(2809), U("Sélection des sorties auxiliaires 1-4 pour sortie BCM reset on Ford 2021"));
    b.pair(U("Sélection des sorties auxiliaires 5-6 pour BCM reset Ford 2021"), FIELD(c.Config.Auxiliary.FE21),
           from28(2809), U("Sélection des sorties auxiliaires 5-6 pour sortie BCM reset on Ford 2021"));
}

// Gated and ungated pairs alternate, so a pair can't be moved to sit beside others of its version
// without changing the file order.
void start_section(Builder& b) {
    b.list_heading(U("CONFIGURATION DU DÉMARRAGE"));
    b.pair(U("Utilisation de démarrage"), FIELD(c.Config.Start.STEN));
    b.pair(U("Sélection de sortie de démarrage"), FIELD(c.Config.Start.STOM), always(),
           U("Sélection d'une pour démarrage"));
    b.pair(U("Voltage de démarrage (mV)"), FIELD(c.Config.Start.STVO));
    b.pair(U("Duréée max. de démarrage (sec)"), FIELD(c.Config.Start.STDU));
    b.pair(U("Duréée max. de charger la batterie (min)"), FIELD(c.Config.Start.CHDL));
    b.pair(U("Limite de rotation du moteur"), FIELD(c.Config.Start.SROT));
    b.pair(U("Port d'anti-démarrage"), FIELD(c.Config.Start.ASPO));
    b.pair(U("Nombre d'essai de démarrage"), FIELD(c.Config.Start.ESSN));
    b.pair(U("Période d'essai de démarrage (min)"), FIELD(c.Config.Start.ESPR));
    b.pair(U("Délai de démarrage (sec)"), FIELD(c.Config.Start.STDL));
    b.pair(U("Signal de démarrage 2"), FIELD(c.Config.Start.STPO));
    b.pair(U("Signal analogique  de démarrage 2"), FIELD(c.Config.Start.STAP), above(2432),
           U("Signal analogique de démarrage 2"));
    b.pair(U("Inversion du Signal numérique ou analogique de démarrage 2"), FIELD(c.Config.Start.ST2V),
           above(2437));
    b.pair(U("Voltage de démarrage 2 (mV)"), FIELD(c.Config.Start.VBA2));
    b.pair(U("Entrée pour Voltage de démarrage 2"), FIELD(c.Config.Start.CBA2));
    b.pair(U("Utiliser le sonde T externe pour T interne"), FIELD(c.Config.Start.STTE), above(2426));
    b.pair(U("Démarrage par chaude température extérieure"), FIELD(c.Config.Start.Hot_Outside_Start),
           above(2428), U("Démarrage par chaude température externe"));
    b.pair(U("Extérieure température de démarrage (en comptes)"), FIELD(c.Config.Start.STOH), above(2428),
           U("Ext. température de démarrage avec climat (en comptes)"));
    b.pair(U("Extérieure température de démarrage pour chauffage (en comptes)"), FIELD(c.Config.Start.CETL),
           two(2464, 2524));
    // Each temperature below is stored once in °C and once in counts, in neighbouring pairs, and
    // each is read and written independently of the other.
    b.pair(U("Limite Température Min (°C)"), FIELD(c.Config.Start.Start_Temperature.Temperature_Min_C));
    b.pair(U("Limite Température Min (en comptes)"), FIELD(c.Config.Start.Start_Temperature.TSMI));
    b.pair(U("Limite Température Max (°C)"), FIELD(c.Config.Start.Start_Temperature.Temperature_Max_C));
    b.pair(U("Limite Température Max (en comptes)"), FIELD(c.Config.Start.Start_Temperature.TSMA));
    b.pair(U("Hysteresis Température (°C)"), FIELD(c.Config.Start.Start_Temperature.Hysteresis_Min_C));
    b.pair(U("Hysteresis Température Min.(en comptes)"), FIELD(c.Config.Start.Start_Temperature.TSER),
           always(), U("Hysteresis Température (en comptes)"));
    b.pair(U("Hysteresis Température Max. (°C)"), FIELD(c.Config.Start.Start_Temperature.Hysteresis_Max_C),
           always(), U("Hysteresis Température Max (°C)"));
    b.pair(U("Hysteresis Température Max. (en comptes)"), FIELD(c.Config.Start.Start_Temperature.TXER),
           always(), U("Hysteresis Température Max (en comptes)"));
    b.pair(U("État d'inversion de l'entrée STARTER NO"), FIELD(c.Config.Start.STIV));
    b.pair(U("Limite de voltage en mVolts de l'entrée STARTER NO"), FIELD(c.Config.Start.STLV));
    b.pair(U("Utilisation d'anti-démarrage pour initialisation"), FIELD(c.Config.Start.SASR), above(2440));
    b.pair(U("Inversion d'anti-démarrage signal"), FIELD(c.Config.Start.ASIV), two(2465, 2525));
    b.pair(U("Entrée pour démarrer"), FIELD(c.Config.Start.SAAI), above(2451));
    b.pair(U("Délai de validation pour bas voltage en seconds"), FIELD(c.Config.Start.STBV), two(2462, 2522));
    b.pair(U("Permission de démarrage par température"), FIELD(c.Config.Start.SBTE), two(2471, 2531));
    b.pair(U("Démarrage dès la première impulsion valide"), FIELD(c.Config.Start.QCST), two(2472, 2532));
    // This pair and the next belong to one option and share a gate, so a file holds both or
    // neither.
    b.pair(U("Option de démarrage avec entrée OFF pour arrêter le démarrage"), FIELD(c.Config.Start.SIAT),
           three(2751));
    b.pair(U("Entrée OFF pour l'Option de démarrage avec entrée OFF pour arrêter le démarrage"),
           FIELD(c.Config.Start.SSTI), three(2751));
}

void multiplex_section(Builder& b) {
    b.pair(U("Activer starter multiplexe"), FIELD(c.Config.Multiplex.MTPL));
    // The label counts from 1 and the array from 0: the first resistance is RESI[0]. As sp() adds
    // a blank to the one in the label, two blanks precede the number.
    for (int i = 1; i <= 2; ++i)
        b.pair(QStringLiteral("Resistance ") + sp(i), FIELD(c.Config.Multiplex.RESI[i - 1]));
}

void calibration_section(Builder& b) {
    b.list_heading(U("INFORMATION DU SYSTÈME "));
    b.pair(U("Facteur de calibration RPM"), FIELD(c.Calibration.RCAL));
    b.pair(U("Facteur de réduction de période ralentit"), FIELD(c.Calibration.Speed_Divisor), always(),
           U("Facteur de Reduction de Periode Ralentit"));
    b.pair(U("Facteur de conversion de tension"), FIELD(c.Calibration.VCAL));
    // The index carries the meaning: element 0 is the external sensor's offset and element 1 the
    // internal one's.
    b.pair(U("Température offset externe (comptes)"), FIELD(c.Calibration.TOSN[0]));
    b.pair(U("Température offset interne (comptes)"), FIELD(c.Calibration.TOSN[1]));
    b.pair(U("Valeur du potentiomètre en Ohms"), FIELD(c.Calibration.RMAX));
    b.pair(U("Valeur offset de la résistance  en Ohms"), FIELD(c.Calibration.RMIN));
    b.pair(U("Nombre de steps du potentiometre"), FIELD(c.Calibration.RSTE));
    b.pair(U("Date d'installation"), FIELD(c.Calibration.INDA.Install_Date));
    b.pair(U("Temps d'installation"), FIELD(c.Calibration.INDA.Install_Time));
    b.title(U("Facteur de conversion de tension de 4 entrées analogiques"));
    // The two arrays are interleaved, ACAL[0], AOFS[0], ACAL[1], AOFS[1] and so on, as eight bare
    // lines under one title. Two separate loops would keep the line count but store values in the
    // wrong fields.
    for (int i = 0; i < 4; ++i) {
        b.value(FIELD(c.Calibration.ACAL[i]));
        b.value(FIELD(c.Calibration.AOFS[i]));
    }
    b.pair(U("Nombre de comptes du Idle Time-out"), FIELD(c.Calibration.NIDL), above(2413));
    b.pair(U("Minimum RPM en mHz"), FIELD(c.Calibration.FIDM), above(2413));
}

// All eight pairs share one gate, so a version outside it, such as 2500 or 2541, ends with the
// calibration rows and is 16 lines shorter.
void rf_section(Builder& b) {
    const Gate rf = two(2481, 2541);
    b.pair(U("État d'activation du chip RF"), FIELD(c.RF.RFEN), rf);
    b.pair(U("Installation du Chip RF de puissance (1-Oui, 0-ordinaire chip)"), FIELD(c.RF.RFLA), rf);
    b.pair(U("Configuration du PAN-Maître "), FIELD(c.RF.RFNP), rf);
    b.pair(U("Numéro du réseau PAN-ID"), FIELD(c.RF.RFPA), rf);
    b.pair(U("Adresse - Numéro de véhicule"), FIELD(c.RF.RFAD.Vehicle_Number), rf);
    b.pair(U("Adresse - Numéro du client"), FIELD(c.RF.RFAD.Client_Number), rf);
    b.pair(U("Adresse - Numéro du Réseau"), FIELD(c.RF.RFAD.Network_Number), rf);
    b.pair(U("Adresse - Numéro du IEEE"), FIELD(c.RF.RFAD.IEEE_Address), rf);
}

#undef FIELD

// The order of these calls is the order of the file, and line numbers are handed out as they run.
// A new section placed anywhere but last moves all the lines behind it.
std::vector<Row> build_rows() {
    Builder b;
    for (int r = 0; r < 4; ++r) relay_section(b, r);
    hardware_section(b);
    general_section(b);
    auxiliary_section(b);
    start_section(b);
    multiplex_section(b);
    calibration_section(b);
    rf_section(b);
    // rows is a member of b, not a local variable, so a plain return would copy the whole vector;
    // the move avoids that.
    return std::move(b.rows);
}

}  // namespace

}  // namespace krx_layout

// The 28xx version test of the reader's gates (declared with the file routines).
namespace modKRXFiling {

// Takes the text between the first colon and any second one as the version number. With 2806
// there, a minimum of 2805 passes and 2809 fails.
bool Version_28xx_At_Least(const QString& line, int16_t minimum) {
    const QStringList pieces = vb::Split(line, QStringLiteral(":"));
    // A line without a colon splits into fewer than two pieces; the check raises error 9 before
    // pieces[1] is reached.
    if (pieces.size() < 2) vb::raise(9, QStringLiteral("Subscript out of range"), QStringLiteral("Version_28xx_At_Least"));
    const int16_t x = vb::CInt(vb::Val(vb::Trim(pieces[1])));
    // The integer division limits the test to 2800 to 2899. For 2900 it gives 29, so the result is
    // false although the number is above the minimum.
    return x >= minimum && x / 100 == 28;
}

}  // namespace modKRXFiling

namespace krx_layout {

// Compares v for every kind but From_28xx, which uses version_line alone. The caller therefore has
// to pass a number and a line that describe the same file.
bool Gate::admits(int16_t v, const QString& version_line) const {
    switch (kind) {
    case Kind::Always: return true;
    case Kind::Above: return v > a;
    case Kind::Two_Lines: return (a < v && v < 2500) || v > b;
    // Only the last range uses the row's own bound. The first two admit exactly 2498 and 2499, and
    // 2564 to 2599.
    case Kind::Three_Lines: return (2497 < v && v < 2500) || (2563 < v && v < 2600) || v > a;
    case Kind::From_28xx: return modKRXFiling::Version_28xx_At_Least(version_line, a);
    }
    return false;
}

const std::vector<Row>& Rows() {
    // Built on the first call and constant afterwards. The initialisation of a local static runs
    // once even with several threads, and references to rows stay valid until the program ends.
    static const std::vector<Row> rows = build_rows();
    return rows;
}

int File_Line_Count() {
    const Row& last = Rows().back();
    // Row::line is the row's first line, so a pair at the end adds one for its value. The last row
    // is a pair at present; the test keeps the count right if a title or bare value comes to end
    // the table.
    return last.line + (last.kind == Line_Kind::Pair ? 1 : 0);
}

// Needs a row with an accessor, so callers have to pass over titles.
QString Value_Text(const Row& row, const Config_Image& image) {
    // The accessor hands out a pointer into the image; it is only read here.
    const Field_Ref ref = row.field(const_cast<Config_Image&>(image));
    switch (ref.index()) {
    // The byte is widened to int first so that it is formatted as a number, since uint8_t is in
    // practice a character type.
    case 1: return vb::CStr(static_cast<int>(*std::get<uint8_t*>(ref)));
    case 2: return vb::CStr(static_cast<int>(*std::get<int16_t*>(ref)));
    case 3: return vb::CStr(static_cast<long long>(*std::get<int32_t*>(ref)));
    case 4: return vb::CStr_Single(*std::get<float*>(ref));
    case 5: return vb::CStr(*std::get<double*>(ref));
    case 6: return *std::get<QString*>(ref);
    default: return {};
    }
}

// The conversion runs before the assignment, so when it raises an error this field keeps its old
// value. Fields stored by earlier calls keep their new ones, which leaves the image partly filled.
// As with Value_Text, the row must have an accessor.
void Set_Value(const Row& row, Config_Image& image, const QString& text) {
    const Field_Ref ref = row.field(image);
    switch (ref.index()) {
    case 1: *std::get<uint8_t*>(ref) = vb::CByte_Text(text); break;
    case 2: *std::get<int16_t*>(ref) = vb::CInt_Text(text); break;
    case 3: *std::get<int32_t*>(ref) = vb::CLng_Text(text); break;
    case 4: *std::get<float*>(ref) = vb::CSng(vb::Val_Decimal(text)); break;
    case 5: *std::get<double*>(ref) = vb::CDbl_Text(text); break;
    case 6: *std::get<QString*>(ref) = text; break;
    default: break;
    }
}

// Evaluates the gate of every row, the From_28xx ones included, so version_line needs a colon
// whatever the version is; without one the call raises error 9. For version 2809 with the same
// number in the line, every gate admits and the result equals File_Line_Count().
int Line_Count(int16_t version, const QString& version_line) {
    int count = Header_Line_Count;
    for (const Row& row : Rows())
        if (row.gate.admits(version, version_line)) count += row.kind == Line_Kind::Pair ? 2 : 1;
    return count;
}

}  // namespace krx_layout
