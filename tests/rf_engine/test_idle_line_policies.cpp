// Every reader of idle file lines over one corpus of lines (good, blank, damaged, 8 and 10
// fields, "0000-00-00" and comma dates, both forms): each reader's result is pinned by a
// fixture, so the readers keep their own rules exactly whatever they are built on.
#include "rf_engine_support.h"

#include "idle_data/clsProcessNewExcel.h"
#include "idle_data/modDataProcess.h"
#include "platform/textfile.h"
#include "rf/engine/rf_idle_data.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace rftest;

namespace {

// The five counters of a record line. No separator follows the last one, so each entry adds its
// own ";2570" or leaves the version out.
const QString C = QStringLiteral("000:01:00:00;000:02:00:00;000:00:00:00;000:00:30:00;000:03:00:00");
// The same five counters in table form. Three blanks follow each, the last included, so a counter
// takes 12 + 3 = 15 characters and T.left(T.size() - 15) below drops exactly the fifth.
const QString T = QStringLiteral("000:01:00:00   000:02:00:00   000:00:00:00   000:00:30:00   000:03:00:00   ");

// Order and number count here: the fixture holds one block per entry in this order, so an entry
// added in the middle shifts every block after it.
QStringList corpus() {
    return {
        // record form
        "V1;2010-01-01 00:00:00;2010-02-01 10:00:00;" + C + ";2570",
        " V1 ; 2010-01-01 00:00:00 ; 2010-02-01 10:00:00 ; 000:01:00:00 ;000:02:00:00;000:00:00:00;000:00:30:00;000:03:00:00; 2570 ",
        "V1;2010/01/01;2010/02/01 8:30;" + C + ";2570",
        "V1;2010-01-01 00:00:00;2010-02-01, 10:00:00;" + C + ";2570",
        "V1;2010-01-01 00:00:00;February 1, 2010 10:00;" + C + ";2570",
        "V1;0000-00-00;2010-02-01 10:00:00;" + C + ";2570",
        "V1;0000-00-00 00:00:00;2010-02-01 10:00:00;" + C + ";2570",
        "V1;2010-01-01 00:00:00;0000-00-00 00:00:00;" + C + ";2570",
        "V1;2010-01-01 00:00:00;10:00:00;" + C + ";2570",
        "V1;2010-01-01 00:00:00;2010-02-01 10:00:00;" + C,
        "V1;2010-01-01 00:00:00;2010-02-01 10:00:00;" + C + ";2570;x",
        "V1;2010-01-01 00:00:00;2010-02-01 10:00:00;" + C + ";2570;",
        "V1;2010-01-01 00:00:00;2010-02-01 10:00:00;000:01:00:00;abc;000:00:00:00;000:00:30:00;000:03:00:00;2570",
        "V1;2010-01-01 00:00:00;2010-02-01 10:00:00;1;2;3;4;5;2.5",
        ";2010-01-01 00:00:00;2010-02-01 10:00:00;" + C + ";2570",
        "../evil;2010-01-01 00:00:00;2010-02-01 10:00:00;" + C + ";2570",
        "V1;2010-01-01;garbage",
        "V1;yesterday;2010-02-01 10:00:00;" + C + ";2570",
        QString::fromUtf8("VÉH 1;2010-01-01 00:00:00;2010-02-01 10:00:00;") + C + ";2570",
        QString::fromUtf8("VEHICULE;INST. DATE;ACQU. DATE;NORMAL;TOTAL;AVEC DÉLAI;ARRÊT;EN MARCHE;VERSION"),
        ";;;;;;;;",
        // blank and damaged
        "",
        " ",
        "   ",
        "x",
        "garbage line without separators",
        // table form
        "V1   2010-02-01 10:00:00   " + T,
        "   V1   2010-02-01 10:00:00   " + T,
        "V1   2010-02-01 10:00:00   " + T.left(T.size() - 15),
        "V1   2010-02-01 10:00:00   " + T + "x   ",
        "V1   2010-02-01, 10:00:00   " + T,
        "V1   0000-00-00 00:00:00   " + T,
        "V1   2010/02/01 8:30   " + T,
        "V1   2010-02-01 10:00:00   000:01:00:00   abc   000:00:00:00   000:00:30:00   000:03:00:00   ",
        "V1   2010-02-01 10:00:00   1   2   3   4   5   ",
        "   2010-02-01 10:00:00   " + T,
        QString::fromUtf8("VEHICULE        DATE               NORMAL          TOTAL       AVEC DÉLAI       ARRÊT          EN MARCHE"),
    };
}

// The bars show how many fields a reader made, empty ones too: three empty fields print as "[||]".
// An empty list and a single empty field both print as "[]".
QString show(const QStringList& fields) { return "[" + fields.join("|") + "]"; }
template <size_t N>
QString show(const std::optional<std::array<QString, N>>& f) {
    // A refused line prints "-", which keeps it apart from an accepted line whose fields are all
    // empty.
    if (!f) return "-";
    return show(QStringList(f->begin(), f->end()));
}
// Fields go out in the order of the record form, so a value that landed in the wrong member shows
// up as a shifted column.
QString show(const RF_Idle_Data& d) {
    return show(QStringList{d.Vehicle, d.Install_Date, d.Acquisition_Date} + QStringList(d.Counters.begin(), d.Counters.end()) +
                QStringList{d.Version});
}

// Every reader's result for one line, one reader a line.
QString results_of(const QString& line, clsRFControlsSetup& rf) {
    // The brackets make leading and trailing blanks visible; without them the blank entries of the
    // corpus would look alike.
    QStringList out{"line [" + line + "]"};
    out << "Parse_Record_Line " + show(modDataProcess::Parse_Record_Line(line));
    out << "Parse_Table_Line " + show(modDataProcess::Parse_Table_Line(line));
    out << "Record_Date_Field [" + modDataProcess::Record_Date_Field(line) + "]";
    out << "RF_IDLE_DATA_Input " + show(modRFProcess::RF_IDLE_DATA_Input(line));
    clsProcessNewExcel& excel = ProcessNewExcel();
    QStringList fields;
    // The call stands in a statement of its own because the operands of + have no fixed order of
    // evaluation: the fields could otherwise be printed before they are filled.
    const int n = excel.Parse_Idle_Record(line, fields);
    out << "Parse_Idle_Record " + QString::number(n) + " " + show(fields) + " " + show(excel.Record_Fields);
    // The list is not cleared in between, so anything this call leaves untouched still shows what
    // the call before put there.
    const int m = excel.Parse_RF_Idle_Record(line, fields);
    out << "Parse_RF_Idle_Record " + QString::number(m) + " " + show(fields) + " " + show(excel.Record_Fields);
    // The RF files update stores the line or refuses it (its file is removed again, so every
    // line meets the same empty folder).
    const bool saved = rf.Save_Idle_Data_File(line);
    out << QStringLiteral("Save_Idle_Data_File ") + (saved ? "stored" : "refused");
    // Trimming gives the entry " V1 ; ..." the same file name as "V1;...".
    if (saved) QFile::remove(modRFProcess::Idle_File_Name(vb::Trim(line.section(';', 0, 0))));
    return out.join("\n");
}

QString fixture_path() { return QStringLiteral(KR_SOURCE_DIR "/tests/fixtures/idle_file/policies.txt"); }

using IdleLinePolicies = RFEngineTest;

}  // namespace

// Builds the report for the whole corpus first and compares afterwards, so a difference in an
// early entry still leaves a complete report to look at.
TEST_F(IdleLinePolicies, EveryReaderKeepsItsOwnRules) {
    clsRFControlsSetup& rf = RFControlsSetup();
    QStringList blocks;
    for (const QString& line : corpus()) blocks << results_of(line, rf);
    // The closing line feed belongs to the comparison: the fixture has to end with one as well.
    const QString actual = blocks.join("\n\n") + "\n";
    const auto expected = textfile::read_bytes(fixture_path());
    // Has to stop the test here, since the next line dereferences the result.
    ASSERT_TRUE(expected.has_value()) << fixture_path().toStdString();
    const QString want = QString::fromUtf8(*expected);
    if (actual != want) {
        // Kept beside the build for a side-by-side look at what changed.
        QFile out(QStringLiteral(KR_BINARY_DIR "/idle_policies_actual.txt"));
        // A file that can't be opened is passed over; the verdict comes from the comparison below
        // alone.
        if (out.open(QIODevice::WriteOnly)) out.write(actual.toUtf8());
    }
    const QStringList a = actual.split('\n'), w = want.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), w.size()); ++i)
        ASSERT_EQ(a.value(i).toStdString(), w.value(i).toStdString()) << "line " << i + 1 << " of " << fixture_path().toStdString();
}
