// The configuration file writer: exact bytes of the format, number forms, refusals.
#include "config/krx_layout.h"
#include "config_files/krx_lines.h"
#include "config/modKRXFiling.h"
#include "link/default_image.h"
#include "platform/paths.h"
#include "platform/runtime/vb.h"
#include "platform/textfile.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <csignal>
#include <gtest/gtest.h>
#include <set>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Every name resolves inside the one test folder, so two tests using the same name would write the
// same file.
QString temp_path(const QString& name) { return QDir(testenv::root()).filePath(name); }

// The file's lines as raw bytes (split at CR LF; the last line end is checked by the caller).
QList<QByteArray> byte_lines(const QString& path) {
    // The checks here are EXPECT because a function returning a value cannot use ASSERT. A file
    // that does not open yields no bytes, hence an empty list, which a caller's size check then
    // catches.
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray all = f.readAll();
    // Text that ends in a line end splits into one extra, empty item: "a\r\nb\r\n" gives "a\r",
    // "b\r" and "". That item proves the last line is closed and is then dropped, so the list size
    // equals the number of lines.
    QList<QByteArray> lines = all.split('\n');
    EXPECT_TRUE(lines.last().isEmpty()) << "last line must end with a line end";
    lines.removeLast();
    for (QByteArray& l : lines) {
        EXPECT_TRUE(l.endsWith('\r')) << "line without CR: " << l.constData();
        // Removes the CR so that callers compare the bare text. A failed EXPECT does not stop the
        // loop, so a line without CR loses its last real byte here, but the test is already marked
        // as failed.
        l.chop(1);
    }
    return lines;
}

// Reads the result back as raw bytes and not through Read_Config_File, so an error shared by
// writer and reader cannot hide. Calls without a name overwrite out.krx each time.
QList<QByteArray> write_and_split(const Config_Image& img, const QString& name = "out.krx") {
    const QString p = temp_path(name);
    modKRXFiling::Write_Config_File(p, img);
    return byte_lines(p);
}

}  // namespace

TEST(KrxWriter, DefaultImageGivesTheExactFileLayout) {
    const QString path = temp_path("default.krx");
    modKRXFiling::Write_Config_File(path, modKestrelOn::Default_Config_Image());
    const QList<QByteArray> lines = byte_lines(path);
    // ASSERT, because the fixed indexes below would run past the end of a shorter list.
    ASSERT_EQ(lines.size(), krx_layout::File_Line_Count());

    EXPECT_EQ(lines[0], "Programme: KESTRELON VOD");
    EXPECT_EQ(lines[1], "Version: " + QByteArray::number(krx_layout::File_Version));
    // The header repeats the path exactly as it was passed to the writer, here the full one, in
    // the local 8-bit encoding.
    EXPECT_EQ(lines[2], "Nom du fichier: " + path.toLocal8Bit());
    // The time comes from the clock, so only its shape is checked. Decoding as Latin-1 turns the
    // single byte E9 into the one character that \x{e9} matches; UTF-8 decoding would not.
    EXPECT_TRUE(QRegularExpression("^Date de cr\\x{e9}ation : \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")
                    .match(QString::fromLatin1(lines[3])).hasMatch())
        << lines[3].constData();

    // Labels byte for byte (accents, degree sign and È as single Windows-1252 bytes; the
    // blanks of the number forms). Line numbers as in a file of version 2809 (krx_lines.h).
    const std::vector<std::pair<int, QByteArray>> labels = {
        {5, "***************************"},
        {6, "RELAIS  0"},
        {61, "RELAIS  1"},
        {116, "RELAIS  2"},
        {171, "RELAIS  3"},
        {8, "Configuration d'entr\xe9""es"},
        {16, "Limite Temp\xe9rature (\xb0""C) "},
        {24, "Limite ralentit (us) "},
        {38, "Limite de voltage en mVolts"},
        {223, "Entr\xe9""e analogique sans tenir compte du RPM"},
        {225, "Sortie de d\xe9verouillage"},
        {237, "Num\xe9ro de v\xe9hicule"},
        {251, "D\xe9lai en mode autonome en secondes"},
        {321, "PARAM\xc8TRES DE VERROUILLAGE "},
        {322, "D\xe9lai avant impulsion (sec) pour sortie OUT1"},
        {334, "D\xe9lai avant impulsion (sec) pour sortie OUT4"},
        {339, "D\xe9lai d'activation (sec) pour sortie OUT1"},
        {382, "Configuration pour sortie OUT5"},
        {384, "Configuration pour sortie OUT6"},
        {391, "Nobre de p\xe9riodes d'impulsion d'alarme pour sortie OUT1"},
        {421, "Nobre de p\xe9riodes d'impulsion d'alarme pour sortie OUT4"},
        {444, "S\xe9lection des conditions de contr\xf4le pour OUT 1"},
        {452, "D\xe9pendance de la cl\xe9 OUT 1"},
        {456, "Minuterie (min) pour OUT 1 et condition  0"},
        {478, "D\xe9lai de d\xe9sactivation (min) OUT 1 et condition  3"},
        {552, "S\xe9lection des conditions de contr\xf4le pour OUT 4"},
        {611, "D\xe9lai d'activation des sorties auxiliaires 5 et 6 pour relais Boost"},
        {632, "S\xe9lection des sorties auxiliaires 5-6 pour BCM reset Ford 2021"},
        {640, "Dur\xe9\xe9""e max. de d\xe9marrage (sec)"},
        {656, "Signal analogique  de d\xe9marrage 2"},
        {684, "Hysteresis Temp\xe9rature Max. (\xb0""C)"},
        {710, "Resistance  1"},
        {712, "Resistance  2"},
        {726, "Valeur offset de la r\xe9sistance  en Ohms"},
        {734, "Facteur de conversion de tension de 4 entr\xe9""es analogiques"},
        {751, "Configuration du PAN-Ma\xeetre "},
        {761, "Adresse - Num\xe9ro du IEEE"},
    };
    // Current_Index turns a line number of a 2809 file into the zero-based position in the file
    // written now, so the table keeps its numbers when the layout moves. The comparison is by
    // bytes, so trailing blanks in the labels count. In the table, literals are split after an
    // escape such as \xe9 because a following letter like e would be read as another hex digit.
    for (const auto& [line, text] : labels) EXPECT_EQ(lines[krx_lines::Current_Index(line)], text) << "line " << line;

    // Default values in their number forms.
    const std::vector<std::pair<int, QByteArray>> values = {
        {9, "0"}, {17, "0"}, {19, "847"}, {21, "100"}, {23, "1157"}, {25, "70588"}, {39, "6000"},
        {238, "0000"}, {240, "15"}, {242, "255"}, {252, "240"}, {645, "3000"}, {715, "1"},
        {717, "20"}, {719, "53.799"}, {725, "19900"}, {731, "0000-00-00"}, {735, "53.799"}, {762, "0"},
    };
    // Shows the number forms side by side: a whole value has no decimals ("1", "19900"), a
    // fraction keeps its digits ("53.799"), and the vehicle number is text, so its leading zeros
    // stay ("0000").
    for (const auto& [line, text] : values) EXPECT_EQ(lines[krx_lines::Current_Index(line)], text) << "line " << line;
}

// Where each field goes, written by hand from the format's tables (lines of a version-2809 file):
// a change of one field shows on exactly the expected line.
TEST(KrxWriter, EachFieldLandsOnItsLine) {
    struct Case {
        // Line of the value, counted from 1 in a version-2809 file; it must pass through
        // Current_Index before it indexes a list.
        int line;
        // Changes a single field of a fresh default image.
        std::function<void(Config_Image&)> set;
        // Exact bytes expected on that line, without the line end.
        QByteArray text;
    };
    const std::vector<Case> cases = {
        {9, [](Config_Image& c) { c.Config.Idle[0].CONI = 201; }, "201"},
        {174, [](Config_Image& c) { c.Config.Idle[3].CONI = 202; }, "202"},
        {41, [](Config_Image& c) { c.Config.Idle[0].AVL[2] = -3; }, "-3"},
        {80, [](Config_Image& c) { c.Config.Idle[1].Idle_Period = 123456; }, "123456"},
        {224, [](Config_Image& c) { c.Config.Idle[3].NRAI = 203; }, "203"},
        {226, [](Config_Image& c) { c.Hardware.REFC = 204; }, "204"},
        {232, [](Config_Image& c) { c.Hardware.HVER = 2570; }, "2570"},
        {238, [](Config_Image& c) { c.Config.General.NSER = ""; }, ""},
        {240, [](Config_Image& c) { c.Config.General.DMAP = 3; }, "3"},
        {252, [](Config_Image& c) { c.Config.General.AUDL = 100000; }, "100000"},
        {274, [](Config_Image& c) { c.Config.General.AV2M = 120; }, "120"},
        {278, [](Config_Image& c) { c.Config.General.EQRM = 205; }, "205"},
        {280, [](Config_Image& c) { c.Config.Auxiliary.PUOM = 206; }, "206"},
        {312, [](Config_Image& c) { c.Config.Auxiliary.CLCT = -5; }, "-5"},
        {323, [](Config_Image& c) { c.Config.Auxiliary.DLAY[0].DLAY = 7; }, "7"},
        {337, [](Config_Image& c) { c.Config.Auxiliary.DLAY[3].DUTO = 8; }, "8"},
        {346, [](Config_Image& c) { c.Config.Auxiliary.FDDL[3] = 9; }, "9"},
        {349, [](Config_Image& c) { c.Config.Auxiliary.SPDL[0] = 70000; }, "70000"},
        {385, [](Config_Image& c) { c.Config.Auxiliary.ELMD[1] = 11; }, "11"},
        {392, [](Config_Image& c) { c.Config.Auxiliary.ALDU[0].ALDU = 12; }, "12"},
        {400, [](Config_Image& c) { c.Config.Auxiliary.ALDU[0].ALVB = 12300; }, "12300"},
        {430, [](Config_Image& c) { c.Config.Auxiliary.ALDU[3].ALVB = 11000; }, "11000"},
        {435, [](Config_Image& c) { c.Config.Auxiliary.LDOP[3] = 13; }, "13"},
        {437, [](Config_Image& c) { c.Config.Auxiliary.LEOF[0] = 14; }, "14"},
        {442, [](Config_Image& c) { c.Config.Auxiliary.CLOM = 15; }, "15"},
        {445, [](Config_Image& c) { c.Config.Auxiliary.CLEN[0].CLEN = 16; }, "16"},
        {455, [](Config_Image& c) { c.Config.Auxiliary.CLEN[0].CLOF = 17; }, "17"},
        {457, [](Config_Image& c) { c.Config.Auxiliary.CLEN[0].CLSD[0] = 18; }, "18"},
        {459, [](Config_Image& c) { c.Config.Auxiliary.CLEN[0].CLAD[0] = 19; }, "19"},
        {479, [](Config_Image& c) { c.Config.Auxiliary.CLEN[0].CLDD[3] = 20; }, "20"},
        {587, [](Config_Image& c) { c.Config.Auxiliary.CLEN[3].CLDD[3] = 21; }, "21"},
        {589, [](Config_Image& c) { c.Config.Auxiliary.ATOM = 22; }, "22"},
        {608, [](Config_Image& c) { c.Config.Auxiliary.PKID[3] = 23; }, "23"},
        {613, [](Config_Image& c) { c.Config.Auxiliary.ERBD[1] = 24; }, "24"},
        {633, [](Config_Image& c) { c.Config.Auxiliary.FE21 = 25; }, "25"},
        {635, [](Config_Image& c) { c.Config.Start.STEN = 26; }, "26"},
        {645, [](Config_Image& c) { c.Config.Start.SROT = 1500.5; }, "1500.5"},
        {673, [](Config_Image& c) { c.Config.Start.Start_Temperature.Temperature_Min_C = -12.5f; }, "-12.5"},
        {687, [](Config_Image& c) { c.Config.Start.Start_Temperature.TXER = 27; }, "27"},
        {707, [](Config_Image& c) { c.Config.Start.SSTI = 28; }, "28"},
        {713, [](Config_Image& c) { c.Config.Multiplex.RESI[1] = 29; }, "29"},
        {715, [](Config_Image& c) { c.Calibration.RCAL = 1.234f; }, "1.234"},
        {719, [](Config_Image& c) { c.Calibration.VCAL = 53.8f; }, "53.8"},
        {723, [](Config_Image& c) { c.Calibration.TOSN[1] = 266; }, "266"},
        {731, [](Config_Image& c) { c.Calibration.INDA.Install_Date = "2021-05-20"; }, "2021-05-20"},
        {733, [](Config_Image& c) { c.Calibration.INDA.Install_Time = "14:03:09"; }, "14:03:09"},
        {741, [](Config_Image& c) { c.Calibration.ACAL[3] = 50.5f; }, "50.5"},
        {742, [](Config_Image& c) { c.Calibration.AOFS[3] = -7; }, "-7"},
        {746, [](Config_Image& c) { c.Calibration.FIDM = 30; }, "30"},
        {748, [](Config_Image& c) { c.RF.RFEN = 1; }, "1"},
        {754, [](Config_Image& c) { c.RF.RFPA = 65535; }, "65535"},
        {762, [](Config_Image& c) { c.RF.RFAD.IEEE_Address = 16777215; }, "16777215"},
    };
    // Reference output of the unchanged image, against which all other lines of each case are
    // compared.
    const QList<QByteArray> base = write_and_split(modKestrelOn::Default_Config_Image(), "base.krx");
    for (const Case& c : cases) {
        // A new image for each case, so changes do not add up and a difference belongs to this
        // case alone.
        Config_Image img = modKestrelOn::Default_Config_Image();
        c.set(img);
        const QList<QByteArray> lines = write_and_split(img);
        ASSERT_EQ(lines.size(), krx_layout::File_Line_Count());
        const qsizetype at = krx_lines::Current_Index(c.line);
        EXPECT_EQ(lines[at], c.text) << "line " << c.line;
        // Starts after the four header lines: the path differs between base.krx and out.krx, and
        // the date may differ too.
        for (qsizetype i = 4; i < lines.size(); ++i) {
            if (i == at) continue;
            // Catches a field that also leaks into another line. The first number in the message
            // is the line in the file just written, the second uses the 2809 numbering, so the two
            // may differ for the same place.
            EXPECT_EQ(lines[i], base[i]) << "line " << i + 1 << " changed for case " << c.line;
        }
    }
}

TEST(KrxWriter, NumbersFollowTheUserDecimalSeparator) {
    Config_Image img = modKestrelOn::Default_Config_Image();
    img.Calibration.VCAL = 53.8f;
    img.Config.Start.SROT = 1500.5;
    // This changes shared state that the writer consults when it formats numbers. Both separators
    // are swapped together so that they are never the same character.
    vb::user_locale().decimal = ',';
    vb::user_locale().group = '.';
    const qsizetype vcal = krx_lines::Current_Index(719), srot = krx_lines::Current_Index(645);
    QList<QByteArray> lines = write_and_split(img);
    EXPECT_EQ(lines[vcal], "53,8");
    EXPECT_EQ(lines[srot], "1500,5");
    EXPECT_EQ(lines[krx_lines::Current_Index(715)], "1");  // whole values carry no separator
    // Read back under the same locale: the same values.
    const Config_Image back = modKRXFiling::Read_Config_File(temp_path("out.krx"));
    // Exact equality is intended: the short text "53,8" must give back the very same float as
    // 53.8f, so a round trip loses nothing.
    EXPECT_EQ(back.Calibration.VCAL, 53.8f);
    EXPECT_EQ(back.Config.Start.SROT, 1500.5);

    // The image is unchanged and only the locale differs, so the separator is chosen at the time
    // of writing. Ending on the point also matters because the other tests expect texts such as
    // "53.799".
    vb::user_locale().decimal = '.';
    vb::user_locale().group = ',';
    lines = write_and_split(img);
    EXPECT_EQ(lines[vcal], "53.8");
    EXPECT_EQ(lines[srot], "1500.5");
}

TEST(KrxWriter, WritingTwiceDiffersOnlyInPathAndDate) {
    const Config_Image img = modKestrelOn::Default_Config_Image();
    const QList<QByteArray> a = write_and_split(img, "a.krx");
    const QList<QByteArray> b = write_and_split(img, "b.krx");
    ASSERT_EQ(a.size(), b.size());
    EXPECT_NE(a[2], b[2]);
    // Index 3, the date, is left out of both checks: two writes may fall in the same second or in
    // different ones, so neither equality nor difference can be demanded.
    for (int i = 4; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]);
}

// A vehicle number or installation text holding a line break would shift every later line:
// the writer refuses the image and leaves the existing file as it was.
TEST(KrxWriter, RefusesTextFieldsWithLineBreaks) {
    const QString p = temp_path("keep.krx");
    // A valid file has to exist first, otherwise there would be nothing to show that a refusal
    // leaves it alone.
    modKRXFiling::Write_Config_File(p, modKestrelOn::Default_Config_Image());
    const QByteArray before = *textfile::read_bytes(p);
    // Covers CR LF, a lone LF and a lone CR, since each of them can end a line for some reader,
    // and spreads them over the three text fields.
    const std::vector<std::function<void(Config_Image&)>> breaks = {
        [](Config_Image& c) { c.Config.General.NSER = "12\r\n34"; },
        [](Config_Image& c) { c.Config.General.NSER = "12\n"; },
        [](Config_Image& c) { c.Calibration.INDA.Install_Date = "2021\r05"; },
        [](Config_Image& c) { c.Calibration.INDA.Install_Time = "\n"; },
    };
    for (const auto& set : breaks) {
        Config_Image img = modKestrelOn::Default_Config_Image();
        set(img);
        try {
            modKRXFiling::Write_Config_File(p, img);
            ADD_FAILURE() << "a line break was written";
        } catch (const vb::VbError& e) {
            // Error 5 is Visual Basic's "Invalid procedure call or argument": the image is at
            // fault, not the disk.
            EXPECT_EQ(e.number, 5);
        }
        // Compared after each refusal, so a file that was emptied or partly rewritten before the
        // check would show up at once.
        EXPECT_EQ(*textfile::read_bytes(p), before);
    }
}

// The parent folders do not exist and the writer is expected not to create them; error 75 is
// Visual Basic's "Path/File access error".
TEST(KrxWriter, UnwritablePathRaisesAndLeavesNoFile) {
    const QString p = QDir(testenv::root()).filePath("no/such/folder/x.krx");
    try {
        modKRXFiling::Write_Config_File(p, modKestrelOn::Default_Config_Image());
        ADD_FAILURE() << "write to a missing folder succeeded";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number, 75);
    }
    EXPECT_FALSE(QFile::exists(p));
}

// A disk that takes only part of the file (a full disk): error 75 and the old file as it was.
TEST(KrxWriter, WriteThatCannotReachTheDiskRaises75AndKeepsTheOldFile) {
    const QString p = QDir(testenv::root()).filePath("full.krx");
    Config_Image old_image = modKestrelOn::Default_Config_Image();
    modKRXFiling::Write_Config_File(p, old_image);
    const QByteArray before = *textfile::read_bytes(p);
    // The limits stop the write at the first byte, after 4096 bytes, and 10 bytes before the end.
    // The last one catches a writer that misses an error arising only when the final buffered
    // bytes go out. The new file is as long as the old one, since path and image are the same and
    // the date has a fixed width.
    for (rlim_t limit : {rlim_t(0), rlim_t(4096), rlim_t(before.size() - 10)}) {
        // The size limit applies to a whole process, and a lowered hard limit cannot normally be
        // raised again, so a child process takes it and the test process stays unrestricted.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // By default this signal kills a process that exceeds the limit. Ignored, it lets the
            // write call fail with an error that the writer can report.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit rl{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &rl);
            // The child leaves through _exit so that it does not go on running the remaining tests
            // or the parent's exit handlers. Its exit code is the only result it hands back.
            try {
                modKRXFiling::Write_Config_File(p, modKestrelOn::Default_Config_Image());
                ::_exit(1);
            } catch (const vb::VbError& e) {
                ::_exit(e.number == 75 ? 0 : 2);
            }
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The exit code has a meaning only after a normal exit; a child ended by a signal stops
        // the test here.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "limit " << limit << ": 1 = reported as written, 2 = other error";
        EXPECT_EQ(*textfile::read_bytes(p), before) << "limit " << limit;
        // The pattern also matches names that merely begin with full.krx, hidden ones included, so
        // a partial or temporary file left beside the target fails the check.
        EXPECT_EQ(QDir(testenv::root()).entryList({"full.krx*"}, QDir::Files | QDir::Hidden), QStringList{"full.krx"});
    }
}

TEST(KrxWriter, BareNamesAreTheProgramFoldersFiles) {
    // The folder must be there before the write, as a missing folder raises error 75.
    QDir().mkpath(paths::app_folder());
    modKRXFiling::Write_Config_File("bare.krx", modKestrelOn::Default_Config_Image());
    const QList<QByteArray> lines = byte_lines(paths::app_file("bare.krx"));
    ASSERT_EQ(lines.size(), krx_layout::File_Line_Count());
    // The bare name decides where the file goes, but the header keeps the name as given and not
    // the resolved path.
    EXPECT_EQ(lines[2], "Nom du fichier: bare.krx");
}

// One row per stored field: no field is stored twice, and the table covers the whole file.
TEST(KrxLayout, RowsCoverTheFileAndStoreEachFieldOnce) {
    // All field references below point into this one object, which is what makes their addresses
    // comparable.
    Config_Image img;
    std::set<const void*> fields;
    // Lines used so far, starting after the header. Row lines count from 1, so the next row must
    // begin at this value plus 1; a gap or an overlap in the table fails at the first wrong row.
    int lines = krx_layout::Header_Line_Count;
    int field_rows = 0;
    for (const krx_layout::Row& row : krx_layout::Rows()) {
        EXPECT_EQ(row.line, lines + 1);
        // A Pair takes a label line and a value line, any other kind a single line.
        lines += row.kind == krx_layout::Line_Kind::Pair ? 2 : 1;
        if (row.kind == krx_layout::Line_Kind::Title) {
            EXPECT_FALSE(row.field);
            continue;
        }
        ++field_rows;
        // ASSERT, because the accessor is called just below.
        ASSERT_TRUE(row.field);
        EXPECT_NE(row.type, krx_layout::Value_Type::None);
        const krx_layout::Field_Ref ref = row.field(img);
        std::visit([&](auto p) {
            // Addresses are stored as untyped pointers since the fields differ in type. An empty
            // reference adds nothing, so such a row leaves the set smaller than the row count.
            if constexpr (!std::is_same_v<decltype(p), std::monostate>) fields.insert(static_cast<const void*>(p));
        }, ref);
    }
    EXPECT_EQ(lines, krx_layout::File_Line_Count());
    // A set keeps an address once, so two rows that store the same field make it smaller than
    // field_rows.
    EXPECT_EQ(static_cast<int>(fields.size()), field_rows);
    // A file of version 2809 holds 762 of them (the header included).
    EXPECT_EQ(krx_layout::Line_Count(krx_lines::Hand_Written_Version, QStringLiteral("Version: 2809")), 762);
}
