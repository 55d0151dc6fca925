/*
 * Converts temperatures, volumes, distances and weights with fixed factors. Calculations run in
 * double precision, and sng() narrows the result once at the end. Callers share one stateless
 * object, so calls need no particular order.
 */
#include "shell/clsUnitConversion.h"

#include "platform/singleton.h"

clsUnitConversion& UnitConversion() { return Singleton<clsUnitConversion>::get(); }

// Arithmetic in double precision, the result stored as a Single.
static float sng(double v) { return static_cast<float>(v); }

// 100 gives 100 * 9 / 5 + 32 = 212.
float clsUnitConversion::Celcius_To_Farenheit(float t) { return sng(t * 9.0 / 5.0 + 32.0); }
float clsUnitConversion::Farenheit_To_Celcius(float t) { return sng((t - 32.0) * 5.0 / 9.0); }
float clsUnitConversion::Error_Celcius_To_Farenheit(float d) { return sng(d * 9.0 / 5.0); }
float clsUnitConversion::Error_Farenheit_To_Celcius(float d) { return sng(d * 5.0 / 9.0); }
float clsUnitConversion::Gallons_To_Liters(float v) { return sng(v * 3.785329); }
// Divides by the factor its counterpart multiplies by, so a round trip differs only by rounding.
float clsUnitConversion::Liters_To_Gallons(float v) { return sng(v / 3.785329); }
float clsUnitConversion::Mile_To_Kilometer(float v) { return sng(v * 1.609347); }
float clsUnitConversion::Kilometer_To_Mile(float v) { return sng(v / 1.609347); }
float clsUnitConversion::Kilograms_To_Pounds(float v) { return sng(v / 0.4535924); }
float clsUnitConversion::Pounds_To_Kilograms(float v) { return sng(v * 0.4535924); }
float clsUnitConversion::MetricTon_To_USATone(double v) { return sng(v / 1.016047); }
float clsUnitConversion::USATone_To_MetricTon(float v) { return sng(v * 1.016047); }
