// Unit and sensor conversions, as a table of worked examples.
#include "config/config_image.h"
#include "config/modKestrelOn_defaults.h"
#include "config/modKestrelOn_units.h"
#include "shell/clsUnitConversion.h"

#include "platform/runtime/vb.h"

#include <gtest/gtest.h>

#include <functional>

using namespace modKestrelOn;

namespace {

// One row of a conversion table. The call is wrapped so that it runs inside the checking loop, and
// its result is widened to double, which keeps integer and Single results exact.
struct Case {
    const char* what;
    std::function<double()> run;
    double expected;
};

// Overwrites the calibration block of the shared Current_Config and does not restore it, so a test
// that depends on calibration has to call this first. The default offsets of 0 leave the sensors
// uncorrected.
void use_calibration(float rcal, const Resistor_Calibration& resistor, int16_t tosn0 = 0,
                     int16_t tosn1 = 0) {
    Calibration_Block& c = Current_Config.Calibration;
    c.RCAL = rcal;
    c.RMAX = resistor.RMAX;
    c.RMIN = resistor.RMIN;
    c.RSTE = resistor.RSTE;
    c.Multiplex_R_Resolution = resistor.Multiplex_R_Resolution;
    c.TOSN = {tosn0, tosn1};
}

// Runs the call and returns the number of the VbError it raises, or 0 when it raises none.
// Exceptions of other types pass through and fail the test.
long error_number(const std::function<void()>& run) {
    try {
        run();
    } catch (const vb::VbError& e) {
        return e.number;
    }
    return 0;
}

}  // namespace

// Ten counts in degrees as a Single: 10 x 0.3222 (the single-precision constant).
const float kTenCounts = static_cast<float>(10 * static_cast<double>(0.3222f));

TEST(UnitConversions, SensorAndResistorExamples) {
    use_calibration(1.0f, Calibration_Line(89.0f, 10000.0f, 256));
    // Temperatures follow count x 0.3222 - 273, rounded: 848 gives 0.23 and shows 0, 849 gives
    // 0.55 and shows 1. Going back, 273 / 0.3222 = 847.3 is stored as 847, which is why 848 does
    // not survive the round trip. For the resistor, one step is (10000 - 89) / 255 = 38.87 ohms,
    // so step 128 is 10000 - 4975 = 5025.
    const Case cases[] = {
        {"Count_To_Celsius(846)", [] { return Count_To_Celsius(846, 0); }, 0},
        {"Count_To_Celsius(847)", [] { return Count_To_Celsius(847, 0); }, 0},
        {"Count_To_Celsius(848)", [] { return Count_To_Celsius(848, 1); }, 0},
        {"Count_To_Celsius(849)", [] { return Count_To_Celsius(849, 0); }, 1},
        {"Count_To_Celsius(1000)", [] { return Count_To_Celsius(1000, 0); }, 49},
        {"Celsius_To_Count(0)", [] { return Celsius_To_Count(0, 0); }, 847},
        {"Celsius_To_Count(20)", [] { return Celsius_To_Count(20, 0); }, 909},
        {"Celsius_To_Count(-40)", [] { return Celsius_To_Count(-40, 1); }, 723},
        {"848 shown and stored again", [] { return Celsius_To_Count(Count_To_Celsius(848, 0), 0); }, 847},
        {"RPM_To_Pulse_Period(49)", [] { return RPM_To_Pulse_Period(49); }, 1200048},
        {"RPM_To_Pulse_Period(600)", [] { return RPM_To_Pulse_Period(600); }, 100000},
        {"RPM_To_Pulse_Period(850)", [] { return RPM_To_Pulse_Period(850); }, 70588},
        {"Pulse_Period_To_RPM(100000)", [] { return Pulse_Period_To_RPM(100000); }, 600},
        {"Pulse_Period_To_RPM(0)", [] { return Pulse_Period_To_RPM(0); }, 0},
        {"Pulse_Period_To_Frequency(100000)", [] { return Pulse_Period_To_Frequency(100000); }, 10},
        {"Step_To_Ohms(0)", [] { return Step_To_Ohms(0); }, 20000},
        {"Multiplex_Step_To_Ohms(0)", [] { return Multiplex_Step_To_Ohms(0); }, 10000},
        {"Multiplex_Step_To_Ohms(128)", [] { return Multiplex_Step_To_Ohms(128); }, 5025},
        {"Multiplex_Step_To_Ohms(255)", [] { return Multiplex_Step_To_Ohms(255); }, 89},
        {"Ohms_To_Multiplex_Step(89)", [] { return Ohms_To_Multiplex_Step(89); }, 255},
        {"Ohms_To_Multiplex_Step(100)", [] { return Ohms_To_Multiplex_Step(100); }, 255},
        {"Ohms_To_Multiplex_Step(5000)", [] { return Ohms_To_Multiplex_Step(5000); }, 129},
        {"Ohms_To_Multiplex_Step(10000)", [] { return Ohms_To_Multiplex_Step(10000); }, 0},
        {"Ohms_To_Multiplex_Step(16383) clamps", [] { return Ohms_To_Multiplex_Step(16383); }, 0},
        {"Sensor_Offset_Celsius(266)", [] { return Sensor_Offset_Celsius(266); }, -kTenCounts},
        {"Sensor_Offset_Celsius(10)", [] { return Sensor_Offset_Celsius(10); }, kTenCounts},
    };
    // The comparison is exact, so an expected fraction must be rounded to Single as the function
    // does; kTenCounts is built that way.
    for (const Case& c : cases) EXPECT_EQ(c.run(), c.expected) << c.what;

    // The calibration line itself.
    const Resistor_Calibration line = Calibration_Line(89.0f, 10000.0f, 256);
    // The resolution is twice the ohms per step: 2 x (10000 - 89) / 255 = 77.73333, where 255 is
    // the step count less one.
    EXPECT_EQ(line.Multiplex_R_Resolution, 77.73333f);
    EXPECT_EQ(line.RMIN, 100);
    EXPECT_EQ(line.RMAX, 19899);
    EXPECT_EQ(line.RSTE, 256);
}

TEST(UnitConversions, OffsetsAndSpeedFactorApply) {
    // Word 266 (high byte 1, low 10) subtracts 3.222 degrees before rounding; 10 adds them.
    use_calibration(0.0f, Default_Resistor_Calibration(), 266, 10);
    // The sensors get opposite offsets, so a mixed-up sensor index would change the result.
    // Without an offset both would show 49.
    EXPECT_EQ(Count_To_Celsius(1000, 0), 46);   // 49.19 - 3.22 = 45.97
    EXPECT_EQ(Count_To_Celsius(1000, 1), 52);   // 49.19 + 3.22 = 52.41
    // The offset changes sign on the way back: what was subtracted from the reading is added
    // before dividing, so that both directions agree.
    EXPECT_EQ(Celsius_To_Count(0, 0), 857);     // (0 + 3.222 + 273) / 0.3222 = 857.3
    EXPECT_EQ(Celsius_To_Count(0, 1), 837);     // (0 - 3.222 + 273) / 0.3222 = 837.3
    // A speed factor of 0 gives 0 instead of dividing by it.
    EXPECT_EQ(RPM_To_Pulse_Period(600), 0);
    EXPECT_EQ(RPM_To_Pulse_Period(49), 0);
}

TEST(UnitConversions, UnitSystemLimits) {
    // Replaces the shared Temperature_Unit_Limits pair, 0 for metric and 1 for US, so the order of
    // the checks below matters.
    Set_Unit_Limits(0);
    EXPECT_EQ(Temperature_Unit_Limits, (std::array<float, 2>{2, 57}));
    EXPECT_EQ(Min_Error_Upper_Bound(0, 0), 57);
    // The expected bounds fit a fixed span of 82 metric degrees: -40 + 82 = 42 and 100 - 82 = 18,
    // while 0 + 82 would pass the upper limit and is held at 57.
    EXPECT_EQ(Min_Error_Upper_Bound(-40, 0), 42);
    // Asks for US units while the metric pair is loaded, and gets 100 - 164 = -64, twice the
    // metric span.
    EXPECT_EQ(Max_Error_Lower_Bound(100, 1), -64);
    EXPECT_EQ(Max_Error_Lower_Bound(100, 0), 18);
    Set_Unit_Limits(1);
    EXPECT_EQ(Temperature_Unit_Limits, (std::array<float, 2>{4, 134}));
    EXPECT_EQ(Min_Error_Upper_Bound(-40, 1), 124);
    EXPECT_EQ(Min_Error_Upper_Bound(0, 1), 134);
    // Also leaves the metric pair loaded when the test ends.
    Set_Unit_Limits(7);  // anything but 1 is metric
    EXPECT_EQ(Temperature_Unit_Limits, (std::array<float, 2>{2, 57}));
}

TEST(UnitConversions, MetricAndUS) {
    clsUnitConversion& u = UnitConversion();
    // The Error_ conversions handle temperature differences, so they scale without the 32 degree
    // shift: 10 becomes 18, not 50. Where the input is not exact in binary, as with 5.28f, the
    // expected value starts from the same Single before it is multiplied in Double and narrowed.
    const Case cases[] = {
        {"Celcius_To_Farenheit(-40)", [&] { return u.Celcius_To_Farenheit(-40); }, -40},
        {"Celcius_To_Farenheit(20)", [&] { return u.Celcius_To_Farenheit(20); }, 68},
        {"Farenheit_To_Celcius(212)", [&] { return u.Farenheit_To_Celcius(212); }, 100},
        {"Error_Celcius_To_Farenheit(10)", [&] { return u.Error_Celcius_To_Farenheit(10); }, 18},
        {"Error_Farenheit_To_Celcius(18)", [&] { return u.Error_Farenheit_To_Celcius(18); }, 10},
        {"Gallons_To_Liters(1)", [&] { return u.Gallons_To_Liters(1); }, 3.785329f},
        {"Liters_To_Gallons(3.5)", [&] { return u.Liters_To_Gallons(3.5f); }, static_cast<float>(3.5 / 3.785329)},
        {"Mile_To_Kilometer(19)", [&] { return u.Mile_To_Kilometer(19); }, static_cast<float>(19 * 1.609347)},
        {"Kilometer_To_Mile(1.609347)", [&] { return u.Kilometer_To_Mile(1.609347f); }, 1},
        {"Kilograms_To_Pounds(0.4535924)", [&] { return u.Kilograms_To_Pounds(0.4535924f); }, 1},
        {"Pounds_To_Kilograms(5.28)", [&] { return u.Pounds_To_Kilograms(5.28f); }, static_cast<float>(5.28f * 0.4535924)},
        {"MetricTon_To_USATone(1.016047)", [&] { return u.MetricTon_To_USATone(1.016047); }, 1},
        {"USATone_To_MetricTon(1)", [&] { return u.USATone_To_MetricTon(1); }, 1.016047f},
    };
    for (const Case& c : cases) EXPECT_EQ(c.run(), c.expected) << c.what;
    // The report figures, to their shown decimals.
    EXPECT_NEAR(u.Liters_To_Gallons(3.5f), 0.9246, 0.00005);
    // Each tolerance is half a unit of the last shown decimal: 0.0005 for three decimals, 0.00005
    // for four.
    EXPECT_NEAR(u.Mile_To_Kilometer(31), 49.890, 0.0005);
    EXPECT_NEAR(u.Pounds_To_Kilograms(5.28f), 2.3950, 0.00005);
}

TEST(UnitConversions, FailuresReachTheCaller) {
    use_calibration(1.0f, Calibration_Line(89.0f, 10000.0f, 256));
    // The numbers are the usual Visual Basic ones: 9 subscript out of range, 6 overflow, 11
    // division by zero.
    EXPECT_EQ(error_number([] { Count_To_Celsius(800, 2); }), 9);          // no sensor 2
    // 2 x 16384 = 32768 is one more than a 16-bit integer holds. The largest input that still fits
    // is 16383, which the first table expects to be clamped to step 0.
    EXPECT_EQ(error_number([] { Ohms_To_Multiplex_Step(16384); }), 6);     // 2 x r overflows
    EXPECT_EQ(error_number([] { Pulse_Period_To_Frequency(0); }), 11);
    // With a single step, the step count less one is 0, and the slope of the line would be divided
    // by it.
    EXPECT_EQ(error_number([] { Calibration_Line(89, 10000, 1); }), 11);
    Current_Config.Calibration.TOSN[0] = -1;                               // negative word
    EXPECT_EQ(error_number([] { Count_To_Celsius(800, 0); }), 6);
    // Comes last because it spoils the calibration that the checks above rely on. Only the
    // presence of an error is checked here, not its number.
    Current_Config.Calibration.Multiplex_R_Resolution = 0;
    EXPECT_NE(error_number([] { Ohms_To_Step(1000); }), 0);
}
