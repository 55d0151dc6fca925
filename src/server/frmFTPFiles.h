#pragma once
// The remote idle file chooser: the user picks idle files among the entries of the server
// link's remote list (the manual FTP window's), they are fetched into the program's FTP folder
// and those of the newer idle file format go to the fleet compilation.
#include <QWidget>  // the forms headers use QWidget as a complete type
#include "platform/forms/forms.h"

#include <QString>

class frmFTPFiles : public forms::Form {
public:
    frmFTPFiles();

    FORM_CONTROL(Frame, fraFiles);
    FORM_CONTROL(ListBox, lstFiles);
    FORM_CONTROL(Label, Label1);
    FORM_CONTROL(ListBox, lstSelFiles);
    FORM_CONTROL(CommandButton, cmdRun);
    FORM_CONTROL(CommandButton, cmdQuit);

    int Selection_Key = 0;

    void Open_Application();
    void Remove_File();
    void lstFiles_DblClick();
    void lstFiles_KeyDown(int& KeyCode, int Shift);
    void lstFiles_KeyUp(int& KeyCode, int Shift);
    void cmdQuit_Click();
    void cmdRun_Click();
    // Fetches the chosen files into the FTP folder: the accepted local paths joined by code 0,
    // and their count.
    QString Fetch_Chosen_Files(int& count);

protected:
    void Form_Design() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
};

frmFTPFiles& frmFTPFiles_();
