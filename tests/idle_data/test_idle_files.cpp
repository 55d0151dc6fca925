// The idle file formats: type test, names, exact bytes written, readers of damaged files.
#include "config/program_records.h"
#include "idle_data/modDataProcess.h"
#include "idle_data/idle_test_util.h"
#include "config/rf_globals.h"
#include "shell/vehicle_text.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace idletest;

namespace {

// One row of the type test: the content to write, the type the call should return and the status
// it should leave in its second argument. In these rows 82 goes with an absent file and 102 with
// an empty one, a blank first line or a header with nothing after it. Text of an unknown kind
// gives type 0 with status 0.
struct Type_Case {
    const char* name;
    QByteArray bytes;  // file content; "<missing>" = no file
    uint8_t type;
    int16_t code;
};

}  // namespace

TEST(IdleFileType, TellsTheFormatFromTheFirstLine) {
    const QByteArray rec_line = "V1;2010-01-01 00:00:00;2010-02-01 00:00:00;000:01:00:00;000:01:00:00;000:00:00:00;000:00:00:00;000:02:00:00;2570";
    // Near misses sit side by side. A header with its line end gives 102, while the same header
    // followed by an empty line gives type 2, so the second line must exist but may be blank.
    // Leading blanks are accepted, lower case is not. The accented header ends in literal dots and
    // still counts as a record header, so the match does not need the full column list.
    const Type_Case cases[] = {
        {"table header", crlf({table_header(), "x"}), 1, 0},
        {"record header", crlf({record_header(), rec_line}), 2, 0},
        {"accented record header", crlf({"V\xC9HICULE;INST. DATE;...", rec_line}), 2, 0},
        {"record header lower case", crlf({record_header().toLower(), rec_line}), 0, 0},
        {"leading blanks", crlf({"   " + record_header(), rec_line}), 2, 0},
        {"header only", crlf({record_header()}), 0, 102},
        {"header and an empty line", crlf({record_header(), ""}), 2, 0},
        {"header without its line end", record_header(), 0, 102},
        {"empty file", QByteArray(), 0, 102},
        {"blank first line", crlf({"   ", rec_line}), 0, 102},
        {"other text", crlf({"hello", "world"}), 0, 0},
        {"missing", "<missing>", 0, 82},
    };
    for (const Type_Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = data_file("type.idl");
        // The rows share one path, so the file of the row before has to go first; otherwise the
        // "missing" row would find the content of "other text".
        QFile::remove(path);
        if (c.bytes != "<missing>") put(path, c.bytes);
        // No row expects -1, so a call that returns without setting the status fails the
        // comparison below.
        int16_t code = -1;
        EXPECT_EQ(modDataProcess::Idle_File_Type(path, code), c.type);
        EXPECT_EQ(code, c.code);
    }
    // An empty path is reported just like an absent file: type 0 and status 82.
    int16_t code = -1;
    EXPECT_EQ(modDataProcess::Idle_File_Type(QString(), code), 0);
    EXPECT_EQ(code, 82);
}

namespace {
// Bytes this process has read through read() calls so far.
qint64 bytes_read_so_far() {
    // This depends on Linux. The rchar counter also includes bytes served from the page cache, so
    // reading a file that was written a moment ago still shows up in it.
    QFile io("/proc/self/io");
    if (!io.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
    // Reached when the counters hold no rchar line. The caller asserts that the value is not
    // negative, so a system without the counter fails the test instead of passing it unmeasured.
    return -1;
}
}  // namespace

// The type test needs the first line and whether a second one follows: a file of 50 MB (a shared
// folder may hold anything under an idle file's name) is not read whole.
TEST(IdleFileType, ReadsOnlyTheHeadOfAFile) {
    const QString path = data_file("padded.idl");
    // The padding is 50 MiB of bare line ends, so whatever head is put before it is followed by
    // empty lines. With an empty head the first line itself is blank, hence type 0 and status 102;
    // with a header the next line exists, hence its type and status 0.
    QByteArray lines;
    lines.reserve(50 * 1024 * 1024);
    while (lines.size() < 50 * 1024 * 1024) lines += "\r\n";
    struct Case {
        QByteArray head;
        uint8_t type;
        int16_t code;
    };
    for (const Case& c : {Case{"", 0, 102}, Case{record_header() + "\r\n", 2, 0}, Case{table_header() + "\r\n", 1, 0}}) {
        put(path, c.head + lines);
        // Taken after the file is written, so that the difference covers the type test and not the
        // preparation.
        const qint64 before = bytes_read_so_far();
        ASSERT_GE(before, 0);
        int16_t code = -1;
        EXPECT_EQ(modDataProcess::Idle_File_Type(path, code), c.type);
        EXPECT_EQ(code, c.code);
        // The limit of 1 MiB leaves room for buffered reading and for the read of the counters
        // themselves, yet lies far below the 50 MiB a full read would add.
        EXPECT_LT(bytes_read_so_far() - before, 1024 * 1024) << "the file was read whole";
    }
    QFile::remove(path);
}

// The name is the data folder, the trimmed client code, the vehicle text and ".idl", so " ABC "
// and "1234" give ABC1234.idl. A vehicle text that is not accepted gives an empty name, which
// callers have to check before using it as a path.
TEST(IdleFileName, BuildsThePathOnlyFromAWhitelistedVehicleText) {
    Current_Client.Client_Code = " ABC ";
    Data_Folder = paths::sub_folder("Data");
    EXPECT_EQ(modDataProcess::Idle_File_Name("1234"), QDir(Data_Folder).filePath("ABC1234.idl"));
    EXPECT_EQ(modDataProcess::Idle_File_Name("TRUCK 2-A_b"), QDir(Data_Folder).filePath("ABCTRUCK 2-A_b.idl"));
    EXPECT_EQ(modDataProcess::Idle_File_Name(""), "");
    // Refused here are parent folders, both slashes, a drive colon, the field separator, blanks at
    // either end, double blanks, tabs and dots. The last text is twelve characters long, while the
    // eleven of "TRUCK 2-A_b" above are accepted.
    for (const char* bad : {"../x", "..", "a/b", "a\\b", "C:x", "a;b", " a", "a ", "a  b", "a\tb", "a.b",
                            "123456789012"})
        EXPECT_EQ(modDataProcess::Idle_File_Name(QString::fromLatin1(bad)), "") << bad;
    // The rule is not limited to ASCII: an accented capital is a valid part of a vehicle number.
    EXPECT_TRUE(vehicle_text::Is_Valid_Vehicle_Number(QStringLiteral("CAMION-É1")));
}

TEST(IdleFileWriters, WriteTheExactBytesOfBothFormats) {
    // This reading has no install date or version because the table line does not carry them; the
    // copy below adds both for the record line.
    Idle_Reading r;
    r.Vehicle = "V12";
    r.Acquisition_Date = "2010-03-01 12:00:00";
    r.Counters = {"001:02:03:04", "000:00:00:05", "000:00:00:00", "010:00:00:00", "000:23:59:59"};
    Idle_Reading with_module = r;
    with_module.Install_Date = "2009-12-31 08:00:00";
    with_module.Version = "2570";

    const QString rec = data_file("rec.idl");
    // Appending to a file that does not exist yet writes the header first, so the expected bytes
    // are the header and one line, each with its line end.
    ASSERT_TRUE(modDataProcess::Append_Idle_Line(rec, modDataProcess::Idle_Export_Header(), idle_file::Record_Line(with_module)));
    EXPECT_EQ(bytes_of(rec), crlf({record_header(),
                                   "V12;2009-12-31 08:00:00;2010-03-01 12:00:00;001:02:03:04;000:00:00:05;"
                                   "000:00:00:00;010:00:00:00;000:23:59:59;2570"}));

    const QString tab = data_file("tab.idl");
    ASSERT_TRUE(modDataProcess::Append_Idle_Line(tab, modDataProcess::Idle_Table_Header(), idle_file::Table_Line(r)));
    const QByteArray line = table_line("V12", "2010-03-01 12:00:00",
                                       {"001:02:03:04", "000:00:00:05", "000:00:00:00", "010:00:00:00", "000:23:59:59"});
    EXPECT_EQ(bytes_of(tab), crlf({table_header(), line}));
    // The table line ends in blanks after its last counter. They belong to the format, and
    // trimming the line before writing would change the bytes.
    EXPECT_TRUE(line.endsWith("59   "));

    // A second reading is appended; every earlier byte stays, a line the readers skip included,
    // and a last line without its line end keeps its own line.
    put(rec, bytes_of(rec) + "garbage line\r\nV12;x;y");
    // The content now ends in "V12;x;y" with no line end. The append must add one before its own
    // line, or the new vehicle would run on from that last field; the check below therefore looks
    // for the old bytes followed by a line end.
    const QByteArray before = bytes_of(rec);
    ASSERT_TRUE(modDataProcess::Append_Idle_Line(rec, modDataProcess::Idle_Export_Header(), idle_file::Record_Line(with_module)));
    EXPECT_TRUE(bytes_of(rec).startsWith(before + "\r\n"));
    EXPECT_TRUE(bytes_of(rec).endsWith(";000:23:59:59;2570\r\n"));
}

TEST(IdleFileWriters, AFailedWriteLeavesTheFileAsItWas) {
    const QString rec = data_file("ro.idl");
    put(rec, crlf({record_header()}));
    // Starts as true so that the false expected below can come only from the call.
    bool ok = true;
    {
        // The scope is given the file's present size, so the append has no room to grow the file.
        // The braces end it before the content is read back and before the next write.
        Disk_Full_Scope full(bytes_of(rec).size());
        ok = modDataProcess::Append_Idle_Line(rec, modDataProcess::Idle_Export_Header(), "V;a;b;c;d;e;f;g;h");
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(bytes_of(rec), crlf({record_header()}));
    // Text under a blank first line is no idle file to add to: refused, left alone.
    put(rec, "\r\nsomething\r\n");
    EXPECT_FALSE(modDataProcess::Append_Idle_Line(rec, modDataProcess::Idle_Export_Header(), "x"));
    EXPECT_EQ(bytes_of(rec), QByteArray("\r\nsomething\r\n"));
}

TEST(IdleFileReaders, SkipDamagedLinesWithoutAddingGarbage) {
    struct Line_Case {
        QByteArray line;
        bool kept;
    };
    // Five valid counters shared by the rows, so that a row built on them is refused for its own
    // fault and not for a counter. With vehicle, two dates and version they make the nine fields a
    // record line must have.
    const QByteArray c5 = "000:01:00:00;000:02:00:00;000:00:30:00;000:00:00:00;001:00:00:00";
    // The field count must be exact and the hours must stay below 24. The row of control bytes has
    // eight separators and so nine fields: it passes the count and is refused for its content. The
    // all-zero install date is accepted here although Normalised_Date gives no date for that text,
    // so the parser must treat this field apart.
    const Line_Case record_cases[] = {
        {"V1;2010-01-01 00:00:00;2010-02-01 10:00:00;" + c5 + ";2570", true},
        {"V1;2010-01-01 00:00:00;2010-02-01 10:00:00;" + c5, false},               // eight fields
        {"V1;2010-01-01 00:00:00;2010-02-01 10:00:00;" + c5 + ";2570;x", false},   // ten fields
        {"V1;2010-01-01;not a date;" + c5 + ";2570", false},
        {"V1;2010-01-01;2010-02-01;000:01:00;000:02:00:00;0;0;0;2570", false},      // bad counters
        {"V1;2010-01-01;2010-02-01;000:24:00:00;000:00:00:00;000:00:00:00;000:00:00:00;000:00:00:00;2570", false},
        {";2010-01-01;2010-02-01;" + c5 + ";2570", false},                          // no vehicle
        {"", false},
        {"\x01\xFF;;;;;;;;", false},
        {"V1;0000-00-00 00:00:00;2010-02-01;" + c5 + ";2570", true},                // never installed
    };
    for (const Line_Case& c : record_cases) {
        SCOPED_TRACE(c.line.constData());
        const auto f = modDataProcess::Parse_Record_Line(QString::fromLatin1(c.line));
        EXPECT_EQ(f.has_value(), c.kept);
    }
    // The parser returns dates in canonical form, not as they were read: blanks are trimmed,
    // slashes become dashes and a missing time becomes midnight.
    const auto f = modDataProcess::Parse_Record_Line("V1; 2010/01/01 ;2010-02-01;" + QString::fromLatin1(c5) + ";2570");
    ASSERT_TRUE(f);
    EXPECT_EQ((*f)[1], "2010-01-01 00:00:00");
    EXPECT_EQ((*f)[2], "2010-02-01 00:00:00");

    const QList<QByteArray> counters{"000:01:00:00", "000:02:00:00", "000:00:30:00", "000:00:00:00", "001:00:00:00"};
    EXPECT_TRUE(modDataProcess::Parse_Table_Line(QString::fromLatin1(table_line("V1", "2010-02-01 10:00:00", counters))));
    // Dropping the first counter leaves four, and the table line needs all five.
    EXPECT_FALSE(modDataProcess::Parse_Table_Line(QString::fromLatin1(table_line("V1", "2010-02-01 10:00:00", counters.mid(1)))));
    EXPECT_FALSE(modDataProcess::Parse_Table_Line(QString::fromLatin1(table_line("V1", "yesterday", counters))));
    EXPECT_FALSE(modDataProcess::Parse_Table_Line(" "));
}

TEST(IdleFileHelpers, CounterSecondsDatesAndNames) {
    // One day is 86400 seconds, two hours 7200 and thirty minutes 1800, together 95400.
    EXPECT_EQ(modDataProcess::Counter_Seconds("001:02:30:00"), 95400);
    EXPECT_EQ(modDataProcess::Counter_Seconds(" 000:00:00:01 "), 1);
    // A fourth day digit (1000 days and more) is counted right, not read by position.
    EXPECT_EQ(modDataProcess::Counter_Seconds("1000:00:00:00"), 86400000.0);
    // Unreadable text counts as 0, the same as a genuine zero counter; a caller that must tell
    // them apart needs Is_Counter_Text.
    EXPECT_EQ(modDataProcess::Counter_Seconds("garbage"), 0);
    // The date is the third field, and the line is not validated on the way: four fields are
    // enough here, and an empty line gives an empty text.
    EXPECT_EQ(modDataProcess::Record_Date_Field("V;a;2010-02-01 10:00:00;x"), "2010-02-01 10:00:00");
    EXPECT_EQ(modDataProcess::Record_Date_Field(""), "");
    EXPECT_TRUE(modDataProcess::Export_Workbook_Name(data_file("ABC12.idl")).endsWith("/ExportData/ABC12.xlsx"));

    const QString f = data_file("one.idl");
    put(f, crlf({record_header()}));
    EXPECT_EQ(modDataProcess::Check_Idle_File_Lines(f), 102);
    // Only the presence of a second line matters to this check; "x" is no valid record and still
    // gives 0.
    put(f, crlf({record_header(), "x"}));
    EXPECT_EQ(modDataProcess::Check_Idle_File_Lines(f), 0);
    EXPECT_EQ(modDataProcess::Check_Idle_File_Lines(data_file("none.idl")), 82);
}

// The readers' date and counter checks on the texts a file may hold: canonical ones, short
// forms, out-of-range fields, blanks and other white space, long day counts.
TEST(IdleFileHelpers, DateAndCounterTextsReadAsBefore) {
    struct Date_Case {
        const char* text;
        const char* normalised;  // nullptr: no date
    };
    // Short and slashed forms are accepted and completed, and a PM mark adds twelve hours, so 08
    // becomes 20. Ranges follow the calendar: 29 February exists in 2012 but not in 2010.
    // 1899-12-30 is refused although the year 0999 is accepted, so it is no lower bound; that day
    // is the zero of OLE Automation dates, and a time without a day is refused as well.
    const Date_Case dates[] = {
        {"2010-01-01 08:00:00", "2010-01-01 08:00:00"},
        {"  2012-02-29 23:59:59  ", "2012-02-29 23:59:59"},
        {"2010-1-1 8:00", "2010-01-01 08:00:00"},
        {"2010-01-01", "2010-01-01 00:00:00"},
        {"2010/01/01 08:00:00", "2010-01-01 08:00:00"},
        {"2010-01-01  08:00:00", "2010-01-01 08:00:00"},
        {"\t2010-01-01 08:00:00", "2010-01-01 08:00:00"},
        {"2010-01-01 08:00:00 PM", "2010-01-01 20:00:00"},
        {"2010-01-01 08:00:00 AM", "2010-01-01 08:00:00"},
        {"2010-02-29 08:00:00", nullptr},
        {"2010-13-01 00:00:00", nullptr},
        {"2010-00-10 00:00:00", nullptr},
        {"2010-01-00 00:00:00", nullptr},
        {"2010-01-01 24:00:00", nullptr},
        {"2010-01-01 23:60:00", nullptr},
        {"2010-01-01 23:00:60", nullptr},
        {"1899-12-30 10:00:00", nullptr},
        {"1899-12-31 00:00:00", "1899-12-31 00:00:00"},
        {"0999-01-01 00:00:00", "0999-01-01 00:00:00"},
        {"0099-01-01 00:00:00", nullptr},
        {"9999-12-31 23:59:59", "9999-12-31 23:59:59"},
        {"2010-01-01T08:00:00", nullptr},
        {"2010-01-01 08:00", "2010-01-01 08:00:00"},
        {"2010-01-01 8:00:00", "2010-01-01 08:00:00"},
        {"10:00:00", nullptr},
        {"0000-00-00 00:00:00", nullptr},
        {"2010-01-0a 00:00:00", nullptr},
        {"", nullptr},
    };
    for (const Date_Case& c : dates) {
        const auto got = modDataProcess::Normalised_Date(QString::fromLatin1(c.text));
        if (c.normalised) {
            ASSERT_TRUE(got.has_value()) << c.text;
            EXPECT_EQ(*got, QString::fromLatin1(c.normalised)) << c.text;
        } else {
            EXPECT_FALSE(got.has_value()) << c.text << " -> " << got.value_or(QString()).toStdString();
        }
    }

    struct Counter_Case {
        QString text;
        double seconds;  // -1: no counter text
    };
    // The day part needs at least three digits and may be longer; the other parts need exactly
    // two, within the range of a clock. Blanks around the text are trimmed but a tab is not,
    // unlike in the dates above. The twenty-digit day count exceeds a signed 64-bit integer, so
    // the seconds have to be worked out in floating point.
    const Counter_Case counters[] = {
        {"000:00:00:00", 0},
        {" 123:23:59:59 ", 123 * 86400.0 + 23 * 3600 + 59 * 60 + 59},
        {"1234:01:02:03", 1234 * 86400.0 + 3723},
        {"12:00:00:00", -1},
        {"123:24:00:00", -1},
        {"123:00:60:00", -1},
        {"123:00:00:60", -1},
        {"123:0:00:00", -1},
        {"123:000:00:00", -1},
        {"+23:00:00:00", -1},
        {"123:00:00:0a", -1},
        {"123:00:00", -1},
        {"123:00:00:00:00", -1},
        {"\t123:00:00:00", -1},
        {"123:00:00:00\t", -1},
        {QString::fromUtf8("\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93:00:00:00"), -1},  // full-width digits
        {"123456789012345:00:00:01", 123456789012345.0 * 86400.0 + 1},
        {"12345678901234567890:00:00:01", 12345678901234567890.0 * 86400.0 + 1},
        {"", -1},
    };
    for (const Counter_Case& c : counters) {
        EXPECT_EQ(modDataProcess::Is_Counter_Text(c.text), c.seconds >= 0) << c.text.toStdString();
        // For a row marked -1 the maximum is 0, which is what Counter_Seconds returns for text
        // that is no counter.
        EXPECT_EQ(modDataProcess::Counter_Seconds(c.text), std::max(0.0, c.seconds)) << c.text.toStdString();
    }
}

// What the module may still hold of time a table file has counted ("<base>.rst", written here
// by hand): which entry applies to the file's end, and what the next reading learns from it.
TEST(IdleUnresetCounters, TheNextReadingCountsOnlyWhatTheModuleCountedSince) {
    using modDataProcess::Kept_State;
    const QString idl = data_file("ABCV1.idl");
    const QString rst = data_file("ABCV1.rst");
    EXPECT_EQ(modDataProcess::Unreset_File_Name(idl), rst);
    put(idl, crlf({table_header(), table_line("V1", "2024-03-01 08:00:00",
                                              {"000:01:00:00", "000:02:00:00", "000:00:00:00", "000:00:00:00", "000:00:00:00"})}));
    // The line count includes the header, so one reading gives 2. This count and the date of the
    // last line identify the state of the file that a kept entry belongs to.
    const modDataProcess::Table_File_End end = modDataProcess::Read_Table_File_End(idl);
    EXPECT_EQ(end.Lines, 2);
    EXPECT_EQ(end.Date, "2024-03-01 08:00:00");

    struct Case {
        const char* name;
        QByteArray kept;       // "<none>": no file
        const char* date;      // of the new reading
        QList<QString> now;    // the module's counters NORMAL and TOTAL at it (the others 0)
        QList<QString> line;   // NORMAL and TOTAL of its line
        // In seconds: how much of the line could be wrong when the reset cannot be decided, and 0
        // when it can.
        double uncertain;      // NORMAL's
    };
    // The start of an entry that fits the file written above: the date of its last line and its
    // two lines. If either differs, the entry is ignored and the counters are taken in full.
    const QByteArray k = "2024-03-01 08:00:00;2;";
    // With K:3600 a counter of two hours, 7200 s, gives a line of 3600 s, or one hour. With K:9000
    // the counter is below the kept value, so it was reset meanwhile and counts in full. With U,
    // 7200 s only ten minutes after the entry cannot have built up since a reset, so 3600 is
    // subtracted. A day later both are possible: U subtracts, S counts in full, and both report
    // 3600 as uncertain.
    const Case cases[] = {
        {"nothing kept", "<none>", "2024-03-02 08:00:00", {"000:02:00:00", "000:03:00:00"}, {"000:02:00:00", "000:03:00:00"}, 0},
        {"not reset", crlf({k + "K:3600;K:60;K:0;K:0;K:0"}), "2024-03-02 08:00:00", {"000:02:00:00", "000:03:00:00"},
         {"000:01:00:00", "000:02:59:00"}, 0},
        {"not reset, then reset from elsewhere", crlf({k + "K:9000;K:0;K:0;K:0;K:0"}), "2024-03-02 08:00:00",
         {"000:02:00:00", "000:03:00:00"}, {"000:02:00:00", "000:03:00:00"}, 0},
        {"the entry of a line that never reached the file", crlf({"2024-03-01 08:00:00;3;K:3600;K:60;K:0;K:0;K:0"}),
         "2024-03-02 08:00:00", {"000:02:00:00", "000:03:00:00"}, {"000:02:00:00", "000:03:00:00"}, 0},
        {"the entry of another reading", crlf({"2024-02-01 08:00:00;2;K:3600;K:60;K:0;K:0;K:0"}), "2024-03-02 08:00:00",
         {"000:02:00:00", "000:03:00:00"}, {"000:02:00:00", "000:03:00:00"}, 0},
        {"the older form", crlf({table_line("V1", "2024-03-01 08:00:00",
                                            {"000:01:00:00", "000:00:01:00", "000:00:00:00", "000:00:00:00", "000:00:00:00"})}),
         "2024-03-02 08:00:00", {"000:02:00:00", "000:03:00:00"}, {"000:01:00:00", "000:02:59:00"}, 0},
        {"damaged lines", crlf({"2024-03-01 08:00:00;2;X:3600;K:60;K:0;K:0;K:0", "2024-03-01 08:00:00;2;K:36x0;K:60;K:0;K:0;K:0",
                                "garbage", k + "K:3600;K:60;K:0;K:0"}),
         "2024-03-02 08:00:00", {"000:02:00:00", "000:03:00:00"}, {"000:02:00:00", "000:03:00:00"}, 0},
        {"reset unknown, counter below", crlf({k + "U:3600;K:60;K:0;K:0;K:0"}), "2024-03-02 08:00:00",
         {"000:00:30:00", "000:03:00:00"}, {"000:00:30:00", "000:02:59:00"}, 0},
        {"reset unknown, more than a reset counter could hold", crlf({k + "U:3600;U:60;K:0;K:0;K:0"}), "2024-03-01 08:10:00",
         {"000:02:00:00", "000:03:00:00"}, {"000:01:00:00", "000:02:59:00"}, 0},
        {"reset unknown, cannot be told: taken as not reset", crlf({k + "U:3600;K:60;K:0;K:0;K:0"}), "2024-03-02 08:00:00",
         {"000:02:00:00", "000:03:00:00"}, {"000:01:00:00", "000:02:59:00"}, 3600},
        {"resets under way, cannot be told: taken as reset", crlf({k + "S:3600;K:60;K:0;K:0;K:0"}), "2024-03-02 08:00:00",
         {"000:02:00:00", "000:03:00:00"}, {"000:02:00:00", "000:02:59:00"}, 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(rst);
        if (c.kept != "<none>") put(rst, c.kept);
        Idle_Reading r;
        r.Vehicle = "V1";
        r.Acquisition_Date = c.date;
        r.Counters = {c.now[0], c.now[1], "000:00:00:00", "000:00:00:00", "000:00:00:00"};
        const modDataProcess::Table_Reading_Plan plan = modDataProcess::Plan_Table_Reading(idl, r, 1);
        EXPECT_EQ(plan.Line.Counters[0], c.line[0]);
        EXPECT_EQ(plan.Line.Counters[1], c.line[1]);
        EXPECT_EQ(plan.Uncertain[0], c.uncertain);
        EXPECT_EQ(plan.Any_Uncertain(), c.uncertain > 0);
        // The date reported is that of the kept entry, not of the new reading, and it stays empty
        // when nothing is uncertain.
        EXPECT_EQ(plan.Uncertain_Date, c.uncertain > 0 ? QString("2024-03-01 08:00:00") : QString());
        // The reading's own entry: every counter kept at the module's value, for a file of one
        // more line; written last, after what this reading taught of the entry before.
        ASSERT_FALSE(plan.Before.empty());
        // The new entry carries the new date and one more line, so it does not fit the file until
        // the line is there. Until then the entry before it still applies, which is why both may
        // stand in the list.
        EXPECT_EQ(plan.Before.back(), plan.Pending);
        EXPECT_EQ(plan.Pending.Date, c.date);
        EXPECT_EQ(plan.Pending.Lines, 3);
        // The entry holds the module's own value, not the difference written to the line: 7200
        // where the line may say one hour. The next subtraction starts from it.
        EXPECT_EQ(plan.Pending.Seconds[0], modDataProcess::Counter_Seconds(c.now[0]));
        for (Kept_State s : plan.Pending.State) EXPECT_EQ(s, Kept_State::Kept);
    }

    // What a reading learns stays, should its line not reach the file: a reset found taken is
    // dropped, one found not taken is kept, one that cannot be told stays as it was.
    const auto before_of = [&](const QByteArray& kept, const char* date, const QString& normal) {
        put(rst, kept);
        Idle_Reading r;
        r.Acquisition_Date = date;
        r.Counters = {normal, "000:00:00:00", "000:00:00:00", "000:00:00:00", "000:00:00:00"};
        return modDataProcess::Plan_Table_Reading(idl, r, 1).Before;
    };
    // 600 s is below the kept 3600, so the reset was taken. Nothing remains of the old entry and
    // the list holds just the new one.
    EXPECT_EQ(before_of(crlf({k + "U:3600;K:0;K:0;K:0;K:0"}), "2024-03-02 08:00:00", "000:00:10:00").size(), 1u);
    // 7200 s cannot build up in ten minutes, so the reset was not taken and the state changes from
    // U to kept, still with 3600.
    const auto not_taken = before_of(crlf({k + "U:3600;K:0;K:0;K:0;K:0"}), "2024-03-01 08:10:00", "000:02:00:00");
    ASSERT_EQ(not_taken.size(), 2u);
    EXPECT_EQ(not_taken[0].State[0], Kept_State::Kept);
    EXPECT_EQ(not_taken[0].Seconds[0], 3600);
    const auto untold = before_of(crlf({k + "S:3600;K:0;K:0;K:0;K:0"}), "2024-03-02 08:00:00", "000:02:00:00");
    ASSERT_EQ(untold.size(), 2u);
    EXPECT_EQ(untold[0].State[0], Kept_State::Sending);

    // Written and read back as they are; no entry removes the file.
    ASSERT_TRUE(modDataProcess::Write_Unreset_Entries(idl, untold));
    EXPECT_EQ(modDataProcess::Read_Unreset_Entries(idl), untold);
    // The old entry comes first with its undecided state, then the new one: three lines, and two
    // hours as 7200 s.
    EXPECT_TRUE(bytes_of(rst).startsWith(k + "S:3600;K:0;K:0;K:0;K:0\r\n2024-03-02 08:00:00;3;K:7200;"));
    ASSERT_TRUE(modDataProcess::Write_Unreset_Entries(idl, {}));
    EXPECT_FALSE(QFileInfo::exists(rst));
}
