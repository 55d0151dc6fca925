#pragma once
// Conversions between the module's raw units and the units the window shows: temperature
// sensor counts, engine-speed pulse periods, multiplex resistor steps, and the temperature
// limits of the unit system. They read the calibration block of Current_Config, unless they are
// given the calibration to follow.
// Overflow and division failures raise vb::VbError (6, 9, 11) to the caller.
#include <array>
#include <cstdint>

struct Calibration_Block;

// The four values of a resistor calibration, as Calibration_Line computes them; the caller
// copies them over the same fields of the calibration block.
struct Resistor_Calibration {
    int16_t RMAX = 0;
    int16_t RMIN = 0;
    int16_t RSTE = 0;
    float Multiplex_R_Resolution = 0;  // ohms per step, doubled units

    bool operator==(const Resistor_Calibration&) const = default;
};

// Temperature limits of the current unit system: [0] 2 (metric) or 4 (US), [1] 57 or 134.
extern std::array<float, 2> Temperature_Unit_Limits;

namespace modKestrelOn {

// Size of one sensor count in kelvin, as the single-precision value nearest to 0.3222.
constexpr float Kelvin_Per_Count = 0.3222f;

// Offset word: low byte * 0.3222, negated when the high byte is not 0 (negative word -> 6).
float Sensor_Offset_Celsius(int16_t offset_word);
// round(count * 0.3222 - 273 + offset of the sensor); sensor 0 external, 1 internal (else 9).
// The offsets are those of `calibration`, else of Current_Config.
float Count_To_Celsius(int16_t count, uint8_t sensor, const Calibration_Block& calibration);
float Count_To_Celsius(int16_t count, uint8_t sensor);
// Fix((t - offset + 273) / 0.3222).
int16_t Celsius_To_Count(float celsius, uint8_t sensor, const Calibration_Block& calibration);
int16_t Celsius_To_Count(float celsius, uint8_t sensor);
// Kelvin of a hysteresis (a difference of counts): count * 0.3222. The module's hysteresis
// fields, the start window's degree fields and the window's hysteresis boxes all read it.
double Hysteresis_Kelvin(double count);

// The idle speed limit: the image keeps it as a pulse period (microseconds, what the window and
// the configuration file show) and the module as that period divided by the calibration's
// speed divisor. Both directions, for the transfers, the window and the file reader alike.
// Period of a module limit: limit * divisor (overflow -> 6).
int32_t Idle_Period_Of_Limit(int32_t limit, int16_t divisor);
// Module limit of a period: period / divisor rounded half to even (divisor 0 -> 11).
int32_t Idle_Limit_Of_Period(int32_t period, int16_t divisor);

// Pulse period in microseconds of an engine speed (0 when RCAL is 0; 1200048 below 50 RPM).
int32_t RPM_To_Pulse_Period(int32_t rpm);
// Engine speed of a pulse period (0 for a period of 0).
int32_t Pulse_Period_To_RPM(int32_t period_us);
// 1000000 / period, Hz (period 0 -> 11).
float Pulse_Period_To_Frequency(int32_t period_us);

// Multiplex resistor steps; step 0 is the highest resistance. Doubled units (twice the ohms
// that the window shows) in Ohms_To_Step / Step_To_Ohms.
uint8_t Ohms_To_Step(int16_t doubled_ohms);
int16_t Step_To_Ohms(uint8_t step);
uint8_t Ohms_To_Multiplex_Step(int16_t ohms);   // ohms as shown; above 16383 -> 6
int16_t Multiplex_Step_To_Ohms(uint8_t step);   // ohms as shown
// Resolution x = (highest - lowest) * 2 / (steps - 1) (Single); RMIN = Int(2 * lowest - x);
// RMAX = Int(steps * x); RSTE = steps.
Resistor_Calibration Calibration_Line(float lowest_ohms, float highest_ohms, int16_t steps);

// Unit system limits: 1 US (4, 134), anything else metric (2, 57).
void Set_Unit_Limits(int16_t unit_system);
float Max_Error_Lower_Bound(float max_start_temperature, uint8_t unit_system);
float Min_Error_Upper_Bound(float min_start_temperature, uint8_t unit_system);

}  // namespace modKestrelOn
