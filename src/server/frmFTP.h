#pragma once
// The manual FTP window: connect to an FTP server by hand, walk its folders, make and remove
// remote folders, delete remote files, send local files to the current remote folder and fetch
// remote files into a local folder. Its remote list is also the shared view of the current
// remote folder: the server link fills it at login and the remote idle file chooser reads it,
// so it exists (hidden) without the window being shown.
#include <QWidget>  // the forms headers use QWidget as a complete type
#include "platform/forms/forms.h"
#include "platform/ftp_transfer.h"
#include "server/clsFTPCommand.h"

#include <QString>
#include <QStringList>

class frmFTP : public forms::Form {
public:
    frmFTP();

    FORM_CONTROL(Frame, fraFtpConnection);
    FORM_CONTROL_ARRAY(Frame, fraFTPFrame);
    FORM_CONTROL_ARRAY(Label, lblConnection);
    FORM_CONTROL_ARRAY(TextBox, txtFTPConnect);  // 0 host, 1 port (never read), 2 user, 3 password
    FORM_CONTROL(ListBox, lstFTPStatus);
    FORM_CONTROL(CommandButton, cmdFTPConnect);
    FORM_CONTROL(CommandButton, cmdFTPDisconnect);
    FORM_CONTROL(Frame, fraRemoteSvr);
    FORM_CONTROL(CommonDialog, dlgFTPFile);
    FORM_CONTROL_ARRAY(Frame, fraLocalSite);
    FORM_CONTROL(CommandButton, cmdSetFolder);
    FORM_CONTROL(TextBox, txtLocalFolder);
    FORM_CONTROL(CommandButton, cmdGetLocalFile);
    FORM_CONTROL_ARRAY(ListBox, lstFilesBuffer);  // 0 files to fetch, 1 local files to send
    FORM_CONTROL_ARRAY(CommandButton, cmdGet);    // 0 "<--" fetch, 1 "-->" send
    FORM_CONTROL(ListBox, lstRemoteFiles);
    FORM_CONTROL(MenuItem, mnuFTPQuit);
    FORM_CONTROL(MenuItem, mnuPopUp);
    FORM_CONTROL(MenuItem, mnuRemoteFile);
    FORM_CONTROL_ARRAY(MenuItem, mnulFileAction);
    FORM_CONTROL(MenuItem, mnuRemoteFolder);
    FORM_CONTROL_ARRAY(MenuItem, mnuFolderAction);

    // The window's transfer control and its own FTP command object.
    ftp::Transfer Inet1;
    clsFTPCommand FTP_Link;
    QString Local_Folder;
    float Popup_X = 0, Popup_Y = 0;

    // ---- Event handlers ----
    void cmdFTPConnect_Click();
    void cmdFTPDisconnect_Click();
    void Inet1_StateChanged(int State);
    void lstRemoteFiles_DblClick();
    void lstRemoteFiles_MouseUp(int Button, int Shift, float X, float Y);
    void mnulFileAction_Click(int Index);
    void mnuFolderAction_Click(int Index);
    void mnuFTPQuit_Click();
    void cmdSetFolder_Click();
    void cmdGetLocalFile_Click();
    void cmdGet_Click(int Index);
    void lstFilesBuffer_Click(int Index);

    // The remote list refilled with a listing text (entries joined by code 0), and Remote_List
    // with the same rows.
    void Fill_Remote_List(const QString& listing);
    // The row under a vertical position (twips) of the remote list.
    int Remote_Row_At(float Y);

    // The state line of a state number ("" for states without one).
    static QString State_Line(int state);

protected:
    void Form_Design() override;
    void Form_Initialize() override;
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    bool Starting() const;
    void Restore_Current_Folder();
};

frmFTP& frmFTP_();
