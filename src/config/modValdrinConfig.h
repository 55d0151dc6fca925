#pragma once
// Decimal numbers in text boxes of the configuration window (the start-voltage boxes).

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

}  // namespace modValdrinConfig
