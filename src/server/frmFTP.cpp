/*
 * Builds the manual FTP window in code and turns its clicks into calls on FTP_Link, which is given
 * the transfer control Inet1 when the form initialises. Listings that come back pass through
 * Fill_Remote_List, so the list box and the shared Remote_List hold the same rows. State numbers
 * raised by Inet1 become status lines, and the connected state sets FTP_Host_Connected, which the
 * two transfer buttons require. Those buttons work on two queues, lstFilesBuffer(0) for remote
 * entries to fetch and lstFilesBuffer(1) for local names to send, with the folder shown in
 * txtLocalFolder.
 */
#include "server/frmFTP.h"

#include "config/program_records.h"
#include "platform/paths.h"
#include "server/modFTPFile.h"
#include "server/remote_list.h"
#include "server/server_settings.h"
#include "shell/modErrorLog.h"
#include "shell/modKestrelOn_values.h"

#include <QDir>
#include <QFileInfo>

frmFTP& frmFTP_() { return forms::instance<frmFTP>(); }

frmFTP::frmFTP() : Form("frmFTP") {}

// An Initialising value other than vb::False counts as starting; the handlers that test this
// return before they touch FTP_Link or the lists.
bool frmFTP::Starting() const { return Program_State.Initialising != vb::False; }

void frmFTP::Form_Initialize() {
    FTP_Link.Application_Init(&Inet1);
    // Without this hook no status line would be listed, and the connected state would not raise
    // FTP_Host_Connected.
    Inet1.state_changed = [this](int state) { Inet1_StateChanged(state); };
    Local_Folder.clear();  // the folder box starts empty
}

void frmFTP::Form_Design() {
    using namespace forms;
    setCaption(QStringLiteral("Transfert du fichier"));
    setBorderStyle(1);
    setMinButton(false);
    setMaxButton(false);
    // Sized here; its opener places it 2685, 2955 into the configuration window's client area.
    setWidth(10755);
    setHeight(8580);

    mnuFTPQuit.create().setCaption(QStringLiteral("Quitter"));
    mnuFTPQuit->Click = [this] { mnuFTPQuit_Click(); };
    mnuPopUp.create().setCaption(QStringLiteral("PopupMenu"));
    mnuRemoteFile.create(mnuPopUp).setCaption(QStringLiteral("File"));
    // The position in this array is the Index that mnulFileAction_Click tests: 0 deletes, 1
    // downloads, and 2 just clears the highlighted rows.
    const char* file_items[] = {"Delete", "Download", "Cancel"};
    for (int i = 0; i < 3; ++i) {
        mnulFileAction.create(i, mnuRemoteFile).setCaption(QString::fromLatin1(file_items[i]));
        mnulFileAction(i).Click = [this](int Index) { mnulFileAction_Click(Index); };
    }
    mnuRemoteFolder.create(mnuPopUp).setCaption(QStringLiteral("Folder"));
    // The order matters here too: 0 deletes and 1 makes a folder, while 2 matches no branch of
    // mnuFolderAction_Click and so does nothing.
    const char* folder_items[] = {"Delete", "Make", "Cancel"};
    for (int i = 0; i < 3; ++i) {
        mnuFolderAction.create(i, mnuRemoteFolder).setCaption(QString::fromLatin1(folder_items[i]));
        mnuFolderAction(i).Click = [this](int Index) { mnuFolderAction_Click(Index); };
    }
    // Kept out of the menu bar; lstRemoteFiles_MouseUp opens it as a popup at the click.
    mnuPopUp->setVisible(false);

    // Connection part.
    fraFtpConnection.create().Move(240, 240, 8532, 2172);
    fraFtpConnection->setCaption(QStringLiteral("Host Connection"));
    fraFtpConnection->setFontName(QStringLiteral("MS Sans Serif"));
    fraFtpConnection->setFontSize(8.25);
    fraFtpConnection->setFontBold(true);
    fraFTPFrame.create(0, fraFtpConnection).Move(240, 240, 3852, 1092);
    fraFTPFrame.create(1, fraFtpConnection).Move(4200, 240, 4092, 1092);
    // One caption and its box: frame is the fraFTPFrame index, lx, ly and lw place the label, tx
    // and tw the box. Both share ly as their top, in twips relative to the frame.
    struct Box {
        int frame;
        const char* caption;
        double lx, ly, lw, tx, tw;
    };
    // The row number becomes the index of txtFTPConnect, so the order must stay host, port, user,
    // password. Moving a row would make Form_Load and cmdFTPConnect_Click use the wrong box.
    const Box boxes[] = {
        {0, "Hôte", 120, 252, 732, 840, 2772},
        {0, "Port", 120, 612, 492, 840, 732},
        {1, "Nom d'utilisateur", 120, 240, 1332, 1560, 2292},
        {1, "Mot de passe", 120, 600, 1092, 1560, 2292},
    };
    for (int i = 0; i < 4; ++i) {
        const Box& b = boxes[i];
        lblConnection.create(i, &fraFTPFrame(b.frame)).Move(b.lx, b.ly, b.lw, 252);
        lblConnection(i).setCaption(QString::fromUtf8(b.caption));
        // Plain and a little smaller, the captions fit before their boxes.
        lblConnection(i).setFontBold(false);
        lblConnection(i).setFontSize(7.5);
        // Replaces the width from lw so that the caption ends 40 twips before its box. For the
        // host row this is 840 - 120 - 40 = 680 instead of 732.
        lblConnection(i).setWidth(b.tx - b.lx - 40);
        txtFTPConnect.create(i, &fraFTPFrame(b.frame)).Move(b.tx, b.ly, b.tw, 288);
    }
    txtFTPConnect(3).setPasswordChar(QStringLiteral("*"));  // the password is never shown
    lstFTPStatus.create(fraFtpConnection).Move(4200, 1440, 4092, 255);
    cmdFTPConnect.create(fraFtpConnection).Move(228, 1560, 1212, 372);
    cmdFTPConnect->setCaption(QStringLiteral("Connecter"));
    cmdFTPConnect->Click = [this] { cmdFTPConnect_Click(); };
    cmdFTPDisconnect.create(fraFtpConnection).Move(1680, 1560, 1092, 372);
    cmdFTPDisconnect->setCaption(QStringLiteral("Disconnect"));
    cmdFTPDisconnect->Click = [this] { cmdFTPDisconnect_Click(); };

    // Transfer part.
    fraRemoteSvr.create().Move(240, 2640, 8532, 4092);
    fraRemoteSvr->setCaption(QStringLiteral("Files Transfer"));
    fraRemoteSvr->setFontName(QStringLiteral("MS Sans Serif"));
    fraRemoteSvr->setFontSize(8.25);
    fraRemoteSvr->setFontBold(true);
    // Shared by cmdSetFolder_Click and cmdGetLocalFile_Click, which both set the filter, its
    // index, the file name and the cancel rule again before they open it.
    dlgFTPFile.create(fraRemoteSvr);
    fraLocalSite.create(0, fraRemoteSvr).Move(240, 240, 3372, 3612);
    fraLocalSite(0).setCaption(QStringLiteral("Site local"));
    fraLocalSite(0).setFontBold(true);
    cmdSetFolder.create(&fraLocalSite(0)).Move(240, 228, 1332, 312);
    cmdSetFolder->setCaption(QStringLiteral("Change Folder"));
    cmdSetFolder->Click = [this] { cmdSetFolder_Click(); };
    txtLocalFolder.create(&fraLocalSite(0));
    txtLocalFolder->setMultiLine(true);
    txtLocalFolder->Move(240, 600, 2892, 732);
    // The folder cannot be typed; it comes from one of the two dialogs, so its text is a path the
    // dialog returned.
    txtLocalFolder->setEnabled(false);
    cmdGetLocalFile.create(&fraLocalSite(0)).Move(240, 1440, 1332, 372);
    cmdGetLocalFile->setCaption(QStringLiteral("Get files"));
    cmdGetLocalFile->Click = [this] { cmdGetLocalFile_Click(); };
    lstFilesBuffer.create(1, &fraLocalSite(0)).Move(240, 1920, 2892, 1230);
    cmdGet.create(1, fraRemoteSvr).Move(3960, 3000, 612, 252);
    cmdGet(1).setCaption(QStringLiteral("-->"));
    cmdGet.create(0, fraRemoteSvr).Move(3960, 2640, 612, 252);
    cmdGet(0).setCaption(QStringLiteral("<--"));
    // Hooked once both buttons exist; the Index passed on gives the direction.
    for (int i = 0; i < 2; ++i) cmdGet(i).Click = [this](int Index) { cmdGet_Click(Index); };
    fraLocalSite.create(1, fraRemoteSvr).Move(4920, 240, 3372, 3612);
    fraLocalSite(1).setCaption(QStringLiteral("Site distant"));
    fraLocalSite(1).setFontBold(true);
    lstRemoteFiles.create(&fraLocalSite(1)).Move(240, 600, 2892, 840);
    lstRemoteFiles->setMultiSelect(2);
    lstRemoteFiles->DblClick = [this] { lstRemoteFiles_DblClick(); };
    lstRemoteFiles->MouseUp = [this](int Button, int Shift, float X, float Y) {
        lstRemoteFiles_MouseUp(Button, Shift, X, Y);
    };
    lstFilesBuffer.create(0, &fraLocalSite(1)).Move(240, 2040, 2892, 1035);
    for (int i = 0; i < 2; ++i) lstFilesBuffer(i).Click = [this](int Index) { lstFilesBuffer_Click(Index); };
}

void frmFTP::Form_Load() {
    // The host and account boxes come filled with the server of the settings; the password box
    // stays empty: the account reaches every user's folder and the user registry, so whoever
    // connects by hand types its password.
    const Server_Settings s = server_settings::Load();
    // The port box, index 1, is left blank as well, since the connection is made without reading
    // it.
    txtFTPConnect(0).setText(s.FTP_Host);
    txtFTPConnect(2).setText(s.FTP_User);
}

// frmFTPFiles copies its rows from Remote_List when it opens, so after this it finds none until a
// new listing is filled in.
void frmFTP::Form_Unload(int&) {
    // The remote list goes with the window.
    Remote_List::Fill({});
}

// Numbers without a case, such as 0 or 5 to 10, give an empty string, which Inet1_StateChanged
// takes as nothing to show.
QString frmFTP::State_Line(int state) {
    switch (state) {
    case 1: return QStringLiteral("Resolving Host");
    case 2: return QStringLiteral("Host Resolved");
    case 3: return QStringLiteral("Connecting Host");
    case 4: return QStringLiteral("Host connected");
    case 11: return QStringLiteral("File failed to transfer");
    case 12: return QStringLiteral("Transfer Completed");
    default: return QString();
    }
}

// The test for an empty line comes before the flag is set, so the number of ftp::Host_Connected
// must keep its text in State_Line or the window would not count as connected. This handler can
// raise the flag but not lower it; cmdFTPConnect_Click resets it.
void frmFTP::Inet1_StateChanged(int State) {
    const QString line = State_Line(State);
    if (line.isEmpty()) return;
    lstFTPStatus->AddItem(line);
    if (State == ftp::Host_Connected) FTP_Host_Connected = true;
}

void frmFTP::Fill_Remote_List(const QString& listing) {
    forms::ListBox& list = lstRemoteFiles;
    // QString(QChar(0)) is a string of one null character. A "\0" literal would end at once and
    // give an empty separator.
    modKestrelOn::Fill_List_From_Text(list, listing, QString(QChar(0)));
    QStringList rows;
    // The rows are read back from the list box instead of being split from the text a second time,
    // so Remote_List cannot differ from what the user sees.
    for (int i = 0; i < list.ListCount(); ++i) rows << list.List(i);
    Remote_List::Fill(rows);
}

void frmFTP::cmdFTPConnect_Click() {
    if (Starting()) return;
    lstFTPStatus->Clear();
    // The reset has to come before the login, because a state event during User_connectHost may
    // raise the flag; resetting afterwards would lose that.
    FTP_Host_Connected = modFTPFile::Reset_FTP_State();
    FTP_Link.User_connectHost(txtFTPConnect(0).Text(), txtFTPConnect(2).Text(), txtFTPConnect(3).Text());
    Fill_Remote_List(FTP_Link.FTP_listDir());
    // Passed on last, when the login and the listing have both had their chance to raise the flag.
    FTP_Link.Set_Connection_State(FTP_Host_Connected);
}

void frmFTP::cmdFTPDisconnect_Click() {
    if (Starting()) return;
    FTP_Link.DisconnectHost();
    // Asked for after the disconnection, so that the box and Remote_List show what the link
    // reports in that state and not the rows of the closed session.
    Fill_Remote_List(FTP_Link.FTP_listDir());
}

void frmFTP::lstRemoteFiles_DblClick() {
    if (Starting()) return;
    if (lstRemoteFiles->ListCount() == 0) return;
    QString entry = vb::Trim(lstRemoteFiles->Text());
    QString name;
    // Classify_Remote_Entry decides what the row is and fills in name, which the change of
    // directory uses. A file row goes to the fetch queue as listed, without a check for
    // duplicates, so two double-clicks queue it twice.
    switch (modFTPFile::Classify_Remote_Entry(entry, name)) {
    case modFTPFile::Entry_Parent:
        Fill_Remote_List(FTP_Link.FTP_Change_Parent_Directory());
        break;
    case modFTPFile::Entry_Folder:
        Fill_Remote_List(FTP_Link.FTP_Change_Directory(name));
        break;
    case modFTPFile::Entry_File:
        lstFilesBuffer(0).AddItem(entry);
        break;
    default:
        break;
    }
}

void frmFTP::lstRemoteFiles_MouseUp(int Button, int Shift, float X, float Y) {
    (void)Shift;
    if (Starting()) return;
    // Button is tested as a bit mask, so the right button counts even when other bits are set.
    if ((Button & forms::vbRightButton) == 0) return;
    // Stored before the menu opens, because mnuFolderAction_Click uses the position to place its
    // input box.
    Popup_X = X;
    Popup_Y = Y;
    try {
        PopupMenu(*mnuPopUp);
    } catch (const vb::VbError&) {
    }
}

int frmFTP::Remote_Row_At(float Y) {
    return int(Y / (TextHeight(lstRemoteFiles->List(0)) + 10));
}

void frmFTP::mnulFileAction_Click(int Index) {
    const int row = lstRemoteFiles->ListIndex();
    // A ListIndex of -1, when no row is current, gives an empty entry and the action ends there.
    // The current row alone is acted on, even if several are highlighted.
    const QString entry = row < 0 ? QString() : vb::Trim(lstRemoteFiles->List(row));
    if (entry.isEmpty()) return;
    if (Index == 0) {
        FTP_Link.FTP_File_Delete(entry);
        Fill_Remote_List(FTP_Link.FTP_listDir());
    } else if (Index == 1) {
        // The popup download saves to Local_Folder, which cmdSetFolder_Click sets; without a
        // folder there is nowhere to save, so nothing is asked of the server.
        if (Local_Folder.isEmpty()) return;
        // Only a plain file name from the server becomes a local file name.
        const QString local_name = modFTPFile::Local_File_Name(entry);
        // An entry that ends in "/" is refused even if a plain name could be made from it. The
        // refusal is logged without a message to the user.
        if (local_name.isEmpty() || entry.endsWith(QLatin1Char('/'))) {
            modErrorLog::Write_Scan_History_Log(QStringLiteral("frmFTP: remote entry refused as a local file name"));
        } else {
            // filePath puts the name behind the folder, but returns an absolute name unchanged.
            // That is why the name has to be a plain one by this point.
            FTP_Link.FTP_Get_File(entry, QDir(Local_Folder).filePath(local_name));
        }
    }
    // Reached after a delete, a download, a refusal or Cancel; the early returns above leave the
    // highlighting as it was.
    for (int i = 0; i < lstRemoteFiles->ListCount(); ++i) lstRemoteFiles->setSelected(i, false);
}

void frmFTP::mnuFolderAction_Click(int Index) {
    if (Index == 0) {
        const int row = lstRemoteFiles->ListIndex();
        QString entry = row < 0 ? QString() : vb::Trim(lstRemoteFiles->List(row));
        QString name;
        // Anything but a folder ends here, so the entry for the parent directory cannot be deleted
        // by this action.
        if (entry.isEmpty() || modFTPFile::Classify_Remote_Entry(entry, name) != modFTPFile::Entry_Folder) return;
        // The delete is given the row as listed, whereas lstRemoteFiles_DblClick passes the name
        // filled in by the classification.
        FTP_Link.FTP_Folder_Delete(entry);
        Fill_Remote_List(FTP_Link.FTP_listDir());
    } else if (Index == 1) {
        // The click is relative to the list, so the offsets of the window and both frames are
        // added to get a position for the input box. The design offsets come to 240 + 4920 + 240 =
        // 5400 across and 2640 + 240 + 600 = 3480 down; a further 500 puts the box below the
        // click.
        const double x = Left() + fraRemoteSvr->Left() + fraLocalSite(1).Left() + lstRemoteFiles->Left() + Popup_X;
        const double y = Top() + fraRemoteSvr->Top() + fraLocalSite(1).Top() + lstRemoteFiles->Top() + Popup_Y + 500;
        const QString answer = forms::InputBox(QStringLiteral("Enter a folder name"), QStringLiteral("Make new folder"),
                                               QString(), x, y);
        // A cancelled box and an empty name look the same here, and neither makes a folder.
        if (answer.isEmpty()) return;
        FTP_Link.FTP_Folder_Creation(answer);
        Fill_Remote_List(FTP_Link.FTP_listDir());
    }
}

void frmFTP::mnuFTPQuit_Click() { Unload(); }

// A file dialog can change the current directory of the process, and relative paths would then
// resolve elsewhere. Both dialog handlers call this after their try block, so it also runs when
// the user cancels.
void frmFTP::Restore_Current_Folder() { QDir::setCurrent(paths::app_folder()); }

void frmFTP::cmdSetFolder_Click() {
    if (Starting()) return;
    try {
        // Cancelling then raises a VbError, which skips the line that would change the folder
        // text.
        dlgFTPFile->setCancelError(true);
        dlgFTPFile->setFilter(QStringLiteral("|*.nothing"));
        dlgFTPFile->setFilterIndex(0);
        // A save dialog serves as folder chooser: this dummy name fills the name box so that OK
        // can be pressed, and absolutePath() drops it again. "C:/data/Click OK to select this
        // folder" gives "C:/data".
        dlgFTPFile->setFileName(QStringLiteral("Click OK to select this folder"));
        dlgFTPFile->setDialogTitle(QStringLiteral("Change folder"));
        dlgFTPFile->ShowSave();
        txtLocalFolder->setText(QFileInfo(dlgFTPFile->FileName()).absolutePath());
    } catch (const vb::VbError&) {
    }
    Restore_Current_Folder();
    // After a cancel the text box still holds the earlier folder, so Local_Folder takes that one.
    Local_Folder = vb::Trim(txtLocalFolder->Text());
}

void frmFTP::cmdGetLocalFile_Click() {
    if (Starting()) return;
    try {
        dlgFTPFile->setCancelError(true);
        // Emptied before the dialog opens, so a cancelled choice leaves the send queue empty.
        lstFilesBuffer(1).Clear();
        dlgFTPFile->setFilter(QStringLiteral("Tout (*.*)|*.*|Fichier ralenti (*.idl)|*.idl"));
        dlgFTPFile->setFilterIndex(2);
        dlgFTPFile->setFlags(524804);
        dlgFTPFile->setFileName(QString());
        dlgFTPFile->ShowOpen();
        // Several files come back as the folder followed by the bare names, separated by code 0; a
        // single file comes back as one full path. "C:/data", "a.idl" and "b.idl" make three
        // pieces: the first is the folder, the other two are queued.
        const QStringList pieces = dlgFTPFile->FileName().split(QChar(0));
        if (pieces.size() > 1) {
            txtLocalFolder->setText(pieces[0]);
            // Up to 255 names are queued. With 256 or more none is added, although the folder text
            // has already changed.
            if (pieces.size() - 1 < 256) {
                for (int i = 1; i < pieces.size(); ++i) lstFilesBuffer(1).AddItem(pieces[i]);
            }
        } else {
            const QFileInfo fi(pieces[0]);
            lstFilesBuffer(1).AddItem(fi.fileName());
            txtLocalFolder->setText(fi.absolutePath());
        }
    } catch (const vb::VbError&) {
    }
    Restore_Current_Folder();
}

void frmFTP::cmdGet_Click(int Index) {
    if (Starting()) return;
    const QString folder = vb::Trim(txtLocalFolder->Text());
    // Both directions need a live connection and a local folder; otherwise the click does nothing.
    if (!FTP_Host_Connected || folder.isEmpty()) return;
    if (Index == 1) {
        forms::ListBox& local = lstFilesBuffer(1);
        if (local.ListCount() == 0) return;
        for (int i = 0; i < local.ListCount(); ++i)
            FTP_Link.FTP_Put_File(QDir(folder).filePath(vb::Trim(local.List(i))));
        // The remote folder is listed once after the whole batch, not after each file.
        Fill_Remote_List(FTP_Link.FTP_listDir());
    } else {
        forms::ListBox& wanted = lstFilesBuffer(0);
        for (int i = 0; i < wanted.ListCount(); ++i) {
            const QString row = wanted.List(i);
            const QString local_name = modFTPFile::Local_File_Name(row);
            if (local_name.isEmpty()) {
                modErrorLog::Write_Scan_History_Log(QStringLiteral("frmFTP: remote entry refused as a local file name"));
                // A refused row is logged and skipped, and the rest of the queue is still fetched.
                // The queue is not emptied afterwards, so another click fetches the same rows
                // again.
                continue;
            }
            FTP_Link.FTP_Get_File(row, QDir(folder).filePath(local_name));
        }
    }
}

void frmFTP::lstFilesBuffer_Click(int Index) {
    if (Starting()) return;
    // A click takes a row out of the fetch queue. The send queue ignores clicks, as
    // cmdGetLocalFile_Click builds it anew.
    if (Index != 0) return;
    forms::ListBox& wanted = lstFilesBuffer(0);
    const int row = wanted.ListIndex();
    // ListIndex is -1 when no row is current, so the range is checked before the row is removed.
    if (row >= 0 && row < wanted.ListCount()) wanted.RemoveItem(row);
}
