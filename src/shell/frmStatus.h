#pragma once
// The module status window ("Information module"): the link and module values of the
// configuration window's status bar (panels 1 to 6) and its two battery voltages, under their
// titles, refreshed once a second while the window is open.
#include <QWidget>  // the forms headers use QWidget as a complete type
#include "platform/forms/forms.h"

class frmStatus : public forms::Form {
public:
    frmStatus();

    // Sets the eight titles in the language of Program_Settings.Current_Language.
    void Load_Status_Titles();
    // Copies the values: lblStatus(i) = panel i + 1 of frmConfig.staKrx (i = 0..5),
    // lblStatus(6) / (7) = frmConfig.lblVoltage(0) / (1).
    void Update_Status_Values();

    // The title of row `index` (0..7) in `language` (1 French, anything else English).
    static QString Status_Title(int index, int language);

    FORM_CONTROL(Timer, tmrUpdateReading);
    FORM_CONTROL(Frame, fraStatus);
    FORM_CONTROL_ARRAY(Label, lblStatusTitle);
    FORM_CONTROL_ARRAY(Label, lblStatus);
    FORM_CONTROL(Line, Line1);

protected:
    void Form_Design() override;
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
};

inline frmStatus& frmStatus_() { return forms::instance<frmStatus>(); }
