#pragma once
// Decimal numbers in text boxes of the configuration window (the start-voltage boxes), and the
// partner charger's default temperatures.
#include <array>

namespace forms {
class TextBox;
}

namespace modValdrinConfig {

// The box's text as a Single: blanks around removed, its first comma or point taken as the
// decimal point, then its leading number; a text that starts with no number gives 0.
float Get_TextBox_Single(const forms::TextBox& box);

// Writes the value with the number format "####0.0" (one decimal, the user's decimal
// separator) and puts the caret after the last character.
void Set_TextBox_Single(forms::TextBox& box, float value);

// The seven partner default temperatures (Singles): 64, 70, 62, the difference 6, 50, 99 and 14
// degrees F, converted to degrees C (the difference as a difference) unless
// Program_Settings.Unit_System is US.
struct Default_Temperatures {
    std::array<float, 7> Values{};
};
Default_Temperatures Get_Default_Temperatures();

}  // namespace modValdrinConfig

// The partner default temperatures in the current unit system (start-up and the unit menu).
extern modValdrinConfig::Default_Temperatures Valdrin_Default_Temperatures;
