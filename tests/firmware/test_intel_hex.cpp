// Reading Intel HEX firmware files: every record checked, boot-loader data dropped, the kept
// lines exactly as read.
#include "firmware/hex_files.h"
#include "link/intel_hex.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using intel_hex::Record_Fault;

namespace {

// Collects the bytes that lie without a gap from base on. The next address expected is base plus
// the bytes gathered so far, so the walk stops at the first hole. With bytes at 0x800, 0x801 and
// 0x803 it gives two. A base that is not in the map gives an empty array, so a comparison with the
// whole binary also proves there are no holes.
QByteArray image_from(const std::map<uint32_t, uint8_t>& img, uint32_t base) {
    QByteArray out;
    for (auto it = img.find(base); it != img.end() && it->first == base + uint32_t(out.size()); ++it)
        out.append(char(it->second));
    return out;
}

}  // namespace

TEST(IntelHex, PublishedRecordsPassTheCheck) {
    // Records as the format's description gives them.
    intel_hex::Record r;
    EXPECT_EQ(intel_hex::check_record(":0B0010006164647265737320676170A7", &r), Record_Fault::None);
    EXPECT_EQ(r.count, 11);
    EXPECT_EQ(r.offset, 0x0010);
    EXPECT_EQ(r.type, 0);
    EXPECT_EQ(r.data, QByteArray("address gap"));
    // All bytes of a record, checksum included, add up to 0 modulo 256: here 01 + FF = 0x100.
    EXPECT_EQ(intel_hex::check_record(":00000001FF", &r), Record_Fault::None);
    EXPECT_EQ(r.type, 1);
    EXPECT_EQ(intel_hex::check_record(":020000040800F2", &r), Record_Fault::None);
    EXPECT_EQ(r.type, 4);
    // Blanks around the record and lower-case digits are accepted, and the record argument may be
    // left out.
    EXPECT_EQ(intel_hex::check_record("  :0b0010006164647265737320676170a7 "), Record_Fault::None);
}

TEST(IntelHex, DamagedRecordsAreNamed) {
    struct Case {
        const char* line;
        Record_Fault fault;
    };
    // Most rows carry one fault only. In the "count too big" row the count goes up by one and the
    // checksum down by one, so the sum still holds; the type and layout rows add up correctly too.
    // The row one byte short breaks the sum as well, so it also pins that the length is judged
    // before the checksum.
    const Case cases[] = {
        {"0B0010006164647265737320676170A7", Record_Fault::No_Colon},
        {"", Record_Fault::No_Colon},
        {":0000001", Record_Fault::Too_Short},
        {":0B0010006164647265737320676170A8", Record_Fault::Bad_Checksum},
        {":0B00100061646472657373206761 0A7", Record_Fault::Not_Hex},
        {":0B001000616464726573732067617G07", Record_Fault::Not_Hex},
        {":0C0010006164647265737320676170A6", Record_Fault::Length_Mismatch},  // count too big
        {":0B0010006164647265737320676170A", Record_Fault::Length_Mismatch},   // odd length
        {":0B00100061646472657373206761A7", Record_Fault::Length_Mismatch},    // one byte short
        {":00000006FA", Record_Fault::Bad_Type},
        {":0100000100FE", Record_Fault::Bad_Layout},  // end record with data
        {":01000004FFFC", Record_Fault::Bad_Layout},  // address record with one byte
    };
    for (const Case& c : cases)
        EXPECT_EQ(intel_hex::check_record(c.line), c.fault) << c.line;
}

TEST(IntelHex, ObjcopyFileReadsBackToTheBinary) {
    // 6151 bytes are no multiple of 16, so with 16-byte records the last one carries only 7.
    const QByteArray bin = hexfiles::random_binary(6 * 1024 + 7);
    const QString hex = hexfiles::objcopy_hex(bin, "fw6k", 0x800);
    ASSERT_FALSE(hex.isEmpty());
    const intel_hex::File_Read rd = intel_hex::read_file(hex);
    ASSERT_EQ(rd.code, 0);
    EXPECT_EQ(rd.data_bytes, uint32_t(bin.size()));
    EXPECT_EQ(image_from(intel_hex::image_of(rd.lines), 0x800), bin);
    EXPECT_EQ(rd.lines.last(), ":00000001FF");
}

TEST(IntelHex, BootLoaderAreaIsDroppedFromAFileAtAddressZero) {
    const QByteArray bin = hexfiles::random_binary(4096, 99);
    const QString hex = hexfiles::objcopy_hex(bin, "fw0", 0);
    ASSERT_FALSE(hex.isEmpty());
    const intel_hex::File_Read rd = intel_hex::read_file(hex);
    ASSERT_EQ(rd.code, 0);
    const auto img = intel_hex::image_of(rd.lines);
    ASSERT_FALSE(img.empty());
    // The map is ordered, so its first key is the lowest address kept. The comparison below starts
    // at 0x800 and would not notice bytes left under it.
    EXPECT_EQ(img.begin()->first, 0x800u);
    EXPECT_EQ(image_from(img, 0x800), bin.mid(0x800));
}

TEST(IntelHex, ExtendedSegmentAddressKeepsDataAboveTheFirstSegment) {
    // 70 KiB at 0x800 crosses 64 KiB: objcopy writes an extended segment address record, after
    // which offsets restart at 0000. Those records lie above 0x10000 and must all be kept.
    const QByteArray bin = hexfiles::random_binary(70 * 1024, 7);
    // 0x800 + 70 KiB ends at 0x12000, which puts the last 8 KiB above 0x10000.
    const QString hex = hexfiles::objcopy_hex(bin, "fw70k", 0x800);
    ASSERT_FALSE(hex.isEmpty());
    const intel_hex::File_Read rd = intel_hex::read_file(hex);
    ASSERT_EQ(rd.code, 0);
    // Makes sure the file really holds an extended segment record; without one the test would not
    // exercise the address change.
    EXPECT_TRUE(rd.lines.join('\n').contains(QRegularExpression(":02000002")));
    EXPECT_EQ(image_from(intel_hex::image_of(rd.lines), 0x800), bin);
}

TEST(IntelHex, KeptRecordsFollowTheLoaderAddress) {
    using hexfiles::record;
    const QByteArray d(16, '\x5A');
    // The first record ends at 0x7FF, just under the limit. The two address records start with a
    // zero byte, hence the explicit length of 2. The segment record replaces the upper address set
    // before it: offset 0x0100 then means 0x100, not 0x10100, and is dropped.
    const QStringList lines{
        record(0, 0x07F0, d),                     // below 0x800: dropped
        record(0, 0x0800, d),                     // kept
        record(4, 0x0000, QByteArray("\x00\x01", 2)),  // upper address 0x0001: kept
        record(0, 0x0000, d),                     // 0x10000: kept
        record(2, 0x0000, QByteArray("\x00\x00", 2)),  // segment 0: kept
        record(0, 0x0100, d),                     // 0x100: dropped
        hexfiles::eof_record(),
        record(0, 0x9000, d),                     // after the end: never read
        "garbage after the end",
    };
    const QString path = hexfiles::write_lines("kept.hex", lines);
    const intel_hex::File_Read rd = intel_hex::read_file(path);
    ASSERT_EQ(rd.code, 0);
    // Address records stay even when no kept data follows them, as lines[4] shows.
    EXPECT_EQ(rd.lines, (QStringList{lines[1], lines[2], lines[3], lines[4], lines[6]}));
}

TEST(IntelHex, RecordAcrossTheLoaderAddressIsCutThere) {
    using hexfiles::record;
    QByteArray d;
    // Each byte holds its own index, so the result shows which half was kept.
    for (int i = 0; i < 32; ++i) d.append(char(i));
    // 0x7F0..0x80F: the first half belongs to the boot loader, the second half is sent.
    const QStringList lines{record(0, 0x07F0, d), record(0, 0x0810, d.left(4)), hexfiles::eof_record()};
    const intel_hex::File_Read rd = intel_hex::read_file(hexfiles::write_lines("across.hex", lines));
    ASSERT_EQ(rd.code, 0);
    // The cut record is written anew with count 16, offset 0x0800 and its own checksum; the record
    // after it stays as it was.
    EXPECT_EQ(rd.lines, (QStringList{record(0, 0x0800, d.mid(16)), lines[1], lines[2]}));
    // Only bytes that are kept count: 16 from the cut record and 4 from the next.
    EXPECT_EQ(rd.data_bytes, 20u);
    for (const QString& l : rd.lines) EXPECT_EQ(intel_hex::check_record(l), Record_Fault::None) << l.toStdString();

    // A file that objcopy places at 0x7F8 (its records run across 0x800): every byte from 0x800 on.
    const QByteArray bin = hexfiles::random_binary(1000, 5);
    const QString hex = hexfiles::objcopy_hex(bin, "fw7f8", 0x7F8);
    ASSERT_FALSE(hex.isEmpty());
    const intel_hex::File_Read ob = intel_hex::read_file(hex);
    ASSERT_EQ(ob.code, 0);
    const auto img = intel_hex::image_of(ob.lines);
    ASSERT_FALSE(img.empty());
    EXPECT_EQ(img.begin()->first, 0x800u);
    // 0x7F8 lies 8 bytes under 0x800, so 992 of the 1000 bytes remain.
    EXPECT_EQ(image_from(img, 0x800), bin.mid(8));
    EXPECT_EQ(ob.data_bytes, uint32_t(bin.size() - 8));
}

TEST(IntelHex, WorkedExampleKeepsThreeOfFiveLines) {
    using hexfiles::record;
    const QByteArray d(16, '\x11');
    const QStringList lines{record(0, 0x0000, d), record(0, 0x0010, d), record(0, 0x0800, d),
                            record(0, 0x0810, d), hexfiles::eof_record()};
    const intel_hex::File_Read rd = intel_hex::read_file(hexfiles::write_lines("five.hex", lines));
    ASSERT_EQ(rd.code, 0);
    // The two records below 0x800 go; the two from 0x800 on and the end record stay.
    EXPECT_EQ(rd.lines.size(), 3);
}

TEST(IntelHex, LinesAreKeptExactlyAsRead) {
    // The checksum of this record is CF, so lower case really changes the line and a reader that
    // normalised it would be noticed.
    const QString lower = hexfiles::record(0, 0x0800, "abc").toLower() + "  ";
    const intel_hex::File_Read rd =
        intel_hex::read_file(hexfiles::write_lines("asread.hex", {lower, hexfiles::eof_record()}));
    ASSERT_EQ(rd.code, 0);
    EXPECT_EQ(rd.lines.first(), lower);
}

TEST(IntelHex, DamagedFilesAreRefusedWithTheirLine) {
    using hexfiles::record;
    const QByteArray d(16, '\x22');
    const QString good1 = record(0, 0x0800, d), good2 = record(0, 0x0810, d);
    QString bad_sum = good2;
    // Picks a last digit that surely differs from the present one: checksum B8 becomes B0.
    bad_sum[bad_sum.size() - 1] = bad_sum.endsWith('0') ? '1' : '0';
    struct Case {
        QStringList lines;
        int code;
        int line;
    };
    const Case cases[] = {
        {{good1, bad_sum, hexfiles::eof_record()}, 59, 2},
        {{good1, "", good2, hexfiles::eof_record()}, 59, 2},              // blank line inside
        {{good1, "X" + good2.mid(1), hexfiles::eof_record()}, 59, 2},     // no colon
        {{good1, good2.left(good2.size() - 4), hexfiles::eof_record()}, 59, 2},  // cut short
        {{good1, good2}, 59, 3},                                           // no end record
        {{"", good1, hexfiles::eof_record()}, 102, 0},                     // first line blank
        {{}, 102, 0},                                                      // empty file
    };
    int n = 0;
    for (const Case& c : cases) {
        // The counter gives each case a file of its own.
        const QString path = hexfiles::write_lines(QString("bad%1.hex").arg(n++), c.lines);
        const intel_hex::File_Read rd = intel_hex::read_file(path);
        EXPECT_EQ(rd.code, c.code) << c.lines.join(" | ").toStdString();
        EXPECT_EQ(rd.bad_line_number, c.line) << c.lines.join(" | ").toStdString();
        // Good lines read before the damaged one are not handed out either.
        EXPECT_TRUE(rd.lines.isEmpty());
    }
    EXPECT_EQ(intel_hex::read_file(testenv::root() + "/missing.hex").code, 82);
}

TEST(IntelHex, ParseHexLineSplitsTheFields) {
    const Intel_Hex_Line h = intel_hex::Parse_Hex_Line(" :0300300002337A1E ");
    EXPECT_TRUE(h.Has_Colon);
    EXPECT_EQ(h.Count_Text, "03");
    EXPECT_EQ(h.Address_Text, "0030");
    EXPECT_EQ(h.Type_Text, "00");
    // The checksum 1E is not among the data pairs.
    EXPECT_EQ(h.Data_Pairs, (QStringList{"02", "33", "7A"}));
    EXPECT_EQ(h.Record_Type, 0);
    EXPECT_FALSE(intel_hex::Parse_Hex_Line("0300300002337A1E").Has_Colon);
}
