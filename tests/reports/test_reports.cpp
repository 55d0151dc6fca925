// The three workbook reports, built from hand-written fixtures and read back with openpyxl.
#include "config/program_records.h"
#include "editions/edition.h"
#include "idle_data/clsProcessNewExcel.h"
#include "idle_data/compiled_vehicle.h"
#include "platform/forms/dialogs.h"
#include "platform/textfile.h"
#include "platform/workbook.h"
#include "reports/report_test_support.h"
#include "rf/engine/modRFProcess_files.h"
#include "shell/modErrInfo.h"
#include "texts/clsLanguageProcess.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <unistd.h>

using reports_test::Book;
using reports_test::data_folder;
using reports_test::place_fixture;

namespace {

QString export_path(const QString& base) { return paths::sub_folder("ExportData") + "/" + base + ".xlsx"; }

double hours_between(QDate a, QDate b) { return a.daysTo(b) * 24.0; }

// The vehicle administration file of the fixtures: vehicle 77 diesel at 3.0 l/h, vehicle 88 gas
// at 2.5 l/h; gas 1.5 and diesel 1.6 per litre, wear 31 and 50 km, emissions 2.39 and 2.7 kg/h.
void place_admin_file() {
    modRFProcess::Use_Local_Folder_Paths();
    place_fixture("KRX_vehadmin.cfg", Vehicle_Admin_File);
}

QStringList fixture_lines(const QString& name) {
    return textfile::read_lines(QStringLiteral(KR_SOURCE_DIR "/tests/reports/fixtures/") + name).value();
}

}  // namespace

// ---- Idle file report (table idle file) ----------------------------------------------------

TEST(IdleFileReport, CellsFormulasFormatsAndValues) {
    set_edition(EditionKind::Standard);
    LanguageProcess().LanguageID = 0;
    Program_Settings.Unit_System = 0;
    const QString file = place_fixture("ABC1234.idl", data_folder() + "/ABC1234.idl");
    ASSERT_EQ(ProcessNewExcel().Exporting_File(file), 0);
    EXPECT_EQ(Message_Status.Code, 0);
    const QString out = export_path("ABC1234");
    ASSERT_EQ(workbook::opened_documents(), std::vector<QString>{out});
    Book b(out);

    EXPECT_EQ(b.root.value("sheets").toInt(), 1);
    EXPECT_TRUE(b.root.value("protected").toBool());
    EXPECT_EQ(b.text("D2"), "ANALYSIS REPORT " + edition().Product_Caption_Word);
    EXPECT_EQ(b.cell("D2").value("size").toDouble(), 24);
    EXPECT_TRUE(b.bold("D2"));
    EXPECT_EQ(b.text("B5"), "VEHICLE");
    EXPECT_EQ(b.text("C5"), "INSTALLATION DATE");
    // The first kept reading (the 2004 one is skipped) gives the vehicle block and row 10.
    EXPECT_EQ(b.number("B6"), 1234);
    EXPECT_EQ(b.text("C6"), "2021-05-01T08:00:00");
    EXPECT_EQ(b.text("C10"), "2021-05-01T08:00:00");
    EXPECT_FALSE(b.has("D10"));
    EXPECT_EQ(b.format("C10"), "yyyy-mm-dd hh:mm:ss");
    EXPECT_EQ(b.border("B5", 0), "thick");
    EXPECT_EQ(b.border("C6", 3), "thick");
    EXPECT_EQ(b.align("B6"), "center");
    const QStringList titles{"VEHICLE", "DOWNLOAD DATE", "NM(H)", "TO(H)", "DL(H)", "ST(H)", "RU(H)"};
    for (int i = 0; i < 7; ++i) {
        const QString a = QString(QChar('B' + i)) + "9";
        EXPECT_EQ(b.text(a), titles[i]);
        EXPECT_TRUE(b.bold(a));
        EXPECT_EQ(b.border(a, 0), "thick");
    }
    // Hours are exact (10:20 is 10.333..., not 10) and shown rounded by the "0" format.
    EXPECT_NEAR(b.number("D11"), 10 + 20.0 / 60, 1e-9);
    EXPECT_NEAR(b.number("E11"), 26.5, 1e-9);
    EXPECT_EQ(b.format("D11"), "0");
    // L = 12, T = 13, P = 14.
    EXPECT_EQ(b.text("B13"), "TOTAL (H)");
    const char* cols = "DEFGH";
    const double totals[5] = {21, 47, 6, 10, 84};  // exact sums; truncated hours gave 20, 46, 5, 9, 84
    for (int i = 0; i < 5; ++i) {
        const QString X(QChar(cols[i]));
        EXPECT_EQ(b.text(X + "13"), "=SUM(" + X + "10:" + X + "12) - " + X + "10");
        EXPECT_NEAR(b.cached(X + "13").toDouble(), totals[i], 1e-9) << cols[i];
        EXPECT_EQ(b.format(X + "13"), "0");
        EXPECT_TRUE(b.bold(X + "13"));
    }
    EXPECT_EQ(b.text("B14"), "PERIOD");
    EXPECT_EQ(b.text("C14"), "= (C12 - C10) * 24");
    EXPECT_NEAR(b.cached("C14").toDouble(), 480, 1e-6);
    EXPECT_EQ(b.format("C14"), "0");

    // Period codes P+3..P+8, ratios R = P+11 = 25.
    EXPECT_EQ(b.text("B17"), "PERIOD");
    EXPECT_EQ(b.text("B22"), "RU");
    EXPECT_EQ(b.text("C17"), "ACQUISITION PERIOD IN HOURS (LAST ACQUISITION DATE - INSTALLATION DATE)");
    EXPECT_EQ(b.border("K17", 3), "thick");
    EXPECT_EQ(b.text("G25"), "= C14");
    EXPECT_EQ(b.text("G26"), "= H13 / G25  * 100");
    EXPECT_EQ(b.text("G27"), "= (F13 + G13) / G25 * 100");
    EXPECT_EQ(b.text("G28"), "= E13 / G25 * 100");
    EXPECT_NEAR(b.cached("G26").toDouble(), 17.5, 1e-9);
    EXPECT_NEAR(b.cached("G27").toDouble(), 16.0 / 480 * 100, 1e-9);
    EXPECT_EQ(b.format("G26"), "0.0");
    EXPECT_EQ(b.text("H26"), "%");
    EXPECT_EQ(b.text("I27"), "(DL + ST)/PERIOD");

    // Fuel F = 31, wear W = 38, emission E = 45; last row P+35 = 49.
    EXPECT_EQ(b.text("B31"), "VEHICLE FUEL CONSUMPTION");
    EXPECT_TRUE(b.bold("B31"));
    EXPECT_EQ(b.border("E31", 3), "thick");
    EXPECT_EQ(b.text("G32"), "= G25 /24");
    EXPECT_NEAR(b.cached("G32").toDouble(), 20, 1e-9);
    EXPECT_EQ(b.fill("G32"), "CCFFCC");
    EXPECT_NEAR(b.number("G33"), 0.9246, 1e-4);
    EXPECT_NEAR(b.number("G34"), 2.0819, 1e-4);
    for (const char* input : {"G33", "G34", "G39", "G40", "G47"}) {
        EXPECT_FALSE(b.locked(input)) << input;
        EXPECT_EQ(b.fill(input), "FFFFCC") << input;
    }
    EXPECT_TRUE(b.locked("G35"));
    EXPECT_EQ(b.text("K33"), "Enter value");
    EXPECT_EQ(b.text("K34"), "Enter value");
    EXPECT_EQ(b.text("I39"), "Enter value");
    EXPECT_EQ(b.text("K47"), "Enter value");
    EXPECT_EQ(b.text("G35"), "= G33 * G34 * (G13 + F13)");
    EXPECT_NEAR(b.cached("G35").toDouble(), b.number("G33") * b.number("G34") * 16, 1e-6);
    EXPECT_EQ(b.format("G35"), "0.00");
    EXPECT_EQ(b.text("H33"), "$/L");
    EXPECT_EQ(b.text("I34"), "LITERS/HOUR");
    EXPECT_EQ(b.text("B38"), "WEAR & TEAR ESTIMATIONS");
    EXPECT_EQ(b.text("G41"), "= G39 * (G13 + F13)");
    EXPECT_EQ(b.text("G42"), "= G40 * (G13 + F13)");
    EXPECT_NEAR(b.cached("G42").toDouble(), b.number("G40") * 16, 1e-6);
    EXPECT_EQ(b.format("G39"), "0");
    EXPECT_EQ(b.text("H39"), "KM(s)");
    EXPECT_EQ(b.text("B45"), "GEG REDUCTION ESTIMATIONS FOR PERIOD");
    EXPECT_EQ(b.border("G45", 3), "thick");
    EXPECT_EQ(b.text("G46"), "= G34 * (G13 + F13)");
    EXPECT_EQ(b.text("G48"), "= G47 * (G13 + F13)");
    EXPECT_EQ(b.text("G49"), "= G48 /1000 ");
    EXPECT_NEAR(b.cached("G49").toDouble(), b.number("G47") * 16 / 1000, 1e-9);
    EXPECT_EQ(b.root.value("max_row").toInt(), 49);
    // Columns C then B were fitted to the readings.
    EXPECT_GT(b.root.value("widths").toObject().value("C").toDouble(), 15);
}

TEST(IdleFileReport, FrenchUsTextsAndUnits) {
    LanguageProcess().LanguageID = 1;
    Program_Settings.Unit_System = 1;
    const QString file = place_fixture("ABC1234.idl", data_folder() + "/ABC1234.idl");
    ASSERT_EQ(ProcessNewExcel().Exporting_File(file), 0);
    Book b(export_path("ABC1234"));
    EXPECT_TRUE(b.text("D2").startsWith("RAPPORT D'ANALYSE "));
    EXPECT_EQ(b.text("B5"), "VÉHICULE");
    EXPECT_EQ(b.text("G9"), "AR(H)");
    EXPECT_EQ(b.text("B14"), "PÉRIODE");
    EXPECT_EQ(b.text("H33"), "$/G");
    EXPECT_EQ(b.text("I33"), "US$/GALLON");
    EXPECT_EQ(b.text("K33"), "Entrer valeur");
    EXPECT_EQ(b.text("H39"), "mile(s)");
    EXPECT_NEAR(b.number("G33"), 3.5, 1e-6);
    EXPECT_NEAR(b.number("G34"), 0.55, 1e-6);
    EXPECT_NEAR(b.number("G39"), 19, 1e-6);
    EXPECT_NEAR(b.number("G40"), 31, 1e-6);
    EXPECT_NEAR(b.number("G47"), 5.28, 1e-6);
    EXPECT_EQ(b.text("G49"), "= G48 /2000 ");
}

// Data fields are never formulas: "=1+1" and "=HYPERLINK(...)" from an idle file land as text.
TEST(IdleFileReport, DataFieldsNeverBecomeFormulas) {
    const QStringList lines = fixture_lines("ABC1234.idl");
    QStringList bad{lines[0]};
    auto line = [](const QString& vehicle, const QString& date) {
        return vehicle + "   " + date + "   000:01:00:00   000:01:00:00   000:01:00:00   000:01:00:00   000:01:00:00   ";
    };
    bad << line("=1+1", "2021-05-01 08:00:00") << line("=HYPERLINK(\"http://evil\",\"x\")", "2021-05-02 08:00:00");
    const QString file = data_folder() + "/ABCBAD.idl";
    ASSERT_TRUE(textfile::write_lines(file, bad));
    ASSERT_EQ(ProcessNewExcel().Exporting_File(file), 0);
    Book b(export_path("ABCBAD"));
    for (const char* a : {"B6", "B10"}) {
        EXPECT_EQ(b.text(a), "=1+1");
        EXPECT_EQ(b.cell(a).value("type").toString(), "s") << a;
    }
    EXPECT_EQ(b.text("B11"), "=HYPERLINK(\"http://evil\",\"x\")");
    EXPECT_EQ(b.cell("B11").value("type").toString(), "s");
    EXPECT_EQ(b.cell("D12").value("type").toString(), "f");  // the report's own formula
}

// Files without data are refused before any workbook is written.
TEST(IdleFileReport, RefusedFilesWriteNoWorkbook) {
    const QString header = fixture_lines("ABC1234.idl")[0];
    struct Case {
        QString name;
        QStringList lines;
        int status;
    } cases[] = {
        {"ABCH1", {header}, 102},
        {"ABCH2", {header, ""}, 43},
        {"ABCH3", {header, "garbage line", ""}, 43},
        {"ABCH4", {"", "x"}, 102},
    };
    for (const Case& c : cases) {
        const QString file = data_folder() + "/" + c.name + ".idl";
        ASSERT_TRUE(textfile::write_lines(file, c.lines));
        EXPECT_EQ(ProcessNewExcel().Exporting_File(file), c.status) << c.name.toStdString();
        EXPECT_EQ(Message_Status.Code, c.status);
        EXPECT_EQ(ProcessNewExcel().RF_Exporting_File(file), c.status) << c.name.toStdString();
        EXPECT_FALSE(QFile::exists(export_path(c.name)));
    }
    EXPECT_EQ(ProcessNewExcel().Exporting_File(data_folder() + "/ABCNONE.idl"), 82);
    EXPECT_TRUE(workbook::opened_documents().empty());
}

TEST(IdleFileReport, NoValidYearLeavesEmptyTable) {
    const QStringList lines = fixture_lines("ABC1234.idl");
    const QString file = data_folder() + "/ABCOLD.idl";
    ASSERT_TRUE(textfile::write_lines(file, {lines[0], lines[1]}));  // the 2004 reading only
    ASSERT_EQ(ProcessNewExcel().Exporting_File(file), 0);
    Book b(export_path("ABCOLD"));
    EXPECT_FALSE(b.has("B6"));
    // L = 9, T = 10, P = 11: the totals refer to the empty rows (the spreadsheet shows 0).
    EXPECT_EQ(b.text("B10"), "TOTAL (H)");
    EXPECT_EQ(b.text("D10"), "=SUM(D10:D9) - D10");
    EXPECT_EQ(b.cached("D10").toDouble(), 0);
    EXPECT_EQ(b.text("C11"), "= (C9 - C10) * 24");
    EXPECT_EQ(b.text("B11"), "PERIOD");
}

// One kept reading: vehicle and date only, totals and period 0, the ratios divide by zero.
TEST(IdleFileReport, SingleReading) {
    const QStringList lines = fixture_lines("ABC1234.idl");
    const QString file = data_folder() + "/ABCONE.idl";
    ASSERT_TRUE(textfile::write_lines(file, {lines[0], lines[3]}));
    ASSERT_EQ(ProcessNewExcel().Exporting_File(file), 0);
    Book b(export_path("ABCONE"));
    EXPECT_EQ(b.text("C6"), "2021-05-11T08:00:00");
    EXPECT_FALSE(b.has("D10"));
    EXPECT_EQ(b.text("D11"), "=SUM(D10:D10) - D10");
    EXPECT_EQ(b.cached("D11").toDouble(), 0);
    EXPECT_EQ(b.cached("C12").toDouble(), 0);
    EXPECT_EQ(b.text("G24"), "= H11 / G23  * 100");
    EXPECT_EQ(b.cached("G24").toString(), "#DIV/0!");
}

// A failed save reports the error, returns a non-zero status and keeps the previous report.
TEST(IdleFileReport, FailedSaveKeepsOldReportAndIsReported) {
    forms::ScriptedAnswerer answers;
    const QString file = place_fixture("ABC1234.idl", data_folder() + "/ABC1234.idl");
    ASSERT_EQ(ProcessNewExcel().Exporting_File(file), 0);
    QFile f(export_path("ABC1234"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();

    // A damaged line with a field longer than a cell can hold makes the workbook unwritable.
    QStringList lines = fixture_lines("ABC1234.idl");
    lines << QString(40000, 'X') + "   2021-06-01 08:00:00   000:01:00:00   000:01:00:00   000:01:00:00   "
                                   "000:01:00:00   000:01:00:00   ";
    ASSERT_TRUE(textfile::write_lines(file, lines));
    EXPECT_EQ(ProcessNewExcel().Exporting_File(file), clsProcessNewExcel::Status_Save_Failed);
    EXPECT_EQ(Message_Status.Code, clsProcessNewExcel::Status_Save_Failed);
    ASSERT_EQ(answers.msgboxes.size(), 1u);
    EXPECT_EQ(answers.msgboxes[0].title, "Error: 1004");
    EXPECT_EQ(answers.msgboxes[0].style, 16);
    EXPECT_FALSE(answers.msgboxes[0].prompt.isEmpty());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    f.close();
    EXPECT_EQ(workbook::opened_documents().size(), 1u);  // only the first report was opened

    // No folder to write into: reported the same way, nothing written.
    const QString exports = paths::sub_folder("ExportData");
    QDir(exports).removeRecursively();
    ASSERT_TRUE(textfile::write_lines(exports, {"a file where the folder should be"}));
    place_fixture("ABC1234.idl", file);
    EXPECT_EQ(ProcessNewExcel().Exporting_File(file), clsProcessNewExcel::Status_Save_Failed);
    EXPECT_EQ(answers.msgboxes.size(), 2u);
}

// A save that fails is told in the session's language, French or English, whatever the cause;
// the library's own (English) words go to the trace only.
TEST(IdleFileReport, FailedSaveIsToldInTheSessionLanguage) {
    const QString file = place_fixture("ABC1234.idl", data_folder() + "/ABC1234.idl");
    QStringList damaged = fixture_lines("ABC1234.idl");
    damaged << QString(40000, 'X') + "   2021-06-01 08:00:00   000:01:00:00   000:01:00:00   000:01:00:00   "
                                     "000:01:00:00   000:01:00:00   ";
    const QString exports = paths::sub_folder("ExportData");
    const QString where = QDir::toNativeSeparators(export_path("ABC1234"));
    struct Case {
        int language;
        bool folder_is_a_file;  // else a text too long for a cell
        QString title, prompt_start;
    };
    const Case cases[] = {
        {1, false, "Erreur: 1004", QString::fromUtf8("Le classeur ") + where + QString::fromUtf8(" ne peut pas être construit : un texte")},
        {0, false, "Error: 1004", "The workbook " + where + " cannot be built: a text"},
        {1, true, "Erreur: 1004", QString::fromUtf8("Le dossier ") + QDir::toNativeSeparators(exports) + QString::fromUtf8(" ne peut pas être créé.")},
        {0, true, "Error: 1004", "The folder " + QDir::toNativeSeparators(exports) + " cannot be created."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString() + (c.folder_is_a_file ? ", folder" : ", text"));
        forms::ScriptedAnswerer answers;
        LanguageProcess().LanguageID = static_cast<vb::Byte>(c.language);
        QDir(exports).removeRecursively();
        QFile::remove(exports);
        if (c.folder_is_a_file) {
            ASSERT_TRUE(textfile::write_lines(exports, {"a file where the folder should be"}));
            place_fixture("ABC1234.idl", file);
        } else {
            ASSERT_TRUE(textfile::write_lines(file, damaged));
        }
        EXPECT_EQ(ProcessNewExcel().Exporting_File(file), clsProcessNewExcel::Status_Save_Failed);
        ASSERT_EQ(answers.msgboxes.size(), 1u);
        EXPECT_EQ(answers.msgboxes[0].title, c.title);
        EXPECT_TRUE(answers.msgboxes[0].prompt.startsWith(c.prompt_start)) << answers.msgboxes[0].prompt.toStdString();
        // No English library text in a French box.
        if (c.language == 1) {
            EXPECT_FALSE(answers.msgboxes[0].prompt.contains("exceeds")) << answers.msgboxes[0].prompt.toStdString();
        }
        QFile::remove(exports);
    }
}

// An export onto a full disk (a 256 KiB file system mounted over ExportData, filled up): the
// message says the disk is full, in the session's language; the report saved before stays as
// it was and no temporary file is left beside it. (Mounting needs root: skipped elsewhere.)
TEST(IdleFileReport, FullDiskIsToldInTheSessionLanguage) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    const QString exports = paths::sub_folder("ExportData");
    ASSERT_TRUE(QDir().mkpath(exports));
    QProcess m;
    m.start("mount", {"-t", "tmpfs", "-o", "size=256k", "kr_export_full", exports});
    if (!m.waitForFinished(20000) || m.exitCode() != 0) GTEST_SKIP() << "tmpfs mount refused here";
    struct Unmount {
        QString path;
        ~Unmount() { QProcess::execute("umount", {"-l", path}); }
    } unmount{exports};

    const QString file = place_fixture("ABC1234.idl", data_folder() + "/ABC1234.idl");
    ASSERT_EQ(ProcessNewExcel().Exporting_File(file), 0);
    const QByteArray before = textfile::read_bytes(export_path("ABC1234")).value_or(QByteArray());
    ASSERT_FALSE(before.isEmpty());
    const QString filler_path = QDir(exports).filePath("filler");
    {
        QFile filler(filler_path);
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
    }
    const QString where = QDir::toNativeSeparators(export_path("ABC1234"));
    struct Case {
        int language;
        QString title, prompt_start;
    };
    const Case cases[] = {
        {1, "Erreur: 1004", QString::fromUtf8("Le fichier ") + where + QString::fromUtf8(" ne peut pas être écrit : le disque est plein.")},
        {0, "Error: 1004", "The file " + where + " cannot be written: the disk is full."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        forms::ScriptedAnswerer answers;
        LanguageProcess().LanguageID = static_cast<vb::Byte>(c.language);
        EXPECT_EQ(ProcessNewExcel().Exporting_File(file), clsProcessNewExcel::Status_Save_Failed);
        ASSERT_EQ(answers.msgboxes.size(), 1u);
        EXPECT_EQ(answers.msgboxes[0].title, c.title);
        EXPECT_TRUE(answers.msgboxes[0].prompt.startsWith(c.prompt_start)) << answers.msgboxes[0].prompt.toStdString();
        EXPECT_EQ(textfile::read_bytes(export_path("ABC1234")).value_or(QByteArray()), before);
        EXPECT_EQ(QDir(exports).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
                  (QStringList{"ABC1234.xlsx", "filler"}));
    }
}

// When nothing on the computer opens the workbook, the user is told where it was saved, in the
// interface's language; when the desktop opens it, nothing is said.
TEST(IdleFileReport, UnopenedWorkbookIsShownByItsPath) {
    const QString file = place_fixture("ABC1234.idl", data_folder() + "/ABC1234.idl");
    const QString where = QDir::toNativeSeparators(export_path("ABC1234"));
    struct Case {
        int language;
        bool desktop_opens;
        const char* title;
    };
    for (const Case& c : {Case{1, false, "Classeur enregistré"}, Case{0, false, "Workbook saved"}, Case{1, true, ""}}) {
        SCOPED_TRACE(c.title);
        forms::ScriptedAnswerer answers;
        LanguageProcess().LanguageID = static_cast<vb::Byte>(c.language);
        workbook::set_document_opener([&c](const QString&) { return c.desktop_opens; });
        ASSERT_EQ(ProcessNewExcel().Exporting_File(file), 0);
        if (c.desktop_opens) {
            EXPECT_TRUE(answers.msgboxes.empty());
            continue;
        }
        ASSERT_EQ(answers.msgboxes.size(), 1u);
        EXPECT_EQ(answers.msgboxes[0].title, QString::fromUtf8(c.title));
        EXPECT_TRUE(answers.msgboxes[0].prompt.contains(where)) << answers.msgboxes[0].prompt.toStdString();
        EXPECT_TRUE(QFileInfo::exists(export_path("ABC1234")));
    }
}

// ---- Record idle file report -----------------------------------------------------------------

TEST(RFIdleFileReport, CellsFormulasAndVehicleFigures) {
    LanguageProcess().LanguageID = 0;
    Program_Settings.Unit_System = 0;
    place_admin_file();
    const QString file = place_fixture("ABC77.idl", data_folder() + "/ABC77.idl");
    ASSERT_EQ(ProcessNewExcel().RF_Exporting_File(file), 0);
    Book b(export_path("ABC77"));

    // Newest reading first on row 45; the installation year 2015 keeps B6:C6 from the newest.
    EXPECT_EQ(b.number("B6"), 77);
    EXPECT_EQ(b.text("C6"), "2015-03-02T08:00:00");
    EXPECT_EQ(b.text("I44"), "VER.");
    EXPECT_TRUE(b.bold("I44"));
    EXPECT_EQ(b.text("C45"), "2021-01-11T08:00:00");
    EXPECT_NEAR(b.number("D45"), 20.5, 1e-9);
    EXPECT_EQ(b.text("I45"), "2.5.66");
    EXPECT_EQ(b.text("C46"), "2021-01-01T08:00:00");
    EXPECT_EQ(b.format("I45"), "0");
    // L = 46, T = 47, P = 48; with a year of 2009 or later the totals are the newest reading.
    EXPECT_EQ(b.text("D47"), "= D45");
    EXPECT_NEAR(b.cached("D47").toDouble(), 20.5, 1e-9);
    EXPECT_NEAR(b.cached("G47").toDouble(), 6.75, 1e-9);
    EXPECT_EQ(b.text("C48"), "= (C45 - C6) * 24");
    EXPECT_NEAR(b.cached("C48").toDouble(), hours_between({2015, 3, 2}, {2021, 1, 11}), 1e-6);
    // Thin border on the version column, thick around the table.
    EXPECT_EQ(b.border("I45", 2), "thin");
    EXPECT_EQ(b.border("I44", 3), "thick");
    EXPECT_EQ(b.border("I47", 1), "thick");
    EXPECT_EQ(b.border("I44", 0), "thick");

    // Summary at fixed rows.
    EXPECT_EQ(b.text("B9"), "PERIOD");
    EXPECT_EQ(b.text("G17"), "= C48");
    EXPECT_EQ(b.text("G18"), "= H47 / G17  * 100");
    EXPECT_EQ(b.text("G24"), "= G17 /24");
    EXPECT_EQ(b.align("G24"), "right");
    // Vehicle 77's own figures (diesel) in the input cells, referenced by the results.
    EXPECT_NEAR(b.number("G25"), 1.6, 1e-6);
    EXPECT_NEAR(b.number("G26"), 3.0, 1e-6);
    EXPECT_NEAR(b.number("G31"), 31, 1e-6);
    EXPECT_NEAR(b.number("G32"), 50, 1e-6);
    EXPECT_NEAR(b.number("G39"), 2.7, 1e-6);
    for (const char* input : {"G25", "G26", "G31", "G32", "G39"}) {
        EXPECT_FALSE(b.locked(input)) << input;
        EXPECT_EQ(b.fill(input), "FFFFCC") << input;
    }
    EXPECT_EQ(b.fill("G38"), "");
    EXPECT_EQ(b.text("K25"), "Enter value");
    EXPECT_EQ(b.text("G27"), "= (((G47 + F47) * G26) * G25)");
    EXPECT_EQ(b.text("G33"), "= ((G47 + F47) * G31)");
    EXPECT_EQ(b.text("G34"), "= ((G47 + F47) * G32)");
    EXPECT_EQ(b.text("G38"), "= ((G47 + F47) * G26)");
    EXPECT_EQ(b.text("G40"), "= ((G47 + F47) * G39)");
    EXPECT_EQ(b.text("G41"), "= G40 /1000 ");
    EXPECT_NEAR(b.cached("G27").toDouble(), 11 * 3.0 * 1.6, 1e-5);
    EXPECT_NEAR(b.cached("G33").toDouble(), 11 * 31, 1e-5);
    EXPECT_NEAR(b.cached("G40").toDouble(), 11 * 2.7, 1e-5);
}

// The input cells drive the results: editing one changes what the formulas compute.
TEST(RFIdleFileReport, InputCellsDriveTheResults) {
    place_admin_file();
    const QString file = place_fixture("ABC77.idl", data_folder() + "/ABC77.idl");
    ASSERT_EQ(ProcessNewExcel().RF_Exporting_File(file), 0);
    workbook::Sheet s = ProcessNewExcel().Last_Sheet();
    const double before = s.computed(27, 7).number;
    s.set_number(25, 7, 3.2);  // G25, the price, doubled
    EXPECT_NEAR(s.computed(27, 7).number, 2 * before, 1e-4);
    s.set_number(39, 7, 0);  // G39, the emission
    EXPECT_EQ(s.computed(40, 7).number, 0);
    EXPECT_EQ(s.computed(41, 7).number, 0);
}

// In US units the vehicle administration's metric figures are converted to the units the
// labels name; the money figures stay the same.
TEST(RFIdleFileReport, UsUnitsConvertTheVehicleFigures) {
    LanguageProcess().LanguageID = 0;
    Program_Settings.Unit_System = 1;
    place_admin_file();
    const QString file = place_fixture("ABC77.idl", data_folder() + "/ABC77.idl");
    ASSERT_EQ(ProcessNewExcel().RF_Exporting_File(file), 0);
    Book b(export_path("ABC77"));
    EXPECT_EQ(b.text("H25"), "$/G");
    EXPECT_NEAR(b.number("G25"), 1.6 * 3.785329, 1e-4);  // per gallon
    EXPECT_NEAR(b.number("G26"), 3.0 / 3.785329, 1e-5);  // gallons per hour
    EXPECT_EQ(b.text("H31"), "mile(s)");
    EXPECT_NEAR(b.number("G31"), 31 / 1.609347, 1e-4);
    EXPECT_EQ(b.text("H39"), "LBS/H");
    EXPECT_NEAR(b.number("G39"), 2.7 / 0.4535924, 1e-4);
    EXPECT_NEAR(b.cached("G27").toDouble(), 11 * 3.0 * 1.6, 1e-3);  // the same money
    EXPECT_EQ(b.text("G41"), "= G40 /2000 ");
}

TEST(RFIdleFileReport, InstallationYearCases) {
    place_admin_file();
    const QString head = fixture_lines("ABC77.idl")[0];
    auto line = [](const QString& inst, const QString& acq, const QString& nm) {
        return "88;" + inst + ";" + acq + ";" + nm + ";000:00:00:00;000:00:00:00;000:00:00:00;000:00:00:00; 2.6 ";
    };
    const QString file = data_folder() + "/ABC88.idl";
    // Newest with year 2000, oldest with 2015: B6:C6 from the oldest, totals the newest alone.
    ASSERT_TRUE(textfile::write_lines(file, {head, line("2015-03-02 08:00:00", "2021-01-01 08:00:00", "000:10:00:00"),
                                             line("2000-01-01 00:00:00", "2021-01-02 08:00:00", "000:12:00:00")}));
    ASSERT_EQ(ProcessNewExcel().RF_Exporting_File(file), 0);
    Book b1(export_path("ABC88"));
    EXPECT_EQ(b1.text("C6"), "2015-03-02T08:00:00");
    EXPECT_EQ(b1.text("D47"), "= D45");
    EXPECT_EQ(b1.text("C48"), "= (C45 - C6) * 24");
    EXPECT_NEAR(b1.number("I45"), 2.6, 1e-9);  // version trimmed

    // Years 2001..2008: B6:C6 from the newest, totals newest minus oldest, period from C6.
    ASSERT_TRUE(textfile::write_lines(file, {head, line("2005-01-01 00:00:00", "2021-01-01 08:00:00", "000:10:00:00"),
                                             line("2005-01-01 00:00:00", "2021-01-02 08:00:00", "000:12:00:00")}));
    ASSERT_EQ(ProcessNewExcel().RF_Exporting_File(file), 0);
    Book b2(export_path("ABC88"));
    EXPECT_EQ(b2.text("C6"), "2005-01-01T00:00:00");
    EXPECT_EQ(b2.text("D47"), "=(D45 - D46)");
    EXPECT_NEAR(b2.cached("D47").toDouble(), 2, 1e-9);
    EXPECT_EQ(b2.text("C48"), "= (C45 - C6) * 24");

    // No installation year: the period runs from the oldest reading; one reading totals 0.
    ASSERT_TRUE(textfile::write_lines(file, {head, line("0000-00-00 00:00:00", "2021-01-02 08:00:00", "000:12:00:00")}));
    ASSERT_EQ(ProcessNewExcel().RF_Exporting_File(file), 0);
    Book b3(export_path("ABC88"));
    EXPECT_EQ(b3.text("C6"), "0000-00-00 00:00:00");
    EXPECT_EQ(b3.text("D46"), "=(D45 - D45)");
    EXPECT_EQ(b3.text("C47"), "= (C45 - C45) * 24");
    EXPECT_EQ(b3.cached("C47").toDouble(), 0);
    // Vehicle 88 is gas at 2.5 l/h.
    EXPECT_NEAR(b3.number("G25"), 1.5, 1e-6);
    EXPECT_NEAR(b3.number("G26"), 2.5, 1e-6);
    EXPECT_NEAR(b3.number("G39"), 2.39, 1e-6);
}

// A line the idle data window cannot read (here a counter 999:99:99:9999999 between two
// readings) is made into no figures: both reports hold the two readings, the totals theirs.
TEST(IdleFileReport, ALineTheWindowCannotReadIsLeftOut) {
    LanguageProcess().LanguageID = 0;
    Program_Settings.Unit_System = 0;
    place_admin_file();
    const QString damaged = QStringLiteral(KR_SOURCE_DIR "/tests/fixtures/idle_file/damaged/");
    const QString table = data_folder() + "/ABCT100.idl";
    ASSERT_TRUE(QFile::copy(damaged + "tab_counter_overflow.idl", table));
    ASSERT_EQ(ProcessNewExcel().Exporting_File(table), 0);
    Book t(export_path("ABCT100"));
    EXPECT_EQ(t.text("C10"), "2010-02-01T10:00:00");  // the first reading: vehicle and date only
    EXPECT_EQ(t.text("C11"), "2010-02-03T10:00:00");
    EXPECT_NEAR(t.number("D11"), 3, 1e-9);
    EXPECT_EQ(t.text("B12"), "TOTAL (H)");
    EXPECT_NEAR(t.cached("D12").toDouble(), 3, 1e-9);

    const QString record = data_folder() + "/ABCR100.idl";
    ASSERT_TRUE(QFile::copy(damaged + "rec_counter_overflow.idl", record));
    ASSERT_EQ(ProcessNewExcel().RF_Exporting_File(record), 0);
    Book r(export_path("ABCR100"));
    EXPECT_EQ(r.text("C45"), "2010-02-03T10:00:00");  // newest first
    EXPECT_EQ(r.text("C46"), "2010-02-01T10:00:00");
    EXPECT_EQ(r.text("D47"), "= D45");
    EXPECT_NEAR(r.cached("D47").toDouble(), 3, 1e-9);
}

TEST(RFIdleFileReport, VehicleMissingFromAdministrationGetsDefaults) {
    place_admin_file();
    QStringList lines = fixture_lines("ABC77.idl");
    const QString file = data_folder() + "/ABC555.idl";
    ASSERT_TRUE(textfile::write_lines(file, lines));
    ASSERT_EQ(ProcessNewExcel().RF_Exporting_File(file), 0);
    Book b(export_path("ABC555"));
    EXPECT_NEAR(b.number("G25"), 1.3, 1e-6);
    EXPECT_NEAR(b.number("G26"), 2.08, 1e-6);
    EXPECT_NEAR(b.number("G31"), 31, 1e-6);
    EXPECT_NEAR(b.number("G32"), 50, 1e-6);
    EXPECT_NEAR(b.number("G39"), 2.39, 1e-6);
}

// ---- Fleet compilation workbook ---------------------------------------------------------------

TEST(FleetCompilation, CellsPerVehicleInputsAndFleetSums) {
    LanguageProcess().LanguageID = 0;
    Program_Settings.Unit_System = 0;
    place_admin_file();
    place_fixture("KRX_rfcomp.tmp", Compilation_Temp_File);
    ASSERT_EQ(ProcessNewExcel().Exporting_Compilation_File(), 0);
    const QString out = paths::sub_folder("ExportData") + "/KRX_rfcomp.xlsx";
    ASSERT_EQ(workbook::opened_documents(), std::vector<QString>{out});
    Book b(out);

    EXPECT_FALSE(b.has("B6"));
    EXPECT_EQ(b.text("C9"), "INSTALL DATE");
    EXPECT_EQ(b.text("K9"), "PERIOD (H)");
    EXPECT_EQ(b.number("B10"), 77);
    EXPECT_EQ(b.text("C10"), "2015-03-02T08:00:00");
    EXPECT_EQ(b.format("D11"), "yyyy-mm-dd hh:mm:ss");
    EXPECT_EQ(b.number("E11"), 100);
    EXPECT_EQ(b.text("J11"), "2.5.70");
    EXPECT_EQ(b.number("K12"), 14060);
    // L = 12, T = 13, P = 14.
    EXPECT_EQ(b.text("E13"), "=SUM(E10 : E12)");
    EXPECT_EQ(b.cached("F13").toDouble(), 258);
    EXPECT_EQ(b.text("C14"), "=MAX(K10:K12)");
    EXPECT_EQ(b.cached("C14").toDouble(), 51408);
    EXPECT_EQ(b.border("K10", 2), "thin");
    EXPECT_EQ(b.border("K9", 3), "thick");

    // Each vehicle's own figures in input cells L..P: 77 diesel, 88 gas, 99 the defaults.
    EXPECT_EQ(b.text("L8"), "Enter value");
    EXPECT_EQ(b.text("L9"), "PRICE ($/L)");
    const double price[3] = {1.6, 1.5, 1.3}, cons[3] = {3.0, 2.5, 2.08}, emis[3] = {2.7, 2.39, 2.39};
    for (int i = 0; i < 3; ++i) {
        const QString r = QString::number(10 + i);
        EXPECT_NEAR(b.number("L" + r), price[i], 1e-6);
        EXPECT_NEAR(b.number("M" + r), cons[i], 1e-6);
        EXPECT_NEAR(b.number("N" + r), emis[i], 1e-6);
        EXPECT_NEAR(b.number("O" + r), 31, 1e-6);
        EXPECT_NEAR(b.number("P" + r), 50, 1e-6);
        EXPECT_FALSE(b.locked("L" + r));
        EXPECT_EQ(b.fill("P" + r), "FFFFCC");
    }
    const double saved[3] = {4 + 7, 30 + 50, 1 + 2};  // DL + ST per vehicle
    double cost = 0, fuel = 0, emission = 0;
    for (int i = 0; i < 3; ++i) {
        cost += saved[i] * cons[i] * price[i];
        fuel += saved[i] * cons[i];
        emission += saved[i] * emis[i];
    }
    // R = P+11 = 25, F = 31, W = 38, E = 45.
    EXPECT_EQ(b.text("G26"), "= I13 / G25  * 100");
    EXPECT_EQ(b.text("G35"), "=SUMPRODUCT(((G10:G12 + H10:H12) * M10:M12) * L10:L12)");
    EXPECT_NEAR(b.cached("G35").toDouble(), cost, 1e-4);
    EXPECT_EQ(b.text("G41"), "=SUMPRODUCT((G10:G12 + H10:H12) * O10:O12)");
    EXPECT_NEAR(b.cached("G41").toDouble(), 94 * 31, 1e-4);
    EXPECT_NEAR(b.cached("G46").toDouble(), fuel, 1e-4);
    EXPECT_NEAR(b.cached("G48").toDouble(), emission, 1e-4);
    EXPECT_NEAR(b.cached("G49").toDouble(), emission / 1000, 1e-7);
    // The summary figures are the fleet's averages, not inputs that change nothing.
    EXPECT_EQ(b.text("G33"), "=AVERAGE(L10:L12)");
    EXPECT_NEAR(b.cached("G33").toDouble(), (1.6 + 1.5 + 1.3) / 3, 1e-6);
    EXPECT_TRUE(b.locked("G33"));
    EXPECT_FALSE(b.has("K33"));

    // Editing one vehicle's price changes the fleet cost.
    workbook::Sheet s = ProcessNewExcel().Last_Sheet();
    s.set_number(10, 12, 0);
    EXPECT_NEAR(s.computed(35, 7).number, cost - 11 * 3.0 * 1.6, 1e-4);
}

TEST(FleetCompilation, UsUnitsConvertEachVehicle) {
    LanguageProcess().LanguageID = 0;
    Program_Settings.Unit_System = 1;
    place_admin_file();
    place_fixture("KRX_rfcomp.tmp", Compilation_Temp_File);
    ASSERT_EQ(ProcessNewExcel().Exporting_Compilation_File(), 0);
    Book b(paths::sub_folder("ExportData") + "/KRX_rfcomp.xlsx");
    EXPECT_EQ(b.text("L9"), "PRICE ($/G)");
    EXPECT_EQ(b.text("O9"), "WEAR MIN (mile(s))");
    EXPECT_NEAR(b.number("L10"), 1.6 * 3.785329, 1e-4);
    EXPECT_NEAR(b.number("M10"), 3.0 / 3.785329, 1e-5);
    EXPECT_NEAR(b.number("N10"), 2.7 / 0.4535924, 1e-4);
    EXPECT_NEAR(b.number("O10"), 31 / 1.609347, 1e-4);
    EXPECT_EQ(b.text("G49"), "= G48 /2000 ");
    EXPECT_EQ(b.text("H41"), "mile(s)");
}

TEST(FleetCompilation, RefusedCompiledFiles) {
    modRFProcess::Use_Local_Folder_Paths();
    QFile::remove(Compilation_Temp_File);
    QDir().mkpath(QFileInfo(Compilation_Temp_File).absolutePath());
    EXPECT_EQ(ProcessNewExcel().Exporting_Compilation_File(), 82);
    ASSERT_TRUE(textfile::write_lines(Compilation_Temp_File, {fixture_lines("KRX_rfcomp.tmp")[0]}));
    EXPECT_EQ(ProcessNewExcel().Exporting_Compilation_File(), 43);
    EXPECT_EQ(Message_Status.Code, 43);
    EXPECT_FALSE(QFile::exists(paths::sub_folder("ExportData") + "/KRX_rfcomp.xlsx"));
}

// A vehicle's compiled line is written and read back by one pair: the dates, counters, version
// and period come back in their fields; a line short of its ten fields, or whose counters or
// period are no whole numbers, is no vehicle's line. The fleet workbook takes each cell from its
// field: a further field on a line changes nothing.
TEST(FleetCompilation, CompiledLineWrittenAndReadByField) {
    idle_file::Compiled_Vehicle v;
    v.Vehicle = " 12 ";
    v.First_Date = "2019-03-04 05:06:07";
    v.Last_Date = "2021-05-20 10:00";
    v.Counters = {2, 3, 4, 5, 6};
    v.Version = " 2.5.66 ";
    v.Period = 19397;
    const QString line = idle_file::Compiled_Line(v);
    EXPECT_EQ(line, "12;2019-03-04 05:06:07;2021-05-20 10:00:00;2;3;4;5;6;2.5.66;19397");
    const std::optional<idle_file::Compiled_Vehicle> back = idle_file::Read_Compiled_Line(line);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Vehicle, "12");
    EXPECT_EQ(back->First_Date, "2019-03-04 05:06:07");
    EXPECT_EQ(back->Last_Date, "2021-05-20 10:00:00");
    EXPECT_EQ(back->Counters, (std::array<int64_t, 5>{2, 3, 4, 5, 6}));
    EXPECT_EQ(back->Version, "2.5.66");
    EXPECT_EQ(back->Period, 19397);
    EXPECT_EQ(idle_file::Read_Compiled_Line(line + ";extra"), back);
    for (const QString& refused : {QString("12;2019-03-04 05:06:07;2021-05-20 10:00:00;2;3;4;5;6;2.5.66"),
                                   QString("12;2019-03-04 05:06:07;2021-05-20 10:00:00;2;x;4;5;6;2.5.66;19397"),
                                   QString("12;2019-03-04 05:06:07;2021-05-20 10:00:00;2;3;4;5;6;2.5.66;"), QString()})
        EXPECT_FALSE(idle_file::Read_Compiled_Line(refused)) << refused.toStdString();

    LanguageProcess().LanguageID = 0;
    Program_Settings.Unit_System = 0;
    place_admin_file();
    modRFProcess::Use_Local_Folder_Paths();
    QDir().mkpath(QFileInfo(Compilation_Temp_File).absolutePath());
    QStringList lines = fixture_lines("KRX_rfcomp.tmp");
    for (int i = 1; i < lines.size(); ++i) lines[i] += ";a further field";
    ASSERT_TRUE(textfile::write_lines(Compilation_Temp_File, lines));
    ASSERT_EQ(ProcessNewExcel().Exporting_Compilation_File(), 0);
    Book b(paths::sub_folder("ExportData") + "/KRX_rfcomp.xlsx");
    EXPECT_EQ(b.number("B10"), 77);
    EXPECT_EQ(b.text("C10"), "2015-03-02T08:00:00");
    EXPECT_EQ(b.number("E11"), 100);
    EXPECT_EQ(b.text("J11"), "2.5.70");
    EXPECT_EQ(b.number("K12"), 14060);
    EXPECT_NEAR(b.number("L10"), 1.6, 1e-6);  // the vehicle's own figures, not a further field
}
