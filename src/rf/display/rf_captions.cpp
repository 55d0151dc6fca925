// The RF windows' texts in the interface language: the RF display, the RF address window, the
// vehicle search box, and the RF display's scan states and switch texts. Below the windows; the
// recaption of the loaded ones is in rf_recaption.cpp.
#include "rf/display/rf_captions.h"

#include "config/program_records.h"
#include "platform/forms/forms.h"
#include "rf/display/frmAddressProg.h"
#include "rf/display/frmInputBox.h"
#include "rf/display/frmRFShow.h"
#include "texts/clsLanguageProcess.h"
#include "texts/text_tables.h"

namespace rf_captions {

namespace {

int language() { return LanguageProcess().LanguageID; }
bool known(int language) { return language == 0 || language == 1; }

}  // namespace

void Apply_RF_Display_Texts(frmRFShow& w, int language) {
    if (!known(language)) return;
    const bool fr = language == 1;
    texts::apply_table(w, texts::RF_Display, fr);
    texts::apply_table(w, texts::RF_Display_Status_Scan, fr);
    forms::Control* monitor = w.find_control(QStringLiteral("tmrVehMonitor"));
    const bool running = monitor && monitor->Enabled();
    texts::apply_text(w, "staRFShow(3).Panels(5)",
                      running ? LanguageProcess().ActivateString : LanguageProcess().DisableString);
    texts::apply_table(w, texts::RF_Display_Status_View, fr);
}

void Apply_Address_Window_Texts(frmAddressProg& w, int language) {
    if (known(language)) texts::apply_table(w, texts::Address_Window, language == 1);
}

void Apply_Vehicle_Search_Texts(frmInputBox& w, int language) {
    if (known(language)) texts::apply_table(w, texts::Vehicle_Search, language == 1);
}

void Caption_RF_Display(frmRFShow& window) {
    // The display's own texts (login commands, scan states) are filled for the current language
    // too: it may load before the first language selection.
    LanguageProcess().Load_RF_Display_Texts();
    Apply_RF_Display_Texts(window, language());
}

void Caption_Address_Window(frmAddressProg& window) { Apply_Address_Window_Texts(window, language()); }

void Caption_Vehicle_Search(frmInputBox& window) { Apply_Vehicle_Search_Texts(window, language()); }

void Show_Connection_State(frmRFShow& window) {
    const clsLanguageProcess& lp = LanguageProcess();
    const bool on = Program_State.Connected != 0;
    texts::apply_text(window, "mnuRFShow(1)", on ? lp.DisconnectCaption : lp.ConnectCaption);
    texts::apply_text(window, "staRFShow(1).Panels(7)", on ? lp.ConnectString : lp.DisconnectString);
}

}  // namespace rf_captions

namespace modRFProcess {

namespace {

bool french() { return LanguageProcess().LanguageID == 1; }

}  // namespace

QString RF_Scan_Status_Message(int index) {
    static const char* const fr[5] = {"Arrêt", "En cours", "En attente", "En téléchargement -> serveur", "En pause"};
    static const char* const en[5] = {"Stop", "Scanning", "Waiting", "Uploading", "In break"};
    if (index < 0 || index > 4) return {};
    return QString::fromUtf8(french() ? fr[index] : en[index]);
}
QString Scan_Stopped_For_Link(const QString& vehicle) {
    return (french() ? QString::fromUtf8("Arrêt: lien radio %1") : QStringLiteral("Stopped: radio link %1")).arg(vehicle);
}
QString Activate_String() { return french() ? QString::fromUtf8("Activé") : QStringLiteral("Activated"); }
QString Disable_String() { return french() ? QString::fromUtf8("Désactivé") : QStringLiteral("Deactivated"); }
QString Opened_Caption() { return french() ? QStringLiteral("Ouvert") : QStringLiteral("Opened"); }
QString Closed_Caption() { return french() ? QString::fromUtf8("Fermé") : QStringLiteral("Closed"); }

}  // namespace modRFProcess
