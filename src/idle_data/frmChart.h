#pragma once
// The idle chart window: the idle data window's grid as a chart of its own, with its own idle
// mode (one counter or all five) and time unit. Its class clsProcessChart (ProcessChart())
// sets it up and draws it; it is shown only while the idle data window's chart is on and its
// "other page" box is ticked, and closing it unticks that box.
#include <QWidget>  // the forms headers use QWidget as a complete type
#include "platform/forms/chart.h"
#include "platform/forms/forms.h"

class frmChart : public forms::Form {
public:
    frmChart();

    FORM_CONTROL(MenuItem, mnuFile);      // hidden and disabled
    FORM_CONTROL(MenuItem, mnuFileOpen);
    FORM_CONTROL(MenuItem, mnuFileQuit);
    FORM_CONTROL(Frame, fraShowDetails);
    FORM_CONTROL_ARRAY(OptionButton, optIdleMode);  // 0 to 5 ("Tout")
    FORM_CONTROL(Frame, fraTimeUnit);
    FORM_CONTROL_ARRAY(OptionButton, optTimeUnit);  // 0 to 3
    FORM_CONTROL(Frame, fraVehicle);
    FORM_CONTROL(Label, lblFile);
    FORM_CONTROL(Chart, chIdleTime);

    void mnuFileQuit_Click();
    void optIdleMode_Click(int Index);
    void optTimeUnit_Click(int Index);

protected:
    void Form_Design() override;
    void Form_Resize() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
};

frmChart& frmChart_();
