#include "idle_data/vehadmin_units.h"

#include "platform/runtime/vb.h"
#include "shell/clsTools.h"
#include "shell/clsUnitConversion.h"

namespace vehadmin_units {

namespace {

const QString Pattern = QStringLiteral("####.00");

float number_of(const QString& text) {
    QString t = text;
    const double v = vb::Val(Tools().ConvertToValueString(t));
    try {
        return vb::CSng(v);
    } catch (const vb::VbError&) {
        return 0.0f;
    }
}

bool is_price(int field) { return field == 0 || field == 1; }

// The unit factor of a field: g (litres to gallons) for the prices and the consumption, m
// (kilometres to miles) for the wear, p (kilograms to pounds) for the emissions.
float factor(int field) {
    if (field <= 2) return UnitConversion().Liters_To_Gallons(1.0f);
    if (field <= 4) return UnitConversion().Kilometer_To_Mile(1.0f);
    return UnitConversion().Kilograms_To_Pounds(1.0f);
}

}  // namespace

QString Metric_To_Imperial(int field, const QString& text) {
    const float v = number_of(text);
    const float r = is_price(field) ? v / factor(field) : v * factor(field);
    return vb::Format(r, Pattern);
}

QString Imperial_To_Metric(int field, const QString& text) {
    const float v = number_of(text);
    const float r = is_price(field) ? v * factor(field) : v / factor(field);
    QString s = vb::Format(r, Pattern);
    return Tools().ConvertToValueString(s);
}

}  // namespace vehadmin_units

namespace modRFShow {

namespace {

template <class F>
Fuel_Cost_Values convert(const Fuel_Cost_Values& in, F&& field_fn) {
    Fuel_Cost_Values out = in;
    for (int i = 0; i < Fuel_Cost_Values::Field_Count; ++i) out.field(i) = field_fn(i, in.field(i));
    return out;
}

}  // namespace

Fuel_Cost_Values VehAdmin_Metric_To_Imperial(const Fuel_Cost_Values& values) {
    return convert(values, vehadmin_units::Metric_To_Imperial);
}

Fuel_Cost_Values VehAdmin_Imperial_To_Metric(const Fuel_Cost_Values& values) {
    return convert(values, vehadmin_units::Imperial_To_Metric);
}

}  // namespace modRFShow
