#pragma once
// The language-dependent captions of the account windows (French and English), kept here
// until the interface text layer takes them over. Language: clsLanguageProcess.LanguageID
// (1 French, 0 English).
#include <QString>

class frmPassword;

namespace server_texts {

struct Caption {
    const char* control;  // control name, "(n)" for an array element
    const char* french;
    const char* english;
};

// The password window's captions, in the order they are written.
const Caption* Password_Captions(int& count);
// The password window's title for panel purpose n (0 to 3).
QString PWD_Form_Caption(int n);
// The title of the remote idle file chooser.
QString FTPFIlesSelection();
// Applies the password window's captions to `window` and, last, title 0 (as the text layer
// does).
void Update_Controls_of_frmPassword_Captions(frmPassword& window);

}  // namespace server_texts
