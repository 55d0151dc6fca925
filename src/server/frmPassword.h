#pragma once
// The password dialog: four panels (0 the access code of the configuration window, 1 a new
// user folder name, 2 the server login, 3 the partner password with its modes) and the
// partner frames (mode choice, installation date, unit choice, password change).
#include <QWidget>  // the forms headers use QWidget as a complete type
#include "platform/forms/forms.h"
#include "server/modFTPFile.h"

class frmPassword : public forms::Form {
public:
    frmPassword();

    FORM_CONTROL_ARRAY(Frame, fraPWD);
    FORM_CONTROL_ARRAY(Label, lblPWDIntro);
    FORM_CONTROL_ARRAY(TextBox, txtPassword);  // 0, 1, 3
    FORM_CONTROL_ARRAY(CommandButton, cmdOK);
    FORM_CONTROL_ARRAY(CommandButton, cmdCancel);
    FORM_CONTROL(Label, lblNetUsername);
    FORM_CONTROL(TextBox, txtNetUsername);
    FORM_CONTROL(Label, lblNetPassword);
    FORM_CONTROL(TextBox, txtNetPassword);
    FORM_CONTROL(CheckBox, chkAutoLogin);
    FORM_CONTROL(CommandButton, cmdChangePWD);
    FORM_CONTROL(Frame, fraVDNSelectMode);
    FORM_CONTROL_ARRAY(OptionButton, optMode);
    FORM_CONTROL(Frame, fraInstallDate);
    FORM_CONTROL(Label, lblInstallDate);
    FORM_CONTROL_ARRAY(CommandButton, cmdGetDate);
    FORM_CONTROL(Frame, fraUnitSelect);
    FORM_CONTROL_ARRAY(OptionButton, optUnit);
    FORM_CONTROL(Frame, fraChangePWD);
    FORM_CONTROL_ARRAY(Label, lblVDNPassword);
    FORM_CONTROL_ARRAY(TextBox, txtVDNPassword);
    FORM_CONTROL(CommandButton, cmdVDNPWDOK);
    FORM_CONTROL(CommandButton, cmdVDNPWDQuit);

    bool Ignore_Next_Unit_Click = false;

    // Shows panel `index` alone (0 to 3), the window sized to it (and wide enough for its title
    // bar to show the title whole) and captioned for it, and the focus in its password box
    // (panels 0, 1 and 3).
    void show_PWD_Interface(int index);
    // The outer width (twips) a title bar needs to show `title` whole: its text in a bold title
    // font, and the bar's icon and buttons.
    static double Title_Bar_Width(const QString& title);
    // Forgets the typed password and empties the password boxes.
    void Reset_Password();
    // The partner password change frame: opened (the window sized to it) / closed with its
    // entries forgotten and the window hidden.
    void Open_Changing_Valdrin_Password();
    void Close_Changing_VDN_Password_App();
    // Forgets the change entries and empties their boxes.
    void Clear_Change_Entries();
    // The access code panel's OK: the right code opens the configuration window; a wrong one is
    // told (message 156) and the panel stays open.
    void Check_Access_Code();
    void Clear_RF_Full_Show_Password();
    FTP_Client_Settings Get_Net_Login();
    void Clear_Net_Login_Panel();
    void Show_Mode_Frame(int mode);

    void cmdOK_Click(int Index);
    void cmdCancel_Click(int Index);
    void txtPassword_Change(int Index);
    void txtPassword_KeyDown(int Index, int& KeyCode, int Shift);
    void txtPassword_KeyPress(int Index, int& KeyAscii);
    void txtNetPassword_Change();
    void txtNetPassword_KeyDown(int& KeyCode, int Shift);
    void txtNetPassword_KeyPress(int& KeyAscii);
    void optMode_Click(int Index);
    void optUnit_Click(int Index);
    void cmdGetDate_Click(int Index);
    void cmdChangePWD_Click();
    void cmdVDNPWDOK_Click();
    void cmdVDNPWDQuit_Click();
    void txtVDNPassword_Change(int Index);
    void txtVDNPassword_KeyDown(int Index, int& KeyCode, int Shift);
    void txtVDNPassword_KeyPress(int Index, int& KeyAscii);

protected:
    void Form_Design() override;
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    // The panels and the change frame at their place, the mode captions in light blue.
    void Place_Panels();
    // The unit frame's option of the unit system in force selected, without choosing it.
    void Show_Unit_In_Force();
    bool showing_unit_ = false;
};

frmPassword& frmPassword_();
