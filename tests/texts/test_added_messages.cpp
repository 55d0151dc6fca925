// The numbered messages added to the original table (133 to 139, 143 to 156) read as the table's own: as
// short as its longest (about 260 characters, at most four lines, filled as the program fills
// them), French typography (no blank before a colon), and configuration blocks named in words,
// never by their short names.
#include "texts/message_table.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// One row per message, checked in both languages. Empty argument lists suit a prompt without place
// markers, since a marker left unfilled fails the percent check in the test. A row that omits the
// last field keeps the limit of 260; message 145 sets 320.
struct Added_Message {
    int number;
    QStringList french_args, english_args;  // as the program fills them, long cases
    int longest = 260;  // characters, filled
};

// These four lists must stay above the array: objects of one source file are initialized in order
// of definition, and the rows copy these strings while the array is built.
const QString Received_Fr = QString::fromUtf8("calibration, matériel, ralenti (relais 1 à 4)");
const QString Missing_Fr = QString::fromUtf8("auxiliaire, multiplex, général, RF");
const QString Received_En = QStringLiteral("calibration, hardware, idle (relays 1 to 4)");
const QString Missing_En = QStringLiteral("auxiliary, multiplex, general, RF");

const Added_Message Added[] = {
    {133, {}, {}},
    {134, {Received_Fr, QString::fromUtf8("démarrage, ") + Missing_Fr}, {Received_En, "start, " + Missing_En}},
    {135, {}, {}},
    {136,
     {"2024-03-01 08:00:00", QString::fromUtf8("TOTAL 000:02:00:00, EN MARCHE 001:00:00:04, RALENTI 000:01:00:00")},
     {"2024-03-01 08:00:00", "TOTAL 000:02:00:00, RUNNING 001:00:00:04, IDLE 000:01:00:00"}},
    {137, {}, {}},
    {138, {QString::fromUtf8("ralenti (relais 3)")}, {"idle (relay 3)"}},
    {139,
     {Received_Fr, QString::fromUtf8("démarrage (20 sur 33 reçues)"), Missing_Fr},
     {Received_En, "start (20 of 33 received)", Missing_En}},
    {143, {}, {}},
    {144, {QString::fromUtf8("ralenti (relais 3)")}, {"idle (relay 3)"}},
    {145,
     {QString::fromUtf8("calibration, matériel"), QString::fromUtf8("ralenti (relais 1 à 4)"),
      QString::fromUtf8("démarrage (0 sur 33 reçues, 20 non confirmées, 13 non envoyées)"), Missing_Fr},
     {"calibration, hardware", "idle (relays 1 to 4)", "start (0 of 33 received, 20 not confirmed, 13 not sent)", Missing_En},
     // Four lists: what was received, not confirmed, stopped in and not sent.
     320},
    {146, {}, {}},
    {147, {QString::fromUtf8("numéro de véhicule, version du module, date d'installation")},
     {"vehicle number, module version, installation date"}},
    {148, {}, {}},
    {149, {QString::fromUtf8("sa version n'a pas pu être lue; le module n'est pas connecté")},
     {"its version could not be read; the module is not connected"}},
    {150, {QString::fromUtf8("Normal, Total, Après délai, Sans délai, Chauffage, À entrée")},
     {"Normal, Total, After delay, Without delay, Heating, At input"}},
    {151, {QString::fromUtf8("Calibration, facteur RPM: 1.061"), "0.998"}, {"Calibration, RPM factor: 1.061", "0.998"}},
    {152, {QString::fromUtf8("Calibration, facteur RPM: 1.061"), "0.998"}, {"Calibration, RPM factor: 1.061", "0.998"}},
    {153, {"TRK101"}, {"TRK101"}},
    {154, {"calibration"}, {"calibration"}},
    {155, {QString::fromUtf8("calibration, matériel"), QString::fromUtf8("général (20 sur 21 reçues, 1 non confirmée)"), QString::fromUtf8("ralenti (relais 1 à 4)")},
     {"calibration, hardware", "general (20 of 21 received, 1 not confirmed)", "idle (relays 1 to 4)"}},
    {156, {}, {}},
};

// Each pass replaces the lowest-numbered marker still in the text, so the arguments must follow
// the marker numbers: with "%1" and "%2", the first argument takes "%1" and the second "%2". An
// argument that itself held "%1" would be filled by the next pass.
QString filled(QString text, const QStringList& args) {
    for (const QString& a : args) text = text.arg(a);
    return text;
}

}  // namespace

TEST(AddedMessages, ReadAsTheTablesOwn) {
    // Matches whole words in capitals only: "ID" and "ID3" are caught, while "idle", "calibration"
    // and "RF" pass.
    const QRegularExpression short_name(QStringLiteral("\\b(CAL|HS|GEN|ID[0-9]?|STA|AUX|PO|AL|CL|MTP)\\b"));
    for (const Added_Message& m : Added) {
        for (int language : {1, 0}) {
            SCOPED_TRACE(std::to_string(m.number) + (language == 1 ? " French" : " English"));
            QString title, prompt;
            int buttons = 0;
            // A message that cannot be fetched ends the whole test here, so the rows after it are
            // not checked in that run.
            ASSERT_TRUE(message_table::text(m.number, language, title, prompt, buttons));
            const QString text = filled(prompt, language == 1 ? m.french_args : m.english_args);
            // A percent sign left after filling means the row gives fewer arguments than the
            // prompt has markers. It also rules out a literal percent sign in these messages.
            EXPECT_FALSE(text.contains(QLatin1Char('%'))) << text.toStdString();
            // The length is taken after filling and counts the line-break characters too.
            EXPECT_LE(text.size(), m.longest) << text.toStdString();
            // Splitting gives one piece more than there are breaks, so three CR LF pairs make the
            // four lines allowed.
            EXPECT_LE(text.split(QStringLiteral("\r\n")).size(), 4) << text.toStdString();
            EXPECT_FALSE(short_name.match(text).hasMatch()) << text.toStdString();
            if (language == 1) {
                // The English texts skip this check, which concerns French typography alone.
                EXPECT_FALSE(text.contains(QStringLiteral(" :"))) << text.toStdString();
                EXPECT_FALSE(title.contains(QStringLiteral(" :"))) << title.toStdString();
            }
        }
    }
}
