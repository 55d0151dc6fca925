// The exact commands each block transfer sends, checked against lists written out from the
// protocol: plain, indexed (relay digit, packed index, output number, condition code), split
// long (SROT/SRO2), two-byte (SPDL) values, the wake-ups and the idle counters.
#include "config_window/frmConfig.h"
#include "link/clsDULoad.h"
#include "platform/forms/dialogs.h"
#include "transfers/transfer_env.h"

#include <gtest/gtest.h>

namespace cc = command_catalogue;
using transfer_test::Module_Link;

namespace {

// "M" & v for each mnemonic.
QStringList plain(const QStringList& mnemonics, long long v = 0) {
    // With the default v of 0 this lists what a zeroed block sends, so a test writes out by hand
    // just the fields it has set.
    QStringList out;
    for (const QString& m : mnemonics) out << m + QString::number(v);
    return out;
}
// "M" & (i * 256 + v) for i = 0 .. count - 1.
QStringList packed(const QString& m, int count, long long v = 0, int first = 0) {
    // The index sits in the high byte and the value in the low one. The multiplication is done in
    // long long, and `first` moves the range without changing its length: packed("RFAD", 7, 0, 1)
    // gives RFAD256 to RFAD1792.
    QStringList out;
    for (int i = first; i < first + count; ++i) out << m + QString::number(i * 256LL + v);
    return out;
}
QStringList queries(const QStringList& mnemonics) {
    QStringList out;
    for (const QString& m : mnemonics) out << m + "?";
    return out;
}
// The index follows the question mark, so indexed_queries("LDOP", 4) gives LDOP?0 to LDOP?3.
// Mnemonics that count their outputs from 1, such as DLAY, are written out in the tests instead.
QStringList indexed_queries(const QString& m, int count, int first = 0) {
    QStringList out;
    for (int i = first; i < first + count; ++i) out << m + "?" + QString::number(i);
    return out;
}

// Each test gets its own link to the module simulator. The frame record is cleared once the link
// is up, so the lists compared later start with the test's own first command. A failed ASSERT in
// SetUp keeps the test body from running.
class Sequences : public ::testing::Test {
protected:
    Module_Link link;
    void SetUp() override {
        ASSERT_TRUE(link.ok());
        link.Clear();
    }
};

}  // namespace

// The relay argument counts from 0, the digit in the frames from 1: relay 1 sends CON2 followed by
// the value 3, hence CON23. AVL adds its own index after the digit, so AVL[1] = 5500 becomes AV2,
// 1, 5500. SINP and SAIN pack the zero-based relay instead: 1 * 256 + 5 = 261. RIHT and the
// parameters from INID on carry no relay at all.
TEST_F(Sequences, IdleBlockOfRelayTwoCarriesDigitIndexAndPackedForms) {
    Idle_Block b{};
    b.CONI = 3, b.INVI = 4, b.IPUL = 16, b.DUTI = 2, b.TIMS = 15, b.D2RN = 30, b.D2EN = 1,
    b.ORLN = 1, b.TSET = 847, b.RIHT = 1157, b.IDLE = 3529, b.AINN = 2, b.AIVN = 1,
    b.AVL = {6000, 5500, -20}, b.SINP = 5, b.SAIN = 6, b.INID = 7, b.PUST = 8, b.PUAR = 1,
    b.FIAN = 9, b.NRPI = 10, b.NRIM = 1, b.NRAI = 11;
    (void)DULoad().Upload_ID_Block(1, b);
    // The frames written out from the protocol go in this order (a parameter added later goes
    // where its row places it), and the block sends nothing else.
    QStringList up = link.Frames();
    // An empty result means that each listed frame was found, in this order. The check tolerates
    // other frames in between, which is why the frame count is compared separately below.
    EXPECT_EQ(transfer_test::Missing_In_Order(
                  {"WKUP", "CON23", "INV24", "IPU216", "DUT22", "IDL23529", "RIHT1157", "TSE2847", "TIM215", "D2R230",
                   "D2E21", "ORL21", "AIN22", "AIV21", "AV206000", "AV215500", "AV22-20", "SINP261", "SAIN262",
                   "INID7", "PUST8", "PUAR1", "FIAN9", "NRPI10", "NRIM1", "NRAI11"},
                  up),
              QString())
        << up.join(" ").toStdString();
    // The extra 1 is the wake-up, which the block's plan doesn't count. The download below has no
    // wake-up and must match its plan exactly.
    EXPECT_EQ(up.size(), 1 + transfer_test::Commands(cc::Block::ID, cc::Direction::Up));
    EXPECT_TRUE(link.Rejected().isEmpty()) << link.Rejected().join(" ").toStdString();

    link.Clear();
    // Relay 3 is asked for as number 4 in the queries with a digit, but as index 3 in SINP and
    // SAIN, which count from 0 here as in the upload.
    DULoad().Download_ID_Block(3);
    const QStringList down = link.Frames();
    EXPECT_EQ(transfer_test::Missing_In_Order(
                  {"CONI?4", "INVI?4", "MASK?4", "IPUL?4", "DUTI?4", "TIMS?4", "D2RN?4", "D2EN?4", "ORLN?4", "TSET?4",
                   "RIHT?4", "IDLE?4", "AINN?4", "AIVN?4", "AVL4?0", "AVL4?1", "AVL4?2", "SINP?3", "SAIN?3", "INID?",
                   "PUST?", "PUAR?", "FIAN?", "NRPI?", "NRIM?", "NRAI?"},
                  down),
              QString())
        << down.join(" ").toStdString();
    EXPECT_EQ(down.size(), transfer_test::Commands(cc::Block::ID, cc::Direction::Down));
}

// SROT doesn't fit in 16 bits, so it travels as a remainder and a multiple of 65536: 70000 = 1 *
// 65536 + 4464, sent as SROT4464 and SRO21. The download has to ask for both halves and join them
// again.
TEST_F(Sequences, StartBlockSplitsTheRotationLimitAndFramesTheUploadWithWakeUps) {
    Start_Block s{};
    s.SROT = 70000;
    s.Hot_Outside_Start = 1;
    s.STVO = 12100;
    s.CETL = -3;
    (void)DULoad().Upload_STA_Block(s);
    QStringList want{"WKUP"};
    want << "STEN0" << "STOM0" << "STVO12100" << "STDU0" << "CHDL0" << "SROT4464" << "SRO21";
    want << plain({"ESSN", "ESPR", "STDL", "VBA2", "CBA2"}) << "STTE2" << "STOH0" << "CETL-3";
    want << plain({"TSMI", "TSMA", "TSER", "TXER", "STLV", "STIV", "SASR", "SAAI", "STBV",
                   "SBTE", "QCST", "ASIV", "ST2V", "STPO", "STAP", "ASPO", "SIAT", "SSTI"});
    // This block is closed by a second wake-up as well as opened by one; the whole-image test
    // counts on that extra frame.
    want << "WKUP";
    EXPECT_EQ(link.Frames(), want);

    link.Clear();
    // The replies to both halves are fixed here, so the joined value is checked against known
    // input: 4464 + 1 * 65536 = 70000.
    link.sim().set_reply("SROT?", "4464\r");
    link.sim().set_reply("SRO2?", "1\r");
    const Start_Block got = DULoad().Download_STA_Block();
    EXPECT_EQ(got.SROT, 70000.0);
    // The queries don't follow the upload's order: ASPO, STPO, STAP and ST2V come much earlier,
    // and STIV goes before STLV. Neither list can be derived from the other.
    EXPECT_EQ(link.Frames(),
              queries({"STEN", "STOM", "STVO", "STDU", "CHDL", "SROT", "SRO2", "ASPO", "ESSN",
                       "ESPR", "STDL", "STPO", "STAP", "ST2V", "VBA2", "CBA2", "STTE", "STOH",
                       "CETL", "TSMI", "TSMA", "TSER", "TXER", "STIV", "STLV", "SASR", "ASIV",
                       "SAAI", "STBV", "SBTE", "QCST", "SIAT", "SSTI"}));
}

// SPDL values are sent as two packed bytes, low byte first, at indexes 2n and 2n + 1. SPDL[1] =
// 1000 is 3 * 256 + 232, so index 2 gives 512 + 232 = 744 and index 3 gives 768 + 3 = 771. LEOF
// gathers its four flags into one number, the first as bit 0: {1, 0, 1, 1} is 1 + 4 + 8 = 13.
TEST_F(Sequences, AuxiliaryBlockSendsSpdlAsTwoBytesAndItsSubBlocksInBetween) {
    Auxiliary_Block a{};
    a.SPDL[1] = 1000;
    a.LEOF = {1, 0, 1, 1};
    a.CLHT = -5;
    a.ALDU[0].ALVB = 12300;
    a.CLEN[3].CLSD[3] = 10;
    (void)DULoad().Upload_AUX_Block(a);

    QStringList want{"WKUP"};
    want << plain({"R1OM", "IGOM", "LEOM", "PUOM", "ALOM", "KYOM", "EKOM", "EBOM", "EIOM",
                   "EAOM", "FDOM", "ASOM", "SPOM", "TMOM", "ICOM", "CLOM", "ATOM", "HEAT",
                   "CLET"})
         << "CLHT-5" << plain({"CLCT", "CLHR", "CLCR", "CVRD"}) << packed("LDOP", 4) << "LEOF13";
    // The pulse commands carry the output number as a digit from 1 and then the value, so ADL10 is
    // output 1 with value 0.
    for (int n = 1; n <= 4; ++n)
        want << "ADL" + QString::number(n) + "0" << "ADT" + QString::number(n) + "0";
    // ALBE and ALVB have no output number. They are repeated for each output, and the value set in
    // ALDU[0] is expected all four times although the other outputs hold 0.
    for (int n = 0; n < 4; ++n)
        want << "ALDU" + QString::number(n * 256) << "ALPE" + QString::number(n * 256)
             << "ALDT" + QString::number(n * 256) << "ALBE0" << "ALVB12300";
    // The climate conditions are numbered through all outputs as 4 * n + k. CLEN[3].CLSD[3] is
    // therefore number 15, and its value 10 goes out as 15 * 256 + 10 = 3850.
    for (int n = 0; n < 4; ++n) {
        for (const char* m : {"CLEN", "CLTR", "CLIN", "CLHM", "CLKL", "CLOF"})
            want << QString(m) + QString::number(n * 256);
        for (int k = 0; k < 4; ++k) {
            const int c = 4 * n + k;
            want << "CLSD" + QString::number(c * 256 + (c == 15 ? 10 : 0))
                 << "CLAD" + QString::number(c * 256) << "CLDD" + QString::number(c * 256);
        }
    }
    want << packed("FDDL", 4)
         << QStringList{"SPDL0", "SPDL256", "SPDL744", "SPDL771", "SPDL1024", "SPDL1280",
                        "SPDL1536", "SPDL1792"}
         << packed("TMDL", 4) << plain({"TMMD", "RTOM", "ITOM", "AVOM"}) << packed("KLMD", 4)
         << packed("ELMD", 2)
         << plain({"KLBM", "EKLB", "SPSM", "SPSI", "BRAP", "BDIN", "PKIO", "PKIM"})
         << packed("PKID", 4) << "ERBO0" << packed("ERBD", 2)
         << plain({"R1MO", "ERIO", "EFOM", "IFOM", "ARIO", "A2OM", "DSOM", "ESOM", "FO21",
                   "FE21"});
    // Checks the hand-written list itself: one wake-up, 80 commands of the block proper, 4 * 2 for
    // pulses, 4 * 5 for alarms and 4 * (6 + 4 * 3) for climate. A new parameter changes one of
    // these terms.
    EXPECT_EQ(want.size(), 1 + 80 + 8 + 20 + 72);
    EXPECT_EQ(link.Frames(), want);
    EXPECT_TRUE(link.Rejected().isEmpty()) << link.Rejected().join(" ").toStdString();

    link.Clear();
    DULoad().Download_AUX_Block();
    QStringList q = queries({"R1OM", "IGOM", "LEOM", "PUOM", "ALOM", "KYOM", "EKOM", "EBOM",
                             "EIOM", "EAOM", "FDOM", "ASOM", "SPOM", "TMOM", "ICOM", "CLOM",
                             "ATOM", "HEAT", "CLET", "CLHT", "CLCT", "CLHR", "CLCR", "CVRD"});
    q << indexed_queries("LDOP", 4) << "LEOF?";
    // The queries use other mnemonics than the upload: DLAY and DUTO here, ADL and ADT there. The
    // output number still counts from 1.
    for (int n = 1; n <= 4; ++n) q << QString("DLAY?%1").arg(n) << QString("DUTO?%1").arg(n);
    for (int n = 0; n < 4; ++n)
        q << QString("ALDU?%1").arg(n) << QString("ALPE?%1").arg(n) << QString("ALDT?%1").arg(n)
          << "ALBE?" << "ALVB?";
    for (int n = 0; n < 4; ++n) {
        for (const char* m : {"CLEN", "CLTR", "CLIN", "CLHM", "CLKL", "CLOF"})
            q << QString(m) + "?" + QString::number(n);
        for (int k = 0; k < 4; ++k)
            for (const char* m : {"CLSD", "CLAD", "CLDD"})
                q << QString(m) + "?" + QString::number(4 * n + k);
    }
    // SPDL is asked for as four whole values, not eight bytes. That is why the total below has 76
    // where the upload has 80, besides the missing wake-up.
    q << indexed_queries("FDDL", 4) << indexed_queries("SPDL", 4) << indexed_queries("TMDL", 4)
      << queries({"TMMD", "RTOM", "ITOM", "AVOM"}) << indexed_queries("KLMD", 4)
      << indexed_queries("ELMD", 2)
      << queries({"KLBM", "EKLB", "SPSM", "SPSI", "BRAP", "BDIN", "PKIO", "PKIM"})
      << indexed_queries("PKID", 4) << "ERBO?" << indexed_queries("ERBD", 2)
      << queries({"R1MO", "ERIO", "EFOM", "IFOM", "ARIO", "A2OM", "DSOM", "ESOM", "FO21", "FE21"});
    EXPECT_EQ(q.size(), 76 + 8 + 20 + 72);
    EXPECT_EQ(link.Frames(), q);
}

// SMTP depends on the check box of the configuration window, not on the block, so the same block
// is sent twice with the box changed in between. The value 255 fills the low byte completely: the
// second RESI is 256 + 255 = 511.
TEST_F(Sequences, MultiplexUploadEndsWithSmtpOnlyWhileTheBoxIsTicked) {
    const Multiplex_Block m{1, {255, 255}};
    frmConfig_().chkShowResValue->setValue(1);
    (void)DULoad().Upload_MTP_Block(m);
    EXPECT_EQ(link.Frames(), (QStringList{"WKUP", "MTPL1", "RESI255", "RESI511", "SMTP"}));
    frmConfig_().chkShowResValue->setValue(0);
    link.Clear();
    (void)DULoad().Upload_MTP_Block(m);
    EXPECT_EQ(link.Frames(), (QStringList{"WKUP", "MTPL1", "RESI255", "RESI511"}));
}

TEST_F(Sequences, CalibrationHardwareGeneralAndRfBlocks) {
    Config_Image img = transfer_test::Sample_Image();
    // RCAL is sent in thousandths, 1.234 as 1234. TOSN puts its index in a digit before the value,
    // because a value such as 258 wouldn't fit in the low byte of a packed number.
    img.Calibration.RCAL = 1.234f;
    img.Calibration.TOSN = {3, 258};
    img.Calibration.RMAX = 19900, img.Calibration.RMIN = 100, img.Calibration.RSTE = 256;
    img.Calibration.NIDL = 10, img.Calibration.FIDM = 250;
    (void)DULoad().Upload_CAL_Block(img.Calibration);
    EXPECT_EQ(link.Frames(), (QStringList{"RCAL1234", "TOS03", "TOS1258", "RMAX19900", "RMIN100",
                                          "RSTE256", "NIDL10", "FIDM250"}));
    link.Clear();
    DULoad().Download_CAL_Block();
    // The download reads more than the upload writes: VCAL, INDA, ACAL and AOFS are asked for here
    // but are missing from the frames above.
    QStringList q = queries({"RCAL", "VCAL"});
    q << indexed_queries("TOSN", 2) << queries({"RMAX", "RMIN", "RSTE"}) << indexed_queries("INDA", 7);
    for (int c = 0; c < 4; ++c) q << QString("ACAL?%1").arg(c) << QString("AOFS?%1").arg(c);
    q << "NIDL?" << "FIDM?";
    EXPECT_EQ(link.Frames(), q);

    link.Clear();
    // The fourth value, 2570, must not appear in the upload. The record isn't cleared before the
    // download, so one list covers both directions, with OVER and HVER only queried.
    const Hardware_Block hs{1, 2, 3, 2570, 4, 5};
    (void)DULoad().Upload_HS_Block(hs);
    DULoad().Download_HS_Block();
    EXPECT_EQ(link.Frames(), (QStringList{"REFC1", "INDP2", "VEHT3", "RPMR4", "SLEP5", "REFC?",
                                          "INDP?", "VEHT?", "OVER?", "HVER?", "RPMR?", "SLEP?"}));

    link.Clear();
    General_Block g{};
    // AUDL goes out whole even above 65535, unlike SROT. The serial number loses its surrounding
    // spaces but keeps its leading zeros, so it is handled as text.
    g.DMAP = 15, g.AUDL = 100000, g.AVWT = -3, g.NSER = "  0042 ";
    (void)DULoad().Upload_GEN_Block(g);
    QStringList want{"WKUP", "DMAP15", "IPOL0", "ACMP0", "RSTM0", "AIRC0", "KLUT0", "AUDL100000"};
    want << plain({"ANTI", "ATDL", "AVSW", "AVDL", "ACQS", "QATV", "AVWD"}) << "AVWT-3"
         << plain({"AVNI", "AVRS", "AV2M", "KLSI", "EQRM"}) << "NSER0042";
    EXPECT_EQ(link.Frames(), want);

    link.Clear();
    RF_Block rf{};
    rf.RFEN = 1, rf.RFPA = 65535;
    // The vehicle number takes index 0 of RFAD, giving RFAD5; indexes 1 to 7 follow as packed
    // zeros. TEST? precedes the upload and the download alike, and the block read back must equal
    // the one sent.
    rf.RFAD.Vehicle_Number = 5;
    (void)DULoad().Upload_RF_Block(rf);
    const RF_Block back = DULoad().Download_RF_Block().value;
    QStringList rfw{"TEST?", "RFEN1", "RFLA0", "RFNP0", "RFPA65535", "RFAD5"};
    rfw << packed("RFAD", 7, 0, 1) << "TEST?" << queries({"RFEN", "RFLA", "RFNP", "RFPA"})
        << indexed_queries("RFAD", 8);
    EXPECT_EQ(link.Frames(), rfw);
    EXPECT_EQ(back, rf);
}

TEST_F(Sequences, IdleCountersInstallationDateAndCalibrationValues) {
    (void)DULoad().Let_All_Idle_Counters({300, 0, 0, 0, 0});
    // Each counter is sent as four packed bytes, low byte first, which makes indexes 0 to 19 for
    // the five. 300 = 1 * 256 + 44 gives IDLT44 and 256 + 1 = IDLT257. RIDL closes the series.
    QStringList want{"IDLT44", "IDLT257", "IDLT512", "IDLT768"};
    for (int n = 4; n < 20; ++n) want << "IDLT" + QString::number(n * 256);
    want << "RIDL";
    EXPECT_EQ(link.Frames(), want);

    link.Clear();
    (void)DULoad().Reset_Idle_Counters({0, 1, 2, 3, 4});
    (void)DULoad().Get_All_Idle_Counters();
    // Counter k is reset with EIDL number k + 1 and read with DISP number k + 3. The resets go
    // first, so the texts checked below must show zero even for the counter just set to 300.
    EXPECT_EQ(link.Frames(), (QStringList{"EIDL1", "EIDL2", "EIDL3", "EIDL4", "EIDL5", "DISP?3",
                                          "DISP?4", "DISP?5", "DISP?6", "DISP?7"}));
    for (const QString& t : Idle_Counter_Texts) EXPECT_EQ(t, "000:00:00:00");

    link.Clear();
    (void)DULoad().Upload_Install_Date({"2021-05-20", "14:03:09"});
    (void)DULoad().Upload_Install_Date({"0000-00-00", "00:00:00"});
    // The year takes two bytes, low first: 2021 = 7 * 256 + 229 gives INDA229 and 256 + 7 = 263.
    // Month, day, hour, minute and second follow at indexes 2 to 6, for example 2 * 256 + 5 = 517
    // for May. A date of zeros sends seven packed zeros.
    QStringList dates{"INDA229", "INDA263", "INDA517", "INDA788", "INDA1038", "INDA1283", "INDA1545"};
    dates << packed("INDA", 7);
    EXPECT_EQ(link.Frames(), dates);

    link.Clear();
    (void)DULoad().ANInput_CountOffset_DownUpload(2, 17);
    (void)DULoad().RPMCalib_DownUpload(0.0625f);
    (void)DULoad().VoltageCalib_DownUpload(53.799f);
    (void)DULoad().ANInput_VoltageCalib_DownUpload(3, 1.5f);
    (void)DULoad().TemperCalib_DownUpload(1, 258);
    (void)DULoad().Upload_Vehicle_Number("  77 ");
    // AOFS packs its input, 2 * 256 + 17 = 529, while ACAL puts it in a digit: ACA3 and 1500. The
    // RCAL input lies exactly between two thousandths, 62.5, and is expected as 62.
    EXPECT_EQ(link.Frames(),
              (QStringList{"AOFS529", "RCAL62", "VCAL53799", "ACA31500", "TOS1258", "NSER77"}));
    // Called without a value, the same methods read from the module, so these lines check the way
    // back, including the division by 1000.
    EXPECT_FLOAT_EQ(DULoad().VoltageCalib_DownUpload(), 53.799f);
    EXPECT_FLOAT_EQ(DULoad().ANInput_VoltageCalib_DownUpload(3), 1.5f);
    EXPECT_EQ(DULoad().ANInput_CountOffset_DownUpload(2), 17);
    EXPECT_EQ(DULoad().Download_Vehicle_Number(), "77");
    EXPECT_TRUE(link.Rejected().isEmpty()) << link.Rejected().join(" ").toStdString();
}

// Block sizes come from the command catalogue, and each block's start is the sum of the sizes
// before it. A parameter added to a plan thus shifts the expected positions by itself, while a
// change in the order of blocks still fails.
TEST_F(Sequences, WholeImageGoesInTheFixedBlockOrder) {
    using enum cc::Block;
    using transfer_test::Commands;
    constexpr cc::Direction Up = cc::Direction::Up, Down = cc::Direction::Down;
    const Config_Image img = transfer_test::Sample_Image();
    (void)DULoad().Upload_All(img);
    const QStringList up = link.Frames();
    // Each block sends the commands of its plan, framed: a wake-up before the idle, start,
    // auxiliary, multiplex and general blocks and one more after the start block, the four
    // outputs' pulse, alarm and climate blocks inside the auxiliary one, the board check before
    // the RF block.
    const int outputs = 4 * (Commands(PO, Up) + Commands(AL, Up) + Commands(CL, Up));
    const int cal = Commands(CAL, Up), hs = Commands(HS, Up), id = 1 + Commands(ID, Up), sta = 1 + Commands(STA, Up) + 1,
              aux = 1 + Commands(AUX, Up) + outputs, mtp = 1 + Commands(MTP, Up), gen = 1 + Commands(GEN, Up),
              rf = 1 + Commands(RF, Up);
    // This has to be an ASSERT: the positions below index into the list and could run past its end
    // if the total were wrong.
    ASSERT_EQ(up.size(), cal + hs + 4 * id + sta + aux + mtp + gen + rf);
    const int id_at = cal + hs, sta_at = id_at + 4 * id, aux_at = sta_at + sta, mtp_at = aux_at + aux,
              gen_at = mtp_at + mtp, rf_at = gen_at + gen;
    // Compares only the beginning of a frame, since the values after it come from the sample
    // image.
    auto starts = [&](qsizetype at, const char* head) {
        EXPECT_TRUE(up.at(at).startsWith(QLatin1String(head))) << at << " " << up.at(at).toStdString();
    };
    // aux_at - 1 is the start block's closing wake-up and aux_at the auxiliary block's own, so two
    // wake-ups stand side by side there. The fourth idle block begins three block lengths after
    // id_at, with CON4 behind its wake-up.
    starts(0, "RCAL"), starts(cal, "REFC"), starts(id_at, "WKUP"), starts(id_at + 1, "CON1"),
        starts(id_at + 3 * id + 1, "CON4"), starts(sta_at, "WKUP"), starts(sta_at + 1, "STEN"),
        starts(aux_at - 1, "WKUP"), starts(aux_at, "WKUP"), starts(aux_at + 1, "R1OM"), starts(mtp_at, "WKUP"),
        starts(mtp_at + 1, "MTPL"), starts(gen_at, "WKUP"), starts(gen_at + 1, "DMAP"), starts(rf_at - 1, "NSER"),
        starts(rf_at, "TEST?"), starts(up.size() - 1, "RFAD");

    link.Clear();
    // Stands in for the user during the download and records message boxes, so the test can
    // require that a complete read shows none.
    forms::ScriptedAnswerer answers;
    DULoad().Download_All().value;
    EXPECT_TRUE(DULoad().Last_Transfer().read_whole);
    EXPECT_TRUE(answers.msgboxes.empty());
    const QStringList down = link.Frames();
    // The queries of each block's plan, the outputs' blocks inside the auxiliary one, the board
    // check before the RF block.
    const int d_cal = Commands(CAL, Down), d_hs = Commands(HS, Down), d_id = Commands(ID, Down),
              d_sta = Commands(STA, Down), d_mtp = Commands(MTP, Down), d_gen = Commands(GEN, Down),
              d_aux = Commands(AUX, Down) + 4 * (Commands(PO, Down) + Commands(AL, Down) + Commands(CL, Down)),
              d_rf = 1 + Commands(RF, Down);
    ASSERT_EQ(down.size(), d_cal + d_hs + 4 * d_id + d_sta + d_aux + d_mtp + d_gen + d_rf);
    // The queries have no wake-ups, so each position falls directly on the block's first query.
    // The auxiliary size already includes the four outputs' blocks.
    const int d_sta_at = d_cal + d_hs + 4 * d_id, d_mtp_at = d_sta_at + d_sta + d_aux, d_gen_at = d_mtp_at + d_mtp;
    EXPECT_EQ(down.at(0), "RCAL?");
    EXPECT_EQ(down.at(d_cal), "REFC?");
    EXPECT_EQ(down.at(d_cal + d_hs), "CONI?1");
    EXPECT_EQ(down.at(d_sta_at), "STEN?");
    EXPECT_EQ(down.at(d_sta_at + d_sta), "R1OM?");
    EXPECT_EQ(down.at(d_mtp_at), "MTPL?");
    EXPECT_EQ(down.at(d_gen_at), "DMAP?");
    // The place of NSER is looked up in the general block's plan, so parameters added before it
    // don't break this check.
    EXPECT_EQ(down.at(d_gen_at + transfer_test::Steps_Before(GEN, Down, "NSER")), "NSER?");
    EXPECT_EQ(down.at(d_gen_at + d_gen), "TEST?");
}
