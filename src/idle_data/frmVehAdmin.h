#pragma once
// The vehicle administration window: the fleet's vehicles in a grid (fuel type marks, idle
// consumption typed into an editor laid over the cell, a Copy/Paste/Delete pop-up on the
// consumption column) beside the seven cost figures. The data and the grid handling belong to
// clsVehAdmin; the window forwards its events there.
#include "platform/forms/form.h"

class frmVehAdmin : public forms::Form {
public:
    frmVehAdmin();

    FORM_CONTROL(MenuItem, mnuQuit);
    FORM_CONTROL(MenuItem, mnuUpdatList);
    FORM_CONTROL(MenuItem, mnuEdit);  // hidden: shown only as the grid's pop-up
    FORM_CONTROL(MenuItem, mnuCopyCell);
    FORM_CONTROL(MenuItem, mnuPasteCell);
    FORM_CONTROL(MenuItem, mnuDeleteCell);

    FORM_CONTROL(Frame, fraVehList);
    FORM_CONTROL(Grid, msgVehList);
    FORM_CONTROL(TextBox, txtInput);  // the consumption cell editor

    FORM_CONTROL(Frame, fraStatistics);
    FORM_CONTROL(Frame, fraFuelPrice);
    FORM_CONTROL_ARRAY(Label, lblFuelPrice);
    FORM_CONTROL_ARRAY(TextBox, txtFuelPrice);  // 0 gas, 1 diesel
    FORM_CONTROL(Frame, fraConsomm);
    FORM_CONTROL(TextBox, txtConsomm);
    FORM_CONTROL(Frame, fraIdleUsure);
    FORM_CONTROL_ARRAY(Label, lblUsure);
    FORM_CONTROL_ARRAY(TextBox, txtUsure);  // 0 minimum, 1 maximum
    FORM_CONTROL(Frame, fraGasEmission);
    FORM_CONTROL_ARRAY(Label, lblEmisFuelType);
    FORM_CONTROL_ARRAY(TextBox, txtGazEmission);  // 0 gas, 1 diesel

    // The seven cost boxes in the file's order (gas price ... diesel emission).
    forms::TextBox& Cost_Box(int field);
    // The design texts of the seven boxes, in the same order.
    static QString Design_Cost_Text(int field);

    // The RF display's vehicle administration command: shows the window, not modal, owned by
    // `owner`.
    void Show_Vehicle_Management(forms::Form* owner);

protected:
    void Form_Design() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_MouseDown(int Button, int Shift, float X, float Y) override;

private:
    void txtInput_KeyDown(int& KeyCode, int Shift);
    void txtInput_KeyPress(int& KeyAscii);
};

// The window's global instance (created on first use, loaded on first reference).
frmVehAdmin& frmVehAdmin_();

namespace modAPIFunctions {
// The cell editor's own right-click menu is kept from opening while the window is active:
// Hook_Context_Menu turns it off (once; a second call while hooked changes nothing),
// Unhook_Context_Menu puts it back.
void Hook_Context_Menu(forms::TextBox& editor);
void Unhook_Context_Menu(forms::TextBox& editor);
bool Context_Menu_Hooked();
}  // namespace modAPIFunctions
