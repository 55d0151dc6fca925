/*
 * Converts between the raw numbers of the module's image and the figures shown to the user, by way
 * of the calibration values. Arithmetic runs mostly in double and is narrowed to Single at chosen
 * points, so moving a cast can change a rounded result. Most conversions come in opposite pairs,
 * yet rounding means that a round trip need not return the same raw number. Set_Unit_Limits has to
 * run before Min_Error_Upper_Bound, which reads the shared Temperature_Unit_Limits.
 */
#include "config/modKestrelOn_units.h"

#include "config/config_image.h"
#include "platform/globals.h"
#include "platform/runtime/vb.h"

std::array<float, 2> Temperature_Unit_Limits{};

static GlobalReset reset_unit_limits([] { Temperature_Unit_Limits = {}; });

namespace modKestrelOn {

namespace {
// The count size widened to double: 0.3222000002861023.
constexpr double kCount = static_cast<double>(Kelvin_Per_Count);

float sensor_offset(uint8_t sensor, const Calibration_Block& calibration) {
    vb::check_index(sensor, 0, 1);
    return Sensor_Offset_Celsius(calibration.TOSN[sensor]);
}
}  // namespace

// A word of 259 splits into low byte 3 and high byte 1, so the offset is -(3 * 0.3222), about
// -0.967. The high byte serves only as a sign flag and adds nothing to the size.
float Sensor_Offset_Celsius(int16_t offset_word) {
    // The low and the high byte of the word, as clsTools::One_LSB_Byte / One_MSB_Byte take them.
    const double word = offset_word;
    const uint8_t size = vb::CByte(vb::Mod(word, 256));
    const uint8_t sign = vb::CByte(vb::Int(word / 256.0));
    const float magnitude = static_cast<float>(size * kCount);
    return sign != 0 ? -magnitude : magnitude;
}

float Count_To_Celsius(int16_t count, uint8_t sensor, const Calibration_Block& calibration) {
    const double offset = sensor_offset(sensor, calibration);
    // With offset 0, count 910 gives 293.2 - 273 = 20.2, shown as 20; Celsius_To_Count turns 20
    // into 909, which still shows as 20.
    return static_cast<float>(vb::round_even(count * kCount - 273.0 + offset));
}

float Count_To_Celsius(int16_t count, uint8_t sensor) { return Count_To_Celsius(count, sensor, Current_Config.Calibration); }

int16_t Celsius_To_Count(float celsius, uint8_t sensor, const Calibration_Block& calibration) {
    const double offset = sensor_offset(sensor, calibration);
    // Fix has already dropped the fraction toward zero, so CInt does no rounding here and only
    // rejects a count outside the Integer range.
    return vb::CInt(vb::Fix((static_cast<double>(celsius) - offset + 273.0) / kCount));
}

int16_t Celsius_To_Count(float celsius, uint8_t sensor) { return Celsius_To_Count(celsius, sensor, Current_Config.Calibration); }

double Hysteresis_Kelvin(double count) { return count * kCount; }

int32_t Idle_Period_Of_Limit(int32_t limit, int16_t divisor) {
    return vb::checked_i32(static_cast<long long>(limit) * divisor);
}

int32_t Idle_Limit_Of_Period(int32_t period, int16_t divisor) { return vb::CLng(vb::Div(period, divisor)); }

int32_t RPM_To_Pulse_Period(int32_t rpm) {
    const float rcal = Current_Config.Calibration.RCAL;
    if (rcal == 0.0f) return 0;
    float frequency;
    // Speeds below 50, zero and negative ones included, share one fixed frequency, which keeps a
    // zero out of the division below.
    if (rpm < 50) {
        frequency = 0.8333f;
    } else {
        frequency = static_cast<float>(rpm / 60.0 / static_cast<double>(rcal));
    }
    return vb::CLng(vb::Div(1000000.0, frequency));
}

int32_t Pulse_Period_To_RPM(int32_t period_us) {
    if (period_us == 0) return 0;
    const float frequency = static_cast<float>(1000000.0 / period_us);
    return vb::CLng(static_cast<double>(frequency) * 60.0 *
                    static_cast<double>(Current_Config.Calibration.RCAL));
}

float Pulse_Period_To_Frequency(int32_t period_us) {
    return vb::CSng(vb::Div(1000000.0, period_us));
}

uint8_t Ohms_To_Step(int16_t doubled_ohms) {
    const Calibration_Block& cal = Current_Config.Calibration;
    const int16_t difference = vb::checked_i16(static_cast<long long>(doubled_ohms) - cal.RMIN);
    const float quotient = static_cast<float>(vb::Div(difference, cal.Multiplex_R_Resolution));
    // With RMIN 0, RSTE 100 and a resolution of 200, 200 doubled ohms lies one step above the
    // minimum and gives 99, while 20000 gives step 0. The result stays a double until both clamps
    // have run, because the cast to a byte needs a value in range.
    const double step = cal.RSTE - vb::round_even(quotient);
    if (step > 255) return 255;
    if (step < 0) return 0;
    return static_cast<uint8_t>(step);
}

int16_t Step_To_Ohms(uint8_t step) {
    const Calibration_Block& cal = Current_Config.Calibration;
    return vb::CInt(static_cast<double>(cal.RSTE - step) *
                        static_cast<double>(cal.Multiplex_R_Resolution) +
                    cal.RMIN);
}

uint8_t Ohms_To_Multiplex_Step(int16_t ohms) {
    return Ohms_To_Step(vb::checked_i16(2LL * ohms));
}

int16_t Multiplex_Step_To_Ohms(uint8_t step) {
    return vb::CInt(vb::Int(Step_To_Ohms(step) / 2.0));
}

Resistor_Calibration Calibration_Line(float lowest_ohms, float highest_ohms, int16_t steps) {
    const double low = lowest_ohms, high = highest_ohms;
    const float resolution = vb::CSng(vb::Div((high - low) * 2.0, steps - 1.0));
    Resistor_Calibration r;
    r.Multiplex_R_Resolution = resolution;
    r.RMIN = vb::CInt(vb::Int(vb::CSng(2.0 * low - resolution)));
    r.RMAX = vb::CInt(vb::Int(steps * static_cast<double>(resolution)));
    r.RSTE = steps;
    return r;
}

void Set_Unit_Limits(int16_t unit_system) {
    if (unit_system == 1) {
        Temperature_Unit_Limits = {4.0f, 134.0f};
    } else {
        Temperature_Unit_Limits = {2.0f, 57.0f};
    }
}

float Max_Error_Lower_Bound(float max_start_temperature, uint8_t unit_system) {
    return max_start_temperature - (unit_system == 1 ? 164.0f : 82.0f);
}

float Min_Error_Upper_Bound(float min_start_temperature, uint8_t unit_system) {
    const float bound = min_start_temperature + (unit_system == 1 ? 164.0f : 82.0f);
    // With a metric minimum of -30 the bound is 52 and stands; with 0 it would be 82 and is cut to
    // 57.
    return bound >= Temperature_Unit_Limits[1] ? Temperature_Unit_Limits[1] : bound;
}

}  // namespace modKestrelOn
