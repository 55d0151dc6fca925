// The module's parameters in words: every value an upload can set is named in both languages as
// the user knows it (where it is set, the field's caption, its relay or output), and every set
// frame the link sends reads back as the value it sets.
#include "editions/edition.h"
#include "link/command_catalogue.h"
#include "link/default_image.h"
#include "texts/parameter_words.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace cc = command_catalogue;

namespace {

// How many values a place with slots keeps: relays, outputs, extended outputs, sensors, inputs.
int slots_of(texts::Parameter_Place place) {
    // These counts are written out apart from the catalogue, so the naming test compares two
    // independent sources: a row placed at an idle relay must have a slot_count of 4, one at an
    // extended output 2. A place with slots that has no case here falls to 1 and fails that
    // comparison unless its rows have a single slot too.
    switch (place) {
    case texts::Parameter_Place::Idle_Relay:
    case texts::Parameter_Place::Output:
    case texts::Parameter_Place::Analog_Input: return 4;
    case texts::Parameter_Place::Extended_Output:
    case texts::Parameter_Place::Sensor: return 2;
    default: return 1;
    }
}

}  // namespace

// Works in two passes. The first looks up the words of each row that has a set command and
// collects its mnemonic in settable; the second walks the word table and looks its entries up in
// that set. This keeps the two tables in step: a settable row without words fails in the first
// pass, words without a settable row in the second.
TEST(ParameterWords, EverySettableRowIsNamedInBothLanguagesByItsPlace) {
    QSet<QString> settable;
    for (const cc::Row& r : cc::Rows()) {
        if (!r.set) continue;
        const QString m = cc::Row_Mnemonic(r);
        settable << m;
        SCOPED_TRACE(m.toStdString());
        const texts::Parameter_Words* w = texts::Find_Parameter_Words(m);
        // Fatal, since w is dereferenced below. It also ends the test before the second pass,
        // which needs a complete settable.
        ASSERT_NE(w, nullptr);
        for (const bool french : {true, false}) {
            // Slot 0 will do for every row, because the wording is checked here and not the relay
            // or output number.
            const QString words = texts::Parameter_In_Words(m, 0, french);
            EXPECT_GT(QString::fromUtf8(french ? w->french : w->english).size(), 2) << french;
            // The colon follows its word directly, as in "antivol: délai", so the French habit of
            // a space before it is refused.
            EXPECT_FALSE(words.contains(QStringLiteral(" :"))) << words.toStdString();
            // No mnemonic for a name.
            EXPECT_FALSE(words.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(m)))) << words.toStdString();
        }
        // A value the module keeps per relay or per output is named with its relay or output,
        // one kept for all of them without.
        const bool per_slot = !r.shared && r.slot_count > 1 && cc::Is_Entity_Block(r.block);
        // Without a place that shows a number, relay 1 and relay 4 would get the same words and
        // the user could not tell which value is meant.
        if (per_slot) {
            EXPECT_TRUE(texts::Place_Has_Slots(w->place));
        }
        // The converse: a place that shows a number may not carry a value kept once for all, and
        // it must number exactly as many slots as the row has.
        if (texts::Place_Has_Slots(w->place)) {
            EXPECT_FALSE(r.shared);
            EXPECT_EQ(r.slot_count, slots_of(w->place));
        }
    }
    // No row names a value the catalogue does not set, but the multiplex store.
    for (const texts::Parameter_Words& w : texts::Parameter_Word_Rows()) {
        const QString m = QLatin1String(w.mnemonic);
        EXPECT_TRUE(settable.contains(m) || m == QLatin1String(cc::Multiplex_Store)) << w.mnemonic;
    }
}

// Builds the frames from the default image and parses them back, so the frame builder and
// Set_Target_Of are held against each other. What is compared is the row, slot and sub found, not
// the value in the frame.
TEST(ParameterWords, EverySetFrameReadsBackAsTheValueItSets) {
    const Config_Image image = modKestrelOn::Default_Config_Image();
    for (const cc::Row& r : cc::Rows()) {
        if (!r.set) continue;
        for (int slot = 0; slot < r.slot_count; ++slot)
            for (int sub = 0; sub < r.sub_count; ++sub) {
                // A text row gives one frame. Another value may take several, and each of them has
                // to lead back to the same row, slot and sub.
                const QStringList frames = r.form == cc::Form::Text
                                               ? QStringList{cc::Set_Text(r, cc::Module_Text(r, image))}
                                               : cc::Set_Texts(r, slot, sub, cc::Module_Value(r, image, slot, sub));
                for (const QString& frame : frames) {
                    SCOPED_TRACE(frame.toStdString());
                    // The frame is wrapped in a leading space and a closing carriage return, and
                    // the lookup must cope with both. The naming tests below pass the bare frame.
                    const std::optional<cc::Set_Target> t = cc::Set_Target_Of(QStringLiteral(" ") + frame + QStringLiteral("\r"));
                    ASSERT_TRUE(t.has_value());
                    // Compared by address, so r has to stay a reference into the catalogue: a copy
                    // with equal content would fail.
                    EXPECT_EQ(t->row, &r);
                    // When the module keeps a single value for the row, the loops may still visit
                    // several slots, and the frame cannot tell which one it came from. Slot and
                    // sub are therefore compared only where there is more than one value.
                    if (cc::Module_Value_Count(r) > 1) {
                        EXPECT_EQ(t->slot, slot);
                        EXPECT_EQ(t->sub, sub);
                    }
                }
            }
    }
    // Frames that set no catalogue value.
    for (const char* frame : {cc::Wake_Up, cc::Multiplex_Store, cc::Board_Test, "DMAP?", "EIDL1", "IDLT300", "XY"})
        EXPECT_FALSE(cc::Set_Target_Of(QLatin1String(frame)).has_value()) << frame;
}

// Goes from a frame to its row and slot, then to the words. The first digit is not a reliable
// relay or output number: SINP773 belongs to relay 4, ERBD286 to OUT6, and INID4 names no relay at
// all. The slot must come from Set_Target_Of.
TEST(ParameterWords, NamedWithTheirPlaceRelayAndOutput) {
    struct Case {
        const char* frame;
        const char* french;
        const char* english;
    } cases[] = {
        {"NSERTRK9", "Générale, numéro de véhicule", "General, vehicle number"},
        {"AVDL0", "Générale, antivol: délai (HH:MM)", "General, anti-theft: delay (HH:MM)"},
        {"TIM215", "Ralenti (relais 2), temps-ralenti", "Idle (relay 2), idling time"},
        {"SINP773", "Ralenti (relais 4), entrées numériques: arrêt", "Idle (relay 4), digital inputs: stop"},
        {"AV426000", "Ralenti (relais 4), entrées analogiques: limite (V)", "Idle (relay 4), analog inputs: limit (V)"},
        {"INID4", "Ralenti, compteur sur entrée", "Idle, counter on input"},
        {"ALVB12300", "Auxiliaires, alarme: bas voltage (V)", "Auxiliary, alarm: low voltage (V)"},
        {"ALPE514", "Auxiliaires (OUT3), alarme: période (s)", "Auxiliary (OUT3), alarm: period (s)"},
        {"CLSD3850", "Auxiliaires (OUT4), climat: minuterie (min)", "Auxiliary (OUT4), climate: set delay (min)"},
        {"SPDL1000", "Auxiliaires (OUT2), durée d'impulsion d'arrêt", "Auxiliary (OUT2), stop pulse duration"},
        {"ADL33", "Auxiliaires (OUT3), signal de déverrouillage: délai avant signal (s)",
         "Auxiliary (OUT3), door-unlock signal: delay before signal out (s)"},
        {"ERBD286", "Auxiliaires (OUT6), relais boost: délai d'activation (s)", "Auxiliary (OUT6), boost relay: activation delay (s)"},
        {"TOS1-4", "Normalisation (température INT.), décalage", "Calibration (temperature INT.), offset"},
        {"INDA1031", "Date d'installation", "Installation date"},
        {"RFPA4660", "Application RF, PAN ID", "RF Application, PAN ID"},
        {"STVO12100", "Démarrage, voltage de démarrage (V)", "Start, battery voltage (V)"},
    };
    // No edition is set here, so the names are read under the one in force. They are the full
    // forms with the relay number, not those of the quick edition.
    for (const Case& c : cases) {
        const std::optional<cc::Set_Target> t = cc::Set_Target_Of(QLatin1String(c.frame));
        ASSERT_TRUE(t.has_value()) << c.frame;
        const QString m = cc::Row_Mnemonic(*t->row);
        // Slots count from 0 and the words from 1: TIM215 is found at slot 1 and named relay 2.
        EXPECT_EQ(texts::Parameter_In_Words(m, t->slot, true), QString::fromUtf8(c.french)) << c.frame;
        EXPECT_EQ(texts::Parameter_In_Words(m, t->slot, false), QString::fromUtf8(c.english)) << c.frame;
    }
}

// Each edition names a field as its own window shows it: the quick edition's idle tab has no
// relay choice and leaves some fields to its full view; the other tabs and editions are alike.
TEST(ParameterWords, NamedAsEachEditionShowsThem) {
    // The same frame appears under several editions to show the difference: DUT35 is named with
    // relay 3 in the RF edition, while the quick edition drops the relay, points to the full view
    // and adds that the field is not shown.
    struct Case {
        EditionKind edition;
        const char* frame;
        const char* french;
        const char* english;
    } cases[] = {
        {EditionKind::Quick, "TIM215", "Ralenti, temps-ralenti", "Idle, idling time"},
        {EditionKind::Quick, "SINP773", "Ralenti, entrées numériques: arrêt", "Idle, digital inputs: stop"},
        {EditionKind::Quick, "INID4", "Ralenti (Affichage: Complet), compteur sur entrée", "Idle (View: Full), counter on input"},
        {EditionKind::Quick, "IPU14", "Ralenti (Affichage: Complet), ouverture-porte: entrée-porte",
         "Idle (View: Full), door open detect: door input"},
        {EditionKind::Quick, "DUT35", "Ralenti (Affichage: Complet), ouverture-porte: délai min. du signal (s), non affiché",
         "Idle (View: Full), door open detect: signal delay min. (s), not shown"},
        {EditionKind::Quick, "AV426000", "Ralenti (Affichage: Complet), entrées analogiques: limite (V)",
         "Idle (View: Full), analog inputs: limit (V)"},
        {EditionKind::Quick, "RIHT20", "Ralenti, température extérieure: max.", "Idle, outside temperature: max."},
        {EditionKind::Quick, "ALPE514", "Auxiliaires (OUT3), alarme: période (s)", "Auxiliary (OUT3), alarm: period (s)"},
        {EditionKind::Quick, "NSERTRK9", "Générale, numéro de véhicule", "General, vehicle number"},
        {EditionKind::Standard, "TIM215", "Ralenti (relais 2), temps-ralenti", "Idle (relay 2), idling time"},
        {EditionKind::Standard, "IPU14", "Ralenti (relais 1), ouverture-porte: entrée-porte",
         "Idle (relay 1), door open detect: door input"},
        {EditionKind::RF, "INID4", "Ralenti, compteur sur entrée", "Idle, counter on input"},
        {EditionKind::RF, "DUT35", "Ralenti (relais 3), ouverture-porte: délai min. du signal (s)",
         "Idle (relay 3), door open detect: signal delay min. (s)"},
    };
    for (const Case& c : cases) {
        // The edition is global state that Parameter_In_Words depends on, so it has to be set
        // before the words are asked for, and again for each case.
        set_edition(c.edition);
        const std::optional<cc::Set_Target> t = cc::Set_Target_Of(QLatin1String(c.frame));
        ASSERT_TRUE(t.has_value()) << c.frame;
        const QString m = cc::Row_Mnemonic(*t->row);
        EXPECT_EQ(texts::Parameter_In_Words(m, t->slot, true), QString::fromUtf8(c.french)) << c.frame;
        EXPECT_EQ(texts::Parameter_In_Words(m, t->slot, false), QString::fromUtf8(c.english)) << c.frame;
    }
    // The edition outlives this test. RF is put in force for tests that run later in the same
    // process without setting one.
    set_edition(EditionKind::RF);
}

// With a limit of 8, up to nine names are listed in full; from ten on, eight are listed and the
// rest counted: 10 - 8 = 2, 250 - 8 = 242.
TEST(ParameterWords, ListsNameTheFirstAndCountTheRest) {
    auto names = [](int n) {
        QStringList out;
        for (int i = 1; i <= n; ++i) out << QStringLiteral("p%1").arg(i);
        return out;
    };
    struct Case {
        int count;
        const char* french;
        const char* english;
    } cases[] = {
        {1, "p1", "p1"},
        {8, "p1\r\np2\r\np3\r\np4\r\np5\r\np6\r\np7\r\np8", nullptr},
        // One more takes no more room than the line that would count it.
        {9, "p1\r\np2\r\np3\r\np4\r\np5\r\np6\r\np7\r\np8\r\np9", nullptr},
        {10, "p1\r\np2\r\np3\r\np4\r\np5\r\np6\r\np7\r\np8\r\net 2 autres",
         "p1\r\np2\r\np3\r\np4\r\np5\r\np6\r\np7\r\np8\r\nand 2 more"},
        {250, nullptr, "p1\r\np2\r\np3\r\np4\r\np5\r\np6\r\np7\r\np8\r\nand 242 more"},
    };
    for (const Case& c : cases) {
        // A null text means that the language is not checked for this count.
        if (c.french) {
            EXPECT_EQ(texts::Names_With_More(names(c.count), 8, true), QLatin1String(c.french)) << c.count;
        }
        if (c.english) {
            EXPECT_EQ(texts::Names_With_More(names(c.count), 8, false), QLatin1String(c.english)) << c.count;
        }
    }
    // On one line, as the unreadable lines of an idle file are listed.
    EXPECT_EQ(texts::Names_In_Line_With_More(names(9), 8, true), "p1, p2, p3, p4, p5, p6, p7, p8, p9");
    // The one-line form follows the same limit, 36 - 8 = 28, with no comma before the closing
    // count.
    EXPECT_EQ(texts::Names_In_Line_With_More(names(36), 8, true), "p1, p2, p3, p4, p5, p6, p7, p8 et 28 autres");
    EXPECT_EQ(texts::Names_In_Line_With_More(names(36), 8, false), "p1, p2, p3, p4, p5, p6, p7, p8 and 28 more");
    // An empty list gives an empty text, not a count of zero.
    EXPECT_EQ(texts::Names_In_Line_With_More({}, 8, false), "");
}
