// The command catalogue: command forms, reply reading, value forming and the shape of every
// block's transfer (commands and progress steps per direction).
#include "config/krx_layout.h"
#include "link/default_image.h"
#include "link/command_catalogue.h"
#include "platform/runtime/vb.h"

#include <QSet>
#include <gtest/gtest.h>
#include <map>

namespace cc = command_catalogue;

namespace {

const cc::Row& row(const char* m) {
    const cc::Row* r = cc::Find(QLatin1String(m));
    if (!r) throw std::runtime_error(std::string("no row ") + m);
    return *r;
}

QStringList set_texts(const char* m, const Config_Image& img, int slot = 0, int sub = 0) {
    const cc::Row& r = row(m);
    return cc::Set_Texts(r, slot, sub, cc::Module_Value(r, img, slot, sub));
}

long error_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::VbError& e) {
        return e.number;
    }
    return 0;
}

}  // namespace

TEST(Catalogue, EverySetPrefixAndQueryNamesOneModuleValue) {
    // Every set frame starts with a four-character prefix that names one value (or one packed
    // family); every query text names one value.
    std::map<QString, QString> prefixes;  // prefix -> owner
    std::map<QString, QString> queries;
    for (const cc::Row& r : cc::Rows()) {
        for (int slot = 0; slot < r.slot_count; ++slot)
            for (int sub = 0; sub < r.sub_count; ++sub) {
                const QString owner = QStringLiteral("%1/%2")
                                          .arg(QLatin1String(r.query ? r.query : r.set))
                                          .arg(cc::Module_Position(r, slot, sub));
                if (r.set && r.form != cc::Form::Text) {
                    const QString prefix = cc::Set_Texts(r, slot, sub, 0).first().left(4);
                    const bool packed = r.form == cc::Form::Packed || r.form == cc::Form::Byte_Pair;
                    const QString key_owner = packed ? QLatin1String(r.set) : owner;
                    auto [it, fresh] = prefixes.emplace(prefix, key_owner);
                    EXPECT_TRUE(fresh || it->second == key_owner) << prefix.toStdString();
                    EXPECT_EQ(prefix.size(), 4) << prefix.toStdString();
                }
                if (r.query) {
                    auto [it, fresh] = queries.emplace(cc::Query_Text(r, slot, sub), owner);
                    EXPECT_TRUE(fresh || it->second == owner) << it->first.toStdString();
                }
            }
    }
    // Stems with digits stay apart from the four-letter mnemonics that share their letters.
    for (const char* p : {"AV2M", "D2R1", "D2E4", "AV21", "IDL3", "SRO2", "ST2V"})
        EXPECT_TRUE(prefixes.count(QLatin1String(p))) << p;
    EXPECT_NE(prefixes[QStringLiteral("AV2M")], prefixes[QStringLiteral("AV21")]);
    EXPECT_EQ(prefixes.count(QStringLiteral("IDLT")), 0u);  // the counter write, not "IDL" & d
}

TEST(Catalogue, CommandTextsOfTheWorkedExamples) {
    Config_Image img{};
    img.Config.Idle[1].IPUL = 16;
    img.Config.Idle[1].AVL[1] = 5500;
    img.Config.Idle[1].SINP = 5;
    img.Config.Idle[3].SINP = 9;
    img.Config.Auxiliary.CLEN[3].CLSD[3] = 10;
    img.Config.Auxiliary.SPDL[1] = 1000;
    img.Config.Auxiliary.ALDU[2] = {5, 2, 50, 12300, 0};
    img.Config.Auxiliary.DLAY[0] = {3, 1};
    img.Config.Auxiliary.LDOP[2] = 4;
    img.Config.Auxiliary.CLHT = -5;
    img.Config.Auxiliary.LEOF = {1, 0, 1, 1};
    img.Config.Multiplex.RESI = {255, 255};
    img.Config.Start.SROT = 70000;
    img.Config.Start.Hot_Outside_Start = 1;
    img.Calibration.RCAL = 1.234f;

    struct Case {
        QStringList got, want;
    } cases[] = {
        {{cc::Query_Text(row("IPUL"), 1, 0)}, {"IPUL?2"}},
        {set_texts("IPU", img, 1), {"IPU216"}},
        {{cc::Query_Text(row("AVL"), 1, 1)}, {"AVL2?1"}},
        {set_texts("AV", img, 1, 1), {"AV215500"}},
        {set_texts("SINP", img, 1), {"SINP261"}},
        {{cc::Query_Text(row("SINP"), 3, 0)}, {"SINP?3"}},
        {set_texts("SINP", img, 3), {"SINP777"}},
        {{cc::Query_Text(row("CONI"), 3, 0)}, {"CONI?4"}},
        {{cc::Query_Text(row("RIHT"), 2, 0)}, {"RIHT?3"}},
        {{cc::Query_Text(row("INID"), 2, 0)}, {"INID?"}},
        {{cc::Query_Text(row("CLSD"), 3, 3), cc::Query_Text(row("CLAD"), 3, 3)},
         {"CLSD?15", "CLAD?15"}},
        {set_texts("CLSD", img, 3, 3), {"CLSD3850"}},
        {set_texts("SPDL", img, 1), {"SPDL744", "SPDL771"}},
        {set_texts("ALDU", img, 2) + set_texts("ALPE", img, 2) + set_texts("ALDT", img, 2) +
             set_texts("ALBE", img, 2) + set_texts("ALVB", img, 2),
         {"ALDU517", "ALPE514", "ALDT562", "ALBE0", "ALVB12300"}},
        {set_texts("ADL", img, 0) + set_texts("ADT", img, 0), {"ADL13", "ADT11"}},
        {{cc::Query_Text(row("DLAY"), 0, 0), cc::Query_Text(row("ALDU"), 0, 0)},
         {"DLAY?1", "ALDU?0"}},
        {set_texts("LDOP", img, 2), {"LDOP516"}},
        {set_texts("CLHT", img), {"CLHT-5"}},
        {set_texts("LEOF", img), {"LEOF13"}},
        {set_texts("RESI", img, 0) + set_texts("RESI", img, 1), {"RESI255", "RESI511"}},
        {set_texts("SROT", img) + set_texts("SRO2", img), {"SROT4464", "SRO21"}},
        {set_texts("STTE", img), {"STTE2"}},
        {set_texts("RCAL", img), {"RCAL1234"}},
        {set_texts("TOS", img, 1), {"TOS10"}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);

    img.Calibration.RCAL = 0.0625f;  // 62.5 goes to the even 62
    EXPECT_EQ(set_texts("RCAL", img), QStringList{"RCAL62"});
}

TEST(Catalogue, RepliesAreReadAsTheirFieldsSay) {
    struct Case {
        const char* mnemonic;
        const char* reply;
        double value;  // when error is 0
        long error;
    } cases[] = {
        {"DMAP", "12.5", 12, 0},   {"DMAP", "13.5", 14, 0},    {"DMAP", "300", 0, 6},
        {"DMAP", "", 0, 0},        {"DMAP", "ERRO", 0, 0},     {"DMAP", "7 extra", 7, 0},
        {"ANTI", "255", 0, 0},     {"ANTI", "256", 1, 0},      {"ANTI", "8", 8, 0},
        {"CLOM", "255", 0, 0},     {"CLOM", "254", 254, 0},    {"CLOM", "510", 0, 0},
        {"CLOM", "300", 45, 0},    {"CLOM", "-1", 0, 6},       {"KYOM", "256", 0, 6},
        {"KYOM", "-1", 0, 6},      {"AUDL", "100000", 100000, 0}, {"AVWT", "40000", 0, 6},
        {"SROT", "70000", 70000, 0}, {"SRO2", "2", 2, 0},      {"CLHT", "-5", -5, 0},
    };
    for (const Case& c : cases) {
        double v = -1;
        const long err = error_of([&] { v = cc::Read_Reply(row(c.mnemonic), QLatin1String(c.reply)); });
        EXPECT_EQ(err, c.error) << c.mnemonic << " " << c.reply;
        if (!c.error) {
            EXPECT_EQ(v, c.value) << c.mnemonic << " " << c.reply;
        }
    }
    EXPECT_FLOAT_EQ(static_cast<float>(cc::Read_Reply(row("RCAL"), "1234")), 1.234f);
    EXPECT_FLOAT_EQ(static_cast<float>(cc::Read_Reply(row("VCAL"), "53799")), 53.799f);
    EXPECT_FLOAT_EQ(static_cast<float>(cc::Read_Reply(row("RCAL"), "1234.6")), 1.2346f);
    EXPECT_FLOAT_EQ(static_cast<float>(cc::Read_Reply(row("VCAL"), "1234.6")), 1.235f);
}

TEST(Catalogue, ValuesThatCannotBeFormedFailBeforeSending) {
    Config_Image img{};
    img.Config.Start.STTE = 200;
    img.Config.Start.Hot_Outside_Start = 100;  // 2 x 100 + 200 > 255
    EXPECT_EQ(error_of([&] { set_texts("STTE", img); }), 6);
    img.Config.Auxiliary.LEOF = {255, 255, 0, 0};  // weighted sum 765
    EXPECT_EQ(error_of([&] { set_texts("LEOF", img); }), 6);
    img.Config.Auxiliary.SPDL[2] = 70000;
    EXPECT_EQ(error_of([&] { set_texts("SPDL", img, 2); }), 6);
    img.Config.Auxiliary.SPDL[2] = -1;
    EXPECT_EQ(error_of([&] { set_texts("SPDL", img, 2); }), 6);
}

TEST(Catalogue, InstallationDateTravelsAsSevenBytes) {
    const auto b = cc::Install_Date_Bytes({"2021-05-20", "14:03:09"});
    EXPECT_EQ(b, (std::array<uint8_t, 7>{229, 7, 5, 20, 14, 3, 9}));
    QStringList frames;
    for (int i = 0; i < 7; ++i) frames += cc::Set_Texts(row("INDA"), i, 0, b[size_t(i)]);
    EXPECT_EQ(frames, (QStringList{"INDA229", "INDA263", "INDA517", "INDA788", "INDA1038",
                                   "INDA1283", "INDA1545"}));
    EXPECT_EQ(cc::Install_Date_Bytes({"0000-00-00", "00:00:00"}), (std::array<uint8_t, 7>{}));
    const Install_Date_Time d = cc::Install_Date_From_Bytes({229, 7, 5, 20, 14, 3, 9});
    EXPECT_EQ(d.Install_Date, "2021-05-20");
    EXPECT_EQ(d.Install_Time, "14:03:09");
    EXPECT_EQ(cc::Install_Date_From_Bytes({}).Install_Date, "0000-00-00");
    EXPECT_EQ(error_of([] { cc::Install_Date_From_Bytes({0, 128, 1, 1, 0, 0, 0}); }), 6);
    EXPECT_EQ(error_of([] { cc::Install_Date_Bytes({"2021-13-45", "10:00:00"}); }), 13);
}

// Every row goes once per value it carries in its block's transfer (once per slot and element; in
// an entity block once per element of the entity transferred), each value is one command and one
// progress step, and the rows that go otherwise are named here.
TEST(Catalogue, EveryBlockHasTheCommandsAndStepsOfItsTransfer) {
    using D = cc::Direction;
    const QSet<QString> not_counted_down{"CLSD", "CLAD"};  // a condition's three delays: one step
    const QSet<QString> not_counted_up{"CLSD", "CLAD", "D2EN", "ORLN", "LEOF", "RFAD"};
    const QSet<QString> not_sent_up{"VCAL", "ACAL", "AOFS"};  // counted; the calibration dialog sends them
    const QSet<QString> not_uploaded{"OVER", "HVER", "MASK", "INDA"};  // read only (INDA by its own routine)
    const QSet<QString> two_commands_up{"SPDL"};                      // low byte, then high byte
    const cc::Block blocks[] = {cc::Block::CAL, cc::Block::HS, cc::Block::GEN, cc::Block::ID, cc::Block::STA, cc::Block::AUX,
                                cc::Block::PO,  cc::Block::AL, cc::Block::CL,  cc::Block::MTP, cc::Block::RF};
    for (const cc::Block b : blocks) {
        for (const D d : {D::Down, D::Up}) {
            const std::vector<cc::Step> plan = cc::Plan(b, d, 2);
            for (const cc::Row& r : cc::Rows()) {
                if (r.block != b) continue;
                const QString name = QLatin1String(r.query ? r.query : r.set);
                SCOPED_TRACE(name.toStdString() + (d == D::Down ? " down" : " up"));
                int values = 0, commands = 0, counted = 0;
                for (const cc::Step& s : plan) {
                    if (s.row != &r) continue;
                    ++values;
                    commands += !s.send ? 0 : d == D::Up && r.form == cc::Form::Byte_Pair ? 2 : 1;
                    counted += s.count ? 1 : 0;
                }
                const bool in_transfer = d == D::Down || !not_uploaded.contains(name);
                const int per_transfer = cc::Is_Entity_Block(b) ? r.sub_count : r.slot_count * r.sub_count;
                EXPECT_EQ(values, in_transfer ? per_transfer : 0);
                const bool sent = d == D::Down || !not_sent_up.contains(name);
                EXPECT_EQ(commands, !sent ? 0 : d == D::Up && two_commands_up.contains(name) ? 2 * values : values);
                const QSet<QString>& not_counted = d == D::Down ? not_counted_down : not_counted_up;
                EXPECT_EQ(counted, not_counted.contains(name) ? 0 : values);
            }
        }
    }
    // A block's progress steps: its counted values, a value sent as two commands counting two.
    EXPECT_EQ(cc::Counted_Steps(cc::Plan(cc::Block::AUX, D::Up, 0, 30), D::Up),
              cc::Counted_Steps(cc::Plan(cc::Block::AUX, D::Down, 0, 30), D::Down) + row("SPDL").slot_count);
}

TEST(Catalogue, SharedValuesComeFromRelayOneAndOutputOne) {
    Config_Image img{};
    for (int r = 0; r < 4; ++r) {
        img.Config.Idle[r].RIHT = static_cast<int16_t>(1100 + r);
        img.Config.Idle[r].INID = static_cast<uint8_t>(1 + r);
        img.Config.Idle[r].CONI = static_cast<uint8_t>(10 + r);
        img.Config.Auxiliary.ALDU[r].ALVB = static_cast<int16_t>(12000 + r);
        img.Config.Auxiliary.ALDU[r].ALDU = static_cast<uint8_t>(5 + r);
    }
    const Config_Image s = cc::With_Shared_Values(img);
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(s.Config.Idle[r].RIHT, 1100);
        EXPECT_EQ(s.Config.Idle[r].INID, 1);
        EXPECT_EQ(s.Config.Idle[r].CONI, 10 + r);  // per relay in the module too
        EXPECT_EQ(s.Config.Auxiliary.ALDU[r].ALVB, 12000);
        EXPECT_EQ(s.Config.Auxiliary.ALDU[r].ALDU, 5 + r);
    }
}

// Every value the module keeps is kept in a configuration file too: a change of any catalogue
// row's value (each slot and element) changes a value line of the file. The rows the file keeps
// in another form are named.
TEST(Catalogue, EveryRowIsStoredInTheConfigurationFile) {
    // The idle limit is stored as its pulse period; the door input's complement follows from
    // the door input; the old version is never kept.
    const QSet<QString> elsewhere{"IDLE", "MASK", "OVER"};
    const Config_Image base = modKestrelOn::Default_Config_Image();
    auto lines = [](const Config_Image& img) {
        QStringList out;
        for (const krx_layout::Row& row : krx_layout::Rows())
            if (row.field) out << krx_layout::Value_Text(row, img);
        return out;
    };
    const QStringList base_lines = lines(base);
    for (const cc::Row& r : cc::Rows()) {
        const QString name = QLatin1String(r.query ? r.query : r.set);
        if (elsewhere.contains(name)) continue;
        if (r.put_text) {
            Config_Image img = base;
            r.put_text(img, QStringLiteral("X-1"));
            EXPECT_TRUE(lines(img) != base_lines) << name.toStdString() << " is not stored";
            continue;
        }
        for (int slot = 0; slot < r.slot_count; ++slot) {
            for (int sub = 0; sub < r.sub_count; ++sub) {
                Config_Image img = base;
                if (r.put) {
                    const double v = r.get(base, slot, sub);
                    r.put(img, slot, sub, v == 1 ? 2 : 1);
                } else if (r.get) {
                    // A composite the block assembles (date, address, rotation limit): its parts
                    // are stored through the fields it is read from.
                    continue;
                }
                EXPECT_TRUE(lines(img) != base_lines)
                    << name.toStdString() << "[" << slot << "," << sub << "] is not stored in the configuration file";
            }
        }
    }
}
