#pragma once
// The communication terminal "Interface": lists the traffic of the manual-interface path
// (command or reply, "Tx" or "Rx", time stamp) and sends a typed command on that path.
#include "platform/forms/forms.h"

class frmCommInterface : public forms::Form {
public:
    frmCommInterface();

    FORM_CONTROL(Frame, fraCommInterface);
    FORM_CONTROL(Label, lblCommand);
    FORM_CONTROL(TextBox, txtCommand);
    FORM_CONTROL(CommandButton, cmdSend);
    FORM_CONTROL(ListView, lvCommStatus);
    FORM_CONTROL(CommandButton, cmdShow);
    FORM_CONTROL(CommandButton, cmdClear);

    // Columns "Data;Status;Time stamp" and the placement of the controls.
    void Form_Control_Setup();
    // One row of the traffic table.
    void Add_Row(const QString& text, const QString& direction, const QString& stamp);
    void cmdSend_Click();
    void cmdClear_Click();

protected:
    void Form_Design() override;
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
};

inline frmCommInterface& frmCommInterface_() { return forms::instance<frmCommInterface>(); }
