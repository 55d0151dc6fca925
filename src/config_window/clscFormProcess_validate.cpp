// The edit fields of the configuration window: the shared validators, the per-field table of
// kinds, defaults and limits, and the Change and KeyUp handlers that apply them.
#include "config_window/clscFormProcess_validate.h"

#include "config/modValdrinConfig.h"
#include "config/program_records.h"
#include "config_window/clsCollectProcess.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/clscFormProcess.h"
#include "config_window/frmConfig.h"
#include "config_window/tab_binding.h"
#include "platform/clock.h"
#include "platform/forms/box_entries.h"
#include "platform/forms/forms.h"
#include "platform/globals.h"
#include "platform/singleton.h"
#include "shell/clsTools.h"
#include "shell/modErrInfo.h"
#include "shell/vehicle_text.h"
#include "shell/modKestrelOn_time.h"
#include "config/modKestrelOn_units.h"

#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <vector>

namespace {

constexpr int Message_Not_A_Number = 44;
constexpr int Message_Serial_Too_Long = 41;
constexpr int Message_Serial_Character = 76;
constexpr int Tmin_Error_Wait_Ms = 3000;
// The number checks count characters in a byte: a longer text is no number.
constexpr int Max_Number_Text = 255;


void caret_to_end(forms::TextBox& T) { T.setSelStart(static_cast<int>(T.Text().size())); }

QString number_text(double v) {
    // Whole values without a decimal part; fractions as a Single, in the user's format.
    if (v == std::trunc(v) && std::fabs(v) < 1e15) return vb::CStr(static_cast<long long>(v));
    return vb::CStr(static_cast<float>(v));
}

modKestrelOn::Field_Entry entry_of(const QString& text) {
    return {text, static_cast<int16_t>(text.size())};
}

modKestrelOn::Field_Entry validate(forms::TextBox& T, double D, bool real) {
    QString text = vb::Trim(T.Text());
    if (text.isEmpty()) return {};
    QString check = text;
    const bool ok = text.size() <= Max_Number_Text &&
                    (real ? Tools().Check_A_Real_Valid_Number_String(check)
                          : Tools().Check_A_Valid_Number_String(check)) != vb::False;
    if (ok) return entry_of(text);
    Message_Status.Answer = modErrInfo::Show_Message(Message_Not_A_Number);
    const QString d = number_text(D);
    T.setText(d);
    caret_to_end(T);
    return entry_of(d);
}

void write_entry(forms::TextBox& T, modKestrelOn::Field_Entry& E) {
    E.Length = static_cast<int16_t>(E.Text.size());
    T.setText(E.Text);
    caret_to_end(T);
}

}  // namespace

// ---- Validators -------------------------------------------------------------------------------

namespace modKestrelOn {

double Field_Value(const QString& text) { return vb::Val(text); }

Field_Entry Validate_Real_Field(forms::TextBox& T, double D) { return validate(T, D, true); }
Field_Entry Validate_Integer_Field(forms::TextBox& T, double D) { return validate(T, D, false); }

void Clamp_Field_Max(forms::TextBox& T, Field_Entry& E, double M) {
    if (Field_Value(E.Text) > M) E.Text = number_text(M);
    write_entry(T, E);
}

void Clamp_Field_Range(forms::TextBox& T, Field_Entry& E, double Lo, double Hi) {
    const float v = static_cast<float>(Field_Value(E.Text));
    const float lo = static_cast<float>(Lo), hi = static_cast<float>(Hi);
    if (lo > hi)
        E.Text = number_text(hi);  // no value fits: the ceiling is the field's true limit
    else if (v > hi)
        E.Text = number_text(hi);
    else if (v < lo)
        E.Text = number_text(lo);
    write_entry(T, E);
}

void Limit_Field_Decimals(forms::TextBox& T, vb::Byte n) {
    const QString text = T.Text();
    if (text.isEmpty()) return;
    double v = Field_Value(text);
    int sign = 0;
    if (v < 0) {
        v = -v;
        sign = 1;
    }
    const int keep = (v < 10 ? n + 2 : n + 3) + sign;
    T.setText(text.left(keep));
    caret_to_end(T);
}

void Make_Field_Positive(forms::TextBox& T) {
    const double v = Field_Value(T.Text());
    if (v < 0) T.setText(number_text(-v));
}

}  // namespace modKestrelOn

namespace cfg_rules {

// ---- Vehicle number and start voltage ---------------------------------------------------------

vb::Boolean Is_Serial_Character(const QString& S) {
    // The last character of the trimmed text, by the vehicle number rule; an empty text counts
    // as a blank.
    const QString t = vb::Trim(S);
    return vb::B(vehicle_text::Is_Vehicle_Number_Character(t.isEmpty() ? QChar(' ') : t.back()));
}

float Max_Start_Voltage() { return Current_Config.Calibration.VCAL >= 40.0f ? 13.2f : 28.0f; }

// ---- Per-field table -----------------------------------------------------------------------------

struct Field_Rules::State {
    // A box whose text changed while the checks kept quiet (the program showed a record, gave up
    // an edit or switched the units) has the entry of the text it shows, as a box no check has
    // seen yet.
    forms::Box_Entries<modKestrelOn::Field_Entry> entries{
        [](const QString& text) { return entry_of(vb::Trim(text)); }};
    Tick_Deadline tmin_deadline;
    bool tmin_pending = false;
    QTimer tmin_timer;
};

namespace {

using modKestrelOn::Field_Entry;

enum class Guard { None, Unit, Init_Unit };

// One field's rule: kind and default of its Change check, the limits of its KeyUp clamp.
struct Field_Rule {
    QString name;
    bool real = false;
    std::function<double(int index)> def;
    bool positive = false;
    // Limits at the moment of the key release; lo absent (-inf) means "at most hi".
    std::function<Box_Range(int index)> limits;
    bool max_only = true;
    int decimals = -1;
    Guard guard = Guard::None;
    bool changes_clamp = false;  // the limits hold on every change, not only on a key release
    // Shows the box's value elsewhere: runs after every change of the box, whoever made it (the
    // user, a record shown, a text given up, a unit switch), also while the checks keep quiet.
    std::function<void(forms::TextBox&, int index)> follow;
    std::function<void(forms::TextBox&, int index)> after_keyup;
    enum class KeyUp { Clamp, None, Start_Voltage, Tmin_Deadline } keyup = KeyUp::Clamp;
};

bool guarded(Guard g) {
    // A record being shown is shown as it is: no check, message or clamp.
    if (Config_Show_Running()) return true;
    if (g == Guard::None) return false;
    if (Program_State.Unit_Changing != vb::False) return true;
    return g == Guard::Init_Unit && Program_State.Initialising != vb::False;
}

double text_value(forms::TextBox& box) { return vb::Val(box.Text()); }

std::function<double(int)> constant(double v) {
    return [v](int) { return v; };
}
std::function<Box_Range(int)> at_most(double v) {
    return [v](int) { return Box_Range{-HUGE_VAL, v}; };
}
std::function<Box_Range(int)> unit_range(Box_Range metric, Box_Range us) {
    return [metric, us](int) { return US_Units() ? us : metric; };
}

void idle_limit_caption() {
    // The charger screen's idle limit label shows the idle speed the box holds.
    if (frmConfig_().find_control(QStringLiteral("lblVDNIdleLimit"))) FormCtrl1().VDN_Idle_Limit_Caption();
}

void climate_keyup(const char* column, forms::TextBox& box, int i) {
    frmConfig& f = frmConfig_();
    const bool positive = text_value(box) > 0;
    if (positive && QLatin1String(column) == QLatin1String("acti")) {
        f.txtClimSetDelay(i).setText(QStringLiteral("0"));
    } else if (positive && QLatin1String(column) == QLatin1String("set")) {
        f.txtClimActiDelay(i).setText(QStringLiteral("0"));
        f.txtClimDeactiDelay(i).setText(QStringLiteral("0"));
    }
    vb::Integer row = static_cast<vb::Integer>(i);
    cFormProcess().Check_To_Copy_Climate_Controls(row);
}

float tmax() { return static_cast<float>(text_value(frmConfig_().txtSTTemperatureMax)); }
float tmin() { return static_cast<float>(text_value(frmConfig_().txtSTTemperatureMin)); }
uint8_t unit() { return static_cast<uint8_t>(Program_Settings.Unit_System); }

// The rules written for their fields: the specified kinds, defaults and limits.
std::vector<Field_Rule> hand_rules() {
    std::vector<Field_Rule> t;
    auto whole = [&](const char* name, double def, double max) {
        Field_Rule r;
        r.name = QLatin1String(name);
        r.def = constant(def);
        r.limits = at_most(max);
        t.push_back(r);
        return &t.back();
    };
    auto real = [&](const char* name, double def) {
        Field_Rule r;
        r.name = QLatin1String(name);
        r.real = true;
        r.def = constant(def);
        r.limits = at_most(HUGE_VAL);
        t.push_back(r);
        return &t.back();
    };
    t.reserve(64);
    {
        Field_Rule* r = real("txtAINPLimit", 6.0);
        r->positive = true;
        r->limits = at_most(16);
        r->decimals = 1;
    }
    {
        Field_Rule* r = real("txtAlarmBatteryLevel", 0);
        r->def = [](int) {
            return static_cast<double>(modValdrinConfig::Get_TextBox_Single(frmConfig_().txtStartVoltage) + 0.2f);
        };
        r->positive = true;
        r->limits = at_most(16);
        r->decimals = 1;
    }
    whole("txtAlarmDutyCycle", 50, 90);
    whole("txtAlarmNumPeriods", 5, 20);
    whole("txtAlarmPeriod", 2, 10);
    whole("txtAutoHysteresis", 3, 5);
    whole("txtAutonomeDelay", 0, 0)->limits = [](int i) { return Box_Range{-HUGE_VAL, i == 1 ? 96.0 : 59.0}; };
    {
        Field_Rule* r = whole("txtChargingDelay", 15, 255);
        r->limits = [](int) { return Box_Range{1, 255}; };
        r->max_only = false;
    }
    whole("txtClimActiDelay", 0, 60)->after_keyup = [](forms::TextBox& b, int i) { climate_keyup("acti", b, i); };
    whole("txtClimDeactiDelay", 0, 60)->after_keyup = [](forms::TextBox& b, int i) { climate_keyup("deacti", b, i); };
    whole("txtClimSetDelay", 0, 60)->after_keyup = [](forms::TextBox& b, int i) { climate_keyup("set", b, i); };
    auto temperature = [&](const char* name, double def, Box_Range metric, Box_Range us, Guard g) {
        Field_Rule* r = real(name, def);
        r->limits = unit_range(metric, us);
        r->max_only = false;
        r->guard = g;
        return r;
    };
    temperature("txtClimTCold", 10, {-100, 100}, {-148, 212}, Guard::Init_Unit);
    temperature("txtClimTHot", 30, {-100, 100}, {-148, 212}, Guard::Unit);
    temperature("txtColdTemp", 0, {-100, 100}, {-148, 212}, Guard::Init_Unit);
    whole("txtdDelay", 3, 10);
    whole("txtDIPSW", 15, 59)->def = [](int i) { return i == 1 ? 0.0 : 15.0; };
    whole("txtDutyOut", 1, 10);
    temperature("txtHotStartText", 0, {-200, 200}, {-328, 392}, Guard::Unit);
    whole("txtIdleSpeed", 850, 1300)->follow = [](forms::TextBox&, int) { idle_limit_caption(); };
    whole("txtloBATDelay", 5, 255);
    whole("txtNumTry", 1, 3);
    whole("txtResistor", 10000, 10000);
    whole("txtStartDelay", 0, 255);
    whole("txtStartDuration", 5, 10);
    {
        Field_Rule* r = real("txtStarterLimit", 6.0);
        r->positive = true;
        r->limits = at_most(13.0);
        r->decimals = 1;
    }
    whole("txtStartRotation", 5, 1500);
    for (const char* name : {"txtStartVoltage", "txtStartVoltage2"}) {
        Field_Rule* r = real(name, 12.1);
        r->positive = true;
        r->keyup = Field_Rule::KeyUp::Start_Voltage;
    }
    real("txtSTPDelay", 1)->limits = at_most(60);
    {
        Field_Rule* r = real("txtSTTemperatureMax", 30);
        r->limits = [](int) { return Box_Range{-HUGE_VAL, US_Units() ? 491.0 : 255.0}; };
        r->guard = Guard::Init_Unit;
    }
    {
        Field_Rule* r = real("txtSTTemperatureMin", 0);
        r->limits = [](int) { return Box_Range{-270, tmax() - 5.0}; };
        r->max_only = false;
        r->guard = Guard::Unit;
    }
    {
        Field_Rule* r = real("txtTmaxErr", 0);
        r->limits = [](int) {
            const float t = tmax();
            return Box_Range{modKestrelOn::Max_Error_Lower_Bound(t, unit()), t - Temperature_Unit_Limits[0]};
        };
        r->max_only = false;
        r->guard = Guard::Unit;
    }
    {
        Field_Rule* r = real("txtTminErr", 0);
        r->limits = [](int) {
            const float t = tmin();
            return Box_Range{t + Temperature_Unit_Limits[0], modKestrelOn::Min_Error_Upper_Bound(t, unit())};
        };
        r->max_only = false;
        r->guard = Guard::Unit;
        r->keyup = Field_Rule::KeyUp::Tmin_Deadline;
    }
    whole("txtTMRDelay", 0, 255);
    whole("txtTryPeriod", 30, 60);
    {
        Field_Rule* r = real("txtVDNStopTin", 0);
        r->guard = Guard::Init_Unit;
        r->keyup = Field_Rule::KeyUp::None;
    }
    return t;
}

const std::vector<Checked_Box>& width_boxes() {
    static const std::vector<Checked_Box> boxes = [] {
        std::vector<Checked_Box> out;
        for (const tab_binding::Plain_Box& p : Boxes_Without_Rule(tab_binding::Plain_Boxes()))
            out.push_back({p.control.name, false, p.def, {p.lo, p.hi}, {p.lo, p.hi}});
        return out;
    }();
    return boxes;
}

std::vector<Field_Rule> field_rules() {
    std::vector<Field_Rule> t = hand_rules();
    // The boxes that had no check and the boxes held by their field's width: limits on every
    // change, also a paste or a mouse edit.
    for (const auto* boxes : {&Checked_Boxes(), &width_boxes()}) {
        for (const Checked_Box& b : *boxes) {
            Field_Rule r;
            r.name = QLatin1String(b.name);
            r.real = b.real;
            r.def = constant(b.def);
            r.limits = unit_range(b.metric, b.us);
            r.max_only = false;
            r.changes_clamp = true;
            t.push_back(r);
        }
    }
    return t;
}

// The boxes of a rule: the single box, or every element of the control array.
std::vector<forms::TextBox*> boxes_of(frmConfig& f, const QString& name) {
    std::vector<forms::TextBox*> out;
    if (auto* single = dynamic_cast<forms::TextBox*>(f.find_control(name))) {
        if (!single->is_array_element()) {
            out.push_back(single);
            return out;
        }
    }
    for (int i = 0; i < 16; ++i)
        if (auto* b = dynamic_cast<forms::TextBox*>(f.find_control(name, i))) out.push_back(b);
    return out;
}

void clamp_to_rule(forms::TextBox& box, const Field_Rule& r, Field_Entry& e) {
    const int index = box.Index();
    const Box_Range l = r.limits(index);
    if (r.max_only)
        modKestrelOn::Clamp_Field_Max(box, e, l.Hi);
    else
        modKestrelOn::Clamp_Field_Range(box, e, l.Lo, l.Hi);
}

}  // namespace

std::vector<tab_binding::Plain_Box> Boxes_Without_Rule(const std::vector<tab_binding::Plain_Box>& boxes) {
    const std::vector<Field_Rule> hand = hand_rules();
    std::vector<tab_binding::Plain_Box> out;
    auto has_rule = [&](const char* name) {
        const QLatin1String n(name);
        auto named = [&](const auto& x) { return n == QLatin1String(x.name) ; };
        return std::any_of(hand.begin(), hand.end(), [&](const Field_Rule& r) { return r.name == n; }) ||
               std::any_of(Checked_Boxes().begin(), Checked_Boxes().end(), named) ||
               std::any_of(out.begin(), out.end(), [&](const tab_binding::Plain_Box& b) { return named(b.control); });
    };
    for (const tab_binding::Plain_Box& p : boxes)
        if (p.control.name && !has_rule(p.control.name)) out.push_back(p);
    return out;
}

bool Box_Limits(const QString& name, int index, Box_Range& range) {
    for (const Field_Rule& r : field_rules()) {
        if (r.name != name) continue;
        if (r.keyup == Field_Rule::KeyUp::Start_Voltage) {
            range = {0, Max_Start_Voltage()};
            return true;
        }
        if ((r.keyup == Field_Rule::KeyUp::None && !r.changes_clamp) || !r.limits) return false;
        range = r.limits(index);
        return std::isfinite(range.Hi);
    }
    return false;
}

Field_Rules::Field_Rules() : s_(std::make_unique<State>()) {
    s_->tmin_timer.setSingleShot(true);
    QObject::connect(&s_->tmin_timer, &QTimer::timeout, [this] { Tmin_Deadline_Tick(); });
}

Field_Rules::~Field_Rules() = default;

Field_Rules& FieldRules() { return Singleton<Field_Rules>::get(); }
void Release_FieldRules() { Singleton<Field_Rules>::release(); }

modKestrelOn::Field_Entry& Field_Rules::Entry(forms::TextBox& box) { return s_->entries.of(box); }

bool Field_Rules::Tmin_Clamp_Pending() const { return s_->tmin_pending; }

void Field_Rules::Tmin_Deadline_Tick() {
    if (!s_->tmin_pending) return;
    const int64_t left = s_->tmin_deadline.End_Tick - kclock::tick_count();
    if (left > 0) {
        // A later change moved the deadline: wait for the rest of it.
        s_->tmin_timer.start(static_cast<int>(std::min<int64_t>(left, Tmin_Error_Wait_Ms)));
        return;
    }
    s_->tmin_pending = false;
    if (!forms::instance_exists<frmConfig>() || !frmConfig_().is_loaded()) return;
    if (Program_State.Unit_Changing != vb::False) return;
    frmConfig& f = frmConfig_();
    forms::TextBox& box = f.txtTminErr;
    for (const Field_Rule& r : field_rules())
        if (r.name == QLatin1String("txtTminErr")) clamp_to_rule(box, r, Entry(box));
}

void Field_Rules::Bind(frmConfig& f) {
    s_->entries.clear();
    s_->tmin_pending = false;
    s_->tmin_timer.stop();
    for (const Field_Rule& rule : field_rules()) {
        for (forms::TextBox* box : boxes_of(f, rule.name)) {
            box->Change = [this, rule](int index) {
                frmConfig& w = frmConfig_();
                forms::TextBox* b = dynamic_cast<forms::TextBox*>(w.find_control(rule.name, index));
                if (!b) return;
                if (!guarded(rule.guard)) {
                    if (rule.keyup == Field_Rule::KeyUp::Tmin_Deadline)
                        s_->tmin_deadline = modKestrelOn::Start_Deadline(Tmin_Error_Wait_Ms);
                    const double d = rule.def(index);
                    Field_Entry e = rule.real ? modKestrelOn::Validate_Real_Field(*b, d)
                                              : modKestrelOn::Validate_Integer_Field(*b, d);
                    Entry(*b) = e;
                    if (rule.positive) modKestrelOn::Make_Field_Positive(*b);
                    if (rule.changes_clamp) {
                        const Box_Range l = rule.limits(index);
                        const double v = vb::Val(b->Text());
                        if (v > l.Hi || v < l.Lo) {
                            Field_Entry& own = Entry(*b);
                            modKestrelOn::Clamp_Field_Range(*b, own, l.Lo, l.Hi);
                        }
                    }
                }
                // After the checks: a text they put back raised its own Change first.
                if (rule.follow) rule.follow(*b, index);
            };
            box->KeyUp = [this, rule](int index, int&, int) {
                if (guarded(rule.guard)) return;
                frmConfig& w = frmConfig_();
                forms::TextBox* b = dynamic_cast<forms::TextBox*>(w.find_control(rule.name, index));
                if (!b) return;
                switch (rule.keyup) {
                case Field_Rule::KeyUp::None:
                    return;
                case Field_Rule::KeyUp::Start_Voltage: {
                    const float v = modValdrinConfig::Get_TextBox_Single(*b);
                    const float max = Max_Start_Voltage();
                    if (v > max) modValdrinConfig::Set_TextBox_Single(*b, max);
                    return;
                }
                case Field_Rule::KeyUp::Tmin_Deadline: {
                    // The range applies once 3 s have passed since the last change, so that
                    // a value can be typed through texts outside it ("-", a first digit).
                    s_->tmin_pending = true;
                    Tmin_Deadline_Tick();
                    return;
                }
                case Field_Rule::KeyUp::Clamp:
                    break;
                }
                clamp_to_rule(*b, rule, Entry(*b));
                if (rule.decimals >= 0) modKestrelOn::Limit_Field_Decimals(*b, static_cast<vb::Byte>(rule.decimals));
                if (rule.after_keyup) rule.after_keyup(*b, index);
            };
        }
    }

    // Vehicle number, the one rule of vehicle_text (shared with the RF side): a change that
    // makes the number longer than the limit is cut to it (message 41); a change that brings
    // in a character the rule refuses is refused, the box going back to its last accepted text
    // (message 76). Typed keys and pastes alike. A number the program puts in the box (shown
    // from a record or a module) is taken as it is, only what the user adds is checked, so that
    // it can still be edited; the file commands check it again before it names a file.
    f.txtnewNserie->Change = [this] {
        forms::TextBox& b = frmConfig_().txtnewNserie;
        Field_Entry& e = Entry(b);
        const QString now = b.Text();
        // The line edit marks a user's edit; a text set by the program clears the mark.
        const auto* line = qobject_cast<const QLineEdit*>(b.widget());
        const bool by_user = line && line->isModified();
        if (Config_Show_Running() || !by_user) {
            e.Text = now;
            e.Length = static_cast<int16_t>(now.size());
            return;
        }
        const QString before = e.Text;
        QString kept = now;
        int message = 0;
        if (now.size() > vehicle_text::Vehicle_Number_Max_Length && now.size() > before.size()) {
            kept = now.left(vehicle_text::Vehicle_Number_Max_Length);
            message = Message_Serial_Too_Long;
        }
        if (vehicle_text::Refused_Characters(kept) > vehicle_text::Refused_Characters(before)) {
            kept = before;
            message = Message_Serial_Character;
        }
        e.Text = kept;
        e.Length = static_cast<int16_t>(kept.size());
        if (kept != now) {
            b.setText(kept);  // its Change finds an accepted text
            b.setSelStart(static_cast<int>(kept.size()));
        }
        if (message) Message_Status.Answer = modErrInfo::Show_Message(message);
    };
    f.txtnewNserie->KeyUp = [this](int&, int) {
        // Every key leaves the accepted text in the box, the caret at its end.
        forms::TextBox& b = frmConfig_().txtnewNserie;
        Field_Entry& e = Entry(b);
        e.Length = static_cast<int16_t>(e.Text.size());
        if (b.Text() != e.Text) b.setText(e.Text);
        b.setSelStart(std::min<int>(std::max<int>(e.Length, 0), static_cast<int>(b.Text().size())));
    };
}

}  // namespace cfg_rules
