#pragma once
// The standard controls: Label, TextBox, Frame, CommandButton, CheckBox, OptionButton,
// ComboBox, ListBox, Shape, Line, PictureBox, Timer.
//
// Event rules kept here (VB's), relied on by the windows' logic:
//   - CheckBox::setValue raises Click synchronously only when the value changes (0, 1, 2 alike),
//     whatever Enabled/Visible are. A user click toggles 0 <-> 1 (never to 2) and raises Click.
//   - OptionButton::setValue(true) raises Click ALWAYS, also when it is already selected, and
//     only for that button; the other buttons of the same container are cleared without Click.
//     setValue(false) clears it without Click (VB allows none selected).
//   - TextBox::setText raises Change synchronously only when the text differs; the caret goes to
//     the start (VB), SelStart can move it.
//   - ComboBox/ListBox AddItem, RemoveItem, Clear raise nothing and leave ListIndex at -1 (Clear)
//     or unchanged; setListIndex raises Click when the index changes; a user choice of an entry
//     raises Click only when it changes the index (re-picking the shown entry raises nothing).
//   - MouseDown/MouseUp/MouseMove/DblClick/KeyDown/KeyPress/KeyUp/GotFocus/LostFocus come only
//     from user input (and SetFocus for the focus pair). MouseUp is raised after the control
//     processed the release: a CheckBox's MouseUp handler reads the already-toggled Value.
//     Key order in a text box: KeyDown -> KeyPress (character keys) -> Change -> KeyUp; KeyUp
//     never for Tab and never for auto-repeat.
//   - Pressing a button from code is calling its handler (or `press()`), not a Qt click.
#include "platform/forms/buttons.h"
#include "platform/forms/drawn.h"
#include "platform/forms/frames.h"
#include "platform/forms/label_text.h"
#include "platform/forms/lists.h"
#include "platform/forms/timer.h"
