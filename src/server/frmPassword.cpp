/*
 * Runs the program's password panels and the partner tools in one window. show_PWD_Interface shows
 * one of four fraPWD frames, fits the window to it and records its index in PWDProcess(). That
 * object is fed by the key and change handlers and holds the typed password, while the boxes show
 * stars, so checks read Password_Input() and not the box. cmdOK_Click acts by panel: access code,
 * user folder, server login or partner password. Success unloads the window before the next step,
 * and failure leaves it open. Unloading releases the process object and, unless the program is
 * closing, resumes the wakeup scan.
 */
#include "server/frmPassword.h"

#include "link/line_owner.h"
#include "config/program_records.h"
#include "link/clsDULoad.h"
#include "link/frmInput.h"
#include "rf/display/frmRFShow.h"
#include "rf/engine/modRFProcess_files.h"
#include "rf/display/modRFShow.h"
#include "server/clsInetProcess.h"
#include "server/clsPWDProcess.h"
#include "server/frmWEBLogin.h"
#include "server/server_window_port.h"
#include "server/server_settings.h"
#include "server/server_texts.h"
#include "shell/modErrInfo.h"
#include "shell/modKestrelOn_commands.h"
#include "shell/modKestrelOn_values.h"
#include "texts/message_table.h"

#include <QApplication>
#include <QFontMetrics>
#include <algorithm>

#include <QDate>
#include <QTime>

namespace {
constexpr int Message_Communication = 21;
constexpr int Message_Password_Invalid = 106;
constexpr int Key_Enter = 13;
}  // namespace

frmPassword& frmPassword_() { return forms::instance<frmPassword>(); }

// Gives the width in twips that a window needs to show the title whole. A text of 300 pixels plus
// 140 for the controls makes 440 pixels, or 6600 twips at 15 twips a pixel.
double frmPassword::Title_Bar_Width(const QString& title) {
    // The window manager's title font: bold, no smaller than the application's.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    // A font that was sized in pixels reports a point size of -1, so it also fails this test and
    // takes the application's point size.
    if (font.pointSizeF() < QApplication::font().pointSizeF()) font.setPointSizeF(QApplication::font().pointSizeF());
    font.setBold(true);
    // Beside the text: the bar's icon and its buttons, with their gaps.
    constexpr int Title_Bar_Controls = 140;
    return forms::px_to_twips(QFontMetrics(font).horizontalAdvance(title) + Title_Bar_Controls);
}

frmPassword::frmPassword() : Form("frmPassword") {}

void frmPassword::Form_Design() {
    using namespace forms;
    setCaption(QString::fromUtf8("Vérification du mot de passe!"));
    setBorderStyle(1);
    setMinButton(false);
    setMaxButton(false);
    // Sized here, placed when shown: centred on the RF display that opens it.
    setWidth(4800);
    setHeight(3600);

    auto bold_label = [](Label& l, const char* text) {
        l.setCaption(QString::fromUtf8(text));
        l.setFontBold(true);
    };
    // Returns the button itself so that Move can be chained to the caption in the same statement.
    auto button = [](CommandButton& b, const char* text) -> CommandButton& {
        b.setCaption(QString::fromUtf8(text));
        return b;
    };
    // Width and height of the frame for panels 0 to 3. show_PWD_Interface computes the window size
    // from them, so a change here also resizes the window.
    const double frame_sizes[4][2] = {{3384, 1596}, {3372, 1596}, {3372, 2892}, {3132, 1896}};
    for (int i = 0; i < 4; ++i) {
        Frame& fr = fraPWD.create(i);
        // The four frames lie on the same spot, so at most one may be visible at a time; they
        // start hidden and show_PWD_Interface reveals the one wanted.
        fr.Move(150, 250, frame_sizes[i][0], frame_sizes[i][1]);
        fr.setBorderStyle(0);
        fr.setVisible(false);
    }
    // Panel 0: access code.
    bold_label(lblPWDIntro.create(0, &fraPWD(0)), "Entrer le mot de passe!");
    lblPWDIntro(0).Move(192, 276, 2580, 228);
    txtPassword.create(0, &fraPWD(0)).Move(204, 588, 2508, 300);
    button(cmdOK.create(0, &fraPWD(0)), "Valider").Move(204, 1032, 780, 300);
    button(cmdCancel.create(0, &fraPWD(0)), "Annuler").Move(1164, 1044, 780, 300);
    // Panel 1: user folder name.
    bold_label(lblPWDIntro.create(1, &fraPWD(1)), "Entrer le nom d'utilisateur");
    lblPWDIntro(1).Move(192, 276, 2976, 228);
    // Its French text ("Veuillez entrer votre nom d'utilisateur!") is wider than the label,
    // which cannot take a second line above the box: one step smaller than the window's font.
    lblPWDIntro(1).setFontSize(7.5);
    txtPassword.create(1, &fraPWD(1)).Move(204, 600, 2508, 300);
    button(cmdOK.create(1, &fraPWD(1)), "Valider").Move(204, 1032, 780, 300);
    button(cmdCancel.create(1, &fraPWD(1)), "Annuler").Move(1164, 1044, 780, 300);
    // Panel 2: server login.
    bold_label(lblNetUsername.create(&fraPWD(2)), "Entrer le nom d'utilisateur");
    lblNetUsername->Move(192, 276, 2976, 228);
    txtNetUsername.create(&fraPWD(2)).Move(204, 600, 2868, 300);
    bold_label(lblNetPassword.create(&fraPWD(2)), "Password");
    lblNetPassword->Move(240, 1080, 2412, 252);
    txtNetPassword.create(&fraPWD(2)).Move(240, 1440, 2772, 288);
    button(cmdOK.create(2, &fraPWD(2)), "Valider").Move(204, 1992, 780, 300);
    button(cmdCancel.create(2, &fraPWD(2)), "Annuler").Move(1164, 2004, 780, 300);
    chkAutoLogin.create(&fraPWD(2)).Move(240, 2520, 2412, 252);
    chkAutoLogin->setCaption(QString::fromUtf8("Accès automatiquement"));
    // Panel 3: partner password.
    bold_label(lblPWDIntro.create(2, &fraPWD(3)), "Entrer le mot de passe!");
    lblPWDIntro(2).Move(132, 228, 2580, 228);
    // The box takes the panel's number, 3, although its label above is lblPWDIntro(2). Panel 2
    // uses txtNetPassword instead, so txtPassword(2) does not exist and loops over these boxes
    // must skip it.
    txtPassword.create(3, &fraPWD(3)).Move(144, 552, 2784, 300);
    button(cmdOK.create(3, &fraPWD(3)), "Valider").Move(144, 984, 780, 300);
    button(cmdCancel.create(3, &fraPWD(3)), "Annuler").Move(1104, 996, 780, 300);
    button(cmdChangePWD.create(&fraPWD(3)), "Change password").Move(156, 1392, 1716, 300);

    // Partner frames.
    fraVDNSelectMode.create().Move(4212, 528, 3132, 1620);
    fraVDNSelectMode->setVisible(false);
    const char* modes[] = {"Full View", "Firmware Upgrade", "Installation Date", "Unit Selection"};
    const double mode_tops[] = {312, 624, 972, 1296};
    for (int i = 0; i < 4; ++i) {
        OptionButton& o = optMode.create(i, fraVDNSelectMode);
        o.Move(156, mode_tops[i], 2800, 252);
        o.setCaption(QString::fromLatin1(modes[i]));
        o.setFontBold(true);
        o.setFontItalic(true);
    }
    // This frame and fraUnitSelect get a provisional place; Show_Mode_Frame moves them below the
    // mode frame when their mode is chosen.
    fraInstallDate.create().Move(150, 250, 3132, 1896);
    fraInstallDate->setCaption(QStringLiteral("Installation Date"));
    fraInstallDate->setVisible(false);
    lblInstallDate.create(fraInstallDate).Move(156, 348, 2784, 264);
    lblInstallDate->setBorderStyle(1);
    lblInstallDate->setAlignment(2);
    lblInstallDate->setBackColor(vbWindowBackground);
    const char* dates[] = {"Get Date", "Set Date", "Quit"};
    const double date_places[3][2] = {{156, 732}, {1752, 744}, {156, 1164}};
    for (int i = 0; i < 3; ++i) {
        button(cmdGetDate.create(i, fraInstallDate), dates[i]).Move(date_places[i][0], date_places[i][1], 1176, 288);
        cmdGetDate(i).Click = [this](int Index) { cmdGetDate_Click(Index); };
    }
    fraUnitSelect.create().Move(150, 250, 3132, 768);
    fraUnitSelect->setCaption(QStringLiteral("Unit Selection"));
    fraUnitSelect->setVisible(false);
    optUnit.create(0, fraUnitSelect).Move(132, 288, 1008, 204);
    optUnit(0).setCaption(QStringLiteral("Metric"));
    optUnit.create(1, fraUnitSelect).Move(1752, 288, 1008, 204);
    optUnit(1).setCaption(QStringLiteral("USA"));
    fraChangePWD.create().Move(150, 250, 3852, 1932);
    fraChangePWD->setCaption(QStringLiteral("Changing password"));
    fraChangePWD->setVisible(false);
    const char* change_labels[] = {"Enter current password :", "Enter new password :", "Reenter new password :"};
    const double change_tops[] = {312, 684, 1092};
    for (int i = 0; i < 3; ++i) {
        // Label and box share an index: 0 is the current password, 1 the new one and 2 its
        // repetition. The key handler relies on this order when Enter moves the focus.
        lblVDNPassword.create(i, fraChangePWD).Move(120, change_tops[i], 2000, 252);
        lblVDNPassword(i).setCaption(QString::fromLatin1(change_labels[i]));
        lblVDNPassword(i).setFontBold(false);
        lblVDNPassword(i).setFontSize(7.5);
        txtVDNPassword.create(i, fraChangePWD).Move(2150, change_tops[i], 1596, 252);
    }
    button(cmdVDNPWDOK.create(fraChangePWD), "OK").Move(168, 1488, 1392, 264);
    button(cmdVDNPWDQuit.create(fraChangePWD), "Cancel").Move(1788, 1476, 1392, 264);

    // Masked boxes: the box holds the star echo; a password character is a second guard.
    for (TextBox* b : {&txtPassword(0), &txtPassword(3), &*txtNetPassword, &txtVDNPassword(0), &txtVDNPassword(1),
                       &txtVDNPassword(2)}) {
        b->setPasswordChar(QStringLiteral("*"));
        // A paste from the mouse menu would put text in the box without the key events that pass
        // typed characters to PWDProcess().
        b->setContextMenuEnabled(false);
    }

    for (int i = 0; i < 4; ++i) {
        cmdOK(i).Click = [this](int Index) { cmdOK_Click(Index); };
        cmdCancel(i).Click = [this](int Index) { cmdCancel_Click(Index); };
        optMode(i).Click = [this](int Index) { optMode_Click(Index); };
    }
    // Index 2 is left out because no such box was created.
    for (int i : {0, 1, 3}) {
        txtPassword(i).Change = [this](int Index) { txtPassword_Change(Index); };
        txtPassword(i).KeyDown = [this](int Index, int& KeyCode, int Shift) { txtPassword_KeyDown(Index, KeyCode, Shift); };
        txtPassword(i).KeyPress = [this](int Index, int& KeyAscii) { txtPassword_KeyPress(Index, KeyAscii); };
    }
    txtNetPassword->Change = [this] { txtNetPassword_Change(); };
    txtNetPassword->KeyDown = [this](int& KeyCode, int Shift) { txtNetPassword_KeyDown(KeyCode, Shift); };
    txtNetPassword->KeyPress = [this](int& KeyAscii) { txtNetPassword_KeyPress(KeyAscii); };
    for (int i = 0; i < 2; ++i) optUnit(i).Click = [this](int Index) { optUnit_Click(Index); };
    cmdChangePWD->Click = [this] { cmdChangePWD_Click(); };
    cmdVDNPWDOK->Click = [this] { cmdVDNPWDOK_Click(); };
    cmdVDNPWDQuit->Click = [this] { cmdVDNPWDQuit_Click(); };
    for (int i = 0; i < 3; ++i) {
        txtVDNPassword(i).Change = [this](int Index) { txtVDNPassword_Change(Index); };
        txtVDNPassword(i).KeyDown = [this](int Index, int& KeyCode, int Shift) { txtVDNPassword_KeyDown(Index, KeyCode, Shift); };
        txtVDNPassword(i).KeyPress = [this](int Index, int& KeyAscii) { txtVDNPassword_KeyPress(Index, KeyAscii); };
    }
    // Selecting an option in code can fire its Click handler, which is hooked by now.
    // optMode_Click then moves fraPWD(3) below the mode frame, and Place_Panels puts it back when
    // the form loads.
    optMode(0).setValue(true);
}

void frmPassword::Form_Load() {
    // Armed at each load, so that the first unit click is swallowed by optUnit_Click and cannot
    // change the units.
    Ignore_Next_Unit_Click = true;
    server_texts::Update_Controls_of_frmPassword_Captions(*this);
    Place_Panels();
}

void frmPassword::Place_Panels() {
    fraChangePWD->Move(150, 250);
    // Brings panel 3 back from the place where Show_Mode_Frame may have put it.
    for (int i = 0; i < 4; ++i) fraPWD(i).Move(150, 250);
    // Colours in this notation keep blue in the high byte, so 0xFF0000 is blue and not red.
    for (int i = 0; i < 4; ++i) optMode(i).setForeColor(0xFF0000);  // light blue (palette 9)
}

void frmPassword::show_PWD_Interface(int index) {
    // An index outside 0 to 3 has no frame; the window then stays as it is.
    if (index < 0 || index > 3) return;
    fraVDNSelectMode->setVisible(false);
    forms::Frame& frame = fraPWD(index);
    frame.Move(150, 250);
    const QString title = server_texts::PWD_Form_Caption(index);
    // Sized to the panel, and no narrower than its title bar needs to show the title whole.
    setWidth(std::max(frame.Left() + ScaleLeft() + frame.Width() + 300, Title_Bar_Width(title)));
    // For panel 0, with ScaleTop at 0, this gives 250 + 1596 + 700 = 2546 twips.
    setHeight(frame.Top() + ScaleTop() + frame.Height() + 700);
    setCaption(title);
    // Shown before a box is given the focus, since a control in a hidden window cannot take it. A
    // window that is already visible is not shown again, so changing panels does not reopen it.
    if (!Visible()) Show(forms::vbModeless, Owner());
    for (int i = 0; i < 4; ++i) fraPWD(i).setVisible(i == index);
    // Clears the mark that cancelling panel 1 sets, so an earlier cancel is not taken for one of
    // this showing.
    PWDProcess().CreateUserName_Cancelled = false;
    // Panel 2 has no box in txtPassword, so it gets no focus here.
    if (index != 2) {
        // Setting the focus is a convenience: if the box cannot take it, the error is dropped and
        // the panel still works.
        try {
            txtPassword(index == 3 ? 3 : index).SetFocus();
        } catch (const vb::VbError&) {
        }
    }
    PWDProcess().PasswordIndex = index;
}

// Clears the password held by the process object together with the boxes that mirror it, so the
// two do not drift apart. txtPassword(1) holds a folder name and not a password, so it is left
// alone.
void frmPassword::Reset_Password() {
    PWDProcess().Reset_Password();
    txtPassword(0).setText(QString());
    txtPassword(3).setText(QString());
    txtNetPassword->setText(QString());
}

void frmPassword::Open_Changing_Valdrin_Password() {
    setWidth(fraChangePWD->Width() + fraChangePWD->Left() + 225);
    setHeight(fraChangePWD->Height() + fraChangePWD->Top() + 675);
    fraChangePWD->setVisible(true);
}

// Used after a successful change and after Cancel. The typed passwords are wiped first, because
// the window is hidden and not unloaded: its controls live on, and Form_Unload with its clean-up
// does not run here.
void frmPassword::Close_Changing_VDN_Password_App() {
    Reset_Password();
    Clear_Change_Entries();
    Hide();
    // Hidden as well, so that the next panel shown does not have this frame lying over it.
    fraChangePWD->setVisible(false);
}

void frmPassword::Clear_Change_Entries() {
    PWDProcess().Clear_Change_Entries();
    for (int i = 0; i < 3; ++i) txtVDNPassword(i).setText(QString());
}

void frmPassword::Form_Unload(int& Cancel) {
    (void)Cancel;
    // The password handlers can still be called while the window goes, which is why they ask
    // PWDProcess_Exists() before they use the object.
    Release_PWDProcess();
    // Cancelling panel 1 or 3 makes no resume call of its own and relies on this line. When the
    // program is closing, the scan must not be started again.
    if (Program_State.Closing == vb::False) modRFShow::Resume_Wakeup_Scan();
}

// ---- Panels 0 to 2 ------------------------------------------------------------------------------

void frmPassword::Check_Access_Code() {
    // The typed text comes from the process object, since the box shows stars, and the code is
    // read from the settings at each attempt.
    if (PWDProcess().Password_Input() == server_settings::Load().RF_Access_Code) {
        // The password is cleared before Unload, because unloading releases the object that holds
        // it.
        Clear_RF_Full_Show_Password();
        Unload();
        frmRFShow_().Hide();
        Server_Window().Show_From_RF();
    } else {
        // A wrong code is told; the panel stays open with what was typed, for another try.
        modErrInfo::Show_Message(message_table::Wrong_Access_Code);
        // The window may have been closed while the message was up, so it is checked again before
        // the focus goes back to the box.
        if (is_loaded() && Visible()) {
            try {
                txtPassword(0).SetFocus();
            } catch (const vb::VbError&) {
            }
        }
    }
    // Reached with a right and with a wrong code, so the hold on the RF activity ends in both
    // cases.
    line_owner::Hold_RF_Activity(false);
}

void frmPassword::Clear_RF_Full_Show_Password() {
    txtPassword(0).setText(QString());
    PWDProcess().Reset_Net_Password();
}

FTP_Client_Settings frmPassword::Get_Net_Login() {
    FTP_Client_Settings login;
    login.Login.User_Name = vb::Trim(txtNetUsername->Text());
    // Taken from the process object as typed; the user name is trimmed, but spaces in the password
    // count.
    login.Login.Password = PWDProcess().Password_Input();
    // Just the value 1 means ticked; other values count as off.
    login.Auto_Login = chkAutoLogin->Value() == 1 ? 1 : 0;
    return login;
}

void frmPassword::Clear_Net_Login_Panel() {
    // The user name stays in its box; the password and the automatic login tick are what is
    // cleared.
    txtNetPassword->setText(QString());
    chkAutoLogin->setValue(0);
}

void frmPassword::cmdOK_Click(int Index) {
    switch (Index) {
    case 0:
        Check_Access_Code();
        break;
    case 1: {
        // The result is 0 on success and otherwise the number of the message to show. On failure
        // the panel stays open with the name, ready for another try.
        const int code = InetProcess().Create_FTP_User_Folder(vb::Trim(txtPassword(1).Text()));
        Message_Status.Code = code;
        if (code != 0) {
            modErrInfo::Show_Message(code);
        } else {
            // The owner is fetched before Unload, as the web login window needs it as parent once
            // this one has closed.
            forms::Form* owner = Owner();
            Unload();
            line_owner::Hold_RF_Activity(false);
            // The new user makes a password on the maker's web login page.
            if (!server_settings::Load().Web_Login_Page.isEmpty()) frmWEBLogin_().Show(forms::vbModeless, owner);
        }
        break;
    }
    case 2: {
        const FTP_Client_Settings login = Get_Net_Login();
        // The server login record comes from the server's registry, for the user entered.
        if (modFTPFile::Login_Complete(login.Login)) {
            // The record is looked up before the login is tried. A failed lookup shows its message
            // and leaves the panel open with the entries in it; an incomplete login skips the
            // lookup and goes straight to FTP_User_Login.
            const int code = InetProcess().Look_Up_Server_Login(login.Login.User_Name);
            if (code != 0) {
                modErrInfo::Show_Message(code);
                break;
            }
        }
        InetProcess().FTP_User_Login(login);
        modRFShow::Show_NetLogin_Status(InetProcess().Net_Login_Found);
        // Net_Login_Found decides whether the panel closes. If it is false, the status has been
        // shown and the user can correct the entries.
        if (InetProcess().Net_Login_Found) {
            Unload();
            line_owner::Hold_RF_Activity(false);
        }
        break;
    }
    case 3: {
        // Read before Unload, because the choice is needed again below to pick the window to open.
        const bool full_view = optMode(0).Value() != 0;
        const bool passed = PWDProcess().Verify_Valdrin_Password(full_view);
        // Cleared right after the check whatever its result, so a wrong password has to be typed
        // again from the start.
        Reset_Password();
        if (!passed) {
            modErrInfo::Show_Message(Message_Password_Invalid);
            break;
        }
        Unload();
        // Modes 2 and 3 hide this panel and its OK button, so the other branch stands for mode 1,
        // the firmware upgrade.
        if (full_view) {
            Server_Window().Show_Standard_Config();
        } else {
            Server_Window().Show_Firmware_Window();
        }
        break;
    }
    default:
        break;
    }
}

void frmPassword::cmdCancel_Click(int Index) {
    switch (Index) {
    case 0:
        Clear_RF_Full_Show_Password();
        Unload();
        modRFShow::Resume_Wakeup_Scan();
        break;
    case 1:
        // "Quitter" closes the user folder panel (nothing is made), and the scan resumes.
        PWDProcess().CreateUserName_Cancelled = true;
        Unload();
        break;
    case 2:
        // Empties the box and the tick, while the next call clears the password kept in the
        // process object; both are done before Unload releases that object.
        Clear_Net_Login_Panel();
        PWDProcess().Reset_Net_Password();
        Unload();
        modRFShow::Resume_Wakeup_Scan();
        break;
    case 3:
        Reset_Password();
        Unload();
        break;
    default:
        break;
    }
}

void frmPassword::txtPassword_Change(int Index) {
    // Box 1 takes a folder name in plain text, which cmdOK_Click reads straight from the box, so
    // it bypasses the password object.
    if (Index == 1 || !PWDProcess_Exists()) return;
    PWDProcess().Update_Password_Input(txtPassword(Index));
}

// Works together with the two handlers beside it: a key raises KeyDown, where Enter and deletions
// are dealt with, then KeyPress for a character, and Change once the text in the box has altered.
void frmPassword::txtPassword_KeyDown(int Index, int& KeyCode, int Shift) {
    (void)Shift;
    if (Index == 1 || !PWDProcess_Exists()) return;
    if (KeyCode == Key_Enter) {
        if (Index == 0 || Index == 3) cmdOK_Click(Index);
        // OK may have unloaded the window and released the process object, so nothing after it may
        // use them.
        return;
    }
    // The box is passed along because a deletion has to affect the stored password as well as the
    // stars, or the two would differ in length.
    PWDProcess().Process_Deleted_String(KeyCode, txtPassword(Index));
}

void frmPassword::txtPassword_KeyPress(int Index, int& KeyAscii) {
    if (Index == 1 || !PWDProcess_Exists()) return;
    // The real character is stored here, as the box itself ends up with the star echo.
    PWDProcess().Get_Password(KeyAscii);
}

void frmPassword::txtNetPassword_Change() {
    if (PWDProcess_Exists()) PWDProcess().Update_Password_Input(*txtNetPassword);
}

// Follows the same scheme as txtPassword_KeyDown for the server login; Enter confirms panel 2 and
// returns at once, since a successful login unloads the window.
void frmPassword::txtNetPassword_KeyDown(int& KeyCode, int Shift) {
    (void)Shift;
    if (!PWDProcess_Exists()) return;
    if (KeyCode == Key_Enter) {
        cmdOK_Click(2);
        return;
    }
    PWDProcess().Process_Deleted_String(KeyCode, *txtNetPassword);
}

void frmPassword::txtNetPassword_KeyPress(int& KeyAscii) {
    if (PWDProcess_Exists()) PWDProcess().Get_Password(KeyAscii);
}

// ---- Partner panel ----------------------------------------------------------------------------

void frmPassword::Show_Mode_Frame(int mode) {
    // The chosen frame goes 150 twips below the mode frame. As designed that is 528 + 1620 + 150 =
    // 2298.
    const double top = fraVDNSelectMode->Top() + fraVDNSelectMode->Height() + 150;
    const double left = fraVDNSelectMode->Left();
    // Installation date and unit selection have a frame of their own and need no password box, so
    // the password panel is hidden for them. The other modes bring it back in the same place.
    if (mode == 2 || mode == 3) {
        forms::Frame& shown = mode == 2 ? *fraInstallDate : *fraUnitSelect;
        forms::Frame& other = mode == 2 ? *fraUnitSelect : *fraInstallDate;
        shown.Move(left, top);
        fraPWD(3).setVisible(false);
        other.setVisible(false);
        // Set before the frame appears, so the user does not see a choice left over from before.
        if (mode == 3) Show_Unit_In_Force();
        shown.setVisible(true);
    } else {
        fraPWD(3).Move(left, top);
        fraPWD(3).setVisible(true);
        fraInstallDate->setVisible(false);
        fraUnitSelect->setVisible(false);
    }
}

void frmPassword::optMode_Click(int Index) {
    Show_Mode_Frame(Index);
    // The password can be changed in full view mode alone. The date mode leaves the button as it
    // was, which does not show because its panel is hidden.
    if (Index != 2) cmdChangePWD->setEnabled(optMode(0).Value() != 0);
}

void frmPassword::Show_Unit_In_Force() {
    // Setting the option by code fires its Click handler; the flag makes optUnit_Click return, so
    // showing the unit does not also apply it and close the window.
    showing_unit_ = true;
    // A Unit_System of 1 selects the USA option, and other values select Metric.
    optUnit(Program_Settings.Unit_System == 1 ? 1 : 0).setValue(true);
    showing_unit_ = false;
}

// If Metric is in force and USA is clicked first after loading, the option springs back to Metric.
// A second click on USA reaches Apply_Unit_System(1), and the window closes.
void frmPassword::optUnit_Click(int Index) {
    if (showing_unit_) return;
    if (Ignore_Next_Unit_Click) {
        // The first click after the window loads changes nothing, and the frame keeps showing
        // the unit in force.
        Ignore_Next_Unit_Click = false;
        Show_Unit_In_Force();
        return;
    }
    Server_Window().Apply_Unit_System(Index);
    Unload();
}

void frmPassword::cmdGetDate_Click(int Index) {
    Message_Status.Code = 0;
    // Quit is handled before the connection test, so the window can be left without a module
    // connected.
    if (Index == 2) {
        Unload();
        return;
    }
    if (Program_State.Connected == vb::False) {
        modErrInfo::Show_Message(Message_Communication);
        return;
    }
    // Commands are off while the module is being read or written. A return added below this point
    // must switch them on again, as the two existing ways out do.
    modKestrelOn::Enable_Commands(vb::False);
    // A reference, so assigning to date changes the current configuration itself.
    Install_Date_Time& date = Current_Config.Calibration.INDA;
    if (Index == 0) {
        Install_Date_Time read;
        // A date not read whole and in step (a byte unanswered, bytes that form no date, a line
        // more) is a communication fault: the configuration keeps the date it had.
        const Transfer_Result r = DULoad().Read_Confirmed([&] { read = DULoad().Download_Install_Date(); });
        if (!r.read_whole) {
            modKestrelOn::Enable_Commands(vb::True);
            // A module that answered out of step is no lost cable: the message says which.
            r.Show_Not_Read(Transfer_Result::Not_Done::Install_Date, Message_Communication);
            return;
        }
        // The reading was collected in a separate variable, and a complete one alone replaces the
        // date in the configuration.
        date = read;
    } else {
        Install_Date_Time now;
        now.Install_Date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        // Without an AM/PM mark in the format, hh counts in 24 hours, as in 14:07:09.
        now.Install_Time = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
        // A date the module did not take is told, and the panel keeps the module's.
        date = Send_Install_Date(now, date);
    }
    // Shows the date the configuration holds after the transfer, for reading and setting alike.
    lblInstallDate->setCaption(modKestrelOn::Format_Date_Time(date));
    modKestrelOn::Enable_Commands(vb::True);
}

// The change frame appears in the same corner as the password panel, so the other partner frames
// are hidden before it opens and the window is resized to it.
void frmPassword::cmdChangePWD_Click() {
    fraUnitSelect->setVisible(false);
    fraInstallDate->setVisible(false);
    fraVDNSelectMode->setVisible(false);
    fraPWD(3).setVisible(false);
    Open_Changing_Valdrin_Password();
}

void frmPassword::cmdVDNPWDOK_Click() {
    // The window closes when the new password is accepted; otherwise the frame stays open for a
    // correction.
    if (PWDProcess().Validate_New_VDN_Password()) Close_Changing_VDN_Password_App();
}

// Cancel takes the same way out as a successful change, so the three entries are wiped here too.
void frmPassword::cmdVDNPWDQuit_Click() { Close_Changing_VDN_Password_App(); }

void frmPassword::txtVDNPassword_Change(int Index) {
    if (PWDProcess_Exists()) PWDProcess().Update_VDN_Password_Input(Index, txtVDNPassword(Index));
}

void frmPassword::txtVDNPassword_KeyDown(int Index, int& KeyCode, int Shift) {
    (void)Shift;
    if (!PWDProcess_Exists()) return;
    if (KeyCode == Key_Enter) {
        // Enter moves on from box 0 to 1 and from 1 to 2; in box 2 it confirms the change.
        if (Index < 2)
            txtVDNPassword(Index + 1).SetFocus();
        else
            cmdVDNPWDOK_Click();
        // Confirming may already have cleared the entries and hidden the window, so Enter must not
        // go on to the deletion handling.
        return;
    }
    // Index tells the process object which of the three stored entries the deletion belongs to.
    PWDProcess().Process_Deleted_VDN_String(KeyCode, Index, txtVDNPassword(Index));
}

void frmPassword::txtVDNPassword_KeyPress(int Index, int& KeyAscii) {
    if (PWDProcess_Exists()) PWDProcess().Get_VDN_Password(KeyAscii, Index);
}
