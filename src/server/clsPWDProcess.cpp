/*
 * Keeps typed passwords hidden behind a star echo and checks them against the partner password
 * file or the firmware access code. For each key, Key_Down notes the selection or deletes,
 * Key_Press edits the hidden text, and Changed then puts the stars back into the box. The main
 * password uses one entry, the password change three more. A successful full view check or change
 * ends in Grant_Full_View, which writes the accepted password from the main entry to the file, so
 * that entry must still hold it then.
 */
#include "server/clsPWDProcess.h"

#include "config/program_records.h"
#include "platform/forms/label_text.h"
#include "platform/paths.h"
#include "platform/runtime/vb.h"
#include "platform/textfile.h"
#include "server/modKestrelOn_scrambler.h"
#include "server/server_settings.h"
#include "shell/modErrInfo.h"
#include "shell/modErrorLog.h"

#include <QFile>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int Message_Password_Change_Invalid = 105;

std::unique_ptr<clsPWDProcess>& slot() {
    static std::unique_ptr<clsPWDProcess> p;
    return p;
}
// Set by Release_PWDProcess, which destroys nothing itself: the object stays until the next
// PWDProcess call replaces it.
bool stale = false;

}  // namespace

clsPWDProcess& PWDProcess() {
    if (stale || !slot()) {
        // A released instance may still have a handler on the stack: it goes at the next turn
        // of the event loop, not now.
        if (slot()) {
            auto* old = slot().release();
            // The slot has already given up ownership, so this deferred delete is the only one,
            // and references held by running handlers stay valid until then.
            QTimer::singleShot(0, [old] { delete old; });
        }
        stale = false;
        slot() = std::make_unique<clsPWDProcess>();
    }
    return *slot();
}

bool PWDProcess_Exists() { return slot() && !stale; }

void Release_PWDProcess() { stale = true; }

// ---- Masked entry ----------------------------------------------------------------------------

void Masked_Entry::Key_Down(int key_code, forms::TextBox& box) {
    // Read at key down, while the box still has the selection that the key is about to change.
    const int s = box.SelStart();
    const int l = box.SelLength();
    Selection_Start = s;
    Selection_Length = 0;
    if (key_code != 46 && key_code != 8) {
        Selection_Length = l;
        return;
    }
    // With "abcd" and s = 1, l = 2, both strings lose two characters, "ad" remains and Count goes
    // from 4 to 2.
    if (l > 0) {
        Input.remove(s, l);
        Echo.remove(s, l);
        Count = std::max(0, Count - l);
    } else if (key_code == 8) {
        // Backspace at the very start has nothing before it to remove, so Count stays in step with
        // the text.
        if (s > 0 && s <= Input.size()) {
            Input.remove(s - 1, 1);
            Echo.remove(s - 1, 1);
            --Count;
        }
    } else if (s < Input.size()) {
        Input.remove(s, 1);
        Echo.remove(s, 1);
        --Count;
    }
    // After a deletion Changed must not send the caret to the end.
    Restore_Caret = false;
}

void Masked_Entry::Key_Press(int key_ascii) {
    // Control codes and the blank are ignored. Backspace may also arrive here as code 8, but
    // Key_Down has already handled it.
    if (key_ascii <= 32) return;
    const int s = Selection_Start, l = Selection_Length;
    // The noted selection is used once, so a further character without a new key down is appended
    // instead of replacing again.
    Selection_Length = 0;
    if (l > 0 && s >= 0 && s + l <= Input.size()) {
        // Typed over a selection: the character takes its place, as in the box.
        Input.replace(s, l, QChar(key_ascii));
        Echo.replace(s, l, QLatin1Char('*'));
        // Typing "x" over "bc" in "abcd" gives "axd": 4 - 2 + 1 = 3.
        Count = Count - l + 1;
    } else {
        Input += QChar(key_ascii);
        Echo += QLatin1Char('*');
        ++Count;
    }
    Restore_Caret = true;
}

void Masked_Entry::Changed(forms::TextBox& box) {
    box.setText(Echo);
    if (Restore_Caret) box.setSelStart(Count);
}

// ---- Class --------------------------------------------------------------------------------------

clsPWDProcess::clsPWDProcess() { Set_Initial_State(); }

void clsPWDProcess::Set_Initial_State() {
    PasswowrdPassed = false;
    entry_.Clear();
    CreateUserName_Cancelled = false;
    Clear_Change_Entries();
}

void clsPWDProcess::Reset_Password() { entry_.Clear(); }

// Clears the same entry as Reset_Password, so the two passwords cannot be held at the same time.
void clsPWDProcess::Reset_Net_Password() { entry_.Clear(); }

void clsPWDProcess::Get_Password(int key_ascii) { entry_.Key_Press(key_ascii); }

void clsPWDProcess::Process_Deleted_String(int key_code, forms::TextBox& box) { entry_.Key_Down(key_code, box); }

void clsPWDProcess::Update_Password_Input(forms::TextBox& box) { entry_.Changed(box); }

void clsPWDProcess::setPassword_Input(const QString& s) {
    entry_.Input = s;
    // Input, Echo and Count are set together because the editing code relies on their equal
    // length.
    entry_.Echo = QString(s.size(), QLatin1Char('*'));
    entry_.Count = int(s.size());
}

// ---- Partner password file --------------------------------------------------------------------

QString clsPWDProcess::Password_File_Path() { return paths::app_file(QStringLiteral("vdnpwd.dwp")); }

bool clsPWDProcess::setVDQ_Password_File_Input(const QString& password) {
    // Owner-only; keyed when the installation sets a key, else the plain scrambled line.
    const QString secret = server_settings::Load().Partner_File_Key;
    const QString line = secret.isEmpty() ? modKestrelOn::Scramble_Text(password, Password_File_Key())
                                          : modKestrelOn::Scramble_Text_Keyed(password, secret);
    const bool ok = textfile::write_private_lines(Password_File_Path(), {line});
    if (!ok) modErrorLog::Write_Scan_History_Log(QStringLiteral("clsPWDProcess: the partner password file could not be written"));
    return ok;
}

QString clsPWDProcess::Read_Password_Line(const QString& line) {
    // A keyed line of the installation's key, else a plain line (files written before the key
    // was set stay readable; the next write keys them).
    const QString secret = server_settings::Load().Partner_File_Key;
    if (!secret.isEmpty()) {
        // A line that does not open with the key falls through to the plain reading below.
        if (const auto clear = modKestrelOn::Unscramble_Text_Keyed(line, secret)) return *clear;
    }
    return modKestrelOn::Unscramble_Text(line);
}

QString clsPWDProcess::VDQ_Password_File_Input() {
    const QString path = Password_File_Path();
    const QString fallback = server_settings::Load().Partner_Password;
    // A missing file is written with the default and read back in the same pass. An unreadable one
    // is removed in one pass and recreated in the next, and the limit of three keeps a file that
    // never reads back from looping forever.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!QFile::exists(path) && !setVDQ_Password_File_Input(fallback)) return fallback;
        const auto lines = textfile::read_lines(path);
        if (lines && !lines->isEmpty()) {
            const QString clear = Read_Password_Line(vb::Trim(lines->first()));
            if (!clear.isEmpty()) return clear;
        }
        textfile::remove_file(path);
    }
    return fallback;  // the file can neither be read nor replaced: the default still opens
}

bool clsPWDProcess::Verify_Valdrin_Password(bool full_view) {
    PasswowrdPassed = false;
    reference_password_ = full_view ? VDQ_Password_File_Input() : server_settings::Load().Firmware_Access_Code;
    PasswowrdPassed = reference_password_ == entry_.Input;
    // Must run before Reset_Password, because it takes the password to write from the typed entry.
    if (full_view && PasswowrdPassed) Grant_Full_View();
    Reset_Password();
    return PasswowrdPassed;
}

void clsPWDProcess::Grant_Full_View() {
    PasswowrdPassed = true;
    reference_password_ = entry_.Input;
    // Writing the accepted password again also turns a plain line into a keyed one once the
    // installation has a key.
    setVDQ_Password_File_Input(entry_.Input);
    Program_State.Priority_Mode = vb::False;
}

bool clsPWDProcess::Validate_New_VDN_Password() {
    reference_password_ = VDQ_Password_File_Input();
    // An empty new password would be written and then read back as an unreadable file: refused.
    New_Password_Valid = !change_[1].Input.isEmpty() && change_[2].Input == change_[1].Input &&
                         reference_password_ == change_[0].Input;
    if (!New_Password_Valid) {
        modErrInfo::Show_Message(Message_Password_Change_Invalid);
        return false;
    }
    reference_password_ = change_[1].Input;
    // The new password must be in the main entry before Grant_Full_View, which writes that entry
    // to the file and would otherwise put other text over the new password.
    setPassword_Input(change_[1].Input);
    setVDQ_Password_File_Input(change_[1].Input);
    Grant_Full_View();
    return true;
}

void clsPWDProcess::Clear_Change_Entries() {
    for (int i = 0; i < 3; ++i) change_[i].Clear();
    New_Password_Valid = false;
}

// The index is 0 for the old password, 1 for the new and 2 for its repeat; it is not checked, so
// callers must stay in that range.
void clsPWDProcess::Update_VDN_Password_Input(int i, forms::TextBox& box) { change_[i].Changed(box); }

void clsPWDProcess::Process_Deleted_VDN_String(int key_code, int i, forms::TextBox& box) {
    change_[i].Key_Down(key_code, box);
}

void clsPWDProcess::Get_VDN_Password(int key_ascii, int i) { change_[i].Key_Press(key_ascii); }
