// Idle files with a line that cannot be read (tests/fixtures/idle_file/damaged, written byte for
// byte from the two forms' layouts): the idle data window shows the readings and names the file
// and the lines it cannot read, an acquisition against the simulator appends its reading after
// them (every byte kept), message 3 comes only for another vehicle, and the other readers of idle
// files (chart, workbooks, fleet compilation, the wake-up scan's checks) take the same readings
// and change nothing.
#include "config/program_records.h"
#include "config/rf_globals.h"
#include "config_window/frmConfig_menus.h"
#include "idle_data/clsDataProcess.h"
#include "idle_data/clsProcessNewExcel.h"
#include "idle_data/frmData.h"
#include "idle_data/idle_test_util.h"
#include "idle_data/modDataProcess.h"
#include "module_sim/param_store.h"
#include "platform/forms/chart.h"
#include "platform/workbook.h"
#include "rf/display/modRFShow.h"
#include "rf/engine/modRFProcess_files.h"
#include "shell/modKestrelOn_commands.h"
#include "support/connected_module.h"
#include "support/test_env.h"
#include "texts/clsLanguageProcess.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace idletest;
using testenv::prompt_of;

namespace {

// One damaged file: its readings (the days of February 2010 they were taken, in file order) and
// the numbers of the lines that hold text but no reading (the header is line 1).
// The wake-up scan takes a line with a vehicle and a reading date for a stored reading, whatever
// its counters: `scan_day` is the day of the last such line where it is not the last reading's
// ('-': no such line).
struct Damaged_File {
    const char* name;
    const char* days;
    std::vector<int> unreadable;
    char scan_day = 0;
    bool table() const { return QByteArray(name).startsWith("tab_"); }
};

const Damaged_File Damaged_Files[] = {
    {"rec_counter_overflow.idl", "13", {3}},         // 999:99:99:9999999
    {"rec_impossible_date.idl", "13", {3}},          // 2099-13-45
    {"rec_impossible_time.idl", "13", {3}},          // 25:61:00
    {"rec_column_removed.idl", "13", {3}},           // eight fields
    {"rec_column_added.idl", "13", {3}},             // ten fields
    {"rec_negative_counter.idl", "13", {3}},         // -000:02:00:00
    {"rec_garbage_line.idl", "13", {3}},             // control bytes
    {"rec_no_vehicle.idl", "13", {3}},               // an empty vehicle field
    {"rec_last_line_unreadable.idl", "12", {4}},     // the last line's date is none
    {"rec_only_line_unreadable.idl", "", {2}, '1'},  // no reading at all
    {"rec_every_line_unreadable.idl", "", {2, 3, 4}, '3'},
    {"rec_lf_ends.idl", "123", {}},                  // LF line ends read as CR LF ones do
    {"rec_lf_ends_unreadable.idl", "13", {3}},
    {"rec_cr_ends.idl", "123", {}},
    {"rec_blank_line.idl", "123", {}},               // a blank line holds nothing
    {"rec_blank_line_only.idl", "", {}, '-'},
    {"rec_no_final_line_end.idl", "123", {}},        // the last line has no line end
    {"tab_counter_overflow.idl", "13", {3}},
    {"tab_impossible_date.idl", "13", {3}},
    {"tab_column_removed.idl", "13", {3}},
    {"tab_column_added.idl", "13", {3}},
    {"tab_negative_counter.idl", "13", {3}},
    {"tab_two_blank_separator.idl", "13", {3}},      // the fields run together
    {"tab_last_line_unreadable.idl", "12", {4}},
    {"tab_only_line_unreadable.idl", "", {2}},
    {"tab_lf_ends.idl", "123", {}},
    {"tab_blank_line.idl", "123", {}},
    {"tab_blank_line_only.idl", "", {}},
    {"tab_no_final_line_end.idl", "123", {}},
};

QByteArray fixture(const char* name) {
    QFile f(QStringLiteral(KR_SOURCE_DIR "/tests/fixtures/idle_file/damaged/") + QString::fromLatin1(name));
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(std::string("missing fixture ") + name);
    return f.readAll();
}

QString reading_date(char day) { return QStringLiteral("2010-02-0%1 10:00:00").arg(QLatin1Char(day)); }

std::vector<int> line_numbers(const std::vector<modDataProcess::Unreadable_Line>& lines) {
    std::vector<int> out;
    for (const auto& l : lines) out.push_back(l.Line);
    return out;
}

QString numbers_text(const std::vector<int>& numbers) {
    QStringList parts;
    for (int n : numbers) parts << QString::number(n);
    return parts.join(", ");
}

// The message that names the file (by its name) and its unreadable lines, in English.
QString unreadable_prompt(const QString& path, const std::vector<int>& numbers) {
    return prompt_of(modDataProcess::Unreadable_Lines_Message).arg(QFileInfo(path).fileName(), numbers_text(numbers));
}

// Answers every message box with its default button, and Cancel to the offer to convert a table
// file (message 116): the file keeps its form.
void keep_table_form(forms::ScriptedAnswerer& answers) {
    for (int k = 0; k < 4; ++k)
        answers.push_msgbox([](const forms::MsgBoxCall& c) {
            return c.prompt.startsWith("The opened idle file was saved in the normal format") ? 2 : 1;
        });
}

class DamagedFileTest : public testenv::ConnectedModuleTest {
protected:
    void SetUp() override {
        ConnectedModuleTest::SetUp();
        if (HasFatalFailure()) return;
        LanguageProcess().LanguageID = 0;
        Set_Up_Vehicle_V100();
        modKestrelOn::Enable_Commands(vb::True);
    }
    void TearDown() override {
        if (forms::instance_exists<frmData>() && frmData_().is_loaded()) frmData_().Unload();
        ConnectedModuleTest::TearDown();
    }
    void set_counters(const std::array<uint32_t, 5>& v) {
        sim().with_lock([&] {
            for (int k = 0; k < 5; ++k) modsim::param_store(sim())->set_counter(k, v[static_cast<size_t>(k)]);
            return 0;
        });
    }
    QString module_file() { return QDir(Data_Folder).filePath("ABCV100.idl"); }
    frmData& w() { return frmData_(); }
    // The readings the idle grid shows, by their dates.
    QStringList shown_dates() {
        QStringList dates;
        for (int r = 1; r < DataProcess().Next_Free_Row; ++r) dates << w().msgIdleData->TextMatrix(r, 1);
        return dates;
    }
};

QStringList dates_of(const char* days) {
    QStringList out;
    for (const char* d = days; *d; ++d) out << reading_date(*d);
    return out;
}

}  // namespace

// Each damaged file as the module's own file: the page shows its readings and names the file and
// the lines it cannot read; "Acquérir" then appends the module's reading after every byte of the
// file, with no message 3 (every line names the module's vehicle).
TEST_F(DamagedFileTest, ThePageShowsTheReadingsNamesTheUnreadableLinesAndAnAcquisitionAppends) {
    for (const Damaged_File& c : Damaged_Files) {
        SCOPED_TRACE(c.name);
        const QByteArray before = fixture(c.name);
        put(module_file(), before);
        set_counters({3600, 7200, 1800, 60, 86400 + 5});
        forms::ScriptedAnswerer answers;
        keep_table_form(answers);

        Analyse_Idle_Menu_Click();
        EXPECT_EQ(DataProcess().Page_File_Info.File_Type, c.table() ? 1 : 2);
        EXPECT_EQ(shown_dates(), dates_of(c.days));
        EXPECT_EQ(line_numbers(DataProcess().Unreadable_Lines), c.unreadable);
        EXPECT_EQ(w().lblVehicle->Caption(), "V100");
        EXPECT_EQ(w().staIdleFileName->SimpleText(), module_file());
        const QStringList opened = answers.prompts();
        if (c.unreadable.empty())
            EXPECT_EQ(opened.size(), c.table() ? 1 : 0) << opened.join("|").toStdString();  // 116 alone
        else
            EXPECT_EQ(opened.value(0), unreadable_prompt(module_file(), c.unreadable));

        w().cmdAction_Click(0);  // any status but 0 shows its message
        const QStringList after_acquisition = answers.prompts().mid(opened.size());
        EXPECT_TRUE(after_acquisition.isEmpty()) << after_acquisition.join("|").toStdString();
        const QByteArray now = bytes_of(module_file());
        const bool ended = before.endsWith('\n') || before.endsWith('\r');
        ASSERT_TRUE(now.startsWith(before + (ended ? "" : "\r\n")));
        const QByteArray added = now.mid(before.size() + (ended ? 0 : 2));
        EXPECT_TRUE(added.endsWith("\r\n"));
        EXPECT_EQ(added.count("\r\n"), 1) << added.constData();
        if (c.table()) {
            EXPECT_TRUE(added.startsWith("V100   "));
            EXPECT_TRUE(added.endsWith("   000:01:00:00   000:02:00:00   000:00:30:00   000:00:01:00   001:00:00:05   \r\n"));
        } else {
            EXPECT_TRUE(added.startsWith("V100;2010-01-01 12:30:00;"));
            EXPECT_TRUE(added.endsWith(";000:01:00:00;000:02:00:00;000:00:30:00;000:00:01:00;001:00:00:05;2570\r\n"));
        }
        EXPECT_EQ(DataProcess().Next_Free_Row, static_cast<int>(strlen(c.days)) + 2);
        EXPECT_EQ(w().msgIdleData->TextMatrix(DataProcess().Next_Free_Row - 1, 6), "001:00:00:05");
        EXPECT_TRUE(w().cmdAction(0).Enabled());
        w().Unload();
    }
}

// Message 3 still comes when the vehicle differs: the lines a file cannot read name the vehicle
// of the file when no reading does. A file that names no vehicle at all is no module's file.
TEST_F(DamagedFileTest, MessageThreeOnlyForAnotherVehicle) {
    const QByteArray other = crlf({record_header(), "V200;2010-01-01 12:30:00;2010-02-01 10:00:00;999:99:99:9999999;000:02:00:00;"
                                                    "000:00:30:00;000:00:01:00;001:00:00:05;2570"});
    // The module's file holds another vehicle's line: the page names V200, nothing is written.
    put(module_file(), other);
    forms::ScriptedAnswerer answers;
    Analyse_Idle_Menu_Click();
    EXPECT_EQ(w().lblVehicle->Caption(), "V200");
    EXPECT_EQ(answers.prompts().value(0), unreadable_prompt(module_file(), {2}));
    EXPECT_EQ(DataProcess().Idle_Data_Acquisition(), 3);
    EXPECT_EQ(bytes_of(module_file()), other);
    EXPECT_EQ(DataProcess().Next_Free_Row, 1);

    // A copy whose every line is damaged but names V100, opened through the menu: the reading
    // goes to the module's own file.
    const QString copy = data_file("copy of V100.idl");
    put(copy, fixture("rec_every_line_unreadable.idl"));
    QFile::remove(module_file());
    answers.push_file(copy);
    w().mnuIdleOpen_Click();
    EXPECT_EQ(w().Opened_Idle_File, copy);
    EXPECT_EQ(w().lblVehicle->Caption(), "V100");
    EXPECT_EQ(answers.prompts().last(), unreadable_prompt(copy, {2, 3, 4}));
    EXPECT_EQ(DataProcess().Idle_Data_Acquisition(), 0);
    EXPECT_EQ(bytes_of(copy), fixture("rec_every_line_unreadable.idl"));
    EXPECT_EQ(QString::fromLatin1(bytes_of(module_file())).split("\r\n", Qt::SkipEmptyParts).size(), 2);

    // Lines that name no vehicle (control bytes, an empty field): no vehicle to compare.
    put(copy, crlf({record_header(), "\x01\x02;;;", ";2010-01-01 12:30:00;2010-02-01 10:00:00;000:01:00:00;000:02:00:00;"
                                                    "000:00:30:00;000:00:01:00;001:00:00:05;2570"}));
    answers.push_file(copy);
    w().mnuIdleOpen_Click();
    EXPECT_EQ(w().lblVehicle->Caption(), "");
    EXPECT_EQ(DataProcess().Idle_Data_Acquisition(), 3);
}

// The message names the file by its name and its lines in the session's language; past the
// first twelve the rest are counted in words.
TEST_F(DamagedFileTest, TheMessageNamesTheFileAndItsLinesInTheSessionLanguage) {
    QList<QByteArray> lines{record_header()};
    for (int k = 0; k < 40; ++k) lines << "V100;damaged " + QByteArray::number(k);
    put(module_file(), crlf(lines));
    LanguageProcess().LanguageID = 1;
    forms::ScriptedAnswerer answers;
    Analyse_Idle_Menu_Click();
    ASSERT_FALSE(answers.msgboxes.empty());
    EXPECT_EQ(answers.msgboxes[0].title, "Lignes illisibles!");
    EXPECT_EQ(answers.msgboxes[0].prompt,
              "Ces lignes du fichier de ralenti ne peuvent pas être lues:\r\n" + QFileInfo(module_file()).fileName() +
                  "\r\nLignes: 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 et 28 autres\r\n"
                  "Elles restent telles quelles dans le fichier; les autres lectures sont affichées.");
    EXPECT_EQ(w().lblVehicle->Caption(), "V100");
    EXPECT_EQ(DataProcess().Idle_Data_Acquisition(), 0);
    EXPECT_TRUE(bytes_of(module_file()).startsWith(crlf(lines)));
}

// The other readers of idle files on each damaged file: the chart plots the readings shown, the
// workbook takes the same readings, the fleet compilation its first and last, the wake-up scan
// finds a record file without reading in need of one and takes the last reading's date; none
// changes a byte of the file.
TEST(DamagedIdleFileReaders, TakeTheReadingsTheWindowShowsAndChangeNothing) {
    LanguageProcess().LanguageID = 0;
    Current_Client.Client_Code = "ABC";
    Data_Folder = paths::sub_folder("Data");
    QDir().mkpath(Data_Folder);
    Program_State.Excel_Available = vb::True;
    const QString path = QDir(Data_Folder).filePath("ABCV100.idl");
    for (const Damaged_File& c : Damaged_Files) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = fixture(c.name);
        put(path, bytes);
        const QStringList dates = dates_of(c.days);
        forms::ScriptedAnswerer answers;

        // The chart: one point per reading.
        ASSERT_EQ(DataProcess().Open_Idle_Data_File(path, false), 0);
        frmData& w = frmData_();
        w.chkPlotChart->setValue(1);
        forms::Chart& chart = w.chIdleTime;
        if (dates.isEmpty()) {
            EXPECT_EQ(w.chkPlotChart->Value(), 0);  // no data to plot (message 9)
        } else {
            ASSERT_EQ(chart.SeriesCount(), 1);
            EXPECT_EQ(chart.SeriesPoints(1).size(), static_cast<size_t>(dates.size()));
        }
        w.Unload();

        // The workbook: the readings, no figure made of a damaged line.
        const int16_t exported = c.table() ? ProcessNewExcel().Exporting_File(path) : ProcessNewExcel().RF_Exporting_File(path);
        EXPECT_EQ(exported, dates.isEmpty() ? clsProcessNewExcel::Status_No_Data : 0);
        EXPECT_EQ(QFileInfo::exists(modDataProcess::Export_Workbook_Name(path)), !dates.isEmpty());
        QFile::remove(modDataProcess::Export_Workbook_Name(path));

        if (!c.table()) {
            // The fleet compilation: from the first reading to the last (the installation year
            // 2010 makes the last reading the period's).
            int16_t code = -1;
            const auto compiled = modRFProcess::Compile_Idle_File_Record(path, code);
            EXPECT_EQ(code, dates.isEmpty() ? 1 : 0);
            if (!dates.isEmpty() && compiled) {
                EXPECT_EQ(compiled->Last_Date, dates.last());
            }

            // The wake-up scan: the acquisition date is the last stored reading's, never a
            // blank or damaged line's; a file without one is in need of a reading.
            QStringList date_lines;
            modRFProcess::Add_Acquisition_Date_Line("V100", date_lines);
            EXPECT_EQ(modRFProcess::Vehicle_Idle_File_Empty("V100"), c.scan_day == '-');
            if (c.scan_day == '-') {
                EXPECT_TRUE(date_lines.isEmpty());
            } else {
                ASSERT_EQ(date_lines.size(), 1);
                EXPECT_EQ(modDataProcess::Record_Date_Field(date_lines[0]), c.scan_day ? reading_date(c.scan_day) : dates.last());
            }
        }
        EXPECT_EQ(bytes_of(path), bytes);
    }
}

TEST(DamagedIdleFileReaders, LineNumbersListTwelveAndCountTheRestInWords) {
    std::vector<modDataProcess::Unreadable_Line> lines;
    EXPECT_EQ(modDataProcess::Line_Numbers_Text(lines, true), "");
    for (int n = 2; n <= 15; ++n) lines.push_back({n, "x"});
    EXPECT_EQ(modDataProcess::Line_Numbers_Text(lines, true), "2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 et 2 autres");
    EXPECT_EQ(modDataProcess::Line_Numbers_Text(lines, false), "2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 and 2 more");
    // One more takes no more room than the words that would count it.
    lines.pop_back();
    EXPECT_EQ(modDataProcess::Line_Numbers_Text(lines, false), "2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14");
}

// A record file whose lines after the header hold no reading (a blank line, a line of control
// bytes): the wake-up scan reads the vehicle as it reads one whose file holds only its header,
// gives it no acquisition date and keeps the file.
TEST(DamagedIdleFileReaders, TheScanAsksForAReadingOfAFileWithoutOne) {
    Current_Client.Client_Code = "ABC";
    Data_Folder = paths::sub_folder("Data");
    const QString path = data_file("ABCV100.idl");
    for (const QByteArray& bytes : {crlf({record_header(), ""}), crlf({record_header(), "\x01\x02;;;", ""}),
                                    crlf({record_header()}) + "   "}) {
        SCOPED_TRACE(bytes.toPercentEncoding().constData());
        put(path, bytes);
        EXPECT_TRUE(modRFProcess::Vehicle_Idle_File_Empty("V100"));
        QStringList date_lines;
        modRFProcess::Add_Acquisition_Date_Line("V100", date_lines);
        EXPECT_TRUE(date_lines.isEmpty());
        EXPECT_EQ(bytes_of(path), bytes);
    }
    // A lone line that is a reading (its header lost) is kept.
    const QByteArray lone = "V100;2010-01-01 12:30:00;2010-02-01 10:00:00;000:01:00:00;000:02:00:00;000:00:30:00;000:00:01:00;001:00:00:05;2570";
    put(path, lone);
    QStringList date_lines;
    modRFProcess::Add_Acquisition_Date_Line("V100", date_lines);
    EXPECT_EQ(bytes_of(path), lone);
    // A header alone is dropped from the local Data folder, as before.
    put(path, crlf({record_header()}));
    EXPECT_TRUE(modRFProcess::Vehicle_Idle_File_Empty("V100"));
    modRFProcess::Add_Acquisition_Date_Line("V100", date_lines);
    EXPECT_FALSE(QFileInfo::exists(path));
}

namespace {

// A hand-written file of tests/fixtures/idle_file/marked.
QByteArray marked(const char* name) {
    QFile f(QStringLiteral(KR_SOURCE_DIR "/tests/fixtures/idle_file/marked/") + QString::fromLatin1(name));
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(std::string("missing fixture ") + name);
    return f.readAll();
}

}  // namespace

// A file that starts with a byte-order mark (an editor saving "UTF-8 with BOM" writes one) reads
// as any idle file of its form: the page shows its readings without a message, an acquisition
// appends after its bytes, the other readers take the same readings. A file holding the mark
// alone is an empty file, which the acquisition starts with its header.
TEST_F(DamagedFileTest, AByteOrderMarkIsSkipped) {
    for (const char* name : {"rec_bom.idl", "tab_bom.idl"}) {
        SCOPED_TRACE(name);
        const bool table = QByteArray(name).startsWith("tab_");
        const QByteArray before = marked(name);
        put(module_file(), before);
        set_counters({3600, 7200, 1800, 60, 86400 + 5});
        forms::ScriptedAnswerer answers;
        keep_table_form(answers);
        Analyse_Idle_Menu_Click();
        EXPECT_EQ(DataProcess().Page_File_Info.File_Type, table ? 1 : 2);
        EXPECT_EQ(shown_dates(), dates_of("123"));
        EXPECT_TRUE(DataProcess().Unreadable_Lines.empty());
        const QStringList opened = answers.prompts();
        EXPECT_EQ(opened.size(), table ? 1 : 0) << opened.join("|").toStdString();  // 116 alone

        w().cmdAction_Click(0);
        const QStringList after = answers.prompts().mid(opened.size());
        EXPECT_TRUE(after.isEmpty()) << after.join("|").toStdString();
        const QByteArray now = bytes_of(module_file());
        ASSERT_TRUE(now.startsWith(before));
        EXPECT_EQ(now.mid(before.size()).count("\r\n"), 1);
        EXPECT_TRUE(now.mid(before.size()).startsWith(table ? "V100   " : "V100;2010-01-01 12:30:00;"));
        const QStringList shown = shown_dates();
        EXPECT_EQ(shown.size(), 4);
        w().Unload();

        // The workbook and (record form) the fleet compilation read the same readings.
        const int16_t exported = table ? ProcessNewExcel().Exporting_File(module_file())
                                       : ProcessNewExcel().RF_Exporting_File(module_file());
        EXPECT_EQ(exported, 0);
        QFile::remove(modDataProcess::Export_Workbook_Name(module_file()));
        if (!table) {
            int16_t code = -1;
            const auto compiled = modRFProcess::Compile_Idle_File_Record(module_file(), code);
            EXPECT_EQ(code, 0);
            ASSERT_TRUE(compiled.has_value());
            EXPECT_EQ(compiled->Last_Date, shown.value(3));
        }
    }

    put(module_file(), marked("bom_only.idl"));
    forms::ScriptedAnswerer answers;
    Analyse_Idle_Menu_Click();
    w().cmdAction_Click(0);
    EXPECT_TRUE(answers.prompts().isEmpty()) << answers.prompts().join("|").toStdString();
    const QByteArray now = bytes_of(module_file());
    EXPECT_TRUE(now.startsWith(record_header() + "\r\nV100;")) << now.left(80).toStdString();
    EXPECT_EQ(now.count("\r\n"), 2);
}

// A file with no header line is no idle file: the page, the acquisition, the menu's Open (a file
// of one such line too, not "no data") and the export leave it as it is and say so naming the
// file by its name, in the session's language.
TEST_F(DamagedFileTest, AFileWithoutHeaderIsRefusedByName) {
    const QByteArray before = marked("rec_no_header.idl");
    put(module_file(), before);
    set_counters({3600, 7200, 1800, 60, 86400 + 5});
    forms::ScriptedAnswerer answers;
    Analyse_Idle_Menu_Click();
    EXPECT_EQ(DataProcess().Page_File_Info.File_Type, 0);
    w().cmdAction_Click(0);
    ASSERT_FALSE(answers.msgboxes.empty());
    EXPECT_EQ(answers.msgboxes.back().title, modErrInfo::Message_For(80, 0).Title);
    EXPECT_EQ(answers.msgboxes.back().prompt, "ABCV100.idl\r\n" + prompt_of(80));
    EXPECT_EQ(bytes_of(module_file()), before);

    // Through Fichier > Ouvrir, the file of readings and the file of a single one: both named.
    const QByteArray first_line = before.left(before.indexOf("\r\n") + 2);
    for (const QByteArray& bytes : {first_line, before}) {
        const QString one = data_file("no header one.idl");
        put(one, bytes);
        answers.push_file(one);
        w().mnuIdleOpen_Click();
        ASSERT_FALSE(answers.msgboxes.empty());
        EXPECT_EQ(answers.msgboxes.back().title, modErrInfo::Message_For(80, 0).Title) << bytes.size();
        EXPECT_EQ(answers.prompts().last(), "no header one.idl\r\n" + prompt_of(80)) << bytes.size();
        EXPECT_EQ(DataProcess().Next_Free_Row, 1);
        EXPECT_EQ(bytes_of(one), bytes);
    }
    const QString copy = data_file("no header.idl");
    put(copy, before);
    answers.push_file(copy);
    w().mnuIdleOpen_Click();
    EXPECT_EQ(answers.prompts().last(), "no header.idl\r\n" + prompt_of(80));
    EXPECT_EQ(DataProcess().Next_Free_Row, 1);

    LanguageProcess().LanguageID = 1;
    DataProcess().Process_Idle_File_Export(copy);
    EXPECT_EQ(answers.prompts().last(), "no header.idl\r\n" + modErrInfo::Message_For(79, 1).Prompt);
    EXPECT_EQ(bytes_of(copy), before);
    EXPECT_FALSE(QFileInfo::exists(modDataProcess::Export_Workbook_Name(copy)));
}

// The module's own file with no header line: the page names it (message 80, the file by its name)
// as it opens it, with the file on the status bar, and changes nothing in it; a file with a
// header and no reading yet, or an empty one, is no such file and opens without a message.
TEST_F(DamagedFileTest, AFileWithoutHeaderIsNamedWhenThePageOpensIt) {
    const QByteArray no_header = marked("rec_no_header.idl");
    const QByteArray first_line = no_header.left(no_header.indexOf("\r\n") + 2);
    struct Case {
        const char* what;
        QByteArray bytes;
        bool named;
    };
    const Case cases[] = {
        {"readings without a header", no_header, true},
        {"one reading without a header", first_line, true},
        {"a header alone", record_header() + "\r\n", false},
        {"an empty file", QByteArray(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (forms::instance_exists<frmData>() && frmData_().is_loaded()) frmData_().Unload();
        put(module_file(), c.bytes);
        forms::ScriptedAnswerer answers;
        Analyse_Idle_Menu_Click();
        ASSERT_TRUE(w().is_loaded());
        if (c.named) {
            ASSERT_EQ(answers.msgboxes.size(), 1u) << answers.prompts().join('\n').toStdString();
            EXPECT_EQ(answers.msgboxes[0].title, modErrInfo::Message_For(80, 0).Title);
            EXPECT_EQ(answers.msgboxes[0].prompt, "ABCV100.idl\r\n" + prompt_of(80));
            EXPECT_EQ(w().staIdleFileName->SimpleText(), module_file());
        } else {
            EXPECT_EQ(answers.prompts(), QStringList());
        }
        EXPECT_EQ(DataProcess().Next_Free_Row, 1);
        EXPECT_EQ(bytes_of(module_file()), c.bytes);
    }
}
