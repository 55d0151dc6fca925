// The default configuration image, block by block, against the table of defaults.
#include "config/config_image.h"
#include "config/modKestrelOn_defaults.h"
#include "link/default_image.h"
#include "config/modKestrelOn_units.h"
#include "link/command_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

using namespace modKestrelOn;

namespace {

struct NumberRow {
    const char* field;
    double actual;
    double expected;
};

struct TextRow {
    const char* field;
    QString actual;
    QString expected;
};

#define ROW(field, expected) NumberRow{#field, static_cast<double>(field), static_cast<double>(expected)}

std::vector<NumberRow> number_rows(const Config_Image& image) {
    const General_Block& g = image.Config.General;
    const Start_Block& s = image.Config.Start;
    const Start_Temperature_Block& t = image.Config.Start.Start_Temperature;
    const Auxiliary_Block& a = image.Config.Auxiliary;
    const Multiplex_Block& m = image.Config.Multiplex;
    const Calibration_Block& c = image.Calibration;
    const Hardware_Block& h = image.Hardware;
    const RF_Block& rf = image.RF;
    std::vector<NumberRow> rows = {
        // General block
        ROW(g.DMAP, 15), ROW(g.IPOL, 255), ROW(g.ACMP, 0), ROW(g.AUDL, 240), ROW(g.RSTM, 0),
        ROW(g.ANTI, 0), ROW(g.ATDL, 3), ROW(g.AVSW, 0), ROW(g.AVDL, 0), ROW(g.ACQS, 0),
        ROW(g.QATV, 0), ROW(g.AVWT, 226), ROW(g.AVWD, 0), ROW(g.AVNI, 0), ROW(g.AVRS, 0),
        ROW(g.Antitheft_2Min_Mode, 0), ROW(g.AV2M, 0), ROW(g.AIRC, 0), ROW(g.KLUT, 0),
        ROW(g.KLSI, 0), ROW(g.EQRM, 0),
        // Start block
        ROW(s.STOM, 0), ROW(s.STVO, 12100), ROW(s.STDU, 5), ROW(s.CHDL, 15), ROW(s.SROT, 3000.0),
        ROW(s.ASPO, 0), ROW(s.ESSN, 2), ROW(s.ESPR, 30), ROW(s.STDL, 2), ROW(s.STPO, 0),
        ROW(s.STEN, 0), ROW(s.STIV, 0), ROW(s.STLV, 6000), ROW(s.VBA2, 0), ROW(s.CBA2, 2),
        ROW(s.STTE, 0), ROW(s.Hot_Outside_Start, 1), ROW(s.STOH, 226), ROW(s.STAP, 0),
        ROW(s.ST2V, 1), ROW(s.SASR, 0), ROW(s.SAAI, 0), ROW(s.STBV, 10), ROW(s.CETL, 1468),
        ROW(s.ASIV, 0), ROW(s.SBTE, 1), ROW(s.QCST, 0), ROW(s.SIAT, 0), ROW(s.SSTI, 0),
        // Start temperature window (internal sensor)
        ROW(t.Temperature_Max_C, 200.0), ROW(t.Temperature_Min_C, -200.0), ROW(t.TSMA, 1468),
        ROW(t.TSMI, 226), ROW(t.Hysteresis_Min_C, 2), ROW(t.TSER, 6), ROW(t.Hysteresis_Max_C, 2),
        ROW(t.TXER, 6), ROW(t.TSMA_Less_TXER, 1468 - 6), ROW(t.Tmax_Err_C, 198.0),
        ROW(t.Tmin_Err_C, -198.0), ROW(t.Tmax_Err_Count, 1461), ROW(t.Tmin_Err_Count, 232),
        // Auxiliary block: single fields
        ROW(a.PUOM, 0), ROW(a.R1OM, 0), ROW(a.IGOM, 0), ROW(a.LEOM, 0), ROW(a.ALOM, 0),
        ROW(a.KYOM, 0), ROW(a.CLOM, 0), ROW(a.ATOM, 0), ROW(a.HEAT, 0), ROW(a.EKOM, 0),
        ROW(a.EBOM, 0), ROW(a.EIOM, 0), ROW(a.EAOM, 0), ROW(a.FDOM, 0), ROW(a.ASOM, 0),
        ROW(a.SPOM, 0), ROW(a.TMOM, 0), ROW(a.ICOM, 0), ROW(a.SPSM, 0), ROW(a.SPSI, 0),
        ROW(a.BRAP, 0), ROW(a.BDIN, 0), ROW(a.TMMD, 0), ROW(a.RTOM, 0), ROW(a.ITOM, 0),
        ROW(a.AVOM, 0), ROW(a.KLBM, 0), ROW(a.EKLB, 0), ROW(a.CLHT, 940), ROW(a.CLCT, 878),
        ROW(a.CLET, 0), ROW(a.CLHR, 6), ROW(a.CLCR, 6), ROW(a.CVRD, 5), ROW(a.PKIO, 0),
        ROW(a.PKIM, 0), ROW(a.ERBO, 0), ROW(a.R1MO, 0), ROW(a.ERIO, 0), ROW(a.EFOM, 0),
        ROW(a.IFOM, 0), ROW(a.ARIO, 0), ROW(a.A2OM, 0), ROW(a.DSOM, 0), ROW(a.ESOM, 0),
        ROW(a.FO21, 0), ROW(a.FE21, 0),
        ROW(a.ELMD[0], 1), ROW(a.ELMD[1], 1), ROW(a.ERBD[0], 30), ROW(a.ERBD[1], 30),
        // Multiplex block
        ROW(m.MTPL, 0), ROW(m.RESI[0], 0), ROW(m.RESI[1], 0),
        // Calibration block
        ROW(c.RCAL, 1.0), ROW(c.Speed_Divisor, 20), ROW(c.VCAL, 53.799f), ROW(c.RMAX, 19900),
        ROW(c.RMIN, 100), ROW(c.RSTE, 256), ROW(c.Multiplex_R_Resolution, 77.73333f),
        ROW(c.TOSN[0], 0), ROW(c.TOSN[1], 0), ROW(c.NIDL, 10), ROW(c.FIDM, 0),
        // Hardware block
        ROW(h.REFC, 0), ROW(h.INDP, 0), ROW(h.VEHT, 0), ROW(h.HVER, 1), ROW(h.RPMR, 1),
        ROW(h.SLEP, 10),
        // RF block: every field 0
        ROW(rf.RFEN, 0), ROW(rf.RFLA, 0), ROW(rf.RFNP, 0), ROW(rf.RFPA, 0),
        ROW(rf.RFAD.Vehicle_Number, 0), ROW(rf.RFAD.Client_Number, 0),
        ROW(rf.RFAD.Network_Number, 0), ROW(rf.RFAD.IEEE_Address, 0),
    };
    // The four relays are identical.
    for (const Idle_Block& r : image.Config.Idle) {
        const std::vector<NumberRow> relay = {
            ROW(r.CONI, 0), ROW(r.INVI, 0), ROW(r.IPUL, 0), ROW(r.DUTI, 1), ROW(r.TSET, 847),
            ROW(r.Idle_Period, 70588), ROW(r.IDLE, 3529), ROW(r.TIMS, 15), ROW(r.D2RN, 15),
            ROW(r.D2EN, 0), ROW(r.ORLN, 0), ROW(r.Temperature_Limit_C, 0.0),
            ROW(r.Hot_Temperature_Limit_C, 100.0), ROW(r.RIHT, 1157), ROW(r.MASK, 255),
            ROW(r.AINN, 0), ROW(r.AIVN, 0), ROW(r.AVL[0], 6000), ROW(r.AVL[1], 6000),
            ROW(r.AVL[2], 6000), ROW(r.SINP, 0), ROW(r.SAIN, 0), ROW(r.INID, 0), ROW(r.PUST, 0),
            ROW(r.PUAR, 1), ROW(r.FIAN, 0), ROW(r.NRPI, 0), ROW(r.NRIM, 0), ROW(r.NRAI, 0),
        };
        rows.insert(rows.end(), relay.begin(), relay.end());
    }
    // Each output OUT1 to OUT4 has the same records and per-output values.
    for (int o = 0; o < 4; ++o) {
        const Climate_Block& cl = a.CLEN[o];
        const std::vector<NumberRow> out = {
            ROW(a.DLAY[o].DLAY, 3), ROW(a.DLAY[o].DUTO, 1),
            ROW(a.ALDU[o].ALDU, 5), ROW(a.ALDU[o].ALPE, 2), ROW(a.ALDU[o].ALDT, 50),
            ROW(a.ALDU[o].ALVB, 12300), ROW(a.ALDU[o].ALBE, 0),
            ROW(a.LDOP[o], 1), ROW(a.LEOF[o], 0), ROW(a.FDDL[o], 5), ROW(a.SPDL[o], 1000),
            ROW(a.TMDL[o], 0), ROW(a.KLMD[o], 1), ROW(a.PKID[o], 5),
            ROW(cl.CLTR, 0), ROW(cl.CLIN, 0), ROW(cl.CLEN, 0), ROW(cl.CLHM, 3), ROW(cl.CLKL, 0),
            ROW(cl.CLOF, 0),
            ROW(c.ACAL[o], 53.799f), ROW(c.AOFS[o], 0),
        };
        rows.insert(rows.end(), out.begin(), out.end());
        for (int k = 0; k < 4; ++k) {
            rows.push_back(ROW(cl.CLAD[k], 0));
            rows.push_back(ROW(cl.CLDD[k], 0));
            rows.push_back(ROW(cl.CLSD[k], 0));
        }
    }
    return rows;
}

#undef ROW

}  // namespace

TEST(DefaultImage, EveryBlockHoldsItsDefaults) {
    const Config_Image image = Default_Config_Image();
    for (const NumberRow& row : number_rows(image))
        EXPECT_EQ(row.actual, row.expected) << row.field;

    const std::vector<TextRow> texts = {
        {"General.NSER", image.Config.General.NSER, "0000"},
        {"Calibration.INDA.Install_Date", image.Calibration.INDA.Install_Date, "0000-00-00"},
        {"Calibration.INDA.Install_Time", image.Calibration.INDA.Install_Time, "00:00:00"},
    };
    for (const TextRow& row : texts) EXPECT_EQ(row.actual, row.expected) << row.field;

    // The named constructors build the same blocks as the whole image.
    EXPECT_EQ(image.Config, Default_Config_Record());
    EXPECT_EQ(image.Calibration, Default_Calibration_Block());
    EXPECT_EQ(image.Hardware, Default_Hardware_Block());
    EXPECT_EQ(image.Config.Start.Start_Temperature, Default_Start_Temperature_Block());
    EXPECT_EQ(image.Config.Multiplex, Default_Multiplex_Block());
    const Analog_Limits analog = Default_Analog_Limits();
    EXPECT_EQ(analog.AVL, (std::array<int16_t, 3>{6000, 6000, 6000}));
    EXPECT_EQ(Empty_Date_Time(), image.Calibration.INDA);
}

// Every catalogue row's default (each slot and element) is what the default image holds: the
// default stated on the row, a temperature as its sensor's count, a hysteresis as its count.
TEST(DefaultImage, EveryRowsDefaultIsInTheDefaultImage) {
    namespace cc = command_catalogue;
    const Config_Image image = Default_Config_Image();
    for (const cc::Row& r : cc::Rows()) {
        const char* name = r.query ? r.query : r.set;
        if (r.get_text) {
            ASSERT_TRUE(r.default_text) << name << " states no default text";
            EXPECT_EQ(r.get_text(image), QLatin1String(r.default_text)) << name;
        }
        if (!r.put || !r.get) continue;  // composites: stated with the fields they are made of
        Config_Image stated;
        for (int slot = 0; slot < r.slot_count; ++slot) {
            for (int sub = 0; sub < r.sub_count; ++sub) {
                r.put(stated, slot, sub, cc::Default_Field_Value(r, Current_Config.Calibration));
                EXPECT_EQ(r.get(image, slot, sub), r.get(stated, slot, sub)) << name << "[" << slot << "," << sub << "]";
            }
        }
    }
    // The temperature rows' degrees as the table above has them in counts.
    EXPECT_EQ(cc::Find("TSET")->default_value, 0);
    EXPECT_EQ(cc::Find("RIHT")->default_value, 100);
    EXPECT_EQ(cc::Find("TSMA")->sensor, 1);
}

// The default of every module parameter as the list of defaults gives it, by the parameter's
// name (its query mnemonic): a count for a temperature (of its degrees, with zero sensor
// offsets) or a hysteresis, the value the module keeps for a composite. Written from the list,
// not from the catalogue: a catalogue row whose default is missing or differs, or a parameter
// the list does not give here, fails naming the parameter.
namespace {
struct Listed_Default {
    const char* name;
    double value;
    const char* text = nullptr;  // a text parameter's default
    bool no_field = false;       // read only, kept in no field
};
const Listed_Default listed_defaults[] = {
    // Calibration (VCAL and ACAL 53.799 as a Single holds it; INDA each byte of the empty date)
    {"RCAL", 1}, {"VCAL", double(53.799f)}, {"TOSN", 0}, {"RMAX", 19900}, {"RMIN", 100}, {"RSTE", 256},
    {"INDA", 0}, {"ACAL", double(53.799f)}, {"AOFS", 0}, {"NIDL", 10}, {"FIDM", 0},
    // Hardware
    {"REFC", 0}, {"INDP", 0}, {"VEHT", 0}, {"OVER", 0, nullptr, true}, {"HVER", 1}, {"RPMR", 1}, {"SLEP", 10},
    // General (AVWT: counts of -200 degrees C)
    {"DMAP", 15}, {"IPOL", 255}, {"ACMP", 0}, {"RSTM", 0}, {"AIRC", 0}, {"KLUT", 0}, {"AUDL", 240},
    {"NSER", 0, "0000"}, {"ANTI", 0}, {"ATDL", 3}, {"AVSW", 0}, {"AVDL", 0}, {"ACQS", 0}, {"QATV", 0},
    {"AVWD", 0}, {"AVWT", 226}, {"AVNI", 0}, {"AVRS", 0}, {"AV2M", 0}, {"KLSI", 0}, {"EQRM", 0},
    // Idle, each relay (TSET: counts of 0 degrees C, RIHT of 100; IDLE 70588 / 20; MASK: no door input)
    {"CONI", 0}, {"INVI", 0}, {"MASK", 255}, {"IPUL", 0}, {"DUTI", 1}, {"TIMS", 15}, {"D2RN", 15}, {"D2EN", 0},
    {"ORLN", 0}, {"TSET", 847}, {"RIHT", 1157}, {"IDLE", 3529}, {"AINN", 0}, {"AIVN", 0}, {"AVL", 6000},
    {"SINP", 0}, {"SAIN", 0}, {"INID", 0}, {"PUST", 0}, {"PUAR", 1}, {"FIAN", 0}, {"NRPI", 0}, {"NRIM", 0},
    {"NRAI", 0},
    // Start (SROT 3000 in its low part, 0 in SRO2; STTE: inside sensor 0, hot outside start 1 in
    // bit 1; STOH and TSMI counts of -200 degrees C, CETL and TSMA of 200; TSER and TXER 6)
    {"STEN", 0}, {"STOM", 0}, {"STVO", 12100}, {"STDU", 5}, {"CHDL", 15}, {"SROT", 3000}, {"SRO2", 0},
    {"ASPO", 0}, {"ESSN", 2}, {"ESPR", 30}, {"STDL", 2}, {"STPO", 0}, {"STAP", 0}, {"ST2V", 1}, {"VBA2", 0},
    {"CBA2", 2}, {"STTE", 2}, {"STOH", 226}, {"CETL", 1468}, {"TSMI", 226}, {"TSMA", 1468}, {"TSER", 6},
    {"TXER", 6}, {"STIV", 0}, {"STLV", 6000}, {"SASR", 0}, {"ASIV", 0}, {"SAAI", 0}, {"STBV", 10}, {"SBTE", 1},
    {"QCST", 0}, {"SIAT", 0}, {"SSTI", 0},
    // Auxiliary (CLHT counts of 30 degrees C, CLCT of 10; CLHR and CLCR 6)
    {"R1OM", 0}, {"IGOM", 0}, {"LEOM", 0}, {"PUOM", 0}, {"ALOM", 0}, {"KYOM", 0}, {"EKOM", 0}, {"EBOM", 0},
    {"EIOM", 0}, {"EAOM", 0}, {"FDOM", 0}, {"ASOM", 0}, {"SPOM", 0}, {"TMOM", 0}, {"ICOM", 0}, {"CLOM", 0},
    {"ATOM", 0}, {"HEAT", 0}, {"CLET", 0}, {"CLHT", 940}, {"CLCT", 878}, {"CLHR", 6}, {"CLCR", 6}, {"CVRD", 5},
    {"LDOP", 1}, {"LEOF", 0}, {"FDDL", 5}, {"SPDL", 1000}, {"TMDL", 0}, {"TMMD", 0}, {"RTOM", 0}, {"ITOM", 0},
    {"AVOM", 0}, {"KLMD", 1}, {"ELMD", 1}, {"KLBM", 0}, {"EKLB", 0}, {"SPSM", 0}, {"SPSI", 0}, {"BRAP", 0},
    {"BDIN", 0}, {"PKIO", 0}, {"PKIM", 0}, {"PKID", 5}, {"ERBO", 0}, {"ERBD", 30}, {"R1MO", 0}, {"ERIO", 0},
    {"EFOM", 0}, {"IFOM", 0}, {"ARIO", 0}, {"A2OM", 0}, {"DSOM", 0}, {"ESOM", 0}, {"FO21", 0}, {"FE21", 0},
    // Lock pulse, alarm and climate of each output OUT1 to OUT4
    {"DLAY", 3}, {"DUTO", 1}, {"ALDU", 5}, {"ALPE", 2}, {"ALDT", 50}, {"ALBE", 0}, {"ALVB", 12300},
    {"CLEN", 0}, {"CLTR", 0}, {"CLIN", 0}, {"CLHM", 3}, {"CLKL", 0}, {"CLOF", 0}, {"CLSD", 0}, {"CLAD", 0},
    {"CLDD", 0},
    // Multiplex, RF (every RF value 0)
    {"MTPL", 0}, {"RESI", 0}, {"RFEN", 0}, {"RFLA", 0}, {"RFNP", 0}, {"RFPA", 0}, {"RFAD", 0},
};
}  // namespace

// Every catalogue row's default, each slot and element as the default image holds it, is the
// listed default of its parameter.
TEST(DefaultImage, EveryParameterHasItsListedDefault) {
    namespace cc = command_catalogue;
    Current_Config.Calibration.TOSN = {0, 0};
    const Config_Image image = Default_Config_Image();
    for (const cc::Row& r : cc::Rows()) {
        const std::string name = r.query ? r.query : r.set;
        const auto listed = std::find_if(std::begin(listed_defaults), std::end(listed_defaults),
                                         [&](const Listed_Default& d) { return name == d.name; });
        if (listed == std::end(listed_defaults)) {
            ADD_FAILURE() << name << ": no listed default (add the parameter's default to listed_defaults)";
            continue;
        }
        if (listed->no_field) {
            EXPECT_FALSE(r.get || r.get_text) << name << " is listed as kept in no field";
            continue;
        }
        if (listed->text) {
            ASSERT_TRUE(r.get_text) << name << " is listed as a text";
            EXPECT_EQ(r.get_text(image), QLatin1String(listed->text)) << name << ": default text";
            continue;
        }
        ASSERT_TRUE(r.get) << name;
        for (int slot = 0; slot < r.slot_count; ++slot)
            for (int sub = 0; sub < r.sub_count; ++sub)
                EXPECT_EQ(r.get(image, slot, sub), listed->value)
                    << name << "[" << slot << "," << sub << "]: the default image holds " << r.get(image, slot, sub)
                    << ", the listed default is " << listed->value;
    }
}

// The resistor calibration of the default image takes each value to the nearest integer
// (RMAX 19900), while a calibration line computed for the user cuts (19899).
TEST(DefaultImage, DefaultResistorCalibrationRoundsWhileCalibrationLineCuts) {
    const Resistor_Calibration def = Default_Resistor_Calibration();
    EXPECT_EQ(def.RMAX, 19900);
    EXPECT_EQ(def.RMIN, 100);
    EXPECT_EQ(def.RSTE, 256);
    EXPECT_EQ(def.Multiplex_R_Resolution, 77.73333f);

    const Resistor_Calibration line = Calibration_Line(89.0f, 10000.0f, 256);
    EXPECT_EQ(line.RMAX, 19899);
    EXPECT_EQ(line.RMIN, 100);
    EXPECT_EQ(line.RSTE, 256);
    EXPECT_EQ(line.Multiplex_R_Resolution, def.Multiplex_R_Resolution);
}

TEST(DefaultImage, CountsFollowTheSensorOffsetsOfTheCurrentImage) {
    // External sensor offset word 10: +3.222 degrees; internal 266: -3.222 degrees.
    Current_Config.Calibration.TOSN = {10, 266};
    const Config_Image image = Default_Config_Image();
    // Fix((T - offset + 273) / 0.3222): each row with its own sensor's offset.
    EXPECT_EQ(image.Config.Idle[2].TSET, 837);    // external, 0 degrees: 847 - 10
    EXPECT_EQ(image.Config.Idle[2].RIHT, 1147);   // external, 100 degrees
    EXPECT_EQ(image.Config.General.AVWT, 216);    // external, -200 degrees
    EXPECT_EQ(image.Config.Start.CETL, 1458);     // external, 200 degrees
    EXPECT_EQ(image.Config.Start.Start_Temperature.TSMA, 1478);  // internal, 200 degrees
    EXPECT_EQ(image.Config.Start.Start_Temperature.TSMI, 236);   // internal, -200 degrees
    EXPECT_EQ(image.Config.Auxiliary.CLHT, 950);  // internal, 30 degrees
    EXPECT_EQ(image.Config.Auxiliary.CLCT, 888);  // internal, 10 degrees
    // The image built keeps zero offsets of its own: only the counts moved.
    EXPECT_EQ(image.Calibration.TOSN, (std::array<int16_t, 2>{0, 0}));
}

TEST(DefaultImage, CopiesAreIndependentValues) {
    Config_Image first = Default_Config_Image();
    Config_Image copy = first;
    EXPECT_EQ(copy, first);
    copy.Config.General.NSER = "1234";
    copy.Calibration.INDA.Install_Date = "2021-05-20";
    copy.Config.Auxiliary.CLEN[3].CLSD[2] = 10;
    EXPECT_EQ(first.Config.General.NSER, "0000");
    EXPECT_EQ(first.Calibration.INDA.Install_Date, "0000-00-00");
    EXPECT_EQ(first.Config.Auxiliary.CLEN[3].CLSD[2], 0);
    EXPECT_NE(copy, first);

    // Current_Config is all zero until start-up assigns the default image.
    EXPECT_EQ(Current_Config, Config_Image{});
    Current_Config = first;
    EXPECT_EQ(Current_Config, Default_Config_Image());
}
