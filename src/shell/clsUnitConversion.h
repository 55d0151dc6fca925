#pragma once
// Metric / US unit conversions. Stateless; one global instance reached through
// UnitConversion(). Factors are used exactly as written (3.785329, 1.609347, 0.4535924,
// 1.016047); the "Error" pair converts differences, which carry no offset.
class clsUnitConversion {
public:
    float Celcius_To_Farenheit(float t);         // t * 9 / 5 + 32
    float Farenheit_To_Celcius(float t);         // (t - 32) * 5 / 9
    float Error_Celcius_To_Farenheit(float d);   // d * 9 / 5
    float Error_Farenheit_To_Celcius(float d);   // d * 5 / 9
    float Gallons_To_Liters(float v);
    float Liters_To_Gallons(float v);
    float Mile_To_Kilometer(float v);
    float Kilometer_To_Mile(float v);
    float Kilograms_To_Pounds(float v);
    float Pounds_To_Kilograms(float v);
    float MetricTon_To_USATone(double v);
    float USATone_To_MetricTon(float v);
};

clsUnitConversion& UnitConversion();
