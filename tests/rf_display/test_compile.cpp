// The fleet compilation file "KRX_rfcomp.tmp": whole hours with halves to even, the period from
// the installation date or from the first reading, files left out, and the workbook export.
#include "config/program_records.h"
#include "idle_data/modDataProcess.h"
#include "platform/textfile.h"
#include "platform/workbook.h"
#include "rf/engine/modRFProcess_files.h"
#include "rf/display/modRFShow.h"
#include "shell/modErrInfo.h"
#include "shell/modKestrelOn_folders.h"
#include "support/test_env.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Each test starts from the created data folders, local folder paths and client code KRX. The
// helpers write small idle files there, so expected results can be worked out from the readings in
// the test itself.
class Compile : public ::testing::Test {
protected:
    void SetUp() override {
        modKestrelOn::Create_Data_Folders();
        modRFProcess::Use_Local_Folder_Paths();
        Current_Client.Client_Code = "KRX";
    }
    // An idle file of the ";" format with these readings.
    QString idle_file(const QString& name, const QStringList& readings) {
        const QString path = QDir(Data_Folder).filePath(name);
        QStringList lines{modDataProcess::Idle_Export_Header()};
        lines << readings;
        EXPECT_TRUE(textfile::write_lines(path, lines));
        return path;
    }
    // Builds one nine-field line. Durations are days:hours:minutes:seconds, and only the first two
    // vary; the last three durations and the closing 2.5 are fixed.
    static QString reading(const QString& vehicle, const QString& install, const QString& acquired, const QString& normal,
                           const QString& total = "000:00:00:00") {
        return vehicle + ";" + install + ";" + acquired + ";" + normal + ";" + total + ";000:00:00:00;000:00:00:00;000:00:00:00;2.5";
    }
    static QStringList compiled() { return textfile::read_lines(Compilation_Temp_File).value_or(QStringList{"<none>"}); }
};

}  // namespace

TEST_F(Compile, WholeHoursHalvesToEven) {
    struct Case {
        QString normal;
        QString hours;
    };
    // 1.5 hours gives 2 and 3.5 gives 4, but 2.5 also gives 2, which rounding halves up would turn
    // into 3. The last case is 1 day and 20 minutes, about 24.33 hours, so 24.
    for (const Case& c : {Case{"000:01:30:00", "2"}, Case{"000:02:30:00", "2"}, Case{"000:03:30:00", "4"}, Case{"001:00:20:00", "24"}}) {
        const QString f = idle_file("KRX12.idl", {reading("12", "2019-03-04 05:06:07", "2021-05-20 10:00:00", c.normal)});
        // Starting at -1 proves that the call itself sets the code to 0.
        int16_t code = -1;
        const QString line = modRFProcess::Compile_Idle_File_Line(f, code);
        EXPECT_EQ(code, 0);
        const QStringList fields = line.split(';');
        // Stops the test on a short line, before the indexed reads below go out of range.
        ASSERT_EQ(fields.size(), 10) << line.toStdString();
        EXPECT_EQ(fields[3], c.hours) << c.normal.toStdString();
        EXPECT_EQ(fields[1], "2019-03-04 05:06:07");
        EXPECT_EQ(fields[2], "2021-05-20 10:00:00");
        // 2019-03-04 05:00 to 2021-05-20 10:00: 808 days and 5 hours.
        EXPECT_EQ(fields[9], QString::number(808 * 24 + 5));
    }
}

TEST_F(Compile, WithoutInstallDateTheFirstReadingStartsThePeriod) {
    // With an all-zero installation date the counters are taken as last minus first: 4:30 - 1:00 =
    // 3.5 hours, and 20 - 10 = 10. The period is counted on clock hours: only 24 hours and 2
    // minutes pass, but hour 10 to hour 11 of the next day gives 24 + 1 = 25.
    const QString two = idle_file("KRX7.idl", {reading("7", "0000-00-00 00:00:00", "2024-03-01 10:59:00", "000:01:00:00", "000:10:00:00"),
                                               reading("7", "0000-00-00 00:00:00", "2024-03-02 11:01:00", "000:04:30:00", "000:20:00:00")});
    int16_t code = -1;
    const QStringList fields = modRFProcess::Compile_Idle_File_Line(two, code).split(';');
    EXPECT_EQ(code, 0);
    ASSERT_EQ(fields.size(), 10);
    EXPECT_EQ(fields[1], "2024-03-01 10:59:00");
    EXPECT_EQ(fields[3], "4") << "3.5 hours of difference, to even";
    EXPECT_EQ(fields[4], "10");
    EXPECT_EQ(fields[9], "25") << "10:59 to 11:01 the next day counts 25 whole hours";

    // A lone reading without an installation date has no start for a period, so the line is empty
    // and the code is 3.
    const QString one = idle_file("KRX8.idl", {reading("8", "0000-00-00 00:00:00", "2024-03-01 10:00:00", "000:01:00:00")});
    EXPECT_EQ(modRFProcess::Compile_Idle_File_Line(one, code), "");
    EXPECT_EQ(code, 3);
    // A file under the table header instead of the ";" header is refused with code 1, and a file
    // that does not exist gives 82.
    const QString old = QDir(Data_Folder).filePath("KRX9.idl");
    ASSERT_TRUE(textfile::write_lines(old, {modDataProcess::Idle_Table_Header(), "9   2024-03-01 10:00:00   1   2   3   4   5   "}));
    EXPECT_EQ(modRFProcess::Compile_Idle_File_Line(old, code), "");
    EXPECT_EQ(code, 1);
    EXPECT_EQ(modRFProcess::Compile_Idle_File_Line(QDir(Data_Folder).filePath("missing.idl"), code), "");
    EXPECT_EQ(code, 82);
}

// Files that give no line are skipped; the workbook is made from the others. An empty list
// still writes the header and runs the export (whose code the caller gets).
TEST_F(Compile, FileAndExport) {
    // One reading is enough here because the installation date starts the period; the next file
    // has neither that date nor a second reading.
    const QString good = idle_file("KRX12.idl", {reading("12", "2019-03-04 05:06:07", "2021-05-20 10:00:00", "000:01:30:00")});
    const QString single = idle_file("KRX8.idl", {reading("8", "0000-00-00 00:00:00", "2024-03-01 10:00:00", "000:01:00:00")});
    // Every path, the last included, is followed by character 0, and the count passed along is the
    // number of paths.
    const QString list = single + QChar(0) + good + QChar(0);
    // The count is compared with its earlier value, so documents opened before this point do not
    // matter.
    const size_t opened = workbook::opened_documents().size();
    EXPECT_EQ(modRFProcess::Compile_Idle_Files(list, 2), 0);
    const QStringList lines = compiled();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], modDataProcess::Idle_Export_Header());
    EXPECT_TRUE(lines[1].startsWith("12;2019-03-04 05:06:07;2021-05-20 10:00:00;2;")) << lines[1].toStdString();
    ASSERT_EQ(workbook::opened_documents().size(), opened + 1);
    EXPECT_TRUE(QFileInfo::exists(workbook::opened_documents().back()));

    const int16_t code = modRFProcess::Compile_Idle_Files(QString(), 0);
    // The header alone also shows that the earlier compilation was replaced, not appended to.
    EXPECT_EQ(compiled(), QStringList{modDataProcess::Idle_Export_Header()});
    EXPECT_GT(code, 0) << "the export ran and found no vehicle";
    // The returned code is also left in the shared message status.
    EXPECT_EQ(Message_Status.Code, code);
}
