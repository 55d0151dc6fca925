// Field validation and limits: the Change check (number kind, default with message 44) and the
// KeyUp clamp of every kind of field, the special rules, and the mended faults (per-field
// entries, the boxes that had no check, a floor above its ceiling).
#include "rules_fixture.h"

#include "config_window/clsCollectProcess.h"
#include "shell/vehicle_text.h"

#include "config/modKestrelOn_defaults.h"
#include "platform/clock.h"

#include <QElapsedTimer>
#include <functional>

namespace {

enum class Act { Type, Paste, Key, Erase };
struct Action {
    Act act;
    QString text;
};

struct Field_Case {
    const char* title;
    const char* field;
    int index;
    int unit;                                        // 0 metric, 1 US
    std::vector<std::pair<const char*, QString>> pre;  // other boxes' texts, set first
    std::vector<Action> actions;
    std::vector<int> messages;
    QString text;                                    // the field's text at the end
};

Action T(const char* s) { return {Act::Type, QString::fromUtf8(s)}; }
Action P(const char* s) { return {Act::Paste, QString::fromUtf8(s)}; }
Action K() { return {Act::Key, {}}; }
Action E() { return {Act::Erase, {}}; }

const std::vector<Field_Case>& field_cases() {
    static const std::vector<Field_Case> cases = {
        {"whole field refuses a fraction", "txtIdleSpeed", -1, 0, {}, {P("1.5"), K()}, {44}, "850"},
        {"whole field refuses a sign", "txtStartRotation", -1, 0, {}, {P("-5"), K()}, {44}, "5"},
        {"lone minus in a real field", "txtColdTemp", 0, 0, {}, {P("-"), K()}, {}, "-"},
        {"lone plus in a real field", "txtSTPDelay", -1, 0, {}, {P("+"), K()}, {}, "+"},
        {"lone point in a real field", "txtSTPDelay", -1, 0, {}, {P("."), K()}, {}, "."},
        {"sign after digits", "txtSTPDelay", -1, 0, {}, {P("5-")}, {44}, "1"},
        {"two points", "txtSTPDelay", -1, 0, {}, {P("1.2.3")}, {44}, "1"},
        {"comma and point", "txtSTPDelay", -1, 0, {}, {P("1,2.3")}, {44}, "1"},
        {"letter", "txtSTPDelay", -1, 0, {}, {P("12a")}, {44}, "1"},
        {"typed letter gives the default", "txtNumTry", -1, 0, {}, {E(), T("x")}, {44}, "1"},
        {"decimal comma kept", "txtStarterLimit", -1, 0, {}, {P("1,5"), K()}, {}, "1,5"},
        {"blanks go at the key release", "txtStartRotation", -1, 0, {}, {P(" 12 "), K()}, {}, "12"},
        {"analog limit 20 becomes 16", "txtAINPLimit", 0, 0, {}, {E(), T("20")}, {}, "16"},
        {"analog limit keeps one decimal", "txtAINPLimit", 1, 0, {}, {P("3.456"), K()}, {}, "3.4"},
        {"analog limit made positive at once", "txtAINPLimit", 0, 0, {}, {E(), P("-"), T("2")}, {}, "2"},
        {"autonomous delay hours", "txtAutonomeDelay", 1, 0, {}, {E(), T("100")}, {}, "96"},
        {"autonomous delay minutes", "txtAutonomeDelay", 0, 0, {}, {E(), T("75")}, {}, "59"},
        {"emptied charging delay becomes its floor", "txtChargingDelay", -1, 0, {}, {E()}, {}, "1"},
        {"empty field shows nothing", "txtStartDelay", -1, 0, {}, {E()}, {}, ""},
        {"start temperature min, Tmax 200", "txtSTTemperatureMin", -1, 0, {{"txtSTTemperatureMax", "200"}},
         {P("300"), K()}, {}, "195"},
        {"start temperature min floor", "txtSTTemperatureMin", -1, 0, {{"txtSTTemperatureMax", "200"}},
         {P("-300"), K()}, {}, "-270"},
        {"max error floor, Tmax 200", "txtTmaxErr", -1, 0, {{"txtSTTemperatureMax", "200"}}, {P("100"), K()}, {}, "118"},
        {"max error ceiling, Tmax 200", "txtTmaxErr", -1, 0, {{"txtSTTemperatureMax", "200"}}, {P("199"), K()}, {}, "198"},
        {"US climate cold", "txtClimTCold", -1, 1, {}, {P("250"), K()}, {}, "212"},
        {"US hot start floor", "txtHotStartText", -1, 1, {}, {P("-400"), K()}, {}, "-328"},
        {"US hot start ceiling", "txtHotStartText", -1, 1, {}, {P("400"), K()}, {}, "392"},
        {"US start temperature max", "txtSTTemperatureMax", -1, 1, {}, {P("500"), K()}, {}, "491"},
        {"metric start temperature max", "txtSTTemperatureMax", -1, 0, {}, {P("500"), K()}, {}, "255"},
        {"second delay seconds", "txtDIPSW", 2, 0, {}, {E(), T("77")}, {}, "59"},
        {"default of the first delay minutes", "txtDIPSW", 1, 0, {}, {P("a")}, {44}, "0"},
        {"resistor", "txtResistor", -1, 0, {}, {P("20000"), K()}, {}, "10000"},
        {"alarm battery default follows the start voltage", "txtAlarmBatteryLevel", -1, 0,
         {{"txtStartVoltage", "12.1"}}, {P("x")}, {44}, "12.3"},
        {"no key release: no clamp", "txtAlarmDutyCycle", -1, 0, {}, {P("95")}, {}, "95"},
        {"key release clamps", "txtAlarmDutyCycle", -1, 0, {}, {P("95"), K()}, {}, "90"},
        {"stop temperature has no clamp", "txtVDNStopTin", -1, 0, {}, {P("999"), K()}, {}, "999"},
    };
    return cases;
}

class FieldRulesTest : public RulesTest {
protected:
    forms::TextBox& box(const char* name, int index) {
        auto* b = dynamic_cast<forms::TextBox*>(frmConfig_().find_control(QString::fromLatin1(name), index));
        EXPECT_NE(b, nullptr) << name;
        return *b;
    }
    void run(forms::TextBox& b, const std::vector<Action>& actions) {
        for (const Action& a : actions) {
            switch (a.act) {
            case Act::Type: type(b, a.text); break;
            case Act::Paste: paste(b, a.text); break;
            case Act::Key: key(b); break;
            case Act::Erase: erase(b); break;
            }
        }
    }
};

TEST_F(FieldRulesTest, CaseTable) {
    Rules_Window();
    for (const Field_Case& c : field_cases()) {
        SCOPED_TRACE(c.title);
        Program_Settings.Unit_System = static_cast<uint8_t>(c.unit);
        modKestrelOn::Set_Unit_Limits(c.unit);
        for (const auto& [name, text] : c.pre) box(name, -1).setText(text);
        forms::TextBox& b = box(c.field, c.index);
        clear_messages();
        run(b, c.actions);
        EXPECT_EQ(messages(), c.messages);
        EXPECT_EQ(b.Text(), c.text);
    }
}

TEST_F(FieldRulesTest, StartVoltageHeldAtTheModulesMaximum) {
    struct Row {
        float vcal;
        const char* typed;
        const char* text;
    };
    const Row rows[] = {{53.8f, "30", "13.2"}, {30.0f, "30", "28.0"}, {53.8f, "5", "5"}, {40.0f, "13,3", "13.2"}};
    Rules_Window();
    for (const Row& r : rows) {
        Current_Config.Calibration.VCAL = r.vcal;
        for (const char* name : {"txtStartVoltage", "txtStartVoltage2"}) {
            SCOPED_TRACE(std::string(name) + " " + r.typed);
            forms::TextBox& b = box(name, -1);
            erase(b);
            type(b, QString::fromLatin1(r.typed));
            EXPECT_EQ(b.Text(), QString::fromLatin1(r.text));
        }
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(FieldRulesTest, ClimateDelaysOfOneRowExcludeEachOther) {
    frmConfig& f = Rules_Window();
    cFormProcess().Climate_Key_Dependence = 1;
    f.txtClimActiDelay(2).setText("7");
    f.txtClimDeactiDelay(2).setText("8");
    erase(f.txtClimSetDelay(2));
    type(f.txtClimSetDelay(2), "5");
    EXPECT_EQ(f.txtClimActiDelay(2).Text(), "0");
    EXPECT_EQ(f.txtClimDeactiDelay(2).Text(), "0");
    // An activation delay of 0 leaves the set delay alone; above 0 it clears it.
    erase(f.txtClimActiDelay(2));
    type(f.txtClimActiDelay(2), "0");
    EXPECT_EQ(f.txtClimSetDelay(2).Text(), "5");
    erase(f.txtClimActiDelay(2));
    type(f.txtClimActiDelay(2), "3");
    EXPECT_EQ(f.txtClimSetDelay(2).Text(), "0");
    EXPECT_TRUE(messages().empty());
}

TEST_F(FieldRulesTest, VehicleNumber) {
    frmConfig& f = Rules_Window();
    forms::TextBox& b = f.txtnewNserie;
    b.setText("");
    type(b, "ABCDEFGHIJK");
    EXPECT_TRUE(messages().empty());
    type(b, "L");
    EXPECT_EQ(messages(), std::vector<int>{41});
    EXPECT_EQ(b.Text(), "ABCDEFGHIJK");
    clear_messages();
    b.setText("AB");
    type(b, "#");
    EXPECT_EQ(messages(), std::vector<int>{76});
    EXPECT_EQ(b.Text(), "AB");
    clear_messages();
    for (const char* ok : {"AB\xC3\x89", "AB_", "BUS 12", "AB "}) {
        paste(b, QString::fromUtf8(ok));
        key(b);
        EXPECT_EQ(b.Text(), QString::fromUtf8(ok));
    }
    EXPECT_TRUE(messages().empty());
    // A paste is checked whole, as the RF side checks a number: a character the rule refuses
    // anywhere in it (or two blanks) is refused where it is typed, with message 76.
    for (const char* bad : {"A#B", "A/B", "A;B", "..", "A  B"}) {
        b.setText("OK1");
        clear_messages();
        paste(b, QString::fromLatin1(bad));
        EXPECT_EQ(messages(), std::vector<int>{76}) << bad;
        EXPECT_EQ(b.Text(), "OK1") << bad;
        EXPECT_FALSE(vehicle_text::Is_Valid_Vehicle_Number(QString::fromLatin1(bad))) << bad;
    }
    // A pasted number too long is cut to the limit (message 41).
    b.setText("");
    clear_messages();
    paste(b, "ABCDEFGHIJKLMN");
    EXPECT_EQ(messages(), std::vector<int>{41});
    EXPECT_EQ(b.Text(), "ABCDEFGHIJK");
    // A number shown from a module stays editable though the rule refuses it: deleting its
    // refused characters is accepted, adding one is not.
    {
        Show_Guard shown(CollectProcess());
        b.setText("A/B");
    }
    clear_messages();
    paste(b, "AB");
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(b.Text(), "AB");
    // Whatever the window accepts, the RF side accepts too.
    EXPECT_TRUE(vehicle_text::Is_Valid_Vehicle_Number(vb::Trim(b.Text())));
    clear_messages();
    // Only the last character counts; an empty text counts as a blank.
    EXPECT_EQ(cfg_rules::Is_Serial_Character(""), vb::True);
    for (const char* refused : {"A!", "A,", "A.", "A/", "A:", "A@", "A[", "A^", "A`", "A{", "A~"})
        EXPECT_EQ(cfg_rules::Is_Serial_Character(refused), vb::False) << refused;
    for (const char* accepted : {"A-", "A9", "Az", "AZ", "A_"})
        EXPECT_EQ(cfg_rules::Is_Serial_Character(accepted), vb::True) << accepted;
}

// Typing over a selection made with the keyboard or the mouse replaces it, and the vehicle
// number rule judges the text that results: a refused character puts the last accepted text
// back whole (message 76), wherever the selection stood.
TEST_F(FieldRulesTest, VehicleNumberRetypedOverASelection) {
    frmConfig& f = Rules_Window();
    forms::TextBox& b = f.txtnewNserie;
    QLineEdit* e = edit(b);
    auto start = [&](const char* text) {
        {
            Show_Guard shown(CollectProcess());  // as a download or an opened file shows it
            b.setText(QString::fromLatin1(text));
        }
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(4, e->height() / 2));
        clear_messages();
    };
    auto keys = [&](std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> ks) {
        for (const auto& [k, m] : ks) {
            if (m & Qt::ControlModifier)  // a Ctrl chord carries its control character
                QTest::sendKeyEvent(QTest::Click, e, k, QString(QChar(k - Qt::Key_A + 1)), m);
            else
                QTest::keyClick(e, k, m);
        }
    };
    struct Case {
        const char* what;
        const char* before;
        std::function<void()> select;
        const char* typed;
        const char* after;
        std::vector<int> messages;
    };
    const Case cases[] = {
        {"End, Shift+Home", "0000", [&] { keys({{Qt::Key_End, {}}, {Qt::Key_Home, Qt::ShiftModifier}}); }, "1234", "1234", {}},
        {"Ctrl+A", "0000", [&] { keys({{Qt::Key_A, Qt::ControlModifier}}); }, "55", "55", {}},
        {"Shift+Left twice", "AB12",
         [&] { keys({{Qt::Key_End, {}}, {Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Left, Qt::ShiftModifier}}); }, "34", "AB34", {}},
        {"double click", "V004", [&] { QTest::mouseDClick(e, Qt::LeftButton, {}, QPoint(6, e->height() / 2)); }, "V104", "V104", {}},
        {"a refused character over the selection", "AB12",
         [&] { keys({{Qt::Key_End, {}}, {Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Left, Qt::ShiftModifier}}); }, "#", "AB12", {76}},
        {"a refused character over the start", "AB12",
         [&] { keys({{Qt::Key_Home, {}}, {Qt::Key_Right, Qt::ShiftModifier}}); }, "/", "AB12", {76}},
        {"at the limit, one character for another", "ABCDEFGHIJK",
         [&] { keys({{Qt::Key_End, {}}, {Qt::Key_Left, Qt::ShiftModifier}}); }, "L", "ABCDEFGHIJL", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.before);
        c.select();
        QTest::keyClicks(e, c.typed);
        EXPECT_EQ(b.Text(), c.after);
        EXPECT_EQ(messages(), c.messages);
        EXPECT_EQ(vb::Trim(CollectProcess().Collect_Configuration().General.NSER), c.after);
    }
}

TEST_F(FieldRulesTest, ValidatorsAlone) {
    frmConfig& f = Rules_Window();
    forms::TextBox& b = f.txtStartRotation;
    b.Change = nullptr;
    b.KeyUp = nullptr;
    modKestrelOn::Field_Entry e{"3.456", 5};
    b.setText("3.456");
    modKestrelOn::Limit_Field_Decimals(b, 1);
    EXPECT_EQ(b.Text(), "3.4");
    b.setText("12.345");
    modKestrelOn::Limit_Field_Decimals(b, 1);
    EXPECT_EQ(b.Text(), "12.3");
    b.setText("-2.25");
    modKestrelOn::Limit_Field_Decimals(b, 1);
    EXPECT_EQ(b.Text(), "-2.2");
    b.setText("-5.5");
    modKestrelOn::Make_Field_Positive(b);
    EXPECT_EQ(b.Text(), "5.5");
    b.setText("-");
    modKestrelOn::Make_Field_Positive(b);
    EXPECT_EQ(b.Text(), "-");
    e = {"40", 2};
    modKestrelOn::Clamp_Field_Range(b, e, 10, 30);
    EXPECT_EQ(b.Text(), "30");
    EXPECT_EQ(e.Length, 2);
    e = {"5", 1};
    modKestrelOn::Clamp_Field_Range(b, e, 10, 30);
    EXPECT_EQ(b.Text(), "10");
    // A text longer than the number checks take is no number.
    b.setText(QString(300, QLatin1Char('1')));
    e = modKestrelOn::Validate_Integer_Field(b, 7);
    EXPECT_EQ(e.Text, "7");
    EXPECT_EQ(messages(), std::vector<int>{44});
}

// ---- The minimum-error temperature: the range applies 3 s after the last change -------------

class TminTest : public FieldRulesTest {
protected:
    void SetUp() override {
        FieldRulesTest::SetUp();
        kclock::set_clock_for_tests([this] { return now; });
    }
    void TearDown() override {
        kclock::set_clock_for_tests(nullptr);
        FieldRulesTest::TearDown();
    }
    int64_t now = 1000000;
};

TEST_F(TminTest, RawTextStaysForThreeSecondsAfterTheLastChange) {
    frmConfig& f = Rules_Window();
    f.txtSTTemperatureMin->setText("0");
    forms::TextBox& b = f.txtTminErr;
    erase(b);
    type(b, "-");
    now += 2000;
    type(b, "5");
    EXPECT_EQ(b.Text(), "-5");
    EXPECT_TRUE(cfg_rules::FieldRules().Tmin_Clamp_Pending());
    now += 2500;  // 4.5 s after the first key, 2.5 s after the last change
    cfg_rules::FieldRules().Tmin_Deadline_Tick();
    EXPECT_EQ(b.Text(), "-5");
    now += 600;
    cfg_rules::FieldRules().Tmin_Deadline_Tick();
    EXPECT_EQ(b.Text(), "2");
    EXPECT_FALSE(cfg_rules::FieldRules().Tmin_Clamp_Pending());
}

TEST_F(TminTest, RangeOfTheMinimumErrorTemperature) {
    struct Row {
        const char* tmin;
        const char* typed;
        const char* text;
    };
    // Tmin 56: the floor 58 lies above the ceiling 57; every value settles at the ceiling.
    const Row rows[] = {{"-200", "-300", "-198"}, {"-200", "0", "-118"}, {"0", "1", "2"},  {"0", "99", "57"},
                        {"56", "30", "57"},       {"56", "60", "57"},    {"56", "57", "57"}};
    frmConfig& f = Rules_Window();
    forms::TextBox& b = f.txtTminErr;
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.tmin) + " " + r.typed);
        f.txtSTTemperatureMin->setText(QString::fromLatin1(r.tmin));
        paste(b, QString::fromLatin1(r.typed));
        key(b);
        now += 3001;
        cfg_rules::FieldRules().Tmin_Deadline_Tick();
        EXPECT_EQ(b.Text(), QString::fromLatin1(r.text));
    }
}

TEST_F(FieldRulesTest, MinimumErrorTemperatureClampedByItsTimer) {
    frmConfig& f = Rules_Window();
    f.txtSTTemperatureMin->setText("0");
    forms::TextBox& b = f.txtTminErr;
    paste(b, "99");
    key(b);
    EXPECT_EQ(b.Text(), "99");
    QElapsedTimer t;
    t.start();
    while (b.Text() == "99" && t.elapsed() < 15000) QTest::qWait(50);
    EXPECT_EQ(b.Text(), "57");
    EXPECT_GE(t.elapsed(), 2500);
}

// ---- Mended faults ----------------------------------------------------------------------------

// A key released in a field whose text did not change since another field was edited kept the
// other field's text: each field now has its own entry.
TEST_F(FieldRulesTest, KeyReleaseUsesTheFieldsOwnEntry) {
    frmConfig& f = Rules_Window();
    f.txtStartDelay->setText("30");
    erase(f.txtNumTry);
    type(f.txtNumTry, "2");
    key(f.txtStartDelay);
    EXPECT_EQ(f.txtStartDelay->Text(), "30");
    EXPECT_EQ(f.txtNumTry->Text(), "2");
    // Also for a field never edited since the window was built.
    key(f.txtTryPeriod);
    EXPECT_EQ(f.txtTryPeriod->Text(), "30");
}

struct Checked_Case {
    const char* name;
    int unit;
    const char* pasted;
    const char* text;
};

// The boxes that had no check: a paste (no key) is held inside the box's range at once, a
// wrong text gets message 44 and the default.
TEST_F(FieldRulesTest, BoxesWithoutCheckHoldTheirRangeOnEveryChange) {
    const Checked_Case rows[] = {
        {"txtDutyIn", 0, "99999", "32767"},
        {"txtFIDDelay", 0, "300", "255"},
        {"txtPulseKlessIGNDelay", 0, "256", "255"},
        {"txtRelayBoostDelay", 0, "1000", "255"},
        {"txtClimTminPlus", 0, "90", "82"},
        {"txtClimTminPlus", 1, "200", "147"},
        {"txtClimTMaxMinus", 0, "90", "82"},
        {"txtClimVreadDisablingTime", 0, "999", "255"},
        {"txtAntvDelay2MSecs", 0, "70000", "32767"},
        {"txtAntivolDelayHour", 0, "150", "99"},
        {"txtAntivolDelayMinute", 0, "75", "59"},
        {"txtAntvWinterDelayHrs", 0, "100", "99"},
        {"txtAntvWinterDelayMins", 0, "60", "59"},
        {"txtAntvWinterTemp", 0, "-500", "-200"},
        {"txtAntvWinterTemp", 1, "500", "392"},
        {"txtColdStartText", 0, "250", "200"},
        {"txtFIDDelay", 0, "12", "12"},
    };
    Rules_Window();
    for (const Checked_Case& r : rows) {
        SCOPED_TRACE(std::string(r.name) + " " + r.pasted);
        Program_Settings.Unit_System = static_cast<uint8_t>(r.unit);
        forms::TextBox& b = box(r.name, -1);
        paste(b, QString::fromLatin1(r.pasted));
        EXPECT_EQ(b.Text(), QString::fromLatin1(r.text));
    }
    Program_Settings.Unit_System = 0;
    EXPECT_TRUE(messages().empty());
    paste(box("txtAntivolDelayMinute", -1), "1.5");
    EXPECT_EQ(messages(), std::vector<int>{44});
    EXPECT_EQ(box("txtAntivolDelayMinute", -1).Text(), "0");
}

// The collect holds them again: a value that reached the box without its check (its handler
// unbound here) is not sent past the box's range.
TEST_F(FieldRulesTest, CollectHoldsTheBoxesInTheirRange) {
    frmConfig& f = Rules_Window();
    clsFormCtrl1& c = FormCtrl1();
    (void)f;
    for (forms::TextBox* b : {c.txtAntivolDelayHour, c.txtAntivolDelayMinute, c.txtAntvWinterTemp}) b->Change = nullptr;
    c.txtAntivolDelayHour->setText("1");
    c.txtAntivolDelayMinute->setText("75");
    c.txtAntvWinterTemp->setText("-500");
    const Config_Record r = CollectProcess().Collect_Configuration();
    EXPECT_EQ(r.General.AVDL, 60 + 59);
    EXPECT_EQ(r.General.AVWT, modKestrelOn::Celsius_To_Count(-200, 0));
}

}  // namespace
