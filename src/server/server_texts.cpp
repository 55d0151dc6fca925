/*
 * Holds the French and English captions of the account windows and picks one by the current
 * language. The language is read at each pick, so a window already captioned keeps its old text
 * until the update function runs again.
 */
#include "server/server_texts.h"

#include "server/frmPassword.h"
#include "texts/clsLanguageProcess.h"

namespace server_texts {

namespace {

// Any identifier other than 1 gives English.
bool french() { return LanguageProcess().LanguageID == 1; }
QString pick(const char* fr, const char* en) { return QString::fromUtf8(french() ? fr : en); }

const Caption kPassword[] = {
    {"lblPWDIntro(0)", "Entrer votre mot de passe!", "Enter your password!"},
    {"cmdOK(0)", "Valider", "Validate"},
    {"cmdCancel(0)", "Quitter", "Quit"},
    {"lblPWDIntro(1)", "Veuillez entrer votre nom d'utilisateur!", "Please enter your user name!"},
    {"cmdOK(1)", "Créer", "Create"},
    {"cmdCancel(1)", "Quitter", "Quit"},
    {"lblNetUsername", "Entrer votre nom d'utilisateur!", "Enter your user name!"},
    {"lblNetPassword", "Entrer votre mot de passe!", "Enter your password!"},
    {"chkAutoLogin", "Accès automatique", "Automatic login"},
    {"lblPWDIntro(2)", "Entrer votre mot de passe!", "Enter your password!"},
    {"cmdOK(3)", "Valider", "Validate"},
    {"cmdCancel(3)", "Quitter", "Quit"},
};

// Chosen by row position, not by the text in the first column, so the order of the rows must
// follow the panel numbers.
const Caption kTitles[] = {
    {"0", "Création du mot de passe", "Password creation"},
    {"1", "Création du dossier FTP", "User folder creation"},
    {"2", "Accès à l'internet", "Internet access"},
    {"3", "Ouverture de Configuration", "Opening Configuration page"},
};

}  // namespace

// Hands out the static table itself, so the caller must not free it; `count` receives the number
// of rows.
const Caption* Password_Captions(int& count) {
    count = int(std::size(kPassword));
    return kPassword;
}

QString PWD_Form_Caption(int n) {
    // Guards the table index: a number outside 0 to 3 gives an empty title.
    if (n < 0 || n > 3) return QString();
    return pick(kTitles[n].french, kTitles[n].english);
}

QString FTPFIlesSelection() { return pick("Sélection de fichiers d'internet", "Internet files selection"); }

void Update_Controls_of_frmPassword_Captions(frmPassword& f) {
    for (const Caption& c : kPassword) {
        const QString name = QString::fromLatin1(c.control);
        const qsizetype open = name.indexOf(QLatin1Char('('));
        // Splits an array element's name: "cmdOK(3)" has "(" at 5, which leaves "cmdOK" and, with
        // the ")" chopped off, index 3. A name without "(" is looked up as it stands.
        forms::Control& ctl = open < 0 ? f.ctl(name) : f.ctl(name.left(open), name.mid(open + 1).chopped(1).toInt());
        ctl.setCaption(pick(c.french, c.english));
    }
    // Overwrites whatever title the window had, so a caller that wants another panel's title must
    // set it after this call.
    f.setCaption(PWD_Form_Caption(0));
}

}  // namespace server_texts
