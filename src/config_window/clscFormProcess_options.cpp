// The option frames of the auxiliary tab: their owners, the numbering of their captions with
// the owning output, and closing the door-unlock pulse frame.
#include "config_window/clscFormProcess.h"

#include "config_window/clsCollectProcess.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/frmConfig.h"
#include "platform/forms/dialogs.h"
#include "platform/singleton.h"
#include "shell/modKestrelOn_startup.h"

// Renumbers the captions of option frames shared by several outputs, and closes fraTime. The
// one-line methods pick a frame and leave the text work to Number_Frame_Caption, which takes a
// zero-based output index. Closing relies on PO_Frame_Output, which must still name the owner at
// that moment.
void clscFormProcess::Number_Frame_Caption(forms::Control& frame, vb::Integer n) {
    const QString c = frame.Caption().trimmed();
    if (c.size() < 2) return;  // no output number to replace
    // The last two characters are dropped unchecked: with n = 2, "(OUT1)" loses "1)" and gains
    // "3)". An n above 8 would write two digits, of which the next call removes just one.
    frame.setCaption(c.left(c.size() - 2) + QString::number(n + 1) + QLatin1Char(')'));
}

void clscFormProcess::Number_LED_Frame_Caption(vb::Integer n) { Number_Frame_Caption(*frmConfig_().fraLEDOptions, n); }
void clscFormProcess::Number_PO_Frame_Caption(vb::Integer n) { Number_Frame_Caption(*frmConfig_().fraTime, n); }
void clscFormProcess::Number_Alarm_Frame_Caption(vb::Integer n) { Number_Frame_Caption(*frmConfig_().fraAlarm, n); }
// The frame pointer may be null; the call then does nothing.
void clscFormProcess::Number_FID_Frame_Caption(vb::Integer n) {
    if (FormCtrl1().fraFIDDelay) Number_Frame_Caption(*FormCtrl1().fraFIDDelay, n);
}
void clscFormProcess::Number_STP_Frame_Caption(vb::Integer n) {
    if (FormCtrl1().fraSTPDelay) Number_Frame_Caption(*FormCtrl1().fraSTPDelay, n);
}
void clscFormProcess::Number_Timer_Frame_Caption(vb::Integer n) {
    if (FormCtrl1().fraTMRDelay) Number_Frame_Caption(*FormCtrl1().fraTMRDelay, n);
}

void clscFormProcess::Save_And_Quit_Door_LockOut() {
    frmConfig_().fraTime->setVisible(false);
    // 0 to 3 is an owning output; the start value 4 means none and leads to the message, with the
    // frame already hidden.
    if (PO_Frame_Output < 4) {
        CollectProcess().PO_Data_Input(PO_Frame_Output);
        return;
    }
    forms::MsgBox(QStringLiteral("Error in Door Lockout Aux. Ouput Index"), forms::vbOKOnly);
}
