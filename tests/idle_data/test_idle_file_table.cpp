// The idle file's field table: both headers and both line forms against files written by hand,
// the raw split of each form, and the two idle file names over one table of vehicle texts.
#include "config/program_records.h"
#include "idle_data/idle_file.h"
#include "idle_data/modDataProcess.h"
#include "platform/textcodec.h"
#include "rf/engine/modRFProcess_files.h"
#include "config/rf_globals.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray fixture(const char* name) {
    QFile f(QStringLiteral(KR_SOURCE_DIR "/tests/fixtures/idle_file/") + name);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

QByteArray file_of(const QStringList& lines) {
    QByteArray out;
    for (const QString& l : lines) out += textcodec::to_ansi(l) + "\r\n";
    return out;
}

idle_file::Row bus12() {
    idle_file::Row r;
    r.Vehicle = "BUS 12";
    r.Install_Date = "2009-12-31 08:00:00";
    r.Acquisition_Date = "2010-03-01 12:00:00";
    r.Counters = {"001:02:03:04", "000:00:00:05", "000:00:00:00", "010:00:00:00", "000:23:59:59"};
    r.Version = "2570";
    return r;
}

}  // namespace

TEST(IdleFileTable, HeadersAndLinesAreTheFilesWrittenByHand) {
    const QByteArray record = fixture("record.idl"), table = fixture("table.idl");
    ASSERT_FALSE(record.isEmpty());
    ASSERT_FALSE(table.isEmpty());
    EXPECT_EQ(file_of({idle_file::Record_Header(), idle_file::Record_Line(bus12())}), record);
    EXPECT_EQ(file_of({idle_file::Table_Header(), idle_file::Table_Line(bus12())}), table);
    // The older names of the headers give the same lines.
    EXPECT_EQ(modDataProcess::Idle_Export_Header(), idle_file::Record_Header());
    EXPECT_EQ(modDataProcess::Idle_Table_Header(), idle_file::Table_Header());
    // Each header announces its own form.
    EXPECT_EQ(idle_file::Header_Type(idle_file::Record_Header()), idle_file::Record_File);
    EXPECT_EQ(idle_file::Header_Type(idle_file::Table_Header()), idle_file::Table_File);
}

TEST(IdleFileTable, SplitGivesTheRawFieldsOfEachForm) {
    const QString record = idle_file::Record_Line(bus12());
    const QStringList r = idle_file::Split(record, idle_file::Form::Record);
    ASSERT_EQ(r.size(), idle_file::Field_Count);
    EXPECT_EQ(r[0], "BUS 12");
    EXPECT_EQ(r[1], "2009-12-31 08:00:00");
    EXPECT_EQ(r[8], "2570");
    // The table line: seven fields each followed by its separator, so an empty eighth part.
    const QStringList t = idle_file::Split(idle_file::Table_Line(bus12()), idle_file::Form::Table);
    ASSERT_EQ(t.size(), 8);
    EXPECT_EQ(t[1], "2010-03-01 12:00:00");
    EXPECT_EQ(t[6], "000:23:59:59");
    EXPECT_EQ(t[7], "");
    // Nothing trimmed, no count checked, no field for an empty line.
    EXPECT_EQ(idle_file::Split(" a ;b", idle_file::Form::Record), (QStringList{" a ", "b"}));
    EXPECT_TRUE(idle_file::Split("", idle_file::Form::Record).isEmpty());
    EXPECT_EQ(idle_file::Split(";", idle_file::Form::Record), (QStringList{"", ""}));
}

// The idle data window and the RF engine name a vehicle's file by one rule.
TEST(IdleFileTable, BothIdleFileNamesAgreeOverATableOfVehicleTexts) {
    Current_Client.Client_Code = " KRX ";
    Data_Folder = QDir::temp().filePath("idle_names");
    const char* texts[] = {"1234", "BUS 12", "TRUCK 2-A_b", "", "../x", "..", "a/b", "a\\b", "C:x", "a;b", " a",
                           "a ", "a  b", "a\tb", "a.b", "123456789012", "CAMION-\xc3\x89" "1", "*", "a?b"};
    for (const char* t : texts) {
        const QString v = QString::fromUtf8(t);
        SCOPED_TRACE(t);
        EXPECT_EQ(modDataProcess::Idle_File_Name(v), modRFProcess::Idle_File_Name(v));
        EXPECT_EQ(modRFProcess::Idle_File_Name(v), idle_file::File_Name(Data_Folder, Current_Client.Client_Code, v));
    }
    EXPECT_EQ(modRFProcess::Idle_File_Name("BUS 12"), QDir(Data_Folder).filePath("KRXBUS 12.idl"));
    EXPECT_EQ(modRFProcess::Idle_File_Name("../x"), "");
}
