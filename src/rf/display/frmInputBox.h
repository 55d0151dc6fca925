#pragma once
// The vehicle search box (Ctrl+F on the RF display): a vehicle number typed and searched on the
// page, whose cell is then selected and brought into view.
#include <QWidget>  // complete type for the forms headers
#include "platform/forms/forms.h"

class frmInputBox : public forms::Form {
public:
    frmInputBox();
    FORM_CONTROL(Label, lblMessage);
    FORM_CONTROL(TextBox, txtInput);
    FORM_CONTROL(CommandButton, cmdOK);
    FORM_CONTROL(CommandButton, cmdCancel);
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void Form_Design() override;
    void Form_Load() override;
};

inline frmInputBox& frmInputBox_() { return forms::instance<frmInputBox>(); }
