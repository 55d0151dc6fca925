// The RF address record: the packing into the module's eight bytes and back, range refusal, the
// comparison of two blocks, and the PAN address file.
#include "config/modRFSubs_address.h"
#include "platform/runtime/vb.h"
#include "platform/textfile.h"
#include "rf/engine/modRFSubs.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <random>

using modRFSubs::RF_Address_Bytes;

namespace {

// IEEE_Address is the one field passed on without a cast: its top value, 16777215, does not fit in
// 16 bits. The casts on the other three keep 16384 and -1 intact, so the refusal test's
// out-of-range values reach the code under test unchanged.
RF_Address address(int vehicle, int client, int network, int ieee) {
    RF_Address a;
    a.Vehicle_Number = static_cast<int16_t>(vehicle);
    a.Client_Number = static_cast<int16_t>(client);
    a.Network_Number = static_cast<int16_t>(network);
    a.IEEE_Address = ieee;
    return a;
}

}  // namespace

// The rows fix a little-endian layout of 64 bits: vehicle in bits 0-13, client in 14-25, network
// in 26-39, IEEE in 40-63. Client 1 is therefore bit 14, which is 64 in byte 1, and client 4 is
// bit 16, which is 1 in byte 2. Network 1 is bit 26, which is 4 in byte 3, a byte it shares with
// the client's top two bits.
TEST(RFAddressRecord, PackingTable) {
    struct Case {
        RF_Address a;
        RF_Address_Bytes bytes;
    };
    // Single-bit rows show where a field starts or crosses into the next byte. IEEE 258 (256 + 2)
    // gives 2 then 1 in bytes 5 and 6, proving low byte first, and the last row fills every field
    // to its maximum.
    const Case cases[] = {
        {address(1, 0, 0, 0), {1, 0, 0, 0, 0, 0, 0, 0}},
        {address(0, 1, 0, 0), {0, 64, 0, 0, 0, 0, 0, 0}},
        {address(0, 4, 0, 0), {0, 0, 1, 0, 0, 0, 0, 0}},
        {address(0, 1024, 0, 0), {0, 0, 0, 1, 0, 0, 0, 0}},
        {address(0, 0, 1, 0), {0, 0, 0, 4, 0, 0, 0, 0}},
        {address(0, 0, 64, 0), {0, 0, 0, 0, 1, 0, 0, 0}},
        {address(0, 0, 0, 65536), {0, 0, 0, 0, 0, 0, 0, 1}},
        {address(256, 0, 0, 258), {0, 1, 0, 0, 0, 2, 1, 0}},
        {address(16383, 4095, 16383, 16777215), {255, 255, 255, 255, 255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(modRFSubs::Pack_RF_Address(c.a), c.bytes);
        EXPECT_EQ(modRFSubs::Unpack_RF_Address(c.bytes), c.a);
    }
}

// The widths 14 + 12 + 14 + 24 use all 64 bits, so any eight bytes must unpack to an in-range
// record and pack back unchanged.
TEST(RFAddressRecord, RoundTripsBothWays) {
    // The fixed seed repeats the same generator sequence on each run, so a failure can be
    // reproduced.
    std::mt19937 rng(7);
    for (int i = 0; i < 20000; ++i) {
        RF_Address_Bytes b;
        for (auto& x : b) x = static_cast<uint8_t>(rng() & 255);
        const RF_Address a = modRFSubs::Unpack_RF_Address(b);
        ASSERT_TRUE(modRFSubs::RF_Address_In_Range(a));
        ASSERT_EQ(modRFSubs::Pack_RF_Address(a), b);
        // Each modulus is one above its field's maximum, so the draws cover the whole range. The
        // order in which the arguments are evaluated is unspecified, but the check holds whichever
        // draw lands in which field.
        const RF_Address n = address(static_cast<int>(rng() % 16384), static_cast<int>(rng() % 4096),
                                     static_cast<int>(rng() % 16384), static_cast<int>(rng() % 16777216));
        ASSERT_EQ(modRFSubs::Unpack_RF_Address(modRFSubs::Pack_RF_Address(n)), n);
    }
}

// A field outside its bits is refused: it never spills into the neighbouring field.
TEST(RFAddressRecord, OutOfRangeFieldIsRefused) {
    for (const RF_Address& a : {address(16384, 0, 0, 0), address(-1, 0, 0, 0), address(0, 4096, 0, 0),
                                address(0, 0, 16384, 0), address(0, 0, -5, 0), address(0, 0, 0, 16777216),
                                address(0, 0, 0, -1)}) {
        EXPECT_FALSE(modRFSubs::RF_Address_In_Range(a));
        try {
            // Pack must throw by itself, without relying on the caller having asked
            // RF_Address_In_Range first; returning at all is the failure.
            modRFSubs::Pack_RF_Address(a);
            ADD_FAILURE() << "packed " << a.Vehicle_Number << " " << a.Client_Number << " " << a.Network_Number;
        } catch (const vb::VbError& e) {
            // 6 is Visual Basic's Overflow error number.
            EXPECT_EQ(e.number, 6);
        }
    }
}

TEST(RFAddressRecord, DiffersOnEachOfTheEightFields) {
    RF_Block base;
    base.RFEN = 1;
    base.RFNP = 1;
    base.RFPA = 1234;
    base.RFAD = address(3, 5, 7, 65793);
    EXPECT_FALSE(modRFSubs::RF_Address_Differs(base, base));
    // Each entry alters one field of a fresh copy of the base, so a field left out of the
    // comparison fails on its own entry.
    const std::function<void(RF_Block&)> changes[] = {
        [](RF_Block& b) { b.RFEN = 0; },
        [](RF_Block& b) { b.RFLA = 1; },
        [](RF_Block& b) { b.RFNP = 0; },
        [](RF_Block& b) { b.RFPA = 1235; },
        [](RF_Block& b) { b.RFAD.Vehicle_Number = 4; },
        [](RF_Block& b) { b.RFAD.Client_Number = 6; },
        [](RF_Block& b) { b.RFAD.Network_Number = 8; },
        [](RF_Block& b) { b.RFAD.IEEE_Address = 65794; },
    };
    for (const auto& change : changes) {
        RF_Block other = base;
        change(other);
        // Asked in both orders, because the answer must not depend on which block comes first.
        EXPECT_TRUE(modRFSubs::RF_Address_Differs(base, other));
        EXPECT_TRUE(modRFSubs::RF_Address_Differs(other, base));
    }
    EXPECT_EQ(modRFSubs::Empty_RF_Address(), RF_Block{});
    EXPECT_EQ(modRFSubs::Empty_RF_Link_State(), RF_Link_State{});
}

// ---- PAN address file ------------------------------------------------------------------------

class PanAddressFile : public ::testing::Test {
protected:
    void SetUp() override { QDir().mkpath(QFileInfo(modRFSubs::PAN_Address_File_Path()).path()); }
    static RF_Block sample() {
        RF_Block b;
        b.RFEN = 1;
        b.RFLA = 0;
        b.RFNP = 1;
        b.RFPA = 1234;
        b.RFAD = address(3, 5, 7, 65793);
        return b;
    }
};

// Titles are single-byte Latin text, not UTF-8, lines end in CR LF, and each number has a space on
// both sides. The file is opened without text mode so that the line ends are compared as written.
TEST_F(PanAddressFile, ExactBytesOfTheSample) {
    EXPECT_EQ(modRFSubs::PAN_Address_File_Path(),
              QDir(testenv::root()).filePath("Brenmore Technologie/KestrelOn/Temp/KRX_PANadr.cfg"));
    ASSERT_TRUE(modRFSubs::Save_PAN_Address_File(sample()));
    QFile f(modRFSubs::PAN_Address_File_Path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray expected =
        "\xC9tat d'activation du chip RF\r\n 1 \r\n"
        "Installation du Chip RF de puissance (1-Oui, 0-ordinaire chip)\r\n 0 \r\n"
        "Configuration du PAN-Ma\xEEtre \r\n 1 \r\n"
        "Num\xE9ro du r\xE9seau PAN-ID\r\n 1234 \r\n"
        "Adresse - Num\xE9ro de v\xE9hicule\r\n 3 \r\n"
        "Adresse - Num\xE9ro du client\r\n 5 \r\n"
        "Adresse - Num\xE9ro du R\xE9seau\r\n 7 \r\n"
        "Adresse - Num\xE9ro du IEEE\r\n 65793 \r\n";
    EXPECT_EQ(f.readAll(), expected);
    EXPECT_EQ(modRFSubs::Load_PAN_Address_File(), sample());
}

// A file edited outside the program: anything but sixteen lines of numbers within the fields'
// ranges reads as no saved master.
TEST_F(PanAddressFile, DamagedFilesReadAsNoSavedMaster) {
    // Values sit at the odd indexes, 1 to 15. The one-letter titles still load, which shows that
    // the title text is not checked.
    const QStringList good = {"a", " 1 ", "b", " 0 ", "c", " 1 ", "d", " 1234 ",
                              "e", " 3 ", "f", " 5 ", "g", " 7 ",  "h", " 65793 "};
    ASSERT_TRUE(textfile::write_lines(modRFSubs::PAN_Address_File_Path(), good));
    EXPECT_EQ(modRFSubs::Load_PAN_Address_File(), sample());
    struct Case {
        int line;
        QString text;
    };
    // Most numeric cases sit just past a limit: 65536 is one more than 16 unsigned bits hold, 256
    // one more than a byte, 16384 and 16777216 one more than 14 and 24 bits. 99999999999 overflows
    // even a 32-bit integer.
    const Case cases[] = {{1, " x "}, {1, ""}, {3, " 1.5 "}, {7, " 65536 "}, {9, " 16384 "}, {11, " -1 "},
                          {13, " 99999999999 "}, {15, " 16777216 "}, {5, " 256 "}};
    for (const Case& c : cases) {
        QStringList lines = good;
        lines[c.line] = c.text;
        ASSERT_TRUE(textfile::write_lines(modRFSubs::PAN_Address_File_Path(), lines));
        EXPECT_FALSE(modRFSubs::Load_PAN_Address_File().has_value()) << c.line << " " << c.text.toStdString();
    }
    // Fifteen lines leave the last title without its value.
    ASSERT_TRUE(textfile::write_lines(modRFSubs::PAN_Address_File_Path(), good.mid(0, 15)));
    EXPECT_FALSE(modRFSubs::Load_PAN_Address_File().has_value());
    // A missing file must read the same way as a damaged one. A regular file left here would also
    // stop mkpath from making a folder at this path.
    QFile::remove(modRFSubs::PAN_Address_File_Path());
    EXPECT_FALSE(modRFSubs::Load_PAN_Address_File().has_value());
}

// A write that cannot take the file's place says so and leaves what was there.
TEST_F(PanAddressFile, FailedWriteIsReported) {
    const QString path = modRFSubs::PAN_Address_File_Path();
    // The inner folder keeps the obstacle from being empty, so a plain folder removal could not
    // clear it.
    ASSERT_TRUE(QDir().mkpath(path + "/kept"));  // a folder stands where the file goes
    EXPECT_FALSE(modRFSubs::Save_PAN_Address_File(sample()));
    EXPECT_TRUE(QFileInfo(path + "/kept").isDir());
    EXPECT_FALSE(modRFSubs::Load_PAN_Address_File().has_value());
}
