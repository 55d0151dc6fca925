#pragma once
// The RF address window: reads the RF settings of the module on the serial link (PAN id, the
// master and amplifier flags and the four numbers of the RF address), lets the user edit them
// within the module's limits and writes them back. Writing a master also saves its settings in
// the PAN address file and rebuilds the repeater controls of the RF panel and of the RF display
// for its PAN count.
#include <functional>
#include <QWidget>  // the forms headers use QWidget as a complete type
#include "config/config_image.h"
#include "platform/forms/box_entries.h"
#include "platform/forms/forms.h"

#include <QString>

class frmAddressProg : public forms::Form {
public:
    frmAddressProg();

    FORM_CONTROL(Frame, fraADRProgramming);
    FORM_CONTROL(Frame, fraPANDevice);
    FORM_CONTROL(CheckBox, chkMasterPAN);
    FORM_CONTROL(CheckBox, chkRFAmplified);
    FORM_CONTROL(Frame, fraPANID);
    FORM_CONTROL(TextBox, txtPANID);
    FORM_CONTROL(Label, lblPANIDMAx);
    FORM_CONTROL(Label, lblPANID);
    FORM_CONTROL(Frame, fraAddress);
    FORM_CONTROL(Frame, fraManufactureAdr);
    FORM_CONTROL(Label, lblVehNumber);
    FORM_CONTROL(Label, lblClientNumber);
    FORM_CONTROL(Label, lblNetworkNumber);
    FORM_CONTROL(TextBox, txtVehNumber);
    FORM_CONTROL(TextBox, txtClientNumber);
    FORM_CONTROL(TextBox, txtNetworkNumber);
    FORM_CONTROL(Label, lblVehNote);
    FORM_CONTROL(Label, lblClientNote);
    FORM_CONTROL(Label, lblNetworkNote);
    FORM_CONTROL(Frame, fraIEEEAdr);
    FORM_CONTROL_ARRAY(TextBox, txtIEEEAdr);
    FORM_CONTROL_ARRAY(Label, lblIEEEAdr);
    FORM_CONTROL_ARRAY(Label, lblIEEENote);
    FORM_CONTROL(CommandButton, cmdRead);
    FORM_CONTROL(CommandButton, cmdWrite);
    FORM_CONTROL(CommandButton, cmdCancel);

    // ---- Event handlers (pressing a control from code is calling its handler) ----
    void cmdRead_Click();
    void cmdWrite_Click();
    void cmdCancel_Click();
    // Runs `step` with the module commands held, giving them back as they were however it ends;
    // false (message 21 shown) when no module is connected.
    bool Run_With_Commands_Held(const std::function<void()>& step);
    // Read: true when the module's block was read whole and in step (it is then shown and
    // kept); otherwise the message told what happened (21 for a module that did not answer, 149
    // for one that answered out of step) and nothing was kept.
    bool Read_Address();
    // Writes the shown block and reads it back: true when the module holds exactly it.
    bool Write_Module_Block();
    // The number boxes: a whole-number check on every change, the box's maximum on key release.
    void Number_Box_Change(forms::TextBox& box);
    void Number_Box_KeyUp(forms::TextBox& box, long maximum);

    // The text and length a box held after its last accepted change (what the clamp works on).
    struct Field_Entry {
        QString Text;
        int Length = 0;
    };

    // The RF block the window last showed (Show_Address_Form), since it was loaded.
    void Note_Shown_Block(const RF_Block& block);

protected:
    void Form_Design() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    // The entry of a box: what its last check left for the text it shows, or that text when the
    // program put it there while no check ran (a reopened window whose design text was the value).
    Field_Entry& Entry_Of(const forms::TextBox& box);
    // The module's RF block read into Module_RF_Block, the window and Current_Config.RF; false
    // (told) when it was not read whole and in step.
    bool Read_Module_Block();
    // A master's PAN file, saved master block and repeater controls after a verified write.
    void Keep_Master_Block(const RF_Block& block);
    forms::Box_Entries<Field_Entry> Entries{
        [](const QString& text) { return Field_Entry{text, static_cast<int>(text.size())}; }};
    bool shown_since_load_ = false;
    RF_Block last_shown_{};
};

// The window's global instance, created on first use.
inline frmAddressProg& frmAddressProg_() { return forms::instance<frmAddressProg>(); }

// The shared whole-number check of a text box: a box that is not empty and holds anything but
// digits (blanks around them allowed) gives message 44 and is reset to `fallback`, caret at its
// end. Returns the box's text and length as they stand afterwards.
frmAddressProg::Field_Entry Validate_Integer_Field(forms::TextBox& box, long fallback);
// Puts the entry's text back into the box, replaced by `maximum` when it is a number above it,
// and the caret after it.
void Clamp_Field_Max(forms::TextBox& box, const frmAddressProg::Field_Entry& entry, long maximum);

namespace modRFSubs {

// The block the window shows: RFEN 1, the PAN id box, the two check boxes, the address boxes.
RF_Block Read_Address_Form();
// The four numbers of the window's boxes (each box's leading number; the IEEE address from its
// three byte boxes, least significant first).
RF_Address Read_Address_Numbers();
// Shows `block` in the window (RFEN is not shown).
void Show_Address_Form(const RF_Block& block);
void Show_Address_Numbers(const RF_Address& address);

}  // namespace modRFSubs
