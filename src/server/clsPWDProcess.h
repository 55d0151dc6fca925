#pragma once
// The password dialog's logic: the masked entry of its password boxes (the box it is given
// shows one "*" per character, the class keeps the typed text), the access code check, and the
// partner password file "vdnpwd.dwp" with the partner modes and the password change. The
// dialog (frmPassword) places and captions its panels and clears its boxes.
#include <QString>

namespace forms {
class TextBox;
}

// The hidden text of one masked box and its star echo.
struct Masked_Entry {
    QString Input;
    QString Echo;
    int Count = 0;
    bool Restore_Caret = false;
    // The box's selection when the last other key went down (what a typed character replaces).
    int Selection_Start = 0, Selection_Length = 0;

    void Clear() { *this = Masked_Entry{}; }
    // Key down: Delete (46) and Backspace (8) remove the selection or one character; any other
    // key notes the selection.
    void Key_Down(int key_code, forms::TextBox& box);
    // Key press: a character above code 32 replaces the selection it was typed over, else it is
    // appended, whatever the caret position.
    void Key_Press(int key_ascii);
    // Text change: the box shows the echo again (and, after a typed character, the caret goes
    // to the end).
    void Changed(forms::TextBox& box);
};

class clsPWDProcess {
public:
    clsPWDProcess();

    bool PasswowrdPassed = false;
    bool CreateUserName_Cancelled = false;
    int PasswordIndex = 0;

    // ---- Masked entry ----
    // Forgets the typed password (the dialog empties its boxes).
    void Reset_Password();
    void Reset_Net_Password();
    void Get_Password(int key_ascii);
    void Process_Deleted_String(int key_code, forms::TextBox& box);
    void Update_Password_Input(forms::TextBox& box);
    QString Password_Input() const { return entry_.Input; }
    void setPassword_Input(const QString& s);
    QString Masked_Echo() const { return entry_.Echo; }
    int Typed_Count() const { return entry_.Count; }

    // ---- Partner password ----
    // The partner password file (in the program's folder).
    static QString Password_File_Path();
    // The key that drives the plain scrambling's random digits (part of the file's format).
    static QString Password_File_Key() { return QStringLiteral("quintel"); }
    // The clear text of the file's line: keyed with the installation's key (the setting
    // "Partner_File_Key") or plain; "" when it reads as neither.
    static QString Read_Password_Line(const QString& line);
    // Reads the partner password; a missing, empty or unreadable file is recreated with the
    // default partner password, which is then returned.
    QString VDQ_Password_File_Input();
    // Writes a new partner password; false when the file could not be written.
    bool setVDQ_Password_File_Input(const QString& password);
    // The typed password against the partner password (`full_view`, the full view mode) or the
    // firmware access code; the typed password is forgotten after the check.
    bool Verify_Valdrin_Password(bool full_view);
    void Grant_Full_View();
    // The three change entries (old, new, repeat): true and the new password written and granted
    // when they agree, else message 105.
    bool Validate_New_VDN_Password();
    // Forgets the change entries (the dialog empties their boxes).
    void Clear_Change_Entries();
    void Update_VDN_Password_Input(int i, forms::TextBox& box);
    void Process_Deleted_VDN_String(int key_code, int i, forms::TextBox& box);
    void Get_VDN_Password(int key_ascii, int i);
    const Masked_Entry& Change_Entry(int i) const { return change_[i]; }
    bool New_Password_Valid = false;

private:
    void Set_Initial_State();

    Masked_Entry entry_;
    Masked_Entry change_[3];
    QString reference_password_;
};

// The global instance: created on first use; unloading the password window releases it, and the
// next use creates a fresh one.
clsPWDProcess& PWDProcess();
bool PWDProcess_Exists();
void Release_PWDProcess();
