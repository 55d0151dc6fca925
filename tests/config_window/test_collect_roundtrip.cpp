// Showing a record and collecting it back gives the record again (random valid records, metric
// and US units, decimal point and comma), and the faults of showing and of the unit change.
#include "binding_tabs.h"
#include "collect_fixture.h"

#include "config/modKestrelOn_units.h"
#include "config_window/clscFormProcess_validate.h"
#include "platform/forms/dialogs.h"

#include <cmath>
#include <random>
#include <set>

namespace {

using namespace binding_tabs;

class Gen {
public:
    explicit Gen(unsigned seed) : rng_(seed) {}
    long long in(long long lo, long long hi) { return std::uniform_int_distribution<long long>(lo, hi)(rng_); }
    int flag() { return static_cast<int>(in(0, 1)); }
    // A single bit of entries 0 to last, or 0 for none.
    int one_bit(int last) {
        const long long e = in(-1, last);
        return e < 0 ? 0 : 1 << e;
    }

private:
    std::mt19937 rng_;
};

// ---- The record generator -----------------------------------------------------------------------
// Every catalogue row of the tabs' blocks gets a random value for each of its slots (relay,
// output) and elements, put through the row's putter (a row without one, the rotation limit's
// halves, through its binding row's field). The value is one its binding row can show: 0 or 1
// for a check box, n bits for n boxes, an entry of a list, whole degrees for a temperature box,
// a number inside a box's range; a value carried by a hand row is any value of the row's width.
// A new catalogue row is covered by the tables alone. The values that need care are named here.

// The vehicle number: a text the vehicle number rule accepts.
void vehicle_number(Gen& g, Config_Image& c, int) {
    c.Config.General.NSER = QStringLiteral("V%1-%2").arg(g.in(0, 99999)).arg(g.in(0, 9));
}
// Four relays' check boxes behind a hand row.
void ignition_relays(Gen& g, Config_Image& c, int) { c.Config.General.AIRC = static_cast<uint8_t>(g.in(0, 15)); }
void equipment_relays(Gen& g, Config_Image& c, int) { c.Config.General.EQRM = static_cast<uint8_t>(g.in(0, 15)); }
// The 2-minute delay counts only while its mode box is ticked.
void two_minute_delay(Gen& g, Config_Image& c, int) {
    General_Block& G = c.Config.General;
    G.AV2M = static_cast<int16_t>(g.flag() ? g.in(1, 600) : 0);
    G.Antitheft_2Min_Mode = G.AV2M > 0 ? 1 : 0;
}
// The door input: one input or none, and its complement.
void door_input(Gen& g, Config_Image& c, int relay) {
    Idle_Block& I = c.Config.Idle[static_cast<size_t>(relay)];
    I.IPUL = static_cast<int16_t>(g.one_bit(7));
    I.MASK = static_cast<int16_t>(255 - I.IPUL);
}
// The idle limit of an engine speed the box shows as it was typed.
void idle_speed(Gen& g, Config_Image& c, int relay) {
    Idle_Block& I = c.Config.Idle[static_cast<size_t>(relay)];
    int rpm = static_cast<int>(g.in(500, 2500));
    I.Idle_Period = modKestrelOn::RPM_To_Pulse_Period(rpm);
    while (modKestrelOn::Pulse_Period_To_RPM(I.Idle_Period) != rpm) I.Idle_Period = modKestrelOn::RPM_To_Pulse_Period(++rpm);
    I.IDLE = static_cast<int32_t>(std::nearbyint(static_cast<double>(I.Idle_Period) / Current_Config.Calibration.Speed_Divisor));
}
// One list for the digital (low byte) and analog (high byte) non-RPM input.
void non_rpm_input(Gen& g, Config_Image& c, int relay) {
    Idle_Block& I = c.Config.Idle[static_cast<size_t>(relay)];
    const int code = g.one_bit(9);
    I.NRPI = static_cast<uint8_t>(code % 256);
    I.NRAI = static_cast<uint8_t>(code / 256);
}
// One list for start signal 2: a digital input, an analog one, or none.
void start_signal_2(Gen& g, Config_Image& c, int) {
    Start_Block& S = c.Config.Start;
    const long long port = g.in(-1, 9);
    S.STPO = port >= 0 && port <= 7 ? static_cast<uint8_t>(1 << port) : 0;
    S.STAP = port >= 8 ? static_cast<uint8_t>(port - 7) : 0;
}
// The start temperature window: limits and error temperatures in whole degrees, in order.
void start_window(Gen& g, Config_Image& c, int) {
    Start_Temperature_Block& T = c.Config.Start.Start_Temperature;
    const long long dmin = g.in(-30, 0), dminerr = dmin + g.in(0, 10), dmax = g.in(20, 50), dmaxerr = dmax - g.in(0, 10);
    T.Temperature_Min_C = static_cast<float>(dmin);
    T.Temperature_Max_C = static_cast<float>(dmax);
    T.Tmin_Err_C = static_cast<float>(dminerr);
    T.Tmax_Err_C = static_cast<float>(dmaxerr);
    T.Hysteresis_Min_C = static_cast<uint8_t>(dminerr - dmin);
    T.Hysteresis_Max_C = static_cast<uint8_t>(dmax - dmaxerr);
    T.TSMI = modKestrelOn::Celsius_To_Count(T.Temperature_Min_C, 1);
    T.TSMA = modKestrelOn::Celsius_To_Count(T.Temperature_Max_C, 1);
    T.Tmin_Err_Count = modKestrelOn::Celsius_To_Count(T.Tmin_Err_C, 1);
    T.Tmax_Err_Count = modKestrelOn::Celsius_To_Count(T.Tmax_Err_C, 1);
    T.TSER = static_cast<uint8_t>(T.Tmin_Err_Count - T.TSMI);
    T.TXER = static_cast<uint8_t>(T.TSMA - T.Tmax_Err_Count);
    T.TSMA_Less_TXER = static_cast<int16_t>(T.TSMA - T.TXER);
}
// One function per output from its list (code 15, pulse keyless IGN, goes to PKIO or PKIM) or
// none; the extended outputs likewise.
void output_functions(Gen& g, Config_Image& c, int) {
    Auxiliary_Block& A = c.Config.Auxiliary;
    uint8_t* main_masks[22] = {&A.R1OM, &A.IGOM, &A.LEOM, &A.PUOM, &A.ALOM, &A.KYOM, &A.CLOM, &A.ATOM,
                               &A.HEAT, &A.FDOM, &A.ASOM, &A.SPOM, &A.TMOM, &A.ICOM, &A.SPSM, nullptr,
                               &A.R1MO, &A.IFOM, &A.ARIO, &A.A2OM, &A.DSOM, &A.FO21};
    uint8_t* ext_masks[9] = {&A.EKOM, &A.EBOM, &A.EIOM, &A.EAOM, &A.ERBO, &A.ERIO, &A.EFOM, &A.ESOM, &A.FE21};
    for (uint8_t* m : main_masks)
        if (m) *m = 0;
    for (uint8_t* m : ext_masks) *m = 0;
    A.PKIO = A.PKIM = 0;
    for (int n = 0; n < 4; ++n) {
        const long long code = g.in(0, 22);
        if (code == 15) (g.flag() ? A.PKIO : A.PKIM) |= static_cast<uint8_t>(1 << n);
        else if (code < 22) *main_masks[code] |= static_cast<uint8_t>(1 << n);
    }
    for (int e = 0; e < 2; ++e) {
        const long long code = g.in(0, 9);
        if (code < 9) *ext_masks[code] |= static_cast<uint8_t>(1 << e);
    }
}
// The timer mode splits the timer outputs into engine-speed and ignition ones.
void timer_mode(Gen& g, Config_Image& c, int) {
    Auxiliary_Block& A = c.Config.Auxiliary;
    A.TMMD = static_cast<uint8_t>(g.in(0, 15));
    A.RTOM = A.TMOM & A.TMMD;
    A.ITOM = A.TMOM & static_cast<uint8_t>(~A.TMMD);
}
// The blinking outputs: a bit for each of OUT1 to OUT4, and for each of OUT5 and OUT6.
void blinking_outputs(Gen& g, Config_Image& c, int) {
    c.Config.Auxiliary.KLBM = static_cast<uint8_t>(g.in(0, 15));
    c.Config.Auxiliary.EKLB = static_cast<uint8_t>(g.in(0, 3));
}
// The multiplex resistor: a step code whose ohms the box shows give the code back.
void resistor(Gen& g, Config_Image& c, int) {
    uint8_t code = static_cast<uint8_t>(g.in(0, 255));
    while (modKestrelOn::Ohms_To_Multiplex_Step(modKestrelOn::Multiplex_Step_To_Ohms(code)) != code) ++code;
    c.Config.Multiplex.RESI = {code, code};
}

// A named value: its row, and how it is made (null: made by the maker of another named row).
struct Named {
    const char* mnemonic;
    void (*make)(Gen&, Config_Image&, int slot);
};
const std::vector<Named>& named_values() {
    static const std::vector<Named> named = {
        {"NSER", vehicle_number}, {"AIRC", ignition_relays}, {"EQRM", equipment_relays},
        {"AV2M", two_minute_delay}, {"IPUL", door_input}, {"MASK", nullptr}, {"IDLE", idle_speed},
        {"NRPI", non_rpm_input}, {"NRAI", nullptr}, {"STPO", start_signal_2}, {"STAP", nullptr},
        {"TSMI", start_window}, {"TSMA", nullptr}, {"TSER", nullptr}, {"TXER", nullptr},
        {"R1OM", output_functions}, {"IGOM", nullptr}, {"LEOM", nullptr}, {"PUOM", nullptr},
        {"ALOM", nullptr}, {"KYOM", nullptr}, {"CLOM", nullptr}, {"ATOM", nullptr}, {"HEAT", nullptr},
        {"FDOM", nullptr}, {"ASOM", nullptr}, {"SPOM", nullptr}, {"TMOM", nullptr}, {"ICOM", nullptr},
        {"SPSM", nullptr}, {"R1MO", nullptr}, {"IFOM", nullptr}, {"ARIO", nullptr}, {"A2OM", nullptr},
        {"DSOM", nullptr}, {"FO21", nullptr}, {"EKOM", nullptr}, {"EBOM", nullptr}, {"EIOM", nullptr},
        {"EAOM", nullptr}, {"ERBO", nullptr}, {"ERIO", nullptr}, {"EFOM", nullptr}, {"ESOM", nullptr},
        {"FE21", nullptr}, {"PKIO", nullptr}, {"PKIM", nullptr},
        {"TMMD", timer_mode}, {"RTOM", nullptr}, {"ITOM", nullptr}, {"KLBM", blinking_outputs}, {"EKLB", nullptr},
        {"RESI", resistor},
    };
    return named;
}
const Named* named_value(const std::string& mnemonic) {
    for (const Named& n : named_values())
        if (mnemonic == n.mnemonic) return &n;
    return nullptr;
}

double number_of(const tb::Field_Ref& f) {
    return std::visit(
        [](auto p) -> double {
            if constexpr (std::is_arithmetic_v<std::remove_pointer_t<decltype(p)>>) return static_cast<double>(*p);
            else return 0;
        },
        f);
}
void set_number(const tb::Field_Ref& f, double v) {
    std::visit(
        [v](auto p) {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_arithmetic_v<T>) *p = static_cast<T>(v);
        },
        f);
}

// Any value of the row's width (a box without a sign: from 0).
double width_value(Gen& g, const cc::Row& r) {
    double lo = 0, hi = 0;
    if (!tb::Width_Range(name_of(r).c_str(), lo, hi)) {
        ADD_FAILURE() << name_of(r) << ": no value of its width to give; name how it is made";
        return 0;
    }
    return static_cast<double>(g.in(static_cast<long long>(lo), static_cast<long long>(hi)));
}

// The limits of a box, as its rule holds them now.
cfg_rules::Box_Range limits(const tb::Control_Ref& c) {
    cfg_rules::Box_Range r;
    EXPECT_TRUE(cfg_rules::Box_Limits(QString::fromLatin1(c.name), c.index, r)) << c.name << " has no range";
    return r;
}

// A value the binding rows `shown` show, for their block `b`; `degrees` gets the whole degrees
// a temperature box shows (NaN for others).
template <class Block>
double shown_value(Gen& g, frmConfig& f, const cc::Row& r, const std::vector<const tb::Binding_Row<Block>*>& shown,
                   const Block& b, double& degrees) {
    degrees = NAN;
    const auto one_bit = [](tb::Conv c) { return c == tb::Conv::Check || c == tb::Conv::Check_Inverted || c == tb::Conv::Check_Bit; };
    if (std::all_of(shown.begin(), shown.end(), [&](auto* row) { return one_bit(row->conv); })) {
        // Check boxes: a bit each (their own bits, or bit n of the n-th box's value).
        if (std::all_of(shown.begin(), shown.end(), [](auto* row) { return row->conv == tb::Conv::Check_Bit; })) {
            long long v = 0;
            for (auto* row : shown) v |= static_cast<long long>(g.flag()) << row->arg;
            return static_cast<double>(v);
        }
        return static_cast<double>(g.in(0, (1LL << shown.size()) - 1));
    }
    if (shown.size() != 1) {
        ADD_FAILURE() << name_of(r) << ": shown by several boxes; name how it is made";
        return 0;
    }
    const tb::Binding_Row<Block>& row = *shown.front();
    double wlo = 0, whi = 0;
    const bool whole = tb::Width_Range(name_of(r).c_str(), wlo, whi);
    const auto floor_of = [](double x) { return static_cast<long long>(std::floor(x)); };
    switch (row.conv) {
    case tb::Conv::Plain: {
        const cfg_rules::Box_Range l = limits(row.control);
        return static_cast<double>(g.in(std::max(0LL, static_cast<long long>(std::ceil(l.Lo))), floor_of(std::min(l.Hi, whi))));
    }
    case tb::Conv::Milli: {
        const long long hi = floor_of(std::min(limits(row.control).Hi * 1000, whole ? whi : 1e9));
        if (row.arg == tb::Milli_Whole) return 1000.0 * g.in(0, hi / 1000);
        if (row.arg == tb::Milli_One_Decimal) return 100.0 * g.in(0, hi / 100);
        return static_cast<double>(g.in(0, hi));
    }
    case tb::Conv::Minutes_Pair: {
        const long long hours = std::min(floor_of(limits(row.control).Hi), (floor_of(whi) - 59) / 60);
        const long long minutes = std::min(59LL, floor_of(limits(row.second).Hi));
        return static_cast<double>(g.in(0, hours) * 60 + g.in(0, minutes));
    }
    case tb::Conv::Check_Mask: return static_cast<double>(g.in(0, (1LL << (row.arg & 0xFF)) - 1));
    case tb::Conv::List_Index:
        return static_cast<double>(g.in(0, f.ctl<forms::ComboBox>(QString::fromLatin1(row.control.name), row.control.index).ListCount() - 1));
    case tb::Conv::List_Bit:
    case tb::Conv::Bit_Selection: return static_cast<double>(g.one_bit(row.arg - 1));
    case tb::Conv::Temperature: {
        const cfg_rules::Box_Range l = limits(row.control);
        degrees = static_cast<double>(g.in(std::max(-30LL, static_cast<long long>(std::ceil(l.Lo))), std::min(60LL, floor_of(l.Hi))));
        return modKestrelOn::Celsius_To_Count(static_cast<float>(degrees), static_cast<uint8_t>(tb::Sensor_Of(row, b)));
    }
    case tb::Conv::Hysteresis: {
        const long long kelvin = g.in(0, std::min(30LL, floor_of(limits(row.control).Hi)));
        return std::trunc(static_cast<double>(kelvin) / modKestrelOn::Kelvin_Per_Count);
    }
    case tb::Conv::Kept: return width_value(g, r);
    default: break;
    }
    ADD_FAILURE() << name_of(r) << ": no value for its box; name how it is made";
    return 0;
}

template <class Block>
void generate_tab(Gen& g, frmConfig& f, const Tab<Block>& tab, Config_Image& img) {
    std::set<const tb::Binding_Row<Block>*> through_field;  // rows given a value through their field
    for (const cc::Row& r : cc::Rows()) {
        if (!tab.blocks.count(r.block)) continue;
        const std::string name = name_of(r);
        if (const Named* n = named_value(name)) {
            if (n->make)
                for (int slot = 0; slot < r.slot_count; ++slot) n->make(g, img, slot);
            continue;
        }
        const auto rows = carriers(tab, name);
        const bool by_hand = std::any_of(rows.begin(), rows.end(), [](auto* row) { return row->is_hand(); });
        if (!r.put) {
            // A composite the block assembles from its commands: through its binding row's field.
            for (auto* row : rows) {
                if (row->is_hand() || !through_field.insert(row).second) continue;
                for (int slot = 0; slot < r.slot_count; ++slot) {
                    Block& b = tab.of(img, slot);
                    double degrees = NAN;
                    set_number(row->field(b), shown_value<Block>(g, f, r, {row}, b, degrees));
                }
            }
            if (by_hand || rows.empty()) ADD_FAILURE() << name << ": no putter and no field to set; name how it is made";
            continue;
        }
        for (int slot = 0; slot < r.slot_count; ++slot) {
            for (int sub = 0; sub < r.sub_count; ++sub) {
                // The rows that show this element: those whose field a value put here reaches.
                Config_Image probe{};
                r.put(probe, slot, sub, 3);
                std::vector<const tb::Binding_Row<Block>*> shown;
                for (auto* row : rows)
                    if (!row->is_hand() && row->field && number_of(row->field(tab.of(probe, slot))) != 0) shown.push_back(row);
                Block& b = tab.of(img, slot);
                double degrees = NAN;
                double v = 0;
                if (!shown.empty()) {
                    v = shown_value(g, f, r, shown, b, degrees);
                } else {
                    if (!by_hand) ADD_FAILURE() << tab.name << " tab: no box shows " << name << " [" << slot << "," << sub << "]";
                    v = width_value(g, r);
                }
                r.put(img, slot, sub, v);
                // A temperature box also keeps its whole degrees.
                for (auto* row : shown)
                    if (row->degrees && !std::isnan(degrees)) set_number(row->degrees(b), degrees);
            }
        }
    }
}

Config_Record random_record(Gen& g, frmConfig& f) {
    Config_Image img{};
    img.Config = modKestrelOn::Default_Config_Record();
    for_each_tab([&](const auto& tab) { generate_tab(g, f, tab, img); });
    return img.Config;
}

// The catalogue rows of the tabs where two records differ, for the failure messages.
std::string differences(const Config_Record& a_record, const Config_Record& b_record) {
    Config_Image a{}, b{};
    a.Config = a_record;
    b.Config = b_record;
    std::string out;
    for_each_tab([&](const auto& tab) {
        for (const cc::Row& r : cc::Rows()) {
            if (!tab.blocks.count(r.block) || !r.get) continue;
            for (int slot = 0; slot < r.slot_count; ++slot)
                for (int sub = 0; sub < r.sub_count; ++sub)
                    if (r.get(a, slot, sub) != r.get(b, slot, sub))
                        out += " " + name_of(r) + "[" + std::to_string(slot) + "," + std::to_string(sub) +
                               "]: " + std::to_string(r.get(a, slot, sub)) + " vs " + std::to_string(r.get(b, slot, sub));
        }
    });
    if (a_record.General.NSER != b_record.General.NSER) out += " NSER";
    return out;
}

// In US units a count goes through a whole degree F: it may come back one count apart (two
// for a difference of counts the start window computes). Those counts are checked within that,
// then taken as equal, with the degrees that follow from them.
void accept_us_temperatures(const Config_Record& want_record, Config_Record& got_record) {
    Config_Image want{}, got{};
    want.Config = want_record;
    got.Config = got_record;
    for_each_tab([&](const auto& tab) {
        for (const cc::Row& r : cc::Rows()) {
            if (!tab.blocks.count(r.block) || r.quantity == cc::Quantity::Plain || !r.get || !r.put) continue;
            const auto rows = carriers(tab, name_of(r));
            const bool by_hand = std::any_of(rows.begin(), rows.end(), [](auto* row) { return row->is_hand(); });
            const double tolerance = r.quantity == cc::Quantity::Hysteresis && by_hand ? 2 : 1;
            for (int slot = 0; slot < r.slot_count; ++slot) {
                for (int sub = 0; sub < r.sub_count; ++sub) {
                    const double w = r.get(want, slot, sub), h = r.get(got, slot, sub);
                    EXPECT_LE(std::abs(w - h), tolerance) << name_of(r) << "[" << slot << "]: " << w << " vs " << h;
                    r.put(got, slot, sub, w);
                }
                for (auto* row : rows)
                    if (!row->is_hand() && row->degrees)
                        set_number(row->degrees(tab.of(got, slot)), number_of(row->degrees(tab.of(want, slot))));
            }
        }
    });
    // The start window's degrees and error counts follow from its four counts.
    got.Config.Start.Start_Temperature = want.Config.Start.Start_Temperature;
    got_record = got.Config;
}

TEST_F(CollectTest, CollectOfShowGivesTheRecordBack) {
    Window();
    Current_Config.Calibration.TOSN = {3, 0x0105};  // sensor offsets of both signs
    clsCollectProcess& p = CollectProcess();
    struct Mode { uint8_t unit; char decimal; };
    for (Mode m : {Mode{0, '.'}, Mode{0, ','}, Mode{1, '.'}, Mode{1, ','}}) {
        Program_Settings.Unit_System = m.unit;
        vb::user_locale().decimal = m.decimal;
        Gen g(1234u + m.unit * 10 + (m.decimal == ','));
        for (int i = 0; i < 25; ++i) {
            const Config_Record want = random_record(g, frmConfig_());
            p.Show_Configuration(want);
            Config_Record got = p.Collect_Configuration();
            if (m.unit == 1) accept_us_temperatures(want, got);
            const std::string where = "unit " + std::to_string(m.unit) + " sep " + m.decimal + " #" + std::to_string(i);
            EXPECT_EQ(got.General, want.General) << where;
            for (int r = 0; r < 4; ++r) EXPECT_EQ(got.Idle[r], want.Idle[r]) << where << " relay " << r;
            EXPECT_EQ(got.Start, want.Start) << where;
            EXPECT_EQ(got.Auxiliary, want.Auxiliary) << where;
            EXPECT_EQ(got.Multiplex, want.Multiplex) << where;
            EXPECT_EQ(got, want) << where << differences(got, want);
            if (HasFailure()) return;
        }
    }
}

// Showing a record runs no user-edit rule: a value shown is never changed, refused or
// questioned, and the option frames end hidden.
TEST_F(CollectTest, ShowingARecordRunsNoUserEditRule) {
    frmConfig& f = Window();
    forms::ScriptedAnswerer ans;
    Config_Record r = modKestrelOn::Default_Config_Record();
    r.General.ANTI = 4;  // an anti-theft input and "without input" both set, as a file may hold
    r.General.AVNI = 1;
    r.General.AVRS = 1;
    r.General.ACQS = 1;
    r.Multiplex.MTPL = 1;
    r.Start.STEN = 0;
    r.Auxiliary.AVOM = 0x0A;
    f.fraAlarm->setVisible(true);
    CollectProcess().Show_Configuration(r);
    EXPECT_TRUE(ans.msgboxes.empty());
    EXPECT_FALSE(f.fraAlarm->Visible());
    const Config_Record got = CollectProcess().Collect_Configuration();
    EXPECT_EQ(got.General.ANTI, 4);
    EXPECT_EQ(got.General.AVNI, 1);
    EXPECT_EQ(got.General.AVRS, 1);
    EXPECT_EQ(got.Multiplex.MTPL, 1);
    // The anti-theft output mask has no control: the collect keeps it.
    EXPECT_EQ(got.Auxiliary.AVOM, 0x0A);
    // The display rules ran once on the whole record: relays locked by the acquisition mode.
    EXPECT_FALSE(f.chkRelActive(0).Enabled());
    EXPECT_TRUE(FormCtrl1().chkAntvResetIdle->Enabled());
}

// A unit change keeps what the boxes hold: the shown relay's limits and the winter box are
// read in the old unit and written in the new one.
TEST_F(CollectTest, UnitChangeKeepsEveryTemperature) {
    frmConfig& f = Window();
    clsCollectProcess& p = CollectProcess();
    Config_Record r = modKestrelOn::Default_Config_Record();
    for (int i = 0; i < 4; ++i) {
        r.Idle[i].Temperature_Limit_C = static_cast<float>(i * 5);
        r.Idle[i].TSET = modKestrelOn::Celsius_To_Count(static_cast<float>(i * 5), 0);
    }
    r.General.AVWT = modKestrelOn::Celsius_To_Count(5, 0);
    p.Show_Configuration(r);
    f.cboDevice->setListIndex(2);
    p.Show_Idle_Block(2);
    EXPECT_EQ(f.txtColdTemp(0).Text(), "10");
    f.txtColdTemp(0).setText("12");  // typed, not yet stored
    f.mnuUnitSystem_Click(1);  // the unit menu
    EXPECT_EQ(f.txtColdTemp(0).Text(), "54");           // 12 C, relay 3's box
    EXPECT_EQ(FormCtrl1().txtAntvWinterTemp->Text(), "41");  // 5 C
    const Config_Record got = p.Collect_Configuration();
    EXPECT_NEAR(got.Idle[2].TSET, modKestrelOn::Celsius_To_Count(12, 0), 1);
    EXPECT_NEAR(got.Idle[0].TSET, r.Idle[0].TSET, 0);
    EXPECT_NEAR(got.General.AVWT, r.General.AVWT, 1);
    f.mnuUnitSystem_Click(0);
    EXPECT_EQ(f.txtColdTemp(0).Text(), "12");
    EXPECT_EQ(FormCtrl1().txtAntvWinterTemp->Text(), "5");
}

}  // namespace
