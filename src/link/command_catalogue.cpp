#include "link/command_catalogue.h"

#include "config/modKestrelOn_units.h"
#include "config/modRFSubs_address.h"
#include "platform/runtime/vb.h"
#include "shell/vehicle_text.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace command_catalogue {

namespace {

// Field binding: a getter and a putter over one image expression using c (the image),
// i (the slot) and k (the sub-element).
#define KR_FIELD(expr)                                                                 \
    [](const Config_Image& c, int i, int k) -> double {                                \
        (void)i;                                                                       \
        (void)k;                                                                       \
        return static_cast<double>(expr);                                              \
    },                                                                                 \
        [](Config_Image& c, int i, int k, double v) {                                  \
            (void)i;                                                                   \
            (void)k;                                                                   \
            (expr) = static_cast<std::remove_cvref_t<decltype(expr)>>(v);              \
        }
struct Kind {
    Width width;
    Read read;
};
constexpr Kind B{Width::Byte, Read::Byte};
constexpr Kind I{Width::Integer, Read::Integer};
constexpr Kind L{Width::Long, Read::Long};
constexpr Kind B_Mod{Width::Byte, Read::Long_Mod_255};
constexpr Kind Packed_I{Width::Byte, Read::Integer};  // a byte on the wire, an Integer field

struct Extra {
    int first = 0;
    int slot_count = 1;
    int sub_count = 1;
    bool shared = false;
    int flags = -1;  // -1: from the places (read, sent and counted where placed)
};

Row make(Block b, const char* q, const char* s, Form f, Kind kind, int down, int up, Getter g,
         Putter p, const char* meaning, Extra e = {}) {
    Row r{};
    r.block = b;
    r.query = q;
    r.set = s;
    r.form = f;
    r.first = static_cast<int8_t>(e.first);
    r.slot_count = static_cast<int8_t>(e.slot_count);
    r.sub_count = static_cast<int8_t>(e.sub_count);
    r.shared = e.shared;
    r.width = kind.width;
    r.read = kind.read;
    r.down = static_cast<int8_t>(down);
    r.up = static_cast<int8_t>(up);
    if (e.flags >= 0) {
        r.flags = static_cast<uint8_t>(e.flags);
    } else {
        r.flags = static_cast<uint8_t>((down ? Down_Step : 0) | (up ? Up_Send | Up_Step : 0));
    }
    r.get = g;
    r.put = p;
    r.meaning = meaning;
    return r;
}

// A plain parameter: the same four-letter mnemonic for the query and the set command.
Row plain(Block b, const char* m, Kind kind, int down, int up, Getter g, Putter p,
          const char* meaning, Extra e = {}) {
    return make(b, m, m, Form::Plain, kind, down, up, g, p, meaning, e);
}

// Composite fields, assembled by their block from several commands.
double stte_get(const Config_Image& c, int, int) {
    return 2.0 * c.Config.Start.Hot_Outside_Start + c.Config.Start.STTE;
}
void stte_put(Config_Image& c, int, int, double v) {
    const int b = static_cast<int>(v);
    c.Config.Start.STTE = static_cast<uint8_t>(b & 1);
    c.Config.Start.Hot_Outside_Start = static_cast<uint8_t>((b >> 1) & 1);
}
double leof_get(const Config_Image& c, int, int) {
    double sum = 0;
    for (int i = 0; i < 4; ++i) sum += c.Config.Auxiliary.LEOF[i] * std::ldexp(1.0, i);
    return sum;
}
void leof_put(Config_Image& c, int, int, double v) {
    const int b = static_cast<int>(v);
    for (int i = 0; i < 4; ++i) c.Config.Auxiliary.LEOF[i] = static_cast<uint8_t>((b >> i) & 1);
}
// Low 16 bits and high part of the rotation limit; 0 from 2^31 on.
double srot_low(const Config_Image& c, int, int) {
    const double v = c.Config.Start.SROT;
    if (v >= 2147483648.0) return 0;
    return vb::Mod(v, 65536);
}
double srot_high(const Config_Image& c, int, int) {
    const double v = c.Config.Start.SROT;
    if (v >= 2147483648.0) return 0;
    return vb::Int(v / 65536.0);
}
double inda_get(const Config_Image& c, int i, int) {
    return Install_Date_Bytes(c.Calibration.INDA)[static_cast<size_t>(i)];
}
double rfad_get(const Config_Image& c, int i, int) {
    return modRFSubs::Pack_RF_Address(c.RF.RFAD)[static_cast<size_t>(i)];
}
// Fields that follow from a value the download read: the idle limits in degrees C and the idle
// period (with the speed divisor of Current_Config at that moment), the start window's degree
// and error fields once its last count is in.
void derive_low_limit(Config_Image& c, int i) {
    Idle_Block& b = c.Config.Idle[static_cast<size_t>(i)];
    b.Temperature_Limit_C = modKestrelOn::Count_To_Celsius(b.TSET, 0);
}
void derive_high_limit(Config_Image& c, int i) {
    Idle_Block& b = c.Config.Idle[static_cast<size_t>(i)];
    b.Hot_Temperature_Limit_C = modKestrelOn::Count_To_Celsius(b.RIHT, 0);
}
void derive_idle_period(Config_Image& c, int i) {
    Idle_Block& b = c.Config.Idle[static_cast<size_t>(i)];
    b.Idle_Period = modKestrelOn::Idle_Period_Of_Limit(b.IDLE, Current_Config.Calibration.Speed_Divisor);
}
// The start temperature window (internal sensor) from its four counts.
void derive_start_window(Config_Image& c, int) {
    Start_Temperature_Block& t = c.Config.Start.Start_Temperature;
    t.Temperature_Min_C = modKestrelOn::Count_To_Celsius(t.TSMI, 1);
    t.Temperature_Max_C = modKestrelOn::Count_To_Celsius(t.TSMA, 1);
    t.Hysteresis_Min_C = vb::CByte(modKestrelOn::Hysteresis_Kelvin(t.TSER));
    t.Hysteresis_Max_C = vb::CByte(modKestrelOn::Hysteresis_Kelvin(t.TXER));
    t.TSMA_Less_TXER = vb::CInt(static_cast<double>(t.TSMA) - t.TXER);
    t.Tmax_Err_Count = t.TSMA_Less_TXER;
    t.Tmax_Err_C = t.Temperature_Max_C - t.Hysteresis_Max_C;
    t.Tmin_Err_Count = vb::CInt(static_cast<double>(t.TSMI) + t.TSER);
    t.Tmin_Err_C = t.Temperature_Min_C + t.Hysteresis_Min_C;
}

// The rows' quantities and derived fields, by mnemonic.
void describe(std::vector<Row>& t) {
    struct Description {
        const char* mnemonic;
        Quantity quantity;
        Derive derive;
    };
    using enum Quantity;
    static const Description rows[] = {
        {"AVWT", Temperature, nullptr},          {"TSET", Temperature, derive_low_limit},
        {"RIHT", Temperature, derive_high_limit}, {"IDLE", Plain, derive_idle_period},
        {"STOH", Temperature, nullptr},          {"CETL", Temperature, nullptr},
        {"TSMI", Temperature, nullptr},          {"TSMA", Temperature, nullptr},
        {"TSER", Hysteresis, nullptr},           {"TXER", Hysteresis, derive_start_window},
        {"CLHT", Temperature, nullptr},          {"CLCT", Temperature, nullptr},
        {"CLHR", Hysteresis, nullptr},           {"CLCR", Hysteresis, nullptr},
    };
    for (const Description& d : rows) {
        for (Row& r : t) {
            if (!r.query || QLatin1String(r.query) != QLatin1String(d.mnemonic)) continue;
            r.quantity = d.quantity;
            r.derive = d.derive;
        }
    }
}

QString nser_get(const Config_Image& c) { return c.Config.General.NSER; }
void nser_put(Config_Image& c, const QString& t) { c.Config.General.NSER = t; }

std::vector<Row> build() {
    std::vector<Row> t;
    using enum Block;
    const Kind Milli_Direct{Width::Milli, Read::Milli_Direct};
    const Kind Milli_Long{Width::Milli, Read::Milli_Long};
    const int Step_Only = Down_Step | Up_Step;  // the block upload counts it but sends nothing

    // ---- Calibration (the voltage and analog input factors go only through the dialog) ----
    t.push_back(plain(CAL, "RCAL", Milli_Direct, 1, 1, KR_FIELD(c.Calibration.RCAL),
                      "engine-speed calibration factor"));
    t.push_back(plain(CAL, "VCAL", Milli_Long, 2, 2, KR_FIELD(c.Calibration.VCAL),
                      "voltage conversion factor", {.flags = Step_Only}));
    t.push_back(make(CAL, "TOSN", "TOS", Form::Digit, I, 3, 3, KR_FIELD(c.Calibration.TOSN[i]),
                     "temperature sensor offset (0 external, 1 internal)", {.slot_count = 2}));
    t.push_back(plain(CAL, "RMAX", I, 4, 4, KR_FIELD(c.Calibration.RMAX), "multiplex R max"));
    t.push_back(plain(CAL, "RMIN", I, 5, 5, KR_FIELD(c.Calibration.RMIN), "multiplex R min"));
    t.push_back(plain(CAL, "RSTE", I, 6, 6, KR_FIELD(c.Calibration.RSTE),
                      "potentiometer steps"));
    t.push_back(make(CAL, "INDA", "INDA", Form::Packed, B, 7, 0, inda_get, nullptr,
                     "installation date byte (year lo, year hi, month, day, h, min, s)",
                     {.slot_count = 7, .flags = Down_Step | Composite}));
    t.push_back(make(CAL, "ACAL", "ACA", Form::Digit, Milli_Long, 8, 8,
                     KR_FIELD(c.Calibration.ACAL[i]), "analog input voltage factor",
                     {.slot_count = 4, .flags = Step_Only}));
    t.push_back(make(CAL, "AOFS", "AOFS", Form::Packed, Packed_I, 8, 8,
                     KR_FIELD(c.Calibration.AOFS[i]), "analog input count offset",
                     {.slot_count = 4, .flags = Step_Only}));
    t.push_back(plain(CAL, "NIDL", B, 9, 9, KR_FIELD(c.Calibration.NIDL),
                      "idle time-out count"));
    t.push_back(plain(CAL, "FIDM", I, 10, 10, KR_FIELD(c.Calibration.FIDM),
                      "minimum engine speed, mHz"));

    // ---- Hardware ----
    t.push_back(plain(HS, "REFC", B, 1, 1, KR_FIELD(c.Hardware.REFC), "unlock output"));
    t.push_back(plain(HS, "INDP", B, 2, 2, KR_FIELD(c.Hardware.INDP), "independence mode"));
    t.push_back(plain(HS, "VEHT", B, 3, 3, KR_FIELD(c.Hardware.VEHT), "vehicle type"));
    t.push_back(make(HS, "OVER", nullptr, Form::Plain, I, 4, 0, nullptr, nullptr,
                     "old version (read only)"));
    t.push_back(make(HS, "HVER", nullptr, Form::Plain, I, 5, 0, KR_FIELD(c.Hardware.HVER),
                     "hardware version (read only)"));
    t.push_back(plain(HS, "RPMR", B, 6, 4, KR_FIELD(c.Hardware.RPMR), "engine-speed reading"));
    t.push_back(plain(HS, "SLEP", B, 7, 5, KR_FIELD(c.Hardware.SLEP), "delay before sleep"));

    // ---- General (the vehicle number is sent last) ----
    t.push_back(plain(GEN, "DMAP", B, 1, 1, KR_FIELD(c.Config.General.DMAP), "relays in use"));
    t.push_back(plain(GEN, "IPOL", B, 2, 2, KR_FIELD(c.Config.General.IPOL), "input polarity"));
    t.push_back(plain(GEN, "ACMP", B, 3, 3, KR_FIELD(c.Config.General.ACMP),
                      "accessory relays"));
    t.push_back(plain(GEN, "RSTM", B, 4, 4, KR_FIELD(c.Config.General.RSTM), "start relays"));
    t.push_back(plain(GEN, "AIRC", B, 5, 5, KR_FIELD(c.Config.General.AIRC),
                      "relays always active"));
    t.push_back(plain(GEN, "KLUT", B, 6, 6, KR_FIELD(c.Config.General.KLUT),
                      "keyless use time"));
    t.push_back(plain(GEN, "AUDL", L, 7, 7, KR_FIELD(c.Config.General.AUDL),
                      "autonomous-mode delay, min"));
    {
        Row r = make(GEN, "NSER", "NSER", Form::Text, Kind{Width::Text, Read::Text}, 8, 21,
                     nullptr, nullptr, "vehicle number");
        r.get_text = nser_get;
        r.put_text = nser_put;
        t.push_back(r);
    }
    t.push_back(plain(GEN, "ANTI", B_Mod, 9, 8, KR_FIELD(c.Config.General.ANTI),
                      "anti-theft input"));
    t.push_back(plain(GEN, "ATDL", B, 10, 9, KR_FIELD(c.Config.General.ATDL),
                      "autonomous switch delay"));
    t.push_back(plain(GEN, "AVSW", B, 11, 10, KR_FIELD(c.Config.General.AVSW),
                      "anti-theft by push button"));
    t.push_back(plain(GEN, "AVDL", L, 12, 11, KR_FIELD(c.Config.General.AVDL),
                      "anti-theft timer, min"));
    t.push_back(plain(GEN, "ACQS", B, 13, 12, KR_FIELD(c.Config.General.ACQS),
                      "acquisition mode"));
    t.push_back(plain(GEN, "QATV", B, 14, 13, KR_FIELD(c.Config.General.QATV),
                      "quick anti-theft"));
    t.push_back(plain(GEN, "AVWD", L, 15, 14, KR_FIELD(c.Config.General.AVWD),
                      "winter anti-theft delay, min"));
    t.push_back(plain(GEN, "AVWT", I, 16, 15, KR_FIELD(c.Config.General.AVWT),
                      "winter anti-theft temperature, counts"));
    t.push_back(plain(GEN, "AVNI", B, 17, 16, KR_FIELD(c.Config.General.AVNI),
                      "anti-theft without inputs"));
    t.push_back(plain(GEN, "AVRS", B, 18, 17, KR_FIELD(c.Config.General.AVRS),
                      "anti-theft, engine not cut"));
    t.push_back(plain(GEN, "AV2M", I, 19, 18, KR_FIELD(c.Config.General.AV2M),
                      "anti-theft 2-minute delay, s"));
    t.push_back(plain(GEN, "KLSI", B, 20, 19, KR_FIELD(c.Config.General.KLSI),
                      "autonomous stop inputs"));
    t.push_back(plain(GEN, "EQRM", B, 21, 20, KR_FIELD(c.Config.General.EQRM),
                      "equipment relays"));

    // ---- Idle, one block per relay: d = r + 1 in most commands, r in SINP/SAIN ----
    const Extra relay_d{.first = 1, .slot_count = 4};
    const Extra relay_r{.first = 0, .slot_count = 4};
    const Extra relay_shared{.slot_count = 4, .shared = true};
    auto id = [&](const char* q, const char* s, Kind k, int down, int up, Getter g, Putter p,
                  const char* meaning, Extra e) {
        t.push_back(make(ID, q, s, Form::Digit, k, down, up, g, p, meaning, e));
    };
    id("CONI", "CON", B, 1, 1, KR_FIELD(c.Config.Idle[i].CONI), "idle inputs", relay_d);
    id("INVI", "INV", B, 2, 2, KR_FIELD(c.Config.Idle[i].INVI), "input inversion", relay_d);
    id("MASK", nullptr, I, 3, 0, KR_FIELD(c.Config.Idle[i].MASK), "door input complement",
       relay_d);
    id("IPUL", "IPU", I, 4, 3, KR_FIELD(c.Config.Idle[i].IPUL), "door input", relay_d);
    id("DUTI", "DUT", I, 5, 4, KR_FIELD(c.Config.Idle[i].DUTI), "door signal delay", relay_d);
    id("TIMS", "TIM", I, 6, 8, KR_FIELD(c.Config.Idle[i].TIMS), "time before stop", relay_d);
    id("D2RN", "D2R", I, 7, 9, KR_FIELD(c.Config.Idle[i].D2RN), "second time before stop",
       relay_d);
    {
        Extra e = relay_d;
        e.flags = Down_Step | Up_Send;  // sent uncounted
        id("D2EN", "D2E", B, 8, 10, KR_FIELD(c.Config.Idle[i].D2EN), "second delay used", e);
        id("ORLN", "ORL", B, 9, 11, KR_FIELD(c.Config.Idle[i].ORLN), "OR logic", e);
    }
    id("TSET", "TSE", I, 10, 7, KR_FIELD(c.Config.Idle[i].TSET), "temperature limit, counts",
       relay_d);
    t.push_back(make(ID, "RIHT", "RIHT", Form::Query_Digit, I, 11, 6,
                     KR_FIELD(c.Config.Idle[i].RIHT), "hot temperature limit, counts",
                     {.first = 1, .slot_count = 4, .shared = true}));
    id("IDLE", "IDL", L, 12, 5, KR_FIELD(c.Config.Idle[i].IDLE), "idle limit", relay_d);
    id("AINN", "AIN", B, 13, 12, KR_FIELD(c.Config.Idle[i].AINN), "analog inputs", relay_d);
    id("AIVN", "AIV", B, 14, 13, KR_FIELD(c.Config.Idle[i].AIVN), "analog inversion",
       relay_d);
    t.push_back(make(ID, "AVL", "AV", Form::Digit_Pair, I, 15, 14,
                     KR_FIELD(c.Config.Idle[i].AVL[k]), "analog voltage limits, mV",
                     {.first = 1, .slot_count = 4, .sub_count = 3}));
    t.push_back(make(ID, "SINP", "SINP", Form::Packed, B, 18, 15,
                     KR_FIELD(c.Config.Idle[i].SINP), "stop inputs", relay_r));
    t.push_back(make(ID, "SAIN", "SAIN", Form::Packed, B, 19, 16,
                     KR_FIELD(c.Config.Idle[i].SAIN), "analog stop inputs", relay_r));
    t.push_back(plain(ID, "INID", B, 20, 17, KR_FIELD(c.Config.Idle[i].INID), "input for idle",
                      relay_shared));
    t.push_back(plain(ID, "PUST", B, 21, 18, KR_FIELD(c.Config.Idle[i].PUST),
                      "pulse input: start", relay_shared));
    t.push_back(plain(ID, "PUAR", B, 22, 19, KR_FIELD(c.Config.Idle[i].PUAR),
                      "pulse input: stop", relay_shared));
    t.push_back(plain(ID, "FIAN", B, 23, 20, KR_FIELD(c.Config.Idle[i].FIAN),
                      "acceleration-cancel inputs", relay_shared));
    t.push_back(plain(ID, "NRPI", B, 24, 21, KR_FIELD(c.Config.Idle[i].NRPI),
                      "non-RPM input", relay_shared));
    t.push_back(plain(ID, "NRIM", B, 25, 22, KR_FIELD(c.Config.Idle[i].NRIM),
                      "non-RPM input momentary", relay_shared));
    t.push_back(plain(ID, "NRAI", B, 26, 23, KR_FIELD(c.Config.Idle[i].NRAI),
                      "analog non-RPM input", relay_shared));

    // ---- Start (download and upload orders differ) ----
    auto st = [&](const char* m, Kind k, int down, int up, Getter g, Putter p,
                  const char* meaning) { t.push_back(plain(STA, m, k, down, up, g, p, meaning)); };
    st("STEN", B, 1, 1, KR_FIELD(c.Config.Start.STEN), "start enabled");
    st("STOM", B, 2, 2, KR_FIELD(c.Config.Start.STOM), "start output");
    st("STVO", I, 3, 3, KR_FIELD(c.Config.Start.STVO), "start voltage, mV");
    st("STDU", I, 4, 4, KR_FIELD(c.Config.Start.STDU), "cranking duration, s");
    st("CHDL", I, 5, 5, KR_FIELD(c.Config.Start.CHDL), "charging time, min");
    t.push_back(plain(STA, "SROT", Kind{Width::Word, Read::Long}, 6, 6, srot_low, nullptr,
                      "rotation limit, low 16 bits",
                      {.flags = Down_Step | Up_Send | Up_Step | Composite}));
    t.push_back(plain(STA, "SRO2", Kind{Width::Word, Read::Double}, 7, 7, srot_high, nullptr,
                      "rotation limit, high part",
                      {.flags = Down_Step | Up_Send | Up_Step | Composite}));
    st("ASPO", B, 8, 31, KR_FIELD(c.Config.Start.ASPO), "anti-start port");
    st("ESSN", I, 9, 8, KR_FIELD(c.Config.Start.ESSN), "start tries");
    st("ESPR", B, 10, 9, KR_FIELD(c.Config.Start.ESPR), "try period, min");
    st("STDL", I, 11, 10, KR_FIELD(c.Config.Start.STDL), "start delay, s");
    st("STPO", B, 12, 29, KR_FIELD(c.Config.Start.STPO), "start signal 2");
    st("STAP", B, 13, 30, KR_FIELD(c.Config.Start.STAP), "analog start signal 2");
    st("ST2V", B, 14, 28, KR_FIELD(c.Config.Start.ST2V), "start signal 2 inversion");
    st("VBA2", I, 15, 11, KR_FIELD(c.Config.Start.VBA2), "start voltage 2, mV");
    st("CBA2", B, 16, 12, KR_FIELD(c.Config.Start.CBA2), "input for start voltage 2");
    st("STTE", B, 17, 13, stte_get, stte_put, "inside sensor (bit 0), hot outside start (bit 1)");
    st("STOH", I, 18, 14, KR_FIELD(c.Config.Start.STOH), "outside start temperature, hot");
    st("CETL", I, 19, 15, KR_FIELD(c.Config.Start.CETL), "outside start temperature, cold");
    st("TSMI", I, 20, 16, KR_FIELD(c.Config.Start.Start_Temperature.TSMI), "start min, counts");
    st("TSMA", I, 21, 17, KR_FIELD(c.Config.Start.Start_Temperature.TSMA), "start max, counts");
    st("TSER", B, 22, 18, KR_FIELD(c.Config.Start.Start_Temperature.TSER), "hysteresis at min");
    st("TXER", B, 23, 19, KR_FIELD(c.Config.Start.Start_Temperature.TXER), "hysteresis at max");
    st("STIV", B, 24, 21, KR_FIELD(c.Config.Start.STIV), "STARTER NO inverted");
    st("STLV", I, 25, 20, KR_FIELD(c.Config.Start.STLV), "STARTER NO voltage limit, mV");
    st("SASR", B, 26, 22, KR_FIELD(c.Config.Start.SASR), "anti-start for initialisation");
    st("ASIV", B, 27, 27, KR_FIELD(c.Config.Start.ASIV), "anti-start inverted");
    st("SAAI", B, 28, 23, KR_FIELD(c.Config.Start.SAAI), "input for starting");
    st("STBV", B, 29, 24, KR_FIELD(c.Config.Start.STBV), "low-voltage validation delay, s");
    st("SBTE", B, 30, 25, KR_FIELD(c.Config.Start.SBTE), "start allowed by temperature");
    st("QCST", B, 31, 26, KR_FIELD(c.Config.Start.QCST), "quick start");
    st("SIAT", B, 32, 32, KR_FIELD(c.Config.Start.SIAT), "OFF input stops the start");
    st("SSTI", B, 33, 33, KR_FIELD(c.Config.Start.SSTI), "that OFF input");

    // ---- Auxiliary: places 1 to 29 before the sub-blocks, 30 to 76 after them ----
    auto ax = [&](const char* m, Kind k, int place, Getter g, Putter p, const char* meaning) {
        t.push_back(plain(AUX, m, k, place, place, g, p, meaning));
    };
    auto axp = [&](const char* m, int place, int count, Getter g, Putter p,
                   const char* meaning) {
        t.push_back(make(AUX, m, m, Form::Packed, B, place, place, g, p, meaning,
                         {.slot_count = count}));
    };
    ax("R1OM", B, 1, KR_FIELD(c.Config.Auxiliary.R1OM), "RELAY1 outputs");
    ax("IGOM", B, 2, KR_FIELD(c.Config.Auxiliary.IGOM), "IGNITION outputs");
    ax("LEOM", B, 3, KR_FIELD(c.Config.Auxiliary.LEOM), "EXT. LED outputs");
    ax("PUOM", B, 4, KR_FIELD(c.Config.Auxiliary.PUOM), "DOOR-UNLOCK outputs");
    ax("ALOM", B, 5, KR_FIELD(c.Config.Auxiliary.ALOM), "ALARM outputs");
    ax("KYOM", B, 6, KR_FIELD(c.Config.Auxiliary.KYOM), "BYPASS outputs");
    ax("EKOM", B, 7, KR_FIELD(c.Config.Auxiliary.EKOM), "extended BYPASS");
    ax("EBOM", B, 8, KR_FIELD(c.Config.Auxiliary.EBOM), "extended BRAKE");
    ax("EIOM", B, 9, KR_FIELD(c.Config.Auxiliary.EIOM), "extended IGNITION");
    ax("EAOM", B, 10, KR_FIELD(c.Config.Auxiliary.EAOM), "extended K.LESS-ANTI-TH.");
    ax("FDOM", B, 11, KR_FIELD(c.Config.Auxiliary.FDOM), "F. IDLING outputs");
    ax("ASOM", B, 12, KR_FIELD(c.Config.Auxiliary.ASOM), "AUT. STOP outputs");
    ax("SPOM", B, 13, KR_FIELD(c.Config.Auxiliary.SPOM), "STPSTR PULSE outputs");
    ax("TMOM", B, 14, KR_FIELD(c.Config.Auxiliary.TMOM), "TIMER outputs");
    ax("ICOM", B, 15, KR_FIELD(c.Config.Auxiliary.ICOM), "IGNITION CAN outputs");
    ax("CLOM", B_Mod, 16, KR_FIELD(c.Config.Auxiliary.CLOM), "CLIMATE outputs");
    ax("ATOM", B, 17, KR_FIELD(c.Config.Auxiliary.ATOM), "K.LESS-ANTITH. outputs");
    ax("HEAT", B, 18, KR_FIELD(c.Config.Auxiliary.HEAT), "HEATER outputs");
    ax("CLET", B, 19, KR_FIELD(c.Config.Auxiliary.CLET), "climate external sensor");
    ax("CLHT", I, 20, KR_FIELD(c.Config.Auxiliary.CLHT), "hot climate temperature, counts");
    ax("CLCT", I, 21, KR_FIELD(c.Config.Auxiliary.CLCT), "cold climate temperature, counts");
    ax("CLHR", B, 22, KR_FIELD(c.Config.Auxiliary.CLHR), "hot hysteresis");
    ax("CLCR", B, 23, KR_FIELD(c.Config.Auxiliary.CLCR), "cold hysteresis");
    ax("CVRD", B, 24, KR_FIELD(c.Config.Auxiliary.CVRD), "climate low-voltage delay");
    axp("LDOP", 25, 4, KR_FIELD(c.Config.Auxiliary.LDOP[i]), "external LED option");
    t.push_back(plain(AUX, "LEOF", B, 29, 29, leof_get, leof_put, "LED off conditions (bits)",
                      {.flags = Down_Step | Up_Send}));
    axp("FDDL", 30, 4, KR_FIELD(c.Config.Auxiliary.FDDL[i]), "fast idle delay, s");
    t.push_back(make(AUX, "SPDL", "SPDL", Form::Byte_Pair, Kind{Width::Word, Read::Long}, 34,
                     34, KR_FIELD(c.Config.Auxiliary.SPDL[i]), "stop-pulse delay, ms",
                     {.slot_count = 4}));
    axp("TMDL", 38, 4, KR_FIELD(c.Config.Auxiliary.TMDL[i]), "timer delay, min");
    ax("TMMD", B, 42, KR_FIELD(c.Config.Auxiliary.TMMD), "timer mode");
    ax("RTOM", B, 43, KR_FIELD(c.Config.Auxiliary.RTOM), "engine speed off by timer");
    ax("ITOM", B, 44, KR_FIELD(c.Config.Auxiliary.ITOM), "ignition off by timer");
    ax("AVOM", B, 45, KR_FIELD(c.Config.Auxiliary.AVOM), "anti-theft outputs");
    axp("KLMD", 46, 4, KR_FIELD(c.Config.Auxiliary.KLMD[i]), "keyless mode of OUT1-4");
    axp("ELMD", 50, 2, KR_FIELD(c.Config.Auxiliary.ELMD[i]), "keyless mode of OUT5-6");
    ax("KLBM", B, 52, KR_FIELD(c.Config.Auxiliary.KLBM), "blinking OUT1-4");
    ax("EKLB", B, 53, KR_FIELD(c.Config.Auxiliary.EKLB), "blinking OUT5-6");
    ax("SPSM", B, 54, KR_FIELD(c.Config.Auxiliary.SPSM), "PULSE outputs");
    ax("SPSI", B, 55, KR_FIELD(c.Config.Auxiliary.SPSI), "pulse input");
    ax("BRAP", B, 56, KR_FIELD(c.Config.Auxiliary.BRAP), "brake output");
    ax("BDIN", B, 57, KR_FIELD(c.Config.Auxiliary.BDIN), "brake pulse input");
    ax("PKIO", B, 58, KR_FIELD(c.Config.Auxiliary.PKIO), "pulses on activation");
    ax("PKIM", B, 59, KR_FIELD(c.Config.Auxiliary.PKIM), "pulses on deactivation");
    axp("PKID", 60, 4, KR_FIELD(c.Config.Auxiliary.PKID[i]), "pulse activation delay");
    ax("ERBO", B, 64, KR_FIELD(c.Config.Auxiliary.ERBO), "RELAY BOOST outputs");
    axp("ERBD", 65, 2, KR_FIELD(c.Config.Auxiliary.ERBD[i]), "Boost relay delay");
    ax("R1MO", B, 67, KR_FIELD(c.Config.Auxiliary.R1MO), "REL.1 MONIT. outputs");
    ax("ERIO", B, 68, KR_FIELD(c.Config.Auxiliary.ERIO), "extended REAL IGNITION");
    ax("EFOM", B, 69, KR_FIELD(c.Config.Auxiliary.EFOM), "extended WHILE-RUNNING");
    ax("IFOM", B, 70, KR_FIELD(c.Config.Auxiliary.IFOM), "WHILE-RUNNING outputs");
    ax("ARIO", B, 71, KR_FIELD(c.Config.Auxiliary.ARIO), "REAL IGNITION outputs");
    ax("A2OM", B, 72, KR_FIELD(c.Config.Auxiliary.A2OM), "ATV ALARM outputs");
    ax("DSOM", B, 73, KR_FIELD(c.Config.Auxiliary.DSOM), "DODGE STOP outputs");
    ax("ESOM", B, 74, KR_FIELD(c.Config.Auxiliary.ESOM), "extended DODGE_STOP");
    ax("FO21", B, 75, KR_FIELD(c.Config.Auxiliary.FO21), "BCM RESET outputs");
    ax("FE21", B, 76, KR_FIELD(c.Config.Auxiliary.FE21), "extended BCM RESET");

    // ---- Pulse output of OUT1 to OUT4: number n + 1, other set mnemonics ----
    t.push_back(make(PO, "DLAY", "ADL", Form::Digit, I, 1, 1,
                     KR_FIELD(c.Config.Auxiliary.DLAY[i].DLAY), "delay before the pulse, s",
                     {.first = 1, .slot_count = 4}));
    t.push_back(make(PO, "DUTO", "ADT", Form::Digit, I, 2, 2,
                     KR_FIELD(c.Config.Auxiliary.DLAY[i].DUTO), "pulse duration, s",
                     {.first = 1, .slot_count = 4}));

    // ---- Alarm of OUT1 to OUT4: one battery mode and level for all outputs ----
    const Extra out{.slot_count = 4};
    t.push_back(make(AL, "ALDU", "ALDU", Form::Packed, B, 1, 1,
                     KR_FIELD(c.Config.Auxiliary.ALDU[i].ALDU), "alarm periods", out));
    t.push_back(make(AL, "ALPE", "ALPE", Form::Packed, B, 2, 2,
                     KR_FIELD(c.Config.Auxiliary.ALDU[i].ALPE), "alarm period, s", out));
    t.push_back(make(AL, "ALDT", "ALDT", Form::Packed, B, 3, 3,
                     KR_FIELD(c.Config.Auxiliary.ALDU[i].ALDT), "duty cycle, %", out));
    t.push_back(plain(AL, "ALBE", B, 4, 4, KR_FIELD(c.Config.Auxiliary.ALDU[i].ALBE),
                      "alarm on battery level", {.slot_count = 4, .shared = true}));
    t.push_back(plain(AL, "ALVB", I, 5, 5, KR_FIELD(c.Config.Auxiliary.ALDU[i].ALVB),
                      "alarm battery level, mV", {.slot_count = 4, .shared = true}));

    // ---- Climate of OUT1 to OUT4: delays addressed by c = 4n + k ----
    auto cl = [&](const char* m, int place, Getter g, Putter p, const char* meaning) {
        t.push_back(make(CL, m, m, Form::Packed, B, place, place, g, p, meaning, out));
    };
    cl("CLEN", 1, KR_FIELD(c.Config.Auxiliary.CLEN[i].CLEN), "control conditions");
    cl("CLTR", 2, KR_FIELD(c.Config.Auxiliary.CLEN[i].CLTR), "trigger mode");
    cl("CLIN", 3, KR_FIELD(c.Config.Auxiliary.CLEN[i].CLIN), "activation input");
    cl("CLHM", 4, KR_FIELD(c.Config.Auxiliary.CLEN[i].CLHM), "heating mode");
    cl("CLKL", 5, KR_FIELD(c.Config.Auxiliary.CLEN[i].CLKL), "key dependence");
    cl("CLOF", 6, KR_FIELD(c.Config.Auxiliary.CLEN[i].CLOF), "off without delay");
    // The three delays of one condition go together and count one step.
    const Extra delay_uncounted{.slot_count = 4, .sub_count = 4, .flags = Up_Send};
    const Extra delay_counted{.slot_count = 4, .sub_count = 4};
    t.push_back(make(CL, "CLSD", "CLSD", Form::Packed, B, 7, 7,
                     KR_FIELD(c.Config.Auxiliary.CLEN[i].CLSD[k]), "timer, min",
                     delay_uncounted));
    t.push_back(make(CL, "CLAD", "CLAD", Form::Packed, B, 7, 7,
                     KR_FIELD(c.Config.Auxiliary.CLEN[i].CLAD[k]), "activation delay, min",
                     delay_uncounted));
    t.push_back(make(CL, "CLDD", "CLDD", Form::Packed, B, 7, 7,
                     KR_FIELD(c.Config.Auxiliary.CLEN[i].CLDD[k]), "deactivation delay, min",
                     delay_counted));

    // ---- Multiplex ("SMTP" after the calibration dialog's upload) ----
    t.push_back(plain(MTP, "MTPL", B, 1, 1, KR_FIELD(c.Config.Multiplex.MTPL),
                      "multiplex flags"));
    t.push_back(make(MTP, "RESI", "RESI", Form::Packed, B, 2, 2,
                     KR_FIELD(c.Config.Multiplex.RESI[i]), "resistor step code",
                     {.slot_count = 2}));

    // ---- RF radio ----
    t.push_back(plain(RF, "RFEN", B, 1, 1, KR_FIELD(c.RF.RFEN), "radio enabled"));
    t.push_back(plain(RF, "RFLA", B, 2, 2, KR_FIELD(c.RF.RFLA), "amplified radio"));
    t.push_back(plain(RF, "RFNP", B, 3, 3, KR_FIELD(c.RF.RFNP), "PAN master"));
    t.push_back(plain(RF, "RFPA", L, 4, 4, KR_FIELD(c.RF.RFPA), "PAN id"));
    t.push_back(make(RF, "RFAD", "RFAD", Form::Packed, B, 5, 5, rfad_get, nullptr,
                     "radio address byte", {.slot_count = 8, .flags = Down_Step | Up_Send | Composite}));
    return t;
}

#undef KR_FIELD

}  // namespace

QString Block_Name(Block b) {
    switch (b) {
    case Block::CAL: return QStringLiteral("CAL");
    case Block::HS: return QStringLiteral("HS");
    case Block::GEN: return QStringLiteral("GEN");
    case Block::ID: return QStringLiteral("ID");
    case Block::STA: return QStringLiteral("STA");
    case Block::AUX: return QStringLiteral("AUX");
    case Block::PO: return QStringLiteral("PO");
    case Block::AL: return QStringLiteral("AL");
    case Block::CL: return QStringLiteral("CL");
    case Block::MTP: return QStringLiteral("MTP");
    case Block::RF: return QStringLiteral("RF");
    }
    return {};
}

bool Is_Entity_Block(Block b) {
    return b == Block::ID || b == Block::PO || b == Block::AL || b == Block::CL;
}

const std::vector<Row>& Rows() {
    static const std::vector<Row> table = [] {
        std::vector<Row> t = build();
        describe(t);
        return t;
    }();
    return table;
}

const Row* Find(const QString& mnemonic) {
    for (const Row& r : Rows()) {
        if ((r.query && mnemonic == QLatin1String(r.query)) ||
            (r.set && mnemonic == QLatin1String(r.set)))
            return &r;
    }
    return nullptr;
}

Module_Index Index_Of(const Row& r, int slot, int sub) {
    Module_Index m;
    switch (r.form) {
    case Form::Plain:
    case Form::Text: break;
    case Form::Query_Digit:
    case Form::Digit: m.index = r.first + slot; break;
    case Form::Digit_Pair:
        m.index = r.first + slot;
        m.index2 = sub;
        break;
    case Form::Packed: m.index = r.first + slot * r.sub_count + sub; break;
    case Form::Byte_Pair: m.index = slot; break;
    }
    return m;
}

int Module_Value_Count(const Row& r) {
    if (r.shared || r.form == Form::Plain || r.form == Form::Text ||
        r.form == Form::Query_Digit)
        return 1;
    return r.slot_count * r.sub_count;
}

int Module_Position(const Row& r, int slot, int sub) {
    if (Module_Value_Count(r) == 1) return 0;
    return slot * r.sub_count + sub;
}

QString Query_Text(const Row& r, int slot, int sub) {
    const QString q = QLatin1String(r.query);
    const Module_Index m = Index_Of(r, slot, sub);
    if (r.form == Form::Digit_Pair)
        return q + vb::CStr(m.index) + QLatin1Char('?') + vb::CStr(m.index2);
    if (m.index < 0) return q + QLatin1Char('?');
    return q + QLatin1Char('?') + vb::CStr(m.index);
}

QStringList Set_Texts(const Row& r, int slot, int sub, long long value) {
    const QString s = QLatin1String(r.set);
    const Module_Index m = Index_Of(r, slot, sub);
    switch (r.form) {
    case Form::Plain:
    case Form::Query_Digit:
    case Form::Text: return {s + vb::CStr(value)};
    case Form::Digit: return {s + vb::CStr(m.index) + vb::CStr(value)};
    case Form::Digit_Pair: return {s + vb::CStr(m.index) + vb::CStr(m.index2) + vb::CStr(value)};
    case Form::Packed: return {s + vb::CStr(static_cast<long long>(m.index) * 256 + value)};
    case Form::Byte_Pair: {
        const long long lo = value % 256, hi = value / 256;
        return {s + vb::CStr((2LL * slot) * 256 + lo), s + vb::CStr((2LL * slot + 1) * 256 + hi)};
    }
    }
    return {};
}

QString Set_Text(const Row& r, const QString& text) {
    return vb::Trim(QLatin1String(r.set) + vb::Trim(text));
}

long long Module_Value(const Row& r, const Config_Image& image, int slot, int sub) {
    const double v = r.get(image, slot, sub);
    if (r.form == Form::Byte_Pair) {
        if (v < 0 || v > 65535) vb::raise(6);
        return vb::CLng(v);
    }
    switch (r.width) {
    case Width::Byte: return vb::CByte(v);
    case Width::Integer: return vb::CInt(v);
    case Width::Long:
    case Width::Word: return vb::CLng(v);
    case Width::Milli: {
        const float scaled = static_cast<float>(v) * 1000.0f;
        return vb::CLng(static_cast<double>(scaled));
    }
    case Width::Text: break;
    }
    return 0;
}

QString Module_Text(const Row& r, const Config_Image& image) {
    return r.get_text ? vb::Trim(r.get_text(image)) : QString();
}

double Read_Reply(const Row& r, const QString& reply) {
    const double v = vb::Val(reply);
    switch (r.read) {
    case Read::Byte: return vb::CByte(v);
    case Read::Integer: return vb::CInt(v);
    case Read::Long: return vb::CLng(v);
    case Read::Long_Mod_255: return vb::CByte(vb::Mod(vb::CLng(v), 255));
    case Read::Milli_Direct: return static_cast<double>(vb::CSng(v / 1000.0));
    case Read::Milli_Long: return static_cast<double>(static_cast<float>(vb::CLng(v)) / 1000.0f);
    case Read::Double: return v;
    case Read::Text: break;
    }
    return 0;
}

void Share_Values(Config_Image& image, Block block) {
    for (const Row& r : Rows()) {
        if (r.block != block || !r.shared || !r.get || !r.put) continue;
        const double v = r.get(image, 0, 0);
        for (int s = 1; s < r.slot_count; ++s) r.put(image, s, 0, v);
    }
}

Config_Image With_Shared_Values(Config_Image image) {
    Share_Values(image, Block::ID);
    Share_Values(image, Block::AL);
    return image;
}

std::vector<Step> Plan(Block b, Direction d, int entity, int from, int to) {
    std::vector<const Row*> rows;
    for (const Row& r : Rows()) {
        const int place = d == Direction::Down ? r.down : r.up;
        if (r.block == b && place > 0 && place >= from && place <= to) rows.push_back(&r);
    }
    auto place_of = [d](const Row* r) { return d == Direction::Down ? r->down : r->up; };
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const Row* x, const Row* y) { return place_of(x) < place_of(y); });
    std::vector<Step> plan;
    const bool entity_block = Is_Entity_Block(b);
    for (size_t g = 0; g < rows.size();) {
        size_t e = g;
        while (e < rows.size() && place_of(rows[e]) == place_of(rows[g])) ++e;
        const Row& lead = *rows[g];
        const int first_slot = entity_block ? entity : 0;
        const int last_slot = entity_block ? entity : lead.slot_count - 1;
        for (int slot = first_slot; slot <= last_slot; ++slot) {
            for (int sub = 0; sub < lead.sub_count; ++sub) {
                for (size_t j = g; j < e; ++j) {
                    const Row* r = rows[j];
                    Step s{r, slot, sub, true, false};
                    if (d == Direction::Down) {
                        s.count = (r->flags & Down_Step) != 0;
                    } else {
                        s.send = (r->flags & Up_Send) != 0;
                        s.count = (r->flags & Up_Step) != 0;
                    }
                    plan.push_back(s);
                }
            }
        }
        g = e;
    }
    return plan;
}

int Counted_Steps(const std::vector<Step>& plan, Direction d) {
    int n = 0;
    for (const Step& s : plan) {
        if (!s.count) continue;
        n += (d == Direction::Up && s.send && s.row->form == Form::Byte_Pair) ? 2 : 1;
    }
    return n;
}

std::array<uint8_t, 7> Install_Date_Bytes(const Install_Date_Time& d) {
    std::array<uint8_t, 7> b{};
    const QString date = vb::Trim(d.Install_Date);
    const vb::Integer year = vb::CInt(vb::Val(vb::Left(date, 4)));
    if (year == 0) return b;
    vb::DateTime day, time;
    if (!vb::Parse_Date(date, day) || !vb::Parse_Date(d.Install_Time, time)) vb::raise(13);
    b[0] = static_cast<uint8_t>(year & 255);
    b[1] = vb::CByte(vb::Int(year / 256.0));
    b[2] = vb::CByte(day.month);
    b[3] = vb::CByte(day.day);
    b[4] = vb::CByte(time.hour);
    b[5] = vb::CByte(time.minute);
    b[6] = vb::CByte(time.second);
    return b;
}

Install_Date_Time Install_Date_From_Bytes(const std::array<uint8_t, 7>& b) {
    const vb::Integer year = vb::CInt(b[1] * 256.0 + b[0]);
    Install_Date_Time d;
    d.Install_Date = vb::Format(year, QStringLiteral("0000")) + QLatin1Char('-') +
                     vb::Format(b[2], QStringLiteral("00")) + QLatin1Char('-') +
                     vb::Format(b[3], QStringLiteral("00"));
    d.Install_Time = vb::Format(b[4], QStringLiteral("00")) + QLatin1Char(':') +
                     vb::Format(b[5], QStringLiteral("00")) + QLatin1Char(':') +
                     vb::Format(b[6], QStringLiteral("00"));
    return d;
}

// ---- RF fleet commands ------------------------------------------------------------------------

const std::vector<Fleet_Row>& Fleet_Rows() {
    static const std::vector<Fleet_Row> rows = {
        {Fleet::RFSR, "RFSR", Fleet_Arg::Vehicle, Fleet_Reply::Vehicle_Status, 48, 0, "status of one vehicle"},
        {Fleet::RFIL, "RFIL", Fleet_Arg::Vehicle, Fleet_Reply::Idle_Reading, 111, 0, "idle counters of one vehicle"},
        {Fleet::RFRW1, "RFRW1", Fleet_Arg::None, Fleet_Reply::None, 144, 500, "wake the vehicles in range"},
        {Fleet::RFTX, "RFTX", Fleet_Arg::Frame, Fleet_Reply::Relayed, 48, 0, "relay a command to the selected vehicle"},
        {Fleet::RFLS, "RFLS", Fleet_Arg::Digit, Fleet_Reply::Vehicle_Status, 48, 0, "next awake vehicle of the round"},
        {Fleet::RFGS, "RFGS", Fleet_Arg::Vehicle, Fleet_Reply::Signal, 64, 0, "signal level of a vehicle"},
        {Fleet::RFPS, "RFPS", Fleet_Arg::Repeater, Fleet_Reply::Signal, 144, 0, "signal level of a repeater"},
        {Fleet::RFDT, "RFDT", Fleet_Arg::None, Fleet_Reply::Repeater_List, 64, 0, "test of the repeater chain"},
        {Fleet::RFPC, "RFPC", Fleet_Arg::Repeater, Fleet_Reply::Repeater, 48, 0, "check of one repeater"},
    };
    return rows;
}

const Fleet_Row& Fleet_Of(Fleet id) { return Fleet_Rows()[static_cast<size_t>(id)]; }

const Fleet_Row* Find_Fleet(const QString& frame) {
    const QString f = vb::Trim(frame);
    for (const Fleet_Row& r : Fleet_Rows())
        if (f.startsWith(QLatin1String(r.mnemonic))) return &r;
    return nullptr;
}

QString Fleet_Text(Fleet id, const QString& arg) { return QLatin1String(Fleet_Of(id).mnemonic) + arg; }

int32_t Reply_Timeout(const QString& frame, int extra_hops) {
    const Fleet_Row* r = Find_Fleet(frame);
    return (r ? r->reply_base_ms : Module_Reply_Base_Ms) + Extra_Hop_Ms * extra_hops;
}

// ---- Reply shapes --------------------------------------------------------------------------------

namespace {

bool is_digit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool all_digits(const QString& t) {
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (!is_digit(c)) return false;
    return true;
}

// A decimal number: an optional sign, digits, optionally a point and more digits.
bool is_number(const QString& t) {
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) ++i;
    const qsizetype first = i;
    while (i < t.size() && is_digit(t[i])) ++i;
    if (i == first) return false;
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        const qsizetype point = ++i;
        while (i < t.size() && is_digit(t[i])) ++i;
        if (i == point) return false;
    }
    return i == t.size();
}

// The value part of a set command: the index digits of the stem forms, then the value, which
// may be signed ("TSE1-300", "AV21-300").
bool is_set_value(const QString& t) {
    qsizetype i = 0;
    while (i < t.size() && is_digit(t[i])) ++i;
    return i == t.size() ? i > 0 : is_number(t.mid(i));
}

bool is_word(const QString& t) {
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))))
            return false;
    return true;
}

// The parameter row a query's mnemonic (the text before "?") names: "CONI", or a stem and its
// relay digit ("AVL1").
const Row* query_row(const QString& mnemonic) {
    for (const Row& r : Rows())
        if (r.query && mnemonic == QLatin1String(r.query)) return &r;
    QString stem = mnemonic;
    while (!stem.isEmpty() && is_digit(stem.back())) stem.chop(1);
    if (stem.size() == mnemonic.size()) return nullptr;
    for (const Row& r : Rows())
        if (r.query && r.form == Form::Digit_Pair && stem == QLatin1String(r.query)) return &r;
    return nullptr;
}

// Module commands outside the parameter rows.
constexpr const char* Numeric_Queries[] = {"DISP", "VLIR", "ARTC", "STFO", "FORT"};
constexpr const char* Plain_Sets[] = {"WKUP", "SMTP", "RIDL"};
constexpr const char* Value_Sets[] = {"EIDL", "IDLT", "VLIR", "ARTC", "STFO", "FORT", "CHPR"};

Expected_Reply module_reply(const QString& f) {
    const qsizetype q = f.indexOf(QLatin1Char('?'));
    if (q >= 0) {
        const QString mnemonic = f.left(q);
        if (mnemonic == QLatin1String("TEST")) return {Reply_Shape::Word, {}, 1};
        for (const char* m : Numeric_Queries)
            if (mnemonic == QLatin1String(m)) return {Reply_Shape::Number, {}, 1};
        if (const Row* r = query_row(mnemonic)) return {r->read == Read::Text ? Reply_Shape::Any : Reply_Shape::Number, {}, 1};
        return {};
    }
    // A set command: the module acknowledges or refuses it with a word.
    for (const char* m : Plain_Sets)
        if (f == QLatin1String(m)) return {Reply_Shape::Word, {}, 1};
    for (const char* m : Value_Sets)
        if (f.startsWith(QLatin1String(m)) && is_number(f.mid(4))) return {Reply_Shape::Word, {}, 1};
    for (const Row& r : Rows()) {
        if (!r.set || !f.startsWith(QLatin1String(r.set))) continue;
        const QString value = f.mid(static_cast<qsizetype>(qstrlen(r.set)));
        if (r.form == Form::Text ? !value.isEmpty() : is_set_value(value)) return {Reply_Shape::Word, {}, 1};
    }
    return {};
}

}  // namespace

Expected_Reply Expected_Reply_Of(const QString& frame, int repeaters) {
    QString f = frame;
    while (f.endsWith(QLatin1Char('\r'))) f.chop(1);
    f = vb::Trim(f);
    repeaters = std::max(1, repeaters);
    if (f.startsWith(QLatin1String(Relay_Prefix))) return Expected_Reply_Of(f.mid(4), repeaters);
    if (const Fleet_Row* r = Find_Fleet(f)) {
        const QString arg = vb::Trim(f.mid(static_cast<qsizetype>(qstrlen(r->mnemonic))));
        switch (r->reply) {
        case Fleet_Reply::None: return {Reply_Shape::None, {}, repeaters};
        case Fleet_Reply::Vehicle_Status:
            return {Reply_Shape::Vehicle_Status, r->arg == Fleet_Arg::Vehicle ? arg : QString(), repeaters};
        case Fleet_Reply::Idle_Reading: return {Reply_Shape::Idle_Reading, arg, repeaters};
        case Fleet_Reply::Signal:
        case Fleet_Reply::Repeater: return {Reply_Shape::Number, {}, repeaters};
        case Fleet_Reply::Repeater_List: return {Reply_Shape::Repeater_List, {}, repeaters};
        case Fleet_Reply::Relayed: break;
        }
    }
    Expected_Reply e = module_reply(f);
    e.repeaters = repeaters;
    return e;
}

bool Answers_Any_Frame(const QString& line) {
    const QString t = vb::Trim(line);
    return t.isEmpty() || t == QLatin1String(Refusal);
}

bool Is_Acknowledgement(const QString& line) {
    return vb::StrEqualNoCase(vb::Trim(line), QLatin1String(Acknowledgement));
}

bool Reply_Fits(const Expected_Reply& expected, const QString& line) {
    if (expected.shape == Reply_Shape::None) return false;
    const QString t = vb::Trim(line);
    if (Answers_Any_Frame(t)) return true;
    switch (expected.shape) {
    case Reply_Shape::None: return false;
    case Reply_Shape::Any: return true;
    case Reply_Shape::Number: return is_number(t);
    case Reply_Shape::Word: return is_word(t);
    case Reply_Shape::Vehicle_Status: {
        const QStringList items = vb::Split(t, QStringLiteral(" "));
        if (items.size() < 2 || items.size() > 4) return false;
        if (!all_digits(items.last()) || items.last().size() > 3 || items.last().toInt() > 255) return false;
        const QString vehicle = vb::Trim(t.left(t.lastIndexOf(QLatin1Char(' '))));
        return vehicle_text::Is_Valid_Vehicle_Number(vehicle) && (expected.vehicle.isEmpty() || vehicle == expected.vehicle);
    }
    case Reply_Shape::Idle_Reading: {
        const QStringList items = vb::Split(t, QStringLiteral(" "));
        const qsizetype n = items.size();
        if (n < 8) return false;
        for (qsizetype k = n - 5; k < n; ++k)
            if (!all_digits(items[k])) return false;
        const QString vehicle = vb::Trim(QStringList(items.mid(0, n - 7)).join(QLatin1Char(' ')));
        return vehicle_text::Is_Valid_Vehicle_Number(vehicle) && (expected.vehicle.isEmpty() || vehicle == expected.vehicle);
    }
    case Reply_Shape::Repeater_List: {
        int numbers = 0;
        for (const QString& item : vb::Split(t, QStringLiteral(" "))) {
            if (item.isEmpty()) continue;  // two blanks in a row
            if (!all_digits(item)) return false;
            ++numbers;
        }
        return numbers >= 1 && numbers <= std::max(1, expected.repeaters);
    }
    }
    return false;
}

bool Could_Be_Mistaken(const Expected_Reply& late, const Expected_Reply& next) {
    using S = Reply_Shape;
    if (late.shape == S::None || next.shape == S::None) return false;
    if (late.shape == S::Any || next.shape == S::Any) return true;
    if (late.shape == next.shape)
        return late.shape == S::Number || late.shape == S::Word || late.shape == S::Repeater_List;
    auto pair = [&](S a, S b) { return (late.shape == a && next.shape == b) || (late.shape == b && next.shape == a); };
    // A single number is a list of one repeater.
    if (pair(S::Number, S::Repeater_List)) return true;
    // A vehicle named by digits with its status (or a reading of digits) reads as a list of
    // repeaters when the network has that many.
    const int repeaters = late.shape == S::Repeater_List ? late.repeaters : next.repeaters;
    if (pair(S::Vehicle_Status, S::Repeater_List)) return repeaters >= 2;
    if (pair(S::Idle_Reading, S::Repeater_List)) return repeaters >= 8;
    return false;
}

}  // namespace command_catalogue
