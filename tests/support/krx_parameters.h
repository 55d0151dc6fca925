#pragma once
// The module parameter that a row of the configuration file stores, for the tests that name a
// parameter when a file or a row is not as the layout has it: the command catalogue row whose
// value is that field, found by giving the field a value of its own in an empty image.
#include "config/krx_layout.h"
#include "link/command_catalogue.h"
#include "platform/runtime/vb.h"

#include <QString>
#include <type_traits>
#include <variant>

namespace krx_parameters {

// The catalogue row's name ("CONI"), or an empty text for a field no module command carries
// (the degrees of a temperature, the idle period, a title line).
inline QString Parameter_Of(const krx_layout::Row& row) {
    namespace cc = command_catalogue;
    if (!row.field) return {};
    constexpr int Probe = 77;
    Config_Image probe{};
    std::visit(
        [](auto p) {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, QString>) *p = QStringLiteral("probe");
            else if constexpr (std::is_arithmetic_v<T>) *p = static_cast<T>(Probe);
        },
        row.field(probe));
    const Config_Image empty{};
    for (const cc::Row& r : cc::Rows()) {
        const QString name = QLatin1String(r.query ? r.query : r.set);
        if (r.get_text && r.get_text(probe) == QLatin1String("probe")) return name;
        if (!r.get) continue;
        for (int slot = 0; slot < r.slot_count; ++slot) {
            for (int sub = 0; sub < r.sub_count; ++sub) {
                try {
                    if (r.get(probe, slot, sub) == Probe && r.get(empty, slot, sub) != Probe) return name;
                } catch (const vb::VbError&) {
                    // A composite that cannot be formed from the probe (a date): not this row.
                }
            }
        }
    }
    return {};
}

// The row named for a message: its parameter and its label ("CONI (Configuration d'entrées)"),
// or the label alone.
inline QString Row_Name(const krx_layout::Row& row) {
    const QString parameter = Parameter_Of(row);
    const QString label = row.label.trimmed();
    if (parameter.isEmpty()) return label.isEmpty() ? QStringLiteral("line %1").arg(row.line) : label;
    return label.isEmpty() ? parameter : QStringLiteral("%1 (%2)").arg(parameter, label);
}

}  // namespace krx_parameters
