/*
 * Reads and writes decimal text boxes and works out the seven default temperatures in the unit
 * system set at the time of the call, so they must be fetched again after that setting changes.
 */
#include "config/modValdrinConfig.h"

#include "platform/forms/controls.h"
#include "config/program_records.h"
#include "platform/globals.h"
#include "platform/runtime/vb.h"

modValdrinConfig::Default_Temperatures Valdrin_Default_Temperatures;

namespace {
const GlobalReset reset_defaults([] { Valdrin_Default_Temperatures = {}; });
}  // namespace

namespace modValdrinConfig {

float Get_TextBox_Single(const forms::TextBox& box) { return vb::CSng(vb::Val_Decimal(box.Text())); }

void Set_TextBox_Single(forms::TextBox& box, float value) {
    box.setText(vb::Format(value, QStringLiteral("####0.0")));
    box.setSelStart(static_cast<int>(box.Text().size()));
}

Default_Temperatures Get_Default_Temperatures() {
    constexpr std::array<float, 7> fahrenheit{64, 70, 62, 6, 50, 99, 14};
    constexpr int difference = 3;
    Default_Temperatures t;
    for (std::size_t i = 0; i < fahrenheit.size(); ++i) {
        const float f = fahrenheit[i];
        // Entry 3 is a span between temperatures and takes no 32-degree shift: 6 becomes 3.33,
        // while the reading 50 becomes 10.
        if (Program_Settings.Unit_System == 1) t.Values[i] = f;
        else t.Values[i] = i == difference ? f * 5.0f / 9.0f : (f - 32.0f) * 5.0f / 9.0f;
    }
    return t;
}

}  // namespace modValdrinConfig
