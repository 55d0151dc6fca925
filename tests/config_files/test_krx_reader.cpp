// The configuration file reader: round trip, version gates on hand-made files of older
// versions, the version line, derived fields, and damaged files.
#include "config/krx_layout.h"
#include "config_files/krx_lines.h"
#include "config/modKRXFiling.h"
#include "link/default_image.h"
#include "config_window/modKRXFiling_window.h"
#include "platform/forms/dialogs.h"
#include "platform/paths.h"
#include "platform/runtime/vb.h"
#include "platform/textcodec.h"
#include "platform/textfile.h"
#include "shell/modErrorLog.h"
#include "support/krx_parameters.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <gtest/gtest.h>

using krx_layout::Line_Kind;
using krx_layout::Row;
using krx_layout::Value_Type;

namespace {

// Checks the configuration file reader by giving it files from the program's own writer, edited
// copies of them, raw damaged bytes and fixtures of older versions. The rows of krx_layout tie
// each stored field to its line and version gate; the tests walk them to fill images, to work out
// what a fixture must give and to name the first difference. The reader recomputes some fields, so
// an expected image has to pass through derive_as_the_reader_does, after its stored fields are
// set, before it is compared. Several tests also check shared state: the image in use, the
// missing-file flag and the standing error.
QString temp_path(const QString& name) { return QDir(testenv::root()).filePath(name); }

// The message a failed read shows: 69, "this file cannot be opened", in either language.
// Message 69 for the file `path`: its name on a line of its own, then the message's text.
bool is_message_69(const forms::MsgBoxCall& box, const QString& path) {
    const QString name = QFileInfo(path).fileName() + QStringLiteral("\r\n");
    return box.prompt == name + QString::fromUtf8("Ce fichier ne peut pas être ouvert!") ||
           box.prompt == name + QStringLiteral("This file can not be open!");
}

// Takes bytes and not lines, so a case can hold zero bytes, stop inside a line or be empty. The
// file is closed when f goes out of scope, before the caller reads it.
void write_raw(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Goes through the real writer, so the lines follow the current layout and a test can change one
// of them and leave the rest sound.
QStringList default_file_lines() {
    const QString p = temp_path("default.krx");
    modKRXFiling::Write_Config_File(p, modKestrelOn::Default_Config_Image());
    return *textfile::read_lines(p);
}

// The derived fields as the reader must compute them from the stored ones.
void derive_as_the_reader_does(Config_Image& c) {
    // A divisor of 0 counts as 20, which also covers an image whose version stores no divisor.
    const double divisor = c.Calibration.Speed_Divisor != 0 ? c.Calibration.Speed_Divisor : 20;
    for (Idle_Block& r : c.Config.Idle) {
        // CLng rounds to the nearest whole number instead of cutting the fraction, so the quotient
        // 7058.8 becomes 7059.
        r.IDLE = vb::CLng(r.Idle_Period / divisor);
        r.MASK = 0;
    }
    c.Config.General.Antitheft_2Min_Mode = 0;
    auto& t = c.Config.Start.Start_Temperature;
    // The cast cuts a result that does not fit 16 bits, where the reader stops with error 6. The
    // helper therefore suits only images whose differences stay within the Integer range.
    t.TSMA_Less_TXER = static_cast<int16_t>(t.TSMA - t.TXER);
    t.Tmax_Err_Count = t.TSMA_Less_TXER;
    t.Tmax_Err_C = t.Temperature_Max_C - t.Hysteresis_Max_C;
    t.Tmin_Err_Count = static_cast<int16_t>(t.TSMI + t.TSER);
    t.Tmin_Err_C = t.Temperature_Min_C + t.Hysteresis_Min_C;
    auto& cal = c.Calibration;
    // The division is done in double and narrowed once at the end; the images are compared for
    // equality, so the order of these conversions matters. Without steps the result is 0 and
    // nothing is divided.
    cal.Multiplex_R_Resolution = cal.RSTE ? static_cast<float>(double(cal.RMAX - cal.RMIN) / cal.RSTE) : 0.0f;
}

// Names the first row whose value differs, by its parameter and label (for readable failures).
std::string first_difference(const Config_Image& a, const Config_Image& b) {
    // Label rows carry no field and are passed over. A Pair row covers a label and the value under
    // it, so the line reported for it is one further down.
    for (const Row& row : krx_layout::Rows())
        if (row.field && krx_layout::Value_Text(row, a) != krx_layout::Value_Text(row, b))
            return "line " + std::to_string(row.kind == Line_Kind::Pair ? row.line + 1 : row.line) + ", " +
                   krx_parameters::Row_Name(row).toStdString() + ": " + krx_layout::Value_Text(row, a).toStdString() +
                   " vs " + krx_layout::Value_Text(row, b).toStdString();
    // Reached when every stored row shows the same text in both images, which leaves the fields
    // that no row carries.
    return "derived fields differ";
}

}  // namespace

TEST(KrxReader, DefaultImageReadsBack) {
    const QString p = temp_path("d.krx");
    Config_Image img = modKestrelOn::Default_Config_Image();
    img.Config.Idle[2].MASK = 200;  // memory only: comes back 0
    img.Config.General.Antitheft_2Min_Mode = 1;
    modKRXFiling::Write_Config_File(p, img);
    const Config_Image back = modKRXFiling::Read_Config_File(p);
    EXPECT_EQ(back.Config.Idle[0].IDLE, 3529);
    EXPECT_EQ(back.Config.Idle[2].MASK, 0);
    EXPECT_EQ(back.Config.General.Antitheft_2Min_Mode, 0);
    EXPECT_EQ(back.Config.Start.Start_Temperature.Tmin_Err_C, -198.0f);
    EXPECT_EQ(back.Config.Start.Start_Temperature.Tmax_Err_C, 198.0f);
    EXPECT_FLOAT_EQ(back.Calibration.Multiplex_R_Resolution,
                    float(double(img.Calibration.RMAX - img.Calibration.RMIN) / 256));
    // The MASK of 200 and the mode of 1 set above are not stored, so the image that was written
    // must be brought to what a read gives before the two can be equal.
    derive_as_the_reader_does(img);
    EXPECT_TRUE(back == img) << first_difference(back, img);
    EXPECT_EQ(Program_State.Config_File_Missing, vb::False);
}

// Every stored field of every block gets its own non-default value, is written and read back.
TEST(KrxReader, NonDefaultImageRoundTrips) {
    Config_Image img = modKestrelOn::Default_Config_Image();
    int k = 0;
    for (const Row& row : krx_layout::Rows()) {
        if (!row.field) continue;
        // Counts only the rows that store a field, so neighbouring fields of one type get
        // different values and two swapped lines show up.
        ++k;
        const krx_layout::Field_Ref ref = row.field(img);
        switch (row.type) {
        // Runs from 1 to 254 and then starts again, so a Byte is never left at 0, the value of a
        // field that was not read.
        case Value_Type::Byte: *std::get<uint8_t*>(ref) = static_cast<uint8_t>(k % 254 + 1); break;
        // Odd counts are positive and even ones negative: 3 gives 90, 4 gives -120. The product
        // fits an Integer up to a count of 1092, more than the file has lines.
        case Value_Type::Integer: *std::get<int16_t*>(ref) = static_cast<int16_t>(k % 2 ? 30 * k : -30 * k); break;
        case Value_Type::Long: *std::get<int32_t*>(ref) = k % 2 ? 100003 * k : -100003 * k; break;
        // The fraction .375 is exact in binary, so a value that loses a decimal on its way through
        // the text no longer compares equal.
        case Value_Type::Single: *std::get<float*>(ref) = (k % 2 ? 1 : -1) * (k + 0.375f); break;
        case Value_Type::Double: *std::get<double*>(ref) = 65536.0 * 3 + k + 0.5; break;
        // The accent checks the character encoding in both directions, the final blank that the
        // reader keeps the line whole.
        case Value_Type::Text: *std::get<QString*>(ref) = QString::fromUtf8("Véh %1 ").arg(k); break;
        case Value_Type::None: break;
        }
    }
    // Zero in either field would send the derived values through their fallback, and the real
    // divisions would go unchecked.
    ASSERT_NE(img.Calibration.Speed_Divisor, 0);
    ASSERT_NE(img.Calibration.RSTE, 0);
    img.Config.Idle[1].MASK = 77;
    img.Config.General.Antitheft_2Min_Mode = 1;
    const QString p = temp_path("rt.krx");
    modKRXFiling::Write_Config_File(p, img);
    const Config_Image back = modKRXFiling::Read_Config_File(p);
    derive_as_the_reader_does(img);
    EXPECT_TRUE(back == img) << first_difference(back, img);
    EXPECT_TRUE(back.Config.General.NSER.endsWith(' '));  // text lines are not trimmed
}

// The parameters that each version of the 28xx files added, as the format lists them. A row
// gated from a version that does not list it would be looked for in the files written by that
// version before it existed (a new parameter gated from the program's version without raising
// File_Version); a gate above the program's own version is never written.
TEST(KrxReader, EachVersionGateHoldsTheParametersThatVersionAdded) {
    const std::map<int, std::set<QString>> added = {
        {2805, {"EFOM", "IFOM", "ARIO", "A2OM"}},
        {2806, {"DSOM", "ESOM"}},
        {2809, {"AV2M", "FO21", "FE21"}},
    };
    std::map<int, std::set<QString>> gated;
    for (const Row& row : krx_layout::Rows()) {
        if (row.gate.kind != krx_layout::Gate::Kind::From_28xx) continue;
        const std::string name = krx_parameters::Row_Name(row).toStdString();
        const QString parameter = krx_parameters::Parameter_Of(row);
        EXPECT_FALSE(parameter.isEmpty()) << name << ": no catalogue row carries the field this row stores";
        // Noted before the checks below, so a row that fails them still counts as present in the
        // loop over the listed parameters.
        gated[row.gate.a].insert(parameter);
        EXPECT_LE(row.gate.a, krx_layout::File_Version)
            << name << " is gated from version " << row.gate.a << ", above the program's own "
            << krx_layout::File_Version << ": raise krx_layout::File_Version";
        const auto it = added.find(row.gate.a);
        // A row without a parameter name has already failed above; skipping it here avoids a
        // second, misleading message.
        if (parameter.isEmpty() || (it != added.end() && it->second.count(parameter))) continue;
        ADD_FAILURE() << name << " is gated from version " << row.gate.a
                      << ", which the list here does not give it under. A version raised for it: list it under "
                      << row.gate.a << ". Otherwise the files of version " << row.gate.a
                      << " were written without it: raise krx_layout::File_Version by one, gate the row from the new "
                         "version and list it under that";
    }
    // The reverse check: the first loop finds rows that the list lacks, this one finds listed
    // parameters that no row is gated for. A version without rows gets an empty set from the []
    // operator, so its parameters are reported as absent.
    for (const auto& [version, parameters] : added)
        for (const QString& p : parameters)
            EXPECT_TRUE(gated[version].count(p)) << p.toStdString() << " is listed under " << version
                                                 << " but no row is gated from that version for it";
}

// The line count that each version admits, as the format lists it; a later 28xx version than
// the program's own reads what the program's own version holds.
TEST(KrxReader, VersionGatesGiveTheListedLineCounts) {
    // Each parameter added in the 28xx files takes two lines, a label and a value: three in 2809
    // give 762 - 6 = 756 for 2806, two in 2806 give 752 for 2805, and four in 2805 give 744 for
    // 2804. The count does not simply grow with the version: 2497 has 722 lines and 2500 has 530,
    // and 2900 falls back to 744 because it is outside 28xx.
    const std::vector<std::pair<int, int>> table = {
        {2809, 762}, {2806, 756}, {2808, 756}, {2805, 752}, {2759, 744}, {2804, 744},
        {2564, 744}, {2599, 744}, {2498, 744}, {2499, 744}, {2900, 744}, {9999, 744}, {2752, 728},
        {2758, 728}, {2750, 724}, {2751, 724}, {2600, 722}, {2749, 722}, {2550, 722}, {2563, 722},
        {2490, 722}, {2497, 722}, {2500, 530}, {2508, 530}, {247, 459}, {2413, 459}, {0, 316},
        {246, 316},
    };
    // A count that differs names the rows of the newest gate the version passes (a parameter
    // gated from a version whose files were written without it).
    auto newest_rows = [](int v) {
        // Finds the highest 28xx gate that v passes, then names its rows: for 2808 that is the
        // gate of 2806. With no such gate newest stays 0 and the list is empty. The result only
        // feeds the failure message.
        int newest = 0;
        for (const Row& row : krx_layout::Rows())
            if (row.gate.kind == krx_layout::Gate::Kind::From_28xx && row.gate.a <= v) newest = std::max<int>(newest, row.gate.a);
        QStringList names;
        for (const Row& row : krx_layout::Rows())
            if (row.gate.kind == krx_layout::Gate::Kind::From_28xx && row.gate.a == newest &&
                !names.contains(krx_parameters::Row_Name(row)))
                names << krx_parameters::Row_Name(row);
        return names.join(QStringLiteral(", ")).toStdString();
    };
    for (const auto& [v, count] : table)
        EXPECT_EQ(krx_layout::Line_Count(static_cast<int16_t>(v), QStringLiteral("Version: %1").arg(v)), count)
            << "version " << v << (v / 100 == 28 ? "; its newest rows: " + newest_rows(v) : std::string());
    const int16_t own = krx_layout::File_Version;
    EXPECT_EQ(krx_layout::Line_Count(own, QStringLiteral("Version: %1").arg(own)), krx_layout::File_Line_Count());
    EXPECT_EQ(krx_layout::Line_Count(2899, QStringLiteral("Version: 2899")), krx_layout::File_Line_Count());
}

// Files of older versions, written by hand from the gate tables (tests/fixtures/krx). Each
// value line holds a value computed from its line number in a version-2809 file (the rule of
// make_fixtures.py), so a wrong gate or a wrong order reads wrong values.
namespace {

QString fixture_value(int line, Value_Type type) {
    switch (type) {
    case Value_Type::Byte: return QString::number(line % 250 + 1);
    case Value_Type::Integer: return QString::number(line % 5 == 0 ? -line * 7 : line * 7);
    case Value_Type::Long: return QString::number(line % 4 == 0 ? -line * 1003 : line * 1003);
    case Value_Type::Single: return QString::number(line) + (line % 2 ? "," : ".") + "25";
    case Value_Type::Double: return QStringLiteral("%1.5").arg(line);
    case Value_Type::Text: return QStringLiteral("T%1 ").arg(line);
    case Value_Type::None: break;
    }
    return {};
}

// Starts from zeros and sets only the rows that the version admits, so a field its files lack must
// come back as 0. The value depends on the row's line in a version 2809 file, not on its place in
// the older, shorter file, so each field keeps the same value in every fixture that holds it.
Config_Image expected_fixture_image(int16_t version, const QString& version_line) {
    Config_Image img{};
    for (const Row& row : krx_layout::Rows()) {
        if (!row.field || !row.gate.admits(version, version_line)) continue;
        const int first = krx_lines::Hand_Written_Line(row);
        EXPECT_GT(first, 0) << "a row that version " << version << " holds and version 2809 does not";
        // A Pair row starts at its label; the value, and so the number it was made from, is on the
        // next line.
        const int line = row.kind == Line_Kind::Pair ? first + 1 : first;
        krx_layout::Set_Value(row, img, fixture_value(line, row.type));
    }
    derive_as_the_reader_does(img);
    return img;
}

}  // namespace

TEST(KrxReader, OlderVersionFilesReadWithTheirGates) {
    struct Case {
        const char* file;
        int16_t version;
        const char* version_line;
    };
    // The version number is given beside the line text instead of being parsed from it, so an
    // error in parsing cannot hide in the expected image. The line text is needed as well because
    // the gates take both.
    const Case cases[] = {
        {"v0246.krx", 246, "Version: 2.4.6"}, {"v2400.krx", 2400, "Version: 2400"},
        {"v2419.krx", 2419, "Version: 2.4.19"}, {"v2500.krx", 2500, "Version: 2500"},
        {"v2566.krx", 2566, "version:2566"}, {"v2750.krx", 2750, "Version: 2750"},
        {"v2805.krx", 2805, "Version: 2805"}, {"v2806.krx", 2806, "Version: 2806"},
        {"v2900.krx", 2900, "Version: 2900"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Config_Image got = modKRXFiling::Read_Config_File(testenv::fixture(QStringLiteral("krx/") + c.file));
        const Config_Image want = expected_fixture_image(c.version, QString::fromLatin1(c.version_line));
        EXPECT_TRUE(got == want) << first_difference(got, want);
    }
}

// The cases the format names, checked field by field on the fixtures.
TEST(KrxReader, OlderVersionFieldsStayZero) {
    auto read = [](const char* name) {
        return modKRXFiling::Read_Config_File(testenv::fixture(QStringLiteral("krx/") + name));
    };
    const Config_Image v2566 = read("v2566.krx");
    EXPECT_EQ(v2566.Config.General.AV2M, 0);
    for (uint8_t f : {v2566.Config.Auxiliary.EFOM, v2566.Config.Auxiliary.IFOM, v2566.Config.Auxiliary.ARIO,
                      v2566.Config.Auxiliary.A2OM, v2566.Config.Auxiliary.DSOM, v2566.Config.Auxiliary.ESOM,
                      v2566.Config.Auxiliary.FO21, v2566.Config.Auxiliary.FE21})
        EXPECT_EQ(f, 0);
    EXPECT_EQ(v2566.Config.Idle[0].RIHT, 23 * 7);   // 2563 < v < 2600 reads the hot limit
    EXPECT_EQ(v2566.Config.Auxiliary.ERIO, 617 % 250 + 1);
    EXPECT_EQ(v2566.RF.RFAD.IEEE_Address, 762 * 1003);

    const Config_Image v2400 = read("v2400.krx");
    // Version 2400 reads no RF line at all, so the whole block must equal a fresh one.
    EXPECT_TRUE(v2400.RF == RF_Block{});
    EXPECT_EQ(v2400.Config.General.ANTI, 254 % 250 + 1);
    EXPECT_EQ(v2400.Config.Auxiliary.CLOM, 442 % 250 + 1);
    EXPECT_EQ(v2400.Config.Auxiliary.ATOM, 589 % 250 + 1);
    EXPECT_EQ(v2400.Config.Auxiliary.CLEN[0].CLOF, 0);
    EXPECT_EQ(v2400.Config.Auxiliary.HEAT, 0);  // v > 2417 only
    EXPECT_EQ(v2400.Config.General.ATDL, 0);

    const Config_Image v2419 = read("v2419.krx");
    EXPECT_EQ(v2419.Config.Auxiliary.CLEN[3].CLOF, 0);
    EXPECT_EQ(v2419.Config.Auxiliary.CLEN[3].CLHM, (451 + 108) % 250 + 1);
    EXPECT_EQ(v2419.Config.Auxiliary.HEAT, 591 % 250 + 1);

    const Config_Image v246 = read("v0246.krx");
    EXPECT_EQ(v246.Config.General.ANTI, 0);
    EXPECT_EQ(v246.Config.Auxiliary.CLOM, 0);
    EXPECT_EQ(v246.Calibration.RSTE, 729 * 7);

    const Config_Image v2900 = read("v2900.krx");  // trailing lines after the RF block ignored
    EXPECT_EQ(v2900.Config.General.AV2M, 0);
    EXPECT_EQ(v2900.Config.Auxiliary.FO21, 0);
    EXPECT_EQ(v2900.RF.RFAD.IEEE_Address, 762 * 1003);
}

TEST(KrxReader, VersionLine) {
    // The points are dropped and the digits joined: "2.5.66" gives 2566 and "2809.5" gives 28095,
    // which still fits an Integer. Case and outer blanks do not matter, and a line without a
    // number after the colon gives 0.
    const std::vector<std::pair<QString, int>> cases = {
        {"Version: 2809", 2809}, {"version:2809", 2809}, {"  Version: 2809  ", 2809},
        {"Version: 2.5.66", 2566}, {"Version:", 0}, {"Programme: KESTRELON VOD", 0},
        {"Version: 2.4.6", 246}, {"Version: 2.4.19", 2419}, {"Version", 0}, {"", 0},
        {"VERSION: 28.09", 2809}, {"Version: 2809.5", 28095}, {"Version: abc", 0},
    };
    for (const auto& [text, v] : cases) {
        QString line = text;
        EXPECT_EQ(modKRXFiling::Get_File_Version(line), v) << text.toStdString();
        // The line is passed by reference and comes back trimmed, which a caller that uses it
        // afterwards must expect.
        EXPECT_EQ(line, vb::Trim(text));
    }
    // 99999 is above 32767, the largest Integer, so it raises an error instead of giving a wrong
    // version.
    QString big = "Version: 99999";
    EXPECT_THROW(modKRXFiling::Get_File_Version(big), vb::VbError);

    // The answer is yes only within 2800 to 2899: 2900 is refused although it is the larger
    // number. Unlike Get_File_Version, this check raises an error when the line has no colon.
    EXPECT_TRUE(modKRXFiling::Version_28xx_At_Least("Version: 2809", 2809));
    EXPECT_TRUE(modKRXFiling::Version_28xx_At_Least("Version: 2899", 2805));
    EXPECT_FALSE(modKRXFiling::Version_28xx_At_Least("Version: 2808", 2809));
    EXPECT_FALSE(modKRXFiling::Version_28xx_At_Least("Version: 2900", 2805));
    EXPECT_FALSE(modKRXFiling::Version_28xx_At_Least("Version: 2.4.19", 2805));  // points kept: 2
    EXPECT_THROW(modKRXFiling::Version_28xx_At_Least("Version 2809", 2805), vb::VbError);
}

// The idle limit follows the divisor of the file being read, not the image open before.
TEST(KrxReader, IdleLimitUsesTheFilesOwnDivisor) {
    QStringList lines = default_file_lines();
    // These two checks prove that the hand-written line numbers 717 and 25 still lead to the
    // divisor and the idle period. If the layout moved, the edits below would change some other
    // line.
    ASSERT_EQ(lines[krx_lines::Current_Index(717)], "20");
    ASSERT_EQ(lines[krx_lines::Current_Index(25)], "70588");
    Current_Config = modKestrelOn::Default_Config_Image();
    // A reader that took the divisor from here would give about 70588 / 7 = 10084, far from each
    // result expected below.
    Current_Config.Calibration.Speed_Divisor = 7;  // the image in use plays no part
    // 70588 / 20 = 3529.4 gives 3529, 70588 / 10 = 7058.8 gives 7059, and a divisor of 0 is taken
    // as 20.
    const std::vector<std::pair<QString, int32_t>> cases = {{"20", 3529}, {"10", 7059}, {"0", 3529}};
    for (const auto& [divisor, idle] : cases) {
        lines[krx_lines::Current_Index(717)] = divisor;
        const QString p = temp_path("div.krx");
        ASSERT_TRUE(textfile::write_lines(p, lines));
        const Config_Image img = modKRXFiling::Read_Config_File(p);
        for (const Idle_Block& r : img.Config.Idle) EXPECT_EQ(r.IDLE, idle) << "divisor " << divisor.toStdString();
    }
}

TEST(KrxReader, SingleLinesTakeEitherSeparatorDoubleTheUsersOne) {
    QStringList lines = default_file_lines();
    lines[krx_lines::Current_Index(719)] = "53,8";      // VCAL
    lines[krx_lines::Current_Index(735)] = " 50.25 ";   // ACAL(0)
    lines[krx_lines::Current_Index(17)] = "12,5 C";     // a Single reads its leading number
    lines[krx_lines::Current_Index(645)] = "1500.5";    // SROT, point locale
    const QString p = temp_path("sep.krx");
    ASSERT_TRUE(textfile::write_lines(p, lines));
    Config_Image img = modKRXFiling::Read_Config_File(p);
    EXPECT_EQ(img.Calibration.VCAL, 53.8f);
    EXPECT_EQ(img.Calibration.ACAL[0], 50.25f);
    EXPECT_EQ(img.Config.Idle[0].Temperature_Limit_C, 12.5f);
    EXPECT_EQ(img.Config.Start.SROT, 1500.5);

    // From here the user's separator is a comma. SROT, a Double, must now be written "1500,5",
    // while "53,8" and " 50.25 " stay as they were because a Single does not depend on the locale.
    vb::user_locale().decimal = ',';
    vb::user_locale().group = '.';
    lines[krx_lines::Current_Index(645)] = "1500,5";
    ASSERT_TRUE(textfile::write_lines(p, lines));
    img = modKRXFiling::Read_Config_File(p);
    EXPECT_EQ(img.Calibration.VCAL, 53.8f);
    EXPECT_EQ(img.Config.Start.SROT, 1500.5);
}

// A resistor calibration without steps (never read from the module) still opens.
TEST(KrxReader, ZeroResistorStepsOpens) {
    QStringList lines = default_file_lines();
    // RSTE divides the resistor range, so 0 must take the branch that sets the resolution to 0.
    lines[krx_lines::Current_Index(729)] = "0";  // RSTE
    const QString p = temp_path("rste.krx");
    ASSERT_TRUE(textfile::write_lines(p, lines));
    const Config_Image img = modKRXFiling::Read_Config_File(p);
    EXPECT_EQ(img.Calibration.RSTE, 0);
    EXPECT_EQ(img.Calibration.Multiplex_R_Resolution, 0.0f);
}

// Damaged, truncated and missing files: the read fails with its error, the image in use stays
// and nothing crashes.
TEST(KrxReader, DamagedFilesFailAndKeepTheImageInUse) {
    // One way to spoil a sound file: make receives its own copy of the good lines and returns the
    // bytes to write. The error is the Visual Basic number: 6 overflow, 9 subscript out of range,
    // 13 type mismatch, 62 input past end of file, 75 path/file access error.
    struct Case {
        const char* what;
        std::function<QByteArray(QStringList)> make;
        long error;
    };
    // Ends each line with CR LF, the last one too, so a shortened list stops cleanly between two
    // lines. The case cut inside a line adds its "12" after that, without a line end.
    auto join = [](const QStringList& l) {
        QByteArray b;
        for (const QString& s : l) b += textcodec::to_ansi(s) + "\r\n";
        return b;
    };
    const std::vector<Case> cases = {
        {"empty file", [](QStringList) { return QByteArray(); }, 62},
        {"header only", [&](QStringList l) { return join(l.mid(0, 4)); }, 62},
        {"cut in the relays", [&](QStringList l) { return join(l.mid(0, 100)); }, 62},
        {"last RF line missing", [&](QStringList l) { return join(l.mid(0, 761)); }, 62},
        {"cut inside a line", [&](QStringList l) { return join(l.mid(0, 500)) + "12"; }, 62},
        {"version line without colon", [&](QStringList l) { l[1] = "Version 2809"; return join(l); }, 9},
        {"version beyond Integer", [&](QStringList l) { l[1] = "Version: 99999"; return join(l); }, 6},
        {"word in a number line", [&](QStringList l) { l[krx_lines::Current_Index(9)] = "abc"; return join(l); }, 13},
        {"empty number line", [&](QStringList l) { l[krx_lines::Current_Index(240)] = ""; return join(l); }, 13},
        {"Byte out of range", [&](QStringList l) { l[krx_lines::Current_Index(240)] = "300"; return join(l); }, 6},
        {"negative Byte", [&](QStringList l) { l[krx_lines::Current_Index(240)] = "-1"; return join(l); }, 6},
        {"Integer out of range", [&](QStringList l) { l[krx_lines::Current_Index(268)] = "40000"; return join(l); }, 6},
        {"Long out of range", [&](QStringList l) { l[krx_lines::Current_Index(252)] = "3000000000"; return join(l); }, 6},
        {"grouped number", [&](QStringList l) { l[krx_lines::Current_Index(252)] = "1,000"; return join(l); }, 13},
        {"Double in another notation", [&](QStringList l) { l[krx_lines::Current_Index(645)] = "3000x"; return join(l); }, 13},
        {"derived difference beyond Integer", [&](QStringList l) { l[krx_lines::Current_Index(679)] = "-32768"; return join(l); }, 6},
        // Far larger than any configuration (a file padded past 1 MB): refused, not loaded.
        {"padded far past any configuration", [&](QStringList l) { return join(l) + QByteArray(2 * 1024 * 1024, ' '); }, 75},
        {"binary data", [](QStringList) { return QByteArray("\x00\x01\xff\xfe\r\n\x00\x00\x00\x00\r\n\x01", 13); }, 62},
        {"lines of garbage",
         [&](QStringList l) {
             // The four header lines stay as they are, so the version is still understood and the
             // failure comes from the first value line.
             for (int i = 4; i < l.size(); ++i) l[i] = "\x7f#garbage#";
             return join(l);
         },
         13},
    };
    const QStringList base = default_file_lines();
    forms::ScriptedAnswerer answers;
    Config_Image in_use = modKestrelOn::Default_Config_Image();
    // The serial text makes this image differ from the default one that the damaged files are made
    // from, so a read that replaced even part of it by file contents would show.
    in_use.Config.General.NSER = "1234";
    QDir().mkpath(paths::sub_folder("Temp"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString p = temp_path("bad.krx");
        write_raw(p, c.make(base));
        // Each file is read twice: Read_Config_File lets the error out to its caller, while
        // Read_Config_File_Into below turns it into a message, a trace line and a false result.
        try {
            (void)modKRXFiling::Read_Config_File(p);
            ADD_FAILURE() << "read succeeded";
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.number, c.error);
        }
        // The flag speaks of a file that is not there; one that exists but cannot be read leaves
        // it False.
        EXPECT_EQ(Program_State.Config_File_Missing, vb::False);
        Current_Config = in_use;
        // Emptied for each case, so the count of one further down belongs to this read alone.
        answers.msgboxes.clear();
        EXPECT_FALSE(modKRXFiling::Read_Config_File_Into(p, Current_Config));
        EXPECT_TRUE(Current_Config == in_use);
        // The trace says why, with the error, which ends there.
        const std::optional<QStringList> trace = textfile::read_lines(modErrorLog::Scan_History_Log_Path(), 1 << 20);
        ASSERT_TRUE(trace && !trace->isEmpty());
        EXPECT_TRUE(trace->last().contains(QStringLiteral("Code d'erreur : %1").arg(c.error))) << trace->last().toStdString();
        // A number left standing here would be attached to whatever is traced next.
        EXPECT_EQ(vb::Err().Number, 0);
        ASSERT_EQ(answers.msgboxes.size(), 1u);
        EXPECT_TRUE(is_message_69(answers.msgboxes[0], p)) << answers.msgboxes[0].prompt.toStdString();
    }
}

TEST(KrxReader, MissingFileKeepsTheImageInUse) {
    Current_Config = modKestrelOn::Default_Config_Image();
    const Config_Image before = Current_Config;
    try {
        (void)modKRXFiling::Read_Config_File(temp_path("none.krx"));
        ADD_FAILURE() << "a missing file gave an image";
    } catch (const vb::VbError& e) {
        // 53 is the Visual Basic error for a file not found, apart from the numbers that damaged
        // contents give.
        EXPECT_EQ(e.number, 53);
    }
    EXPECT_EQ(Program_State.Config_File_Missing, vb::True);
    forms::ScriptedAnswerer answers;
    EXPECT_FALSE(modKRXFiling::Read_Config_File_Into(temp_path("none.krx"), Current_Config));
    EXPECT_TRUE(Current_Config == before);
    ASSERT_EQ(answers.msgboxes.size(), 1u);
    EXPECT_TRUE(is_message_69(answers.msgboxes[0], temp_path("none.krx"))) << answers.msgboxes[0].prompt.toStdString();
    EXPECT_EQ(Program_State.Config_File_Missing, vb::True);

    // A later good read clears the flag.
    const QString p = temp_path("good.krx");
    modKRXFiling::Write_Config_File(p, before);
    EXPECT_TRUE(modKRXFiling::Read_Config_File_Into(p, Current_Config));
    EXPECT_EQ(Program_State.Config_File_Missing, vb::False);
    // Still the one message of the failed read: a successful read shows none.
    EXPECT_EQ(answers.msgboxes.size(), 1u);
}

TEST(KrxReader, LabelsAndHeaderTextChangeNothing) {
    QStringList lines = default_file_lines();
    lines[0] = "n'importe quoi";
    lines[2] = "";
    lines[3] = "x";
    // Replaces the label of each row that has one; in a Pair row that is its first line, so the
    // value below it is untouched. The version line, index 1, is also left alone, because it
    // decides which rows are read.
    for (const Row& row : krx_layout::Rows())
        if (row.kind != Line_Kind::Value) lines[row.line - 1] = "?";
    lines[krx_lines::Current_Index(240)] = "7";  // DMAP
    const QString p = temp_path("labels.krx");
    ASSERT_TRUE(textfile::write_lines(p, lines));
    Config_Image want = modKestrelOn::Default_Config_Image();
    // One value differs from the default, so the comparison proves that the numbers were read from
    // their positions and not filled in from defaults.
    want.Config.General.DMAP = 7;
    derive_as_the_reader_does(want);
    const Config_Image got = modKRXFiling::Read_Config_File(p);
    EXPECT_TRUE(got == want) << first_difference(got, want);
}
