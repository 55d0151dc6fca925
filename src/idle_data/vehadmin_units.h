#pragma once
// Metric <-> US presentation of the vehicle administration's cost figures. The file keeps them
// metric (per litre, litres per hour, kilometres, kilograms per hour); US units show them per
// gallon, in gallons per hour, miles and pounds per hour. Each result is a single-precision
// number written with "####.00" (two decimals, no leading zero below 1, the user's decimal
// separator); the US-to-metric direction then makes its separator a point, as stored.
// Vehicle_Count is copied; the per-vehicle entries are not part of the record.
#include "idle_data/clsVehAdmin.h"

namespace modRFShow {

Fuel_Cost_Values VehAdmin_Metric_To_Imperial(const Fuel_Cost_Values& values);
Fuel_Cost_Values VehAdmin_Imperial_To_Metric(const Fuel_Cost_Values& values);

}  // namespace modRFShow

namespace vehadmin_units {

// One cost field (0 gas price ... 6 diesel emission, the file's order) of one text, converted.
QString Metric_To_Imperial(int field, const QString& text);
QString Imperial_To_Metric(int field, const QString& text);

}  // namespace vehadmin_units
