// The command catalogue's parameter table: one row per module parameter of the configuration
// image, block by block, with the field it binds, its command forms and its places in the
// block's transfers.
#include "link/command_catalogue.h"

#include "config/modKestrelOn_defaults.h"
#include "config/modKestrelOn_units.h"
#include "config/modRFSubs_address.h"
#include "platform/runtime/vb.h"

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
// Joins the two choices a row needs for its value, the width on the wire and the way a reply is
// read, so that the table can name both with one short constant.
struct Kind {
    Width width;
    Read read;
};
constexpr Kind B{Width::Byte, Read::Byte};
constexpr Kind I{Width::Integer, Read::Integer};
constexpr Kind L{Width::Long, Read::Long};
// Sent as a byte like B, but the reply is read through Long_Mod_255. The rows ANTI and CLOM use
// it.
constexpr Kind B_Mod{Width::Byte, Read::Long_Mod_255};
constexpr Kind Packed_I{Width::Byte, Read::Integer};  // a byte on the wire, an Integer field

// What a row has beyond its commands and its places, for the rows that need it: the default of
// every value is 0 unless given.
struct Extra {
    // The number that slot 0 has in the command. With first = 1 and four slots, the image's slots
    // 0 to 3 are numbers 1 to 4.
    int first = 0;
    int slot_count = 1;
    int sub_count = 1;
    // Marks a parameter that has a field in each slot of the image but is set by a command without
    // a slot number, such as INID or ALBE.
    bool shared = false;
    int flags = -1;  // -1: from the places (read, sent and counted where placed)
    Quantity quantity = Quantity::Plain;
    uint8_t sensor = 0;
    double default_value = 0;
    // Null for most rows. A row that has one uses it to recompute the image fields that depend on
    // the value just read.
    Derive derive = nullptr;
};
constexpr uint8_t External = 0;  // the temperature sensors
constexpr uint8_t Internal = 1;

// Builds one row. Places and counts are narrowed to int8_t, so they must stay at 127 or below; the
// highest place in use is 76. A place of 0 means the row has no part in that direction.
Row make(Block b, const char* q, const char* s, Form f, Kind kind, int down, int up, Getter g,
         Putter p, const char* meaning, Extra e = {}) {
    // Starts from an empty row, so that members not set here, such as the text accessors that NSER
    // fills in afterwards, have a defined state.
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
    // Flags given by the row replace the derived ones and are not merged with them. A row that
    // wants just one bit more, such as Composite, must therefore list its step and send bits
    // again.
    if (e.flags >= 0) {
        r.flags = static_cast<uint8_t>(e.flags);
    } else {
        // A row with both places is read, sent and counted. HVER, with download place 5 and upload
        // place 0, gets Down_Step alone.
        r.flags = static_cast<uint8_t>((down ? Down_Step : 0) | (up ? Up_Send | Up_Step : 0));
    }
    r.get = g;
    r.put = p;
    r.meaning = meaning;
    r.quantity = e.quantity;
    r.sensor = e.sensor;
    r.default_value = e.default_value;
    r.derive = e.derive;
    return r;
}

// A plain parameter: the same four-letter mnemonic for the query and the set command.
Row plain(Block b, const char* m, Kind kind, int down, int up, Getter g, Putter p,
          const char* meaning, Extra e = {}) {
    return make(b, m, m, Form::Plain, kind, down, up, g, p, meaning, e);
}

// Composite fields, assembled by their block from several commands.
double stte_get(const Config_Image& c, int, int) {
    // Two flags travel in one byte. Hot outside start set and the inside sensor clear gives 2,
    // which is also the default of the STTE row.
    return 2.0 * c.Config.Start.Hot_Outside_Start + c.Config.Start.STTE;
}
void stte_put(Config_Image& c, int, int, double v) {
    // Undoes stte_get: a value of 3 sets both flags. Bits above bit 1 are dropped, so the fields
    // hold 0 or 1.
    const int b = static_cast<int>(v);
    c.Config.Start.STTE = static_cast<uint8_t>(b & 1);
    c.Config.Start.Hot_Outside_Start = static_cast<uint8_t>((b >> 1) & 1);
}
double leof_get(const Config_Image& c, int, int) {
    double sum = 0;
    // Flag i has the weight 2^i, so the flags 1, 0, 1, 0 give 1 + 4 = 5. The sum relies on the
    // fields holding 0 or 1.
    for (int i = 0; i < 4; ++i) sum += c.Config.Auxiliary.LEOF[i] * std::ldexp(1.0, i);
    return sum;
}
void leof_put(Config_Image& c, int, int, double v) {
    const int b = static_cast<int>(v);
    // The reverse of leof_get: 5 becomes 1, 0, 1, 0 again, and bits above bit 3 are ignored.
    for (int i = 0; i < 4; ++i) c.Config.Auxiliary.LEOF[i] = static_cast<uint8_t>((b >> i) & 1);
}
// Low 16 bits and high part of the rotation limit; 0 from 2^31 on.
double srot_low(const Config_Image& c, int, int) {
    const double v = c.Config.Start.SROT;
    if (v >= 2147483648.0) return 0;
    // The two halves make up one number. A limit of 100000 gives 34464 here and 1 from srot_high,
    // and 1 * 65536 + 34464 is 100000.
    return vb::Mod(v, 65536);
}
double srot_high(const Config_Image& c, int, int) {
    const double v = c.Config.Start.SROT;
    // The bound must be the same as in srot_low, or one half would go out as 0 beside a real other
    // half. Below it the high part is at most 32767.
    if (v >= 2147483648.0) return 0;
    return vb::Int(v / 65536.0);
}
double inda_get(const Config_Image& c, int i, int) {
    // Slot i is one byte of the packed date. The whole date is packed again for each byte, so a
    // date that does not parse raises its error whichever byte is asked for.
    return Install_Date_Bytes(c.Calibration.INDA)[static_cast<size_t>(i)];
}
double rfad_get(const Config_Image& c, int i, int) {
    // Slot i must be within the eight bytes that the RFAD row declares as its slot count.
    return modRFSubs::Pack_RF_Address(c.RF.RFAD)[static_cast<size_t>(i)];
}
// Fields that follow from a value the download read, with the calibration of the module it came
// from: the idle limits in degrees C and the idle period, the start window's degree and error
// fields once its last count is in.
void derive_low_limit(Config_Image& c, int i, const Calibration_Block& cal) {
    Idle_Block& b = c.Config.Idle[static_cast<size_t>(i)];
    // The 0 is the sensor number and must agree with External in the TSET row. Were they
    // different, the default would be converted to counts with one sensor and shown in degrees
    // with the other.
    b.Temperature_Limit_C = modKestrelOn::Count_To_Celsius(b.TSET, 0, cal);
}
void derive_high_limit(Config_Image& c, int i, const Calibration_Block& cal) {
    Idle_Block& b = c.Config.Idle[static_cast<size_t>(i)];
    // The sensor is the external one here too, in step with the RIHT row.
    b.Hot_Temperature_Limit_C = modKestrelOn::Count_To_Celsius(b.RIHT, 0, cal);
}
void derive_idle_period(Config_Image& c, int i, const Calibration_Block& cal) {
    Idle_Block& b = c.Config.Idle[static_cast<size_t>(i)];
    // The stored limit depends on the speed divisor, so the period has to come from the
    // calibration passed in; the one held in the image may belong to another module.
    b.Idle_Period = modKestrelOn::Idle_Period_Of_Limit(b.IDLE, cal.Speed_Divisor);
}
// The start temperature window (internal sensor) from its four counts.
void derive_start_window(Config_Image& c, int, const Calibration_Block& cal) {
    // The order matters below: the degree limits and the hysteresis are worked out first, because
    // the error fields are computed from them.
    Start_Temperature_Block& t = c.Config.Start.Start_Temperature;
    t.Temperature_Min_C = modKestrelOn::Count_To_Celsius(t.TSMI, 1, cal);
    t.Temperature_Max_C = modKestrelOn::Count_To_Celsius(t.TSMA, 1, cal);
    // The hysteresis is kept as a byte, in whole degrees. The error fields in degrees build on
    // this whole number and those in counts on the raw count, so the two need not convert exactly
    // into each other.
    t.Hysteresis_Min_C = vb::CByte(modKestrelOn::Hysteresis_Kelvin(t.TSER));
    t.Hysteresis_Max_C = vb::CByte(modKestrelOn::Hysteresis_Kelvin(t.TXER));
    // The error limits lie inside the window: the maximum minus its hysteresis and the minimum
    // plus its own. With TSMA 120 and TXER 4 the upper one is 116; with TSMI -50 and TSER 4 the
    // lower one is -46.
    t.TSMA_Less_TXER = vb::CInt(static_cast<double>(t.TSMA) - t.TXER);
    t.Tmax_Err_Count = t.TSMA_Less_TXER;
    t.Tmax_Err_C = t.Temperature_Max_C - t.Hysteresis_Max_C;
    t.Tmin_Err_Count = vb::CInt(static_cast<double>(t.TSMI) + t.TSER);
    t.Tmin_Err_C = t.Temperature_Min_C + t.Hysteresis_Min_C;
}

// The vehicle number is text, which the numeric getter and putter cannot carry, so it has a pair
// of accessors of its own.
QString nser_get(const Config_Image& c) { return c.Config.General.NSER; }
void nser_put(Config_Image& c, const QString& t) { c.Config.General.NSER = t; }

// Fills the table in one pass, block by block. The two numbers after the kind are the row's places
// in the block's download and upload, and they start again at 1 in a new block. The order of the
// rows matters as well, since query_row and module_reply take the first row that fits.
std::vector<Row> build() {
    std::vector<Row> t;
    using enum Block;
    const Kind Milli_Direct{Width::Milli, Read::Milli_Direct};
    const Kind Milli_Long{Width::Milli, Read::Milli_Long};
    const int Step_Only = Down_Step | Up_Step;  // the block upload counts it but sends nothing
    using enum Quantity;
    // The preset comes in by value, so giving one row a default leaves the shared presets below
    // unchanged.
    auto with_default = [](Extra e, double value) {
        e.default_value = value;
        return e;
    };
    // Fetched once, so that the defaults of RMAX, RMIN and RSTE come from one and the same
    // calibration.
    const Resistor_Calibration resistor = modKestrelOn::Default_Resistor_Calibration();

    // ---- Calibration (the voltage and analog input factors go only through the dialog) ----
    t.push_back(plain(CAL, "RCAL", Milli_Direct, 1, 1, KR_FIELD(c.Calibration.RCAL),
                      "engine-speed calibration factor", {.default_value = 1}));
    // Step_Only keeps place 2 counted in both directions while the value itself is not sent, so
    // the step count stays in line with the place numbers.
    t.push_back(plain(CAL, "VCAL", Milli_Long, 2, 2, KR_FIELD(c.Calibration.VCAL),
                      "voltage conversion factor", {.flags = Step_Only, .default_value = 53.799}));
    // The query and set names differ here. A set command such as "TOS1-300" is the stem, the
    // sensor digit and then a signed offset, which is_set_value takes apart in that order.
    t.push_back(make(CAL, "TOSN", "TOS", Form::Digit, I, 3, 3, KR_FIELD(c.Calibration.TOSN[i]),
                     "temperature sensor offset (0 external, 1 internal)", {.slot_count = 2}));
    t.push_back(plain(CAL, "RMAX", I, 4, 4, KR_FIELD(c.Calibration.RMAX), "multiplex R max",
                      {.default_value = double(resistor.RMAX)}));
    t.push_back(plain(CAL, "RMIN", I, 5, 5, KR_FIELD(c.Calibration.RMIN), "multiplex R min",
                      {.default_value = double(resistor.RMIN)}));
    t.push_back(plain(CAL, "RSTE", I, 6, 6, KR_FIELD(c.Calibration.RSTE),
                      "potentiometer steps", {.default_value = double(resistor.RSTE)}));
    // Seven slots, one for each byte of the date. There is no putter because a single byte cannot
    // be stored in a date held as text; Install_Date_From_Bytes needs all seven together.
    t.push_back(make(CAL, "INDA", "INDA", Form::Packed, B, 7, 0, inda_get, nullptr,
                     "installation date byte (year lo, year hi, month, day, h, min, s)",
                     {.slot_count = 7, .flags = Down_Step | Composite}));
    // ACAL and AOFS both have place 8, in the download and in the upload. Moving one of them means
    // moving the other.
    t.push_back(make(CAL, "ACAL", "ACA", Form::Digit, Milli_Long, 8, 8,
                     KR_FIELD(c.Calibration.ACAL[i]), "analog input voltage factor",
                     {.slot_count = 4, .flags = Step_Only, .default_value = 53.799}));
    t.push_back(make(CAL, "AOFS", "AOFS", Form::Packed, Packed_I, 8, 8,
                     KR_FIELD(c.Calibration.AOFS[i]), "analog input count offset",
                     {.slot_count = 4, .flags = Step_Only}));
    t.push_back(plain(CAL, "NIDL", B, 9, 9, KR_FIELD(c.Calibration.NIDL),
                      "idle time-out count", {.default_value = 10}));
    t.push_back(plain(CAL, "FIDM", I, 10, 10, KR_FIELD(c.Calibration.FIDM),
                      "minimum engine speed, mHz"));

    // ---- Hardware ----
    t.push_back(plain(HS, "REFC", B, 1, 1, KR_FIELD(c.Hardware.REFC), "unlock output"));
    t.push_back(plain(HS, "INDP", B, 2, 2, KR_FIELD(c.Hardware.INDP), "independence mode"));
    t.push_back(plain(HS, "VEHT", B, 3, 3, KR_FIELD(c.Hardware.VEHT), "vehicle type"));
    // With neither getter nor putter this reply has no field in the image. The row still holds
    // download place 4, which keeps HVER at 5. Code that walks the rows must allow for null
    // accessors.
    t.push_back(make(HS, "OVER", nullptr, Form::Plain, I, 4, 0, nullptr, nullptr,
                     "old version (read only)"));
    t.push_back(make(HS, "HVER", nullptr, Form::Plain, I, 5, 0, KR_FIELD(c.Hardware.HVER),
                     "hardware version (read only)", {.default_value = 1}));
    // OVER and HVER have no upload place, so from here to the end of the block the upload runs two
    // places behind the download.
    t.push_back(plain(HS, "RPMR", B, 6, 4, KR_FIELD(c.Hardware.RPMR), "engine-speed reading",
                      {.default_value = 1}));
    t.push_back(plain(HS, "SLEP", B, 7, 5, KR_FIELD(c.Hardware.SLEP), "delay before sleep",
                      {.default_value = 10}));

    // ---- General (the vehicle number is sent last) ----
    t.push_back(plain(GEN, "DMAP", B, 1, 1, KR_FIELD(c.Config.General.DMAP), "relays in use",
                      {.default_value = 15}));
    t.push_back(plain(GEN, "IPOL", B, 2, 2, KR_FIELD(c.Config.General.IPOL), "input polarity",
                      {.default_value = 255}));
    t.push_back(plain(GEN, "ACMP", B, 3, 3, KR_FIELD(c.Config.General.ACMP),
                      "accessory relays"));
    t.push_back(plain(GEN, "RSTM", B, 4, 4, KR_FIELD(c.Config.General.RSTM), "start relays"));
    t.push_back(plain(GEN, "AIRC", B, 5, 5, KR_FIELD(c.Config.General.AIRC),
                      "relays always active"));
    t.push_back(plain(GEN, "KLUT", B, 6, 6, KR_FIELD(c.Config.General.KLUT),
                      "keyless use time"));
    t.push_back(plain(GEN, "AUDL", L, 7, 7, KR_FIELD(c.Config.General.AUDL),
                      "autonomous-mode delay, min", {.default_value = 240}));
    {
        // Read eighth but sent last, at place 21. The rows after it therefore have an upload place
        // one lower than their download place: ANTI is 9 and 8, EQRM 21 and 20.
        Row r = make(GEN, "NSER", "NSER", Form::Text, Kind{Width::Text, Read::Text}, 8, 21,
                     nullptr, nullptr, "vehicle number");
        r.get_text = nser_get;
        r.put_text = nser_put;
        // Text rows take their default from here. The numeric default_value stays 0 and says
        // nothing about this field.
        r.default_text = "0000";
        t.push_back(r);
    }
    t.push_back(plain(GEN, "ANTI", B_Mod, 9, 8, KR_FIELD(c.Config.General.ANTI),
                      "anti-theft input"));
    t.push_back(plain(GEN, "ATDL", B, 10, 9, KR_FIELD(c.Config.General.ATDL),
                      "autonomous switch delay", {.default_value = 3}));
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
    // The field holds counts, but the default is in degrees C: the Temperature quantity makes
    // Default_Field_Value convert -200 with the external sensor's calibration.
    t.push_back(plain(GEN, "AVWT", I, 16, 15, KR_FIELD(c.Config.General.AVWT),
                      "winter anti-theft temperature, counts",
                      {.quantity = Temperature, .sensor = External, .default_value = -200}));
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
    // For parameters with one plain command for the four relays. The image still keeps a field in
    // each relay's block.
    const Extra relay_shared{.slot_count = 4, .shared = true};
    // Shortens the rows whose set command is a stem and the relay's digit. Rows of another form,
    // such as RIHT or AVL, call make directly.
    auto id = [&](const char* q, const char* s, Kind k, int down, int up, Getter g, Putter p,
                  const char* meaning, Extra e) {
        t.push_back(make(ID, q, s, Form::Digit, k, down, up, g, p, meaning, e));
    };
    id("CONI", "CON", B, 1, 1, KR_FIELD(c.Config.Idle[i].CONI), "idle inputs", relay_d);
    id("INVI", "INV", B, 2, 2, KR_FIELD(c.Config.Idle[i].INVI), "input inversion", relay_d);
    // Read but never sent: it has no set command and no upload place. The upload thus goes from
    // INVI at 2 straight to IPUL at 3.
    id("MASK", nullptr, I, 3, 0, KR_FIELD(c.Config.Idle[i].MASK), "door input complement",
       with_default(relay_d, 255));  // no door input chosen
    id("IPUL", "IPU", I, 4, 3, KR_FIELD(c.Config.Idle[i].IPUL), "door input", relay_d);
    id("DUTI", "DUT", I, 5, 4, KR_FIELD(c.Config.Idle[i].DUTI), "door signal delay",
       with_default(relay_d, 1));
    // The upload order parts from the download here: IDLE, RIHT and TSET take places 5 to 7, ahead
    // of this row at 8.
    id("TIMS", "TIM", I, 6, 8, KR_FIELD(c.Config.Idle[i].TIMS), "time before stop",
       with_default(relay_d, 15));
    id("D2RN", "D2R", I, 7, 9, KR_FIELD(c.Config.Idle[i].D2RN), "second time before stop",
       with_default(relay_d, 15));
    {
        // Copied from relay_d to keep the numbering from 1 and the four slots. Leaving out Up_Step
        // is what keeps D2EN and ORLN out of the upload's count.
        Extra e = relay_d;
        e.flags = Down_Step | Up_Send;  // sent uncounted
        id("D2EN", "D2E", B, 8, 10, KR_FIELD(c.Config.Idle[i].D2EN), "second delay used", e);
        id("ORLN", "ORL", B, 9, 11, KR_FIELD(c.Config.Idle[i].ORLN), "OR logic", e);
    }
    // The default of 0 is 0 degrees C, not a count of 0. Once the count has been read,
    // derive_low_limit fills in the degree field of the same relay.
    id("TSET", "TSE", I, 10, 7, KR_FIELD(c.Config.Idle[i].TSET), "temperature limit, counts",
       {.first = 1, .slot_count = 4, .quantity = Temperature, .sensor = External, .default_value = 0,
        .derive = derive_low_limit});
    // Not built through the id helper, which would fix the form to Digit. The query and the set
    // command have the same name here, and the row is shared by the four relays.
    t.push_back(make(ID, "RIHT", "RIHT", Form::Query_Digit, I, 11, 6,
                     KR_FIELD(c.Config.Idle[i].RIHT), "hot temperature limit, counts",
                     {.first = 1, .slot_count = 4, .shared = true, .quantity = Temperature, .sensor = External,
                      .default_value = 100, .derive = derive_high_limit}));
    // The limit of the default idle period over the default speed divisor (850 RPM).
    id("IDLE", "IDL", L, 12, 5, KR_FIELD(c.Config.Idle[i].IDLE), "idle limit",
       {.first = 1, .slot_count = 4,
        .default_value = double(vb::CLng(double(modKestrelOn::Default_Idle_Period) / modKestrelOn::Default_Speed_Divisor)),
        .derive = derive_idle_period});
    id("AINN", "AIN", B, 13, 12, KR_FIELD(c.Config.Idle[i].AINN), "analog inputs", relay_d);
    id("AIVN", "AIV", B, 14, 13, KR_FIELD(c.Config.Idle[i].AIVN), "analog inversion",
       relay_d);
    // Four relays with three limits each, twelve values in one row. The set command puts two
    // digits after "AV", as in "AV21-300". The download leaves places 15 to 17 to the three
    // limits, so SINP follows at 18; in the upload the row takes place 14 alone.
    t.push_back(make(ID, "AVL", "AV", Form::Digit_Pair, I, 15, 14,
                     KR_FIELD(c.Config.Idle[i].AVL[k]), "analog voltage limits, mV",
                     {.first = 1, .slot_count = 4, .sub_count = 3, .default_value = 6000}));
    // These two rows use relay_r and count the relays from 0, unlike the digit commands above,
    // which count from 1.
    t.push_back(make(ID, "SINP", "SINP", Form::Packed, B, 18, 15,
                     KR_FIELD(c.Config.Idle[i].SINP), "stop inputs", relay_r));
    t.push_back(make(ID, "SAIN", "SAIN", Form::Packed, B, 19, 16,
                     KR_FIELD(c.Config.Idle[i].SAIN), "analog stop inputs", relay_r));
    t.push_back(plain(ID, "INID", B, 20, 17, KR_FIELD(c.Config.Idle[i].INID), "input for idle",
                      relay_shared));
    t.push_back(plain(ID, "PUST", B, 21, 18, KR_FIELD(c.Config.Idle[i].PUST),
                      "pulse input: start", relay_shared));
    t.push_back(plain(ID, "PUAR", B, 22, 19, KR_FIELD(c.Config.Idle[i].PUAR),
                      "pulse input: stop", with_default(relay_shared, 1)));
    t.push_back(plain(ID, "FIAN", B, 23, 20, KR_FIELD(c.Config.Idle[i].FIAN),
                      "acceleration-cancel inputs", relay_shared));
    t.push_back(plain(ID, "NRPI", B, 24, 21, KR_FIELD(c.Config.Idle[i].NRPI),
                      "non-RPM input", relay_shared));
    t.push_back(plain(ID, "NRIM", B, 25, 22, KR_FIELD(c.Config.Idle[i].NRIM),
                      "non-RPM input momentary", relay_shared));
    t.push_back(plain(ID, "NRAI", B, 26, 23, KR_FIELD(c.Config.Idle[i].NRAI),
                      "analog non-RPM input", relay_shared));

    // ---- Start (download and upload orders differ) ----
    auto st = [&](const char* m, Kind k, int down, int up, Getter g, Putter p, const char* meaning,
                  Extra e = {}) { t.push_back(plain(STA, m, k, down, up, g, p, meaning, e)); };
    st("STEN", B, 1, 1, KR_FIELD(c.Config.Start.STEN), "start enabled");
    st("STOM", B, 2, 2, KR_FIELD(c.Config.Start.STOM), "start output");
    st("STVO", I, 3, 3, KR_FIELD(c.Config.Start.STVO), "start voltage, mV", {.default_value = 12100});
    st("STDU", I, 4, 4, KR_FIELD(c.Config.Start.STDU), "cranking duration, s", {.default_value = 5});
    st("CHDL", I, 5, 5, KR_FIELD(c.Config.Start.CHDL), "charging time, min", {.default_value = 15});
    // Carries the low half of the limit, with SRO2 right after it for the high half. Neither row
    // has a putter, because the field can be set only once both halves are known.
    t.push_back(plain(STA, "SROT", Kind{Width::Word, Read::Long}, 6, 6, srot_low, nullptr,
                      "rotation limit, low 16 bits",
                      {.flags = Down_Step | Up_Send | Up_Step | Composite}));
    t.push_back(plain(STA, "SRO2", Kind{Width::Word, Read::Double}, 7, 7, srot_high, nullptr,
                      "rotation limit, high part",
                      {.flags = Down_Step | Up_Send | Up_Step | Composite}));
    // Eighth in the download but near the end of the upload, at 31. ESSN to STDL are therefore one
    // upload place ahead of their download place, and later rows drift further.
    st("ASPO", B, 8, 31, KR_FIELD(c.Config.Start.ASPO), "anti-start port");
    st("ESSN", I, 9, 8, KR_FIELD(c.Config.Start.ESSN), "start tries", {.default_value = 2});
    st("ESPR", B, 10, 9, KR_FIELD(c.Config.Start.ESPR), "try period, min", {.default_value = 30});
    st("STDL", I, 11, 10, KR_FIELD(c.Config.Start.STDL), "start delay, s", {.default_value = 2});
    st("STPO", B, 12, 29, KR_FIELD(c.Config.Start.STPO), "start signal 2");
    st("STAP", B, 13, 30, KR_FIELD(c.Config.Start.STAP), "analog start signal 2");
    st("ST2V", B, 14, 28, KR_FIELD(c.Config.Start.ST2V), "start signal 2 inversion", {.default_value = 1});
    st("VBA2", I, 15, 11, KR_FIELD(c.Config.Start.VBA2), "start voltage 2, mV");
    st("CBA2", B, 16, 12, KR_FIELD(c.Config.Start.CBA2), "input for start voltage 2", {.default_value = 2});
    // One command carries two fields of the image, split and joined by stte_get and stte_put. As a
    // single reply is enough to set both, the row is not marked Composite.
    st("STTE", B, 17, 13, stte_get, stte_put, "inside sensor (bit 0), hot outside start (bit 1)",
       {.default_value = 2});  // hot outside start
    // The defaults of STOH and CETL, -200 and 200, are degrees C and are turned into counts for
    // the external sensor. The start window below uses the internal sensor instead.
    st("STOH", I, 18, 14, KR_FIELD(c.Config.Start.STOH), "outside start temperature, hot",
       {.quantity = Temperature, .sensor = External, .default_value = -200});
    st("CETL", I, 19, 15, KR_FIELD(c.Config.Start.CETL), "outside start temperature, cold",
       {.quantity = Temperature, .sensor = External, .default_value = 200});
    st("TSMI", I, 20, 16, KR_FIELD(c.Config.Start.Start_Temperature.TSMI), "start min, counts",
       {.quantity = Temperature, .sensor = Internal, .default_value = -200});
    st("TSMA", I, 21, 17, KR_FIELD(c.Config.Start.Start_Temperature.TSMA), "start max, counts",
       {.quantity = Temperature, .sensor = Internal, .default_value = 200});
    // A hysteresis is a temperature difference. Its default of 2 is in kelvins and is converted
    // without a sensor or a calibration.
    st("TSER", B, 22, 18, KR_FIELD(c.Config.Start.Start_Temperature.TSER), "hysteresis at min",
       {.quantity = Hysteresis, .default_value = 2});
    // The derivation hangs on this row because it is the last of the four in the download: TSMI,
    // TSMA and TSER have places 20 to 22. Moved to an earlier row, it would compute the window
    // from counts not yet read.
    st("TXER", B, 23, 19, KR_FIELD(c.Config.Start.Start_Temperature.TXER), "hysteresis at max",
       {.quantity = Hysteresis, .default_value = 2, .derive = derive_start_window});
    // STIV and STLV change places between the directions: the download reads STIV first, the
    // upload sends STLV first.
    st("STIV", B, 24, 21, KR_FIELD(c.Config.Start.STIV), "STARTER NO inverted");
    st("STLV", I, 25, 20, KR_FIELD(c.Config.Start.STLV), "STARTER NO voltage limit, mV", {.default_value = 6000});
    st("SASR", B, 26, 22, KR_FIELD(c.Config.Start.SASR), "anti-start for initialisation");
    st("ASIV", B, 27, 27, KR_FIELD(c.Config.Start.ASIV), "anti-start inverted");
    st("SAAI", B, 28, 23, KR_FIELD(c.Config.Start.SAAI), "input for starting");
    st("STBV", B, 29, 24, KR_FIELD(c.Config.Start.STBV), "low-voltage validation delay, s", {.default_value = 10});
    st("SBTE", B, 30, 25, KR_FIELD(c.Config.Start.SBTE), "start allowed by temperature", {.default_value = 1});
    st("QCST", B, 31, 26, KR_FIELD(c.Config.Start.QCST), "quick start");
    st("SIAT", B, 32, 32, KR_FIELD(c.Config.Start.SIAT), "OFF input stops the start");
    st("SSTI", B, 33, 33, KR_FIELD(c.Config.Start.SSTI), "that OFF input");

    // ---- Auxiliary: places 1 to 29 before the sub-blocks, 30 to 76 after them ----
    auto ax = [&](const char* m, Kind k, int place, Getter g, Putter p, const char* meaning, Extra e = {}) {
        // One place serves both directions, so in this block the download and the upload run in
        // the same order.
        t.push_back(plain(AUX, m, k, place, place, g, p, meaning, e));
    };
    auto axp = [&](const char* m, int place, int count, Getter g, Putter p, const char* meaning,
                   double default_value = 0) {
        // The place given is that of slot 0 and the further slots take the places after it. LDOP
        // at 25 with four slots fills 25 to 28, which puts LEOF at 29. A changed count shifts the
        // places of the rows that follow.
        t.push_back(make(AUX, m, m, Form::Packed, B, place, place, g, p, meaning,
                         {.slot_count = count, .default_value = default_value}));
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
    // Takes the same reading as ANTI, unlike the output masks around it, which are read as plain
    // bytes.
    ax("CLOM", B_Mod, 16, KR_FIELD(c.Config.Auxiliary.CLOM), "CLIMATE outputs");
    ax("ATOM", B, 17, KR_FIELD(c.Config.Auxiliary.ATOM), "K.LESS-ANTITH. outputs");
    ax("HEAT", B, 18, KR_FIELD(c.Config.Auxiliary.HEAT), "HEATER outputs");
    ax("CLET", B, 19, KR_FIELD(c.Config.Auxiliary.CLET), "climate external sensor");
    // The climate limits use the internal sensor. Their defaults of 30 and 10 are degrees C,
    // whatever the field's unit.
    ax("CLHT", I, 20, KR_FIELD(c.Config.Auxiliary.CLHT), "hot climate temperature, counts",
       {.quantity = Temperature, .sensor = Internal, .default_value = 30});
    ax("CLCT", I, 21, KR_FIELD(c.Config.Auxiliary.CLCT), "cold climate temperature, counts",
       {.quantity = Temperature, .sensor = Internal, .default_value = 10});
    ax("CLHR", B, 22, KR_FIELD(c.Config.Auxiliary.CLHR), "hot hysteresis",
       {.quantity = Hysteresis, .default_value = 2});
    ax("CLCR", B, 23, KR_FIELD(c.Config.Auxiliary.CLCR), "cold hysteresis",
       {.quantity = Hysteresis, .default_value = 2});
    ax("CVRD", B, 24, KR_FIELD(c.Config.Auxiliary.CVRD), "climate low-voltage delay",
       {.default_value = 5});
    axp("LDOP", 25, 4, KR_FIELD(c.Config.Auxiliary.LDOP[i]), "external LED option", 1);
    // Four flags of the image go out as one byte. The flags are listed by hand to leave out
    // Up_Step: the byte is sent, but the upload does not count it.
    t.push_back(plain(AUX, "LEOF", B, 29, 29, leof_get, leof_put, "LED off conditions (bits)",
                      {.flags = Down_Step | Up_Send}));
    axp("FDDL", 30, 4, KR_FIELD(c.Config.Auxiliary.FDDL[i]), "fast idle delay, s", 5);
    // The default of 1000 is more than a byte can hold (3 * 256 + 232), so the value is a word and
    // goes in the Byte_Pair form. The four slots take places 34 to 37.
    t.push_back(make(AUX, "SPDL", "SPDL", Form::Byte_Pair, Kind{Width::Word, Read::Long}, 34,
                     34, KR_FIELD(c.Config.Auxiliary.SPDL[i]), "stop-pulse delay, ms",
                     {.slot_count = 4, .default_value = 1000}));
    axp("TMDL", 38, 4, KR_FIELD(c.Config.Auxiliary.TMDL[i]), "timer delay, min");
    ax("TMMD", B, 42, KR_FIELD(c.Config.Auxiliary.TMMD), "timer mode");
    ax("RTOM", B, 43, KR_FIELD(c.Config.Auxiliary.RTOM), "engine speed off by timer");
    ax("ITOM", B, 44, KR_FIELD(c.Config.Auxiliary.ITOM), "ignition off by timer");
    ax("AVOM", B, 45, KR_FIELD(c.Config.Auxiliary.AVOM), "anti-theft outputs");
    axp("KLMD", 46, 4, KR_FIELD(c.Config.Auxiliary.KLMD[i]), "keyless mode of OUT1-4", 1);
    axp("ELMD", 50, 2, KR_FIELD(c.Config.Auxiliary.ELMD[i]), "keyless mode of OUT5-6", 1);
    ax("KLBM", B, 52, KR_FIELD(c.Config.Auxiliary.KLBM), "blinking OUT1-4");
    ax("EKLB", B, 53, KR_FIELD(c.Config.Auxiliary.EKLB), "blinking OUT5-6");
    ax("SPSM", B, 54, KR_FIELD(c.Config.Auxiliary.SPSM), "PULSE outputs");
    ax("SPSI", B, 55, KR_FIELD(c.Config.Auxiliary.SPSI), "pulse input");
    ax("BRAP", B, 56, KR_FIELD(c.Config.Auxiliary.BRAP), "brake output");
    ax("BDIN", B, 57, KR_FIELD(c.Config.Auxiliary.BDIN), "brake pulse input");
    ax("PKIO", B, 58, KR_FIELD(c.Config.Auxiliary.PKIO), "pulses on activation");
    ax("PKIM", B, 59, KR_FIELD(c.Config.Auxiliary.PKIM), "pulses on deactivation");
    axp("PKID", 60, 4, KR_FIELD(c.Config.Auxiliary.PKID[i]), "pulse activation delay", 5);
    ax("ERBO", B, 64, KR_FIELD(c.Config.Auxiliary.ERBO), "RELAY BOOST outputs");
    // Two slots at 65 and 66, so R1MO follows at 67.
    axp("ERBD", 65, 2, KR_FIELD(c.Config.Auxiliary.ERBD[i]), "Boost relay delay", 30);
    ax("R1MO", B, 67, KR_FIELD(c.Config.Auxiliary.R1MO), "REL.1 MONIT. outputs");
    ax("ERIO", B, 68, KR_FIELD(c.Config.Auxiliary.ERIO), "extended REAL IGNITION");
    ax("EFOM", B, 69, KR_FIELD(c.Config.Auxiliary.EFOM), "extended WHILE-RUNNING");
    ax("IFOM", B, 70, KR_FIELD(c.Config.Auxiliary.IFOM), "WHILE-RUNNING outputs");
    ax("ARIO", B, 71, KR_FIELD(c.Config.Auxiliary.ARIO), "REAL IGNITION outputs");
    ax("A2OM", B, 72, KR_FIELD(c.Config.Auxiliary.A2OM), "ATV ALARM outputs");
    ax("DSOM", B, 73, KR_FIELD(c.Config.Auxiliary.DSOM), "DODGE STOP outputs");
    ax("ESOM", B, 74, KR_FIELD(c.Config.Auxiliary.ESOM), "extended DODGE_STOP");
    ax("FO21", B, 75, KR_FIELD(c.Config.Auxiliary.FO21), "BCM RESET outputs");
    // The highest place of the block. A longer list raises this number, which has to stay within
    // the int8_t of the row.
    ax("FE21", B, 76, KR_FIELD(c.Config.Auxiliary.FE21), "extended BCM RESET");

    // ---- Pulse output of OUT1 to OUT4: number n + 1, other set mnemonics ----
    t.push_back(make(PO, "DLAY", "ADL", Form::Digit, I, 1, 1,
                     KR_FIELD(c.Config.Auxiliary.DLAY[i].DLAY), "delay before the pulse, s",
                     {.first = 1, .slot_count = 4, .default_value = 3}));
    // A query is recognised by the name "DUTO" and a set command by "ADT". Code that matches
    // frames has to compare with the right one of the two names.
    t.push_back(make(PO, "DUTO", "ADT", Form::Digit, I, 2, 2,
                     KR_FIELD(c.Config.Auxiliary.DLAY[i].DUTO), "pulse duration, s",
                     {.first = 1, .slot_count = 4, .default_value = 1}));

    // ---- Alarm of OUT1 to OUT4: one battery mode and level for all outputs ----
    const Extra out{.slot_count = 4};
    // This preset leaves first at 0, so the packed alarm and climate commands count OUT1 as 0,
    // while the pulse commands above count it as 1.
    t.push_back(make(AL, "ALDU", "ALDU", Form::Packed, B, 1, 1,
                     KR_FIELD(c.Config.Auxiliary.ALDU[i].ALDU), "alarm periods", with_default(out, 5)));
    t.push_back(make(AL, "ALPE", "ALPE", Form::Packed, B, 2, 2,
                     KR_FIELD(c.Config.Auxiliary.ALDU[i].ALPE), "alarm period, s", with_default(out, 2)));
    t.push_back(make(AL, "ALDT", "ALDT", Form::Packed, B, 3, 3,
                     KR_FIELD(c.Config.Auxiliary.ALDU[i].ALDT), "duty cycle, %", with_default(out, 50)));
    // The level and the mode exist once in the module's commands but four times in the image.
    // Sharing keeps the per-output blocks alike in shape.
    t.push_back(plain(AL, "ALBE", B, 4, 4, KR_FIELD(c.Config.Auxiliary.ALDU[i].ALBE),
                      "alarm on battery level", {.slot_count = 4, .shared = true}));
    t.push_back(plain(AL, "ALVB", I, 5, 5, KR_FIELD(c.Config.Auxiliary.ALDU[i].ALVB),
                      "alarm battery level, mV", {.slot_count = 4, .shared = true, .default_value = 12300}));

    // ---- Climate of OUT1 to OUT4: delays addressed by c = 4n + k ----
    auto cl = [&](const char* m, int place, Getter g, Putter p, const char* meaning, double default_value = 0) {
        // For climate parameters with one value per output. The delays, which have a second index,
        // are built separately below.
        t.push_back(make(CL, m, m, Form::Packed, B, place, place, g, p, meaning, with_default(out, default_value)));
    };
    cl("CLEN", 1, KR_FIELD(c.Config.Auxiliary.CLEN[i].CLEN), "control conditions");
    cl("CLTR", 2, KR_FIELD(c.Config.Auxiliary.CLEN[i].CLTR), "trigger mode");
    cl("CLIN", 3, KR_FIELD(c.Config.Auxiliary.CLEN[i].CLIN), "activation input");
    cl("CLHM", 4, KR_FIELD(c.Config.Auxiliary.CLEN[i].CLHM), "heating mode", 3);
    cl("CLKL", 5, KR_FIELD(c.Config.Auxiliary.CLEN[i].CLKL), "key dependence");
    cl("CLOF", 6, KR_FIELD(c.Config.Auxiliary.CLEN[i].CLOF), "off without delay");
    // The three delays of one condition go together and count one step.
    const Extra delay_uncounted{.slot_count = 4, .sub_count = 4, .flags = Up_Send};
    // Without flags of its own this preset is read, sent and counted from its places. The other
    // one has Up_Send alone, so of the three delay rows just CLDD moves the step count.
    const Extra delay_counted{.slot_count = 4, .sub_count = 4};
    // CLSD, CLAD and CLDD stand at the same place 7. Each holds sixteen values, four conditions
    // for each of four outputs; output n = 2 with condition k = 3 has the address 4 * 2 + 3 = 11.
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
    // Two slots numbered from 0, one step code each, beginning at place 2.
    t.push_back(make(MTP, "RESI", "RESI", Form::Packed, B, 2, 2,
                     KR_FIELD(c.Config.Multiplex.RESI[i]), "resistor step code",
                     {.slot_count = 2}));

    // ---- RF radio ----
    t.push_back(plain(RF, "RFEN", B, 1, 1, KR_FIELD(c.RF.RFEN), "radio enabled"));
    t.push_back(plain(RF, "RFLA", B, 2, 2, KR_FIELD(c.RF.RFLA), "amplified radio"));
    t.push_back(plain(RF, "RFNP", B, 3, 3, KR_FIELD(c.RF.RFNP), "PAN master"));
    t.push_back(plain(RF, "RFPA", L, 4, 4, KR_FIELD(c.RF.RFPA), "PAN id"));
    // The eight bytes make one address, so there is no putter for a single byte. The flags omit
    // Up_Step: the bytes are sent without being counted.
    t.push_back(make(RF, "RFAD", "RFAD", Form::Packed, B, 5, 5, rfad_get, nullptr,
                     "radio address byte", {.slot_count = 8, .flags = Down_Step | Up_Send | Composite}));
    return t;
}

#undef KR_FIELD

}  // namespace

// The table is built on the first call and kept until the program ends, so pointers and references
// to its rows stay valid. Initialisation of a local static is thread-safe in C++.
const std::vector<Row>& Rows() {
    static const std::vector<Row> table = build();
    return table;
}

// Turns a row's default into the unit its image field holds. The temperature result depends on the
// calibration passed in, so the same default can give different counts for two modules; the plain
// and hysteresis defaults do not depend on it.
double Default_Field_Value(const Row& r, const Calibration_Block& calibration) {
    switch (r.quantity) {
    case Quantity::Temperature:
        return modKestrelOn::Celsius_To_Count(static_cast<float>(r.default_value), r.sensor, calibration);
    // A difference between two temperatures needs just the scale, so neither the sensor nor the
    // calibration enters. CByte brings the quotient to a whole count.
    case Quantity::Hysteresis: return vb::CByte(r.default_value / static_cast<double>(modKestrelOn::Kelvin_Per_Count));
    case Quantity::Plain: break;
    }
    return r.default_value;
}

}  // namespace command_catalogue
