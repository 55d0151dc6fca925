// The password dialog's partner panel, reached from the configuration window's tools menu in
// every edition: the partner check, its modes, the password change, the unit and installation
// date frames. And the RF edition's server windows, used against a real local FTP server: the
// user folder and login panels, the web login page, the remote idle file chooser and the
// manual FTP window.
#include "sweep/sweep_rows.h"

#include "config_window/clsFormCtrl1.h"
#include "config/program_records.h"
#include "idle_data/modDataProcess.h"
#include "platform/workbook.h"
#include "rf/display/frmRFShow.h"
#include "server/clsInetProcess.h"
#include "server/frmFTP.h"
#include "server/frmFTPFiles.h"
#include "server/frmPassword.h"
#include "server/ftp_server.h"
#include "texts/clsLanguageProcess.h"

#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace sweep {

namespace {

// Looks the box up by window name and index, so the password dialog must already be loaded when a
// preparation calls this; window() reports a failure otherwise. The index picks the element of the
// control array, such as 3 for the partner panel's txtPassword.
void type_password(const QString& box, int index, const QString& text) {
    type_into(control<forms::TextBox>("frmPassword", box, index), text);
}

}  // namespace

// The rows are order dependent: each one starts from the window state the row before it left. A
// row that hides the dialog is therefore followed by one that opens it again from the tools menu,
// and moving or removing a row means checking its neighbours.
void account_window_rows(Table& t) {
    for (const char* c : {"cmdOK", "cmdCancel"})
        t.add("frmPassword", c, 0).on(NO_RF).hidden("the access code panel opens from the RF display");
    // Leaves the dialog open on panel 3 with the mode choice visible, which is where the mode and
    // password change rows start from.
    t.add("frmConfig", "mnuPartnerAccess")
        .does("the partner panel of the password dialog with its mode choice")
        .shows("frmPassword")
        .holds([] {
            return control("frmPassword", "fraPWD", 3).Visible() && control("frmPassword", "fraVDNSelectMode").Visible();
        });
    // Mode 1 is chosen before mode 0 so that the next row can see the password change button go
    // from withdrawn back to enabled.
    t.add("frmPassword", "optMode", 1)
        .does("the firmware mode: the password panel stays, the password change withdrawn")
        .holds([] {
            return frmPassword_().fraPWD(3).Visible() && !frmPassword_().cmdChangePWD->Enabled() &&
                   !frmPassword_().fraUnitSelect->Visible();
        });
    t.add("frmPassword", "optMode", 0)
        .does("the full view mode: the password change offered again")
        .holds([] { return frmPassword_().fraPWD(3).Visible() && frmPassword_().cmdChangePWD->Enabled(); });
    t.add("frmPassword", "cmdChangePWD")
        .does("opens the change-password frame")
        .holds([] { return control("frmPassword", "fraChangePWD").Visible(); });
    // The two entries for the new password are equal ("abc" in boxes 1 and 2), so a mismatch
    // between them cannot be what raises message 105; only box 0 is left as the cause.
    t.add("frmPassword", "cmdVDNPWDOK")
        .does("a wrong current password: message 105")
        .first([](Program&) {
            type_password("txtVDNPassword", 0, "wrong");
            type_password("txtVDNPassword", 1, "abc");
            type_password("txtVDNPassword", 2, "abc");
        })
        .message(105);
    // Quitting the change frame hides the whole dialog and does not return to the password panel,
    // hence the menu row that follows.
    t.add("frmPassword", "cmdVDNPWDQuit")
        .does("leaves the change: the dialog is hidden")
        .hides_window("frmPassword");
    t.add("frmConfig", "mnuPartnerAccess").does("the partner panel again").shows("frmPassword");
    t.add("frmPassword", "cmdCancel", 3).does("cancel closes the dialog").hides_window("frmPassword");
    t.add("frmConfig", "mnuPartnerAccess").does("the partner panel again").shows("frmPassword");
    // The dialog has to survive the wrong entry, because the next row types into the same box
    // without opening the panel again.
    t.add("frmPassword", "cmdOK", 3)
        .does("a wrong partner password: message 106, the dialog stays")
        .first([](Program&) { type_password("txtPassword", 3, "nope"); })
        .message(106)
        .holds([] { return form_shown("frmPassword"); });
    // Acceptance is judged by more than the dialog going away: Priority_Mode must be False and the
    // configuration window's tabs visible.
    t.add("frmPassword", "cmdOK", 3)
        .does("the partner password: the dialog closes on the standard screen (the RF edition's wireless tab runs its status loop inside)")
        .keeps_running()
        .first([](Program&) { type_password("txtPassword", 3, "quintel"); })
        .hides_window("frmPassword")
        .holds([] { return Program_State.Priority_Mode == vb::False && cfg().tabConfig->Visible(); });
    // The unit frame: it shows the unit in force; the first click after the panel opens changes
    // nothing, the next one applies the unit (there and back).
    for (int unit : {1, 0}) {
        // The loop takes unit 1 first, then 0, and expects the opposite unit to be in force at the
        // start of each pass. With unit = 1 the setting must be 0 and becomes 1; with unit = 0 it
        // must be 1 and returns to 0. The rows therefore need Unit_System to be 0 on entry and
        // leave it at 0.
        t.add("frmConfig", "mnuPartnerAccess").does("the partner panel again").shows("frmPassword");
        t.add("frmPassword", "optMode", 3)
            .does("the unit mode: the unit frame in place of the password panel, the unit in force chosen")
            .holds([unit] {
                // As the units are 0 and 1, 1 - unit is the one in force. The lambda holds its own
                // copy of unit, since it is called after the loop variable has gone.
                frmPassword& f = frmPassword_();
                return f.fraUnitSelect->Visible() && !f.fraPWD(3).Visible() && f.optUnit(1 - unit).selected() &&
                       !f.optUnit(unit).selected() && Program_Settings.Unit_System == 1 - unit;
            });
        // The frame must still select the old unit after this click. That is what lets the next
        // row click the same option again and have it count as a change.
        t.add("frmPassword", "optUnit", unit)
            .does("the first click on the other unit changes nothing: the frame still shows the unit in force")
            .sends_nothing()
            .holds([unit] {
                return form_shown("frmPassword") && frmPassword_().optUnit(1 - unit).selected() &&
                       Program_Settings.Unit_System == 1 - unit;
            });
        // Checks the stored setting and the tick in the configuration window's unit menu together,
        // so a change that reached only one of them fails the row.
        t.add("frmPassword", "optUnit", unit)
            .does("the next click applies it through the unit menu and closes the dialog")
            .hides_window("frmPassword")
            .holds([unit] { return Program_Settings.Unit_System == unit && cfg().mnuUnitSystem(unit).Checked(); });
    }
    t.add("frmConfig", "mnuPartnerAccess").does("the partner panel again").shows("frmPassword");
    t.add("frmPassword", "optMode", 2)
        .does("the installation date mode: its frame in place of the password panel")
        .holds([] { return frmPassword_().fraInstallDate->Visible() && !frmPassword_().fraPWD(3).Visible(); });
    // Needs the installation date mode chosen by the row before. The caption is only required to
    // be non-empty, so the row does not depend on which date the module answers.
    t.add("frmPassword", "cmdGetDate", 0)
        .does("in the installation date mode, reads the module's date")
        .sends({"INDA?"})
        .holds([] { return !control("frmPassword", "lblInstallDate").Caption().isEmpty(); });
    // The pattern asks for a digit straight after INDA at the start of the frame, so the query
    // INDA? from the row above cannot pass for the storing command.
    t.add("frmPassword", "cmdGetDate", 1)
        .does("stores today's date in the module")
        .sends({"^INDA\\d"});
    t.add("frmPassword", "cmdGetDate", 2).does("quits the dialog").hides_window("frmPassword");

    // The server windows open from the RF display's Internet menu (server_rows).
    for (const char* c : {"cmdFTPConnect", "cmdFTPDisconnect", "cmdSetFolder", "cmdGetLocalFile", "mnuFTPQuit"})
        t.add("frmFTP", c).on(NO_RF).never_shown("the manual FTP window opens from the RF display's Internet menu");
    // These names are control arrays, which the RF rows address by index (cmdGet 0 and 1, the two
    // menus 0 to 2), so they are added with Every and not as single controls like those above.
    for (const char* c : {"cmdGet", "mnulFileAction", "mnuFolderAction"})
        t.add("frmFTP", c, Every).on(NO_RF).never_shown("the manual FTP window opens from the RF display's Internet menu");
    for (const char* c : {"cmdRun", "cmdQuit"})
        t.add("frmFTPFiles", c).on(NO_RF).never_shown("the remote idle file chooser opens from the RF display");
}

namespace {

frmPassword& pwd() { return frmPassword_(); }
frmFTP& ftpw() { return frmFTP_(); }

// Copies the entries in list order, so comparing the result with a QStringList checks the
// contents, their order and that nothing else is listed.
QStringList rows_of(forms::ListControl& list) {
    QStringList out;
    for (int i = 0; i < list.ListCount(); ++i) out << list.List(i);
    return out;
}

// Reads the server's directory on disk and not through an FTP listing, so it shows what the server
// really holds. Plain files are left out, and the sort by name lets the result be compared with a
// fixed list.
QStringList server_folders() {
    return QDir(Program::running().server_folder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray bytes_of(const QString& path) { return textfile::read_bytes(path).value_or("<none>"); }

// Lies under the program root and is created by the cmdSetFolder row. The later rows of the manual
// FTP window send from it and fetch into it.
QString local_folder() { return root_path("ftp-local"); }

// The row of `list` that shows `entry`, clicked with `button` (the right button also selects it,
// as in any list), or double-clicked.
void click_row(forms::Control& list, const QString& entry, Qt::MouseButton button, bool twice = false) {
    // The ASSERT checks leave only this function: the caller carries on after a failure, with the
    // click not made. They also require the function to return void.
    auto* view = qobject_cast<QListWidget*>(list.widget());
    ASSERT_NE(view, nullptr) << list.Name().toStdString();
    // The whole text must match, so a folder has to be asked for with its closing slash, as in
    // "made/".
    const QList<QListWidgetItem*> found = view->findItems(entry, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << entry.toStdString() << " is not in " << list.Name().toStdString();
    // An item outside the visible part of the list has a rectangle outside the viewport, and a
    // click at its centre would miss it. Scrolling therefore comes before the position is taken.
    view->scrollToItem(found.first());
    const QPoint at = view->visualItemRect(found.first()).center();
    // visualItemRect gives viewport coordinates, and an item view takes its mouse events on the
    // viewport, so the click goes there and not to the list widget itself.
    QTest::mouseClick(view->viewport(), button, Qt::NoModifier, at);
    // A double click: the first click makes the row the current one, the second comes as a
    // double click.
    if (twice) QTest::mouseDClick(view->viewport(), button, Qt::NoModifier, at);
}

// A right click on a row of the remote list, then the pop-up menu's submenu and its item, as a
// user chooses them.
void remote_popup(Program& p, const QString& entry, const QString& submenu, const QString& item) {
    // Both choices are queued before the click, submenu first and item second, because the click
    // is what opens the menu and the answers must be waiting by then.
    p.boxes().push_popup(submenu);
    p.boxes().push_popup(item);
    // Taken before the click so that menus from earlier rows do not count. With 4 menus so far,
    // the wait below ends only at 6 or more: one for the submenu and one for the item.
    const int before = p.boxes().popup_menus;
    click_row(ftpw().lstRemoteFiles.get(), entry, Qt::RightButton);
    // Waits up to ten seconds for both menus and for the boxes to be idle, so the row's check does
    // not run while the chosen action is still under way.
    EXPECT_TRUE(settle([&] { return p.boxes().popup_menus >= before + 2 && p.boxes().idle(); }, 10000))
        << "the pop-up menu did not offer " << submenu.toStdString() << " > " << item.toStdString();
    // A choice that found no menu would stay queued and answer a pop-up of a later row, so
    // whatever is left is dropped here.
    p.boxes().forget_plans();
}

// Folders appear in the remote list with a closing slash and files without one: "made/" is the
// folder, "down.txt" a file.
bool remote_list_holds(const QString& entry) { return rows_of(ftpw().lstRemoteFiles.get()).contains(entry); }

}  // namespace

// These rows form one session against the local server: user folder, login, file chooser, manual
// transfers, logout. Later rows use the files, login state and windows that earlier ones left, so
// their order matters.
void server_rows(Table& t) {
    // Panel 1 is the user folder panel and panel 2 the login panel; their OK and Cancel buttons
    // carry the same index.
    for (int i : {1, 2}) {
        t.add("frmPassword", "cmdOK", i).on(NO_RF).hidden("the server panels open from the RF display's Internet menu");
        t.add("frmPassword", "cmdCancel", i).on(NO_RF).hidden("the server panels open from the RF display's Internet menu");
    }
    // ---- New user ------------------------------------------------------------------------------
    t.add("frmRFShow", "mnuNetLogin", 0).on(RF)
        .does("new user: the account login, then the user folder panel")
        .shows("frmPassword")
        .holds([] { return pwd().fraPWD(1).Visible() && reachable(pwd().txtPassword(1)); });
    // The folder list must equal exactly the two folders named, so any folder made for the typed
    // name fails the row. This holds only before the next OK row, which adds a third folder.
    t.add("frmPassword", "cmdCancel", 1).on(RF)
        .does("Quit closes the user folder panel: no folder made")
        .first([](Program&) { type_into(pwd().txtPassword(1), "nobody"); })
        .hides_window("frmPassword")
        .holds([] { return server_folders() == QStringList({"Tempkrx", Server_User}); });
    t.add("frmRFShow", "mnuNetLogin", 0).on(RF).does("the user folder panel again").shows("frmPassword");
    {
        // The count is shared through a pointer because the lambdas run long after this block has
        // ended, and what the preparation writes must be seen by the check.
        auto browsed = std::make_shared<qsizetype>(0);
        t.add("frmPassword", "cmdOK", 1).on(RF)
            .does("makes the typed user's folder on the server, then the web login page window, the page in the desktop's browser")
            .first([browsed](Program& p) {
                *browsed = p.browsed().size();
                type_into(pwd().txtPassword(1), "bruno");
            })
            .shows("frmWEBLogin")
            .holds([browsed] {
                // Exactly one more page must have been opened: with 0 before the click the size
                // must be 1, and the last entry the login page. The folder is looked for on the
                // server's disk.
                return QDir(Program::running().server_folder("bruno")).exists() && Program::running().browsed().size() == *browsed + 1 &&
                       Program::running().browsed().last() == QUrl(Web_Login_Page) && !form_shown("frmPassword");
            })
            .then([](Program&) { close_window(window("frmWEBLogin")); });
        // Uses the same counter but takes it afresh in its own preparation, so the page opened by
        // the previous row is not counted. From 1 page before, the check wants 2.
        t.add("frmRFShow", "mnuNetLogin", 2).on(RF)
            .does("the web login page window, the page in the desktop's browser")
            .first([browsed](Program& p) { *browsed = p.browsed().size(); })
            .shows("frmWEBLogin")
            .holds([browsed] { return Program::running().browsed().size() == *browsed + 1 && Program::running().browsed().last() == QUrl(Web_Login_Page); })
            .then([](Program&) { close_window(window("frmWEBLogin")); });
    }
    // ---- Login -----------------------------------------------------------------------------------
    t.add("frmRFShow", "mnuNetLogin", 1).on(RF)
        .does("login: the login panel, empty before the first login")
        .shows("frmPassword")
        .holds([] {
            // True only while no login has been kept; the row that ticks the automatic login has
            // to come after this one.
            return pwd().fraPWD(2).Visible() && pwd().txtNetUsername->Text().isEmpty() && pwd().chkAutoLogin->Value() == 0;
        });
    t.add("frmPassword", "cmdCancel", 2).on(RF)
        .does("cancel closes the login panel: nobody logged in")
        .hides_window("frmPassword")
        .holds([] { return !InetProcess().Net_Login_Found; });
    t.add("frmRFShow", "mnuNetLogin", 1).on(RF).does("the login panel again").shows("frmPassword");
    t.add("frmPassword", "cmdOK", 2).on(RF)
        .does("name and password typed, automatic login ticked: logged in, the value bar says so, the login kept")
        .first([](Program&) {
            // The boxes are filled and the automatic login ticked by a real click, so the login
            // has all three when OK is pressed by the row itself.
            type_into(*pwd().txtNetUsername, Server_User);
            type_into(*pwd().txtNetPassword, Server_User_Password);
            click(*pwd().chkAutoLogin);
        })
        .hides_window("frmPassword")
        .holds([] {
            // The third line of the client file holds the automatic login flag. value(2) gives an
            // empty string when the file is missing or shorter, so that case fails the comparison
            // and does not read out of range.
            return InetProcess().Net_Login_Found && frmRFShow_().staRFShow(1).Panels(7).Text() == LanguageProcess().NetConnected &&
                   textfile::read_lines(clsInetProcess::Client_File_Path()).value_or(QStringList()).value(2) == "1";
        });
    // ---- The remote idle file chooser ----------------------------------------------------------------
    t.add("frmRFShow", "mnuCompilFrom", 1).on(RF)
        .does("logged in: the chooser lists the user's server folder")
        .first([](Program& p) {
            // An idle file of vehicle Z9 in the user's folder on the server.
            ASSERT_TRUE(textfile::write_lines(
                p.server_folder(Server_User + "/KRXZ9.idl"),
                {modDataProcess::Idle_Export_Header(),
                 "Z9;2019-03-04 05:06:07;2021-05-20 10:00:00;000:01:30:00;000:00:00:00;000:00:00:00;000:00:00:00;000:00:00:00;2.5"}));
        })
        .shows("frmFTPFiles")
        .holds([] { return rows_of(frmFTPFiles_().lstFiles.get()).contains("KRXZ9.idl"); });
    // Has to come before the cmdRun row, which puts this very file into the FTP folder.
    t.add("frmFTPFiles", "cmdQuit").on(RF)
        .does("closes the chooser: nothing fetched")
        .hides_window("frmFTPFiles")
        .holds([] { return !QFileInfo::exists(QDir(paths::sub_folder("FTP")).filePath("KRXZ9.idl")); });
    t.add("frmRFShow", "mnuCompilFrom", 1).on(RF).does("the chooser again").shows("frmFTPFiles");
    {
        auto count = std::make_shared<size_t>(0);
        t.add("frmFTPFiles", "cmdRun").on(RF)
            .does("the file chosen with a double click fetched into the FTP folder and compiled into a workbook")
            .first([count](Program&) {
                *count = workbook::opened_documents().size();
                // The double click is what moves the file into the selected list. That list is
                // checked at once, so a failed selection is told apart from a failed fetch.
                click_row(frmFTPFiles_().lstFiles.get(), "KRXZ9.idl", Qt::LeftButton, true);
                EXPECT_EQ(rows_of(frmFTPFiles_().lstSelFiles.get()), QStringList{"KRXZ9.idl"});
            })
            .hides_window("frmFTPFiles")
            .holds([count] {
                // The fetched copy must equal the server's file byte for byte, and the number of
                // opened workbooks must have grown, with the newest one present on disk.
                return bytes_of(QDir(paths::sub_folder("FTP")).filePath("KRXZ9.idl")) ==
                           bytes_of(Program::running().server_folder(Server_User + "/KRXZ9.idl")) &&
                       workbook::opened_documents().size() > *count && QFileInfo::exists(workbook::opened_documents().back());
            })
            .within(20000);
    }
    // ---- The manual FTP window --------------------------------------------------------------------
    t.add("frmRFShow", "mnuNetLogin", 3).on(RF)
        .does("the manual FTP window: the host and the account filled, the password not")
        .shows("frmFTP")
        .holds([] {
            // In this control array index 0 is the host, 2 the account and 3 the password. The
            // password is expected empty, which is why the connecting row types it.
            return ftpw().txtFTPConnect(0).Text() == Program::running().ftp()->host() && ftpw().txtFTPConnect(2).Text() == Server_Account &&
                   ftpw().txtFTPConnect(3).Text().isEmpty();
        });
    t.add("frmFTP", "cmdFTPConnect").on(RF)
        .does("with the typed password: connected, the account's login folder listed")
        .first([](Program&) { type_into(ftpw().txtFTPConnect(3), Server_Account_Password); })
        .holds([] {
            return remote_list_holds(Server_User + "/") && remote_list_holds("down.txt") &&
                   rows_of(ftpw().lstFTPStatus.get()).contains("Host connected");
        });
    // The folder is made first so that the chosen path lies in an existing directory. The file
    // name is only a placeholder: from <root>/ftp-local/Click OK to select this folder the window
    // must keep <root>/ftp-local.
    t.add("frmFTP", "cmdSetFolder").on(RF)
        .does("the folder of the name confirmed in the save dialog becomes the local folder")
        .first([](Program&) { QDir().mkpath(local_folder()); })
        .choose_file(QDir(root_path("ftp-local")).filePath("Click OK to select this folder"))
        .holds([] { return ftpw().txtLocalFolder->Text() == local_folder() && ftpw().Local_Folder == local_folder(); });
    t.add("frmFTP", "cmdGetLocalFile").on(RF)
        .does("the file chosen in the open dialog listed to send, its folder the local folder")
        .first([](Program&) { ASSERT_TRUE(textfile::write_lines(QDir(local_folder()).filePath("up.idl"), {"sent by hand"})); })
        .choose_file(QDir(root_path("ftp-local")).filePath("up.idl"))
        .holds([] {
            // Buffer 1 is the list of files to send and buffer 0 the list to fetch, matching the
            // indexes of the two cmdGet buttons.
            return rows_of(ftpw().lstFilesBuffer(1)) == QStringList{"up.idl"} && ftpw().txtLocalFolder->Text() == local_folder();
        });
    // Sends what the previous row listed. The server's copy is compared on disk and the remote
    // list is checked apart from it, so a transfer without a refresh fails.
    t.add("frmFTP", "cmdGet", 1).on(RF)
        .does("\"-->\": the listed file sent to the server's current folder, the remote list refreshed")
        .holds([] {
            return bytes_of(Program::running().server_folder("up.idl")) == bytes_of(QDir(local_folder()).filePath("up.idl")) &&
                   remote_list_holds("up.idl");
        });
    t.add("frmFTP", "cmdGet", 0).on(RF)
        .does("\"<--\": the remote file double-clicked into the fetch list is fetched into the local folder")
        .first([](Program&) {
            // Fills the fetch list before the row presses the button; the check on the next line
            // confirms that exactly this one file was taken over.
            click_row(ftpw().lstRemoteFiles.get(), "down.txt", Qt::LeftButton, true);
            EXPECT_EQ(rows_of(ftpw().lstFilesBuffer(0)), QStringList{"down.txt"});
        })
        .holds([] { return bytes_of(QDir(local_folder()).filePath("down.txt")) == bytes_of(Program::running().server_folder("down.txt")); });
    // Needs up.idl on the server from the sending row. The right click has selected the entry, so
    // a selection count of 0 shows that Cancel cleared it.
    t.add("frmFTP", "mnulFileAction", 2).on(RF)
        .does("a remote file's pop-up menu, Cancel: the file stays, the selection goes")
        .by([](Program& p) { remote_popup(p, "up.idl", "File", "Cancel"); })
        .holds([] { return QFileInfo::exists(Program::running().server_folder("up.idl")) && ftpw().lstRemoteFiles->SelCount() == 0; });
    // The fetch row above already left a copy of down.txt in the local folder. It is removed
    // first, or the comparison would hold without any download.
    t.add("frmFTP", "mnulFileAction", 1).on(RF)
        .does("Download: the remote file fetched into the local folder")
        .first([](Program&) { QFile::remove(QDir(local_folder()).filePath("down.txt")); })
        .by([](Program& p) { remote_popup(p, "down.txt", "File", "Download"); })
        .holds([] { return bytes_of(QDir(local_folder()).filePath("down.txt")) == bytes_of(Program::running().server_folder("down.txt")); });
    t.add("frmFTP", "mnulFileAction", 0).on(RF)
        .does("Delete: the remote file deleted, the remote list refreshed")
        .by([](Program& p) { remote_popup(p, "up.idl", "File", "Delete"); })
        .holds([] { return !QFileInfo::exists(Program::running().server_folder("up.idl")) && !remote_list_holds("up.idl"); });
    // The menu is opened on a file's row, since making a folder takes its name from the input box
    // and not from the clicked entry.
    t.add("frmFTP", "mnuFolderAction", 1).on(RF)
        .does("Make: the folder named in the input box made on the server, the remote list refreshed")
        .type_input("made")
        .by([](Program& p) { remote_popup(p, "down.txt", "Folder", "Make"); })
        .holds([] { return QDir(Program::running().server_folder("made")).exists() && remote_list_holds("made/"); });
    // Cancel is tried before Delete because both work on the folder made above.
    t.add("frmFTP", "mnuFolderAction", 2).on(RF)
        .does("Cancel: the folder stays")
        .by([](Program& p) { remote_popup(p, "made/", "Folder", "Cancel"); })
        .holds([] { return QDir(Program::running().server_folder("made")).exists(); });
    t.add("frmFTP", "mnuFolderAction", 0).on(RF)
        .does("Delete: the folder chosen removed from the server, the remote list refreshed")
        .by([](Program& p) { remote_popup(p, "made/", "Folder", "Delete"); })
        .holds([] { return !QDir(Program::running().server_folder("made")).exists() && !remote_list_holds("made/"); });
    {
        auto commands = std::make_shared<qsizetype>(0);
        t.add("frmFTP", "cmdFTPDisconnect").on(RF)
            .does("quits the connection (the server hears QUIT), then lists the login folder anew")
            .first([commands](Program& p) { *commands = p.ftp()->commands().size(); })
            .holds([commands] {
                // Keeps only the commands received since the preparation: with 40 logged before
                // the click, mid(40) starts at the forty-first. A QUIT from an earlier connection
                // is thus not counted.
                const QStringList since = Program::running().ftp()->commands().mid(*commands);
                return since.contains("QUIT") && remote_list_holds("down.txt");
            });
    }
    t.add("frmFTP", "mnuFTPQuit").on(RF).does("closes the manual FTP window").hides_window("frmFTP");
    // ---- Logout ---------------------------------------------------------------------------------------
    t.add("frmRFShow", "mnuNetLogin", 1).on(RF)
        .does("logout: the connection in the shared folder Tempkrx, the saved password forgotten, the value bar says so")
        .holds([] {
            // The menu item is the one that opened the login panel earlier; with a login in force
            // it logs out. The client file must then keep the user name, with an empty second line
            // and the automatic login flag at "0".
            return !InetProcess().Net_Login_Found && InetProcess().Transfer_Control().remote_folder() == "Tempkrx" &&
                   textfile::read_lines(clsInetProcess::Client_File_Path()).value_or(QStringList()) ==
                       QStringList({Server_User, "", "0"}) &&
                   frmRFShow_().staRFShow(1).Panels(7).Text() == LanguageProcess().NetDisconnected;
        });
}

}  // namespace sweep
