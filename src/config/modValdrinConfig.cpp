#include "config/modValdrinConfig.h"

#include "platform/forms/controls.h"
#include "platform/runtime/vb.h"

namespace modValdrinConfig {

float Get_TextBox_Single(const forms::TextBox& box) { return vb::CSng(vb::Val_Decimal(box.Text())); }

void Set_TextBox_Single(forms::TextBox& box, float value) {
    box.setText(vb::Format(value, QStringLiteral("####0.0")));
    box.setSelStart(static_cast<int>(box.Text().size()));
}

}  // namespace modValdrinConfig
