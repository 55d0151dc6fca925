/*
 * Puts the texts of the RF windows into the selected language. Recaption answers a language change
 * and touches just the windows already loaded, while the Caption_ functions take a window from
 * their caller and use the current language; both ways end in the same helper for each window. The
 * helpers apply the text tables and leave the window as it is for a language other than 0 or 1.
 * The connect command and its panel also depend on Program_State, so Show_Connection_State sets
 * them apart from the tables.
 */
#include "rf/rf_captions.h"

#include "config/program_records.h"
#include "editions/edition.h"
#include "platform/forms/forms.h"
#include "rf/frmAddressProg.h"
#include "rf/frmRFShow.h"
#include "texts/clsLanguageProcess.h"
#include "texts/text_tables.h"

namespace rf_captions {

namespace {

// The window of type F while it is loaded, else nullptr (never loads or creates it).
template <class F, F& (*Instance)()>
F* loaded() {
    // The existence test must come first, since calling Instance() for a window not yet made would
    // create it.
    if (!forms::instance_exists<F>() || !Instance().is_loaded()) return nullptr;
    return &Instance();
}

int language() { return LanguageProcess().LanguageID; }
bool known(int language) { return language == 0 || language == 1; }

void Caption_Display(frmRFShow& w, int language) {
    if (!known(language)) return;
    const bool fr = language == 1;
    texts::apply_table(w, texts::RF_Display, fr);
    texts::apply_table(w, texts::RF_Display_Status_Scan, fr);
    forms::Control* monitor = w.find_control(QStringLiteral("tmrVehMonitor"));
    const bool running = monitor && monitor->Enabled();
    // Panel 5 tells the state of the timer, so it is worked out here and not taken from a table. A
    // display without the timer counts as not running and gets DisableString.
    texts::apply_text(w, "staRFShow(3).Panels(5)",
                      running ? LanguageProcess().ActivateString : LanguageProcess().DisableString);
    texts::apply_table(w, texts::RF_Display_Status_View, fr);
}

void Caption_Address(frmAddressProg& w, int language) {
    if (known(language)) texts::apply_table(w, texts::Address_Window, language == 1);
}

void Caption_Search(frmInputBox& w, int language) {
    if (known(language)) texts::apply_table(w, texts::Vehicle_Search, language == 1);
}

}  // namespace

void Recaption(const texts::Text_Change& change) {
    if (change.kind != texts::Text_Change::Kind::Language) return;
    frmRFShow* display = loaded<frmRFShow, frmRFShow_>();
    if (edition().RF_Display) {
        if (frmAddressProg* w = loaded<frmAddressProg, frmAddressProg_>()) Caption_Address(*w, change.language);
        if (display) Caption_Display(*display, change.language);
    }
    if (frmInputBox* w = loaded<frmInputBox, frmInputBox_>()) Caption_Search(*w, change.language);
    // Outside the edition test, so a loaded display has its connection texts renewed in either
    // case.
    if (display) Show_Connection_State(*display);
}

void Caption_RF_Display(frmRFShow& window) {
    // The display's own texts (login commands, scan states) are filled for the current language
    // too: it may load before the first language selection.
    LanguageProcess().Load_RF_Display_Texts();
    Caption_Display(window, language());
}

void Caption_Address_Window(frmAddressProg& window) { Caption_Address(window, language()); }

void Caption_Vehicle_Search(frmInputBox& window) { Caption_Search(window, language()); }

void Show_Connection_State(frmRFShow& window) {
    const clsLanguageProcess& lp = LanguageProcess();
    const bool on = Program_State.Connected != 0;
    // The menu names the action and the panel the state: while connected, the menu reads
    // DisconnectCaption and the panel ConnectString.
    texts::apply_text(window, "mnuRFShow(1)", on ? lp.DisconnectCaption : lp.ConnectCaption);
    texts::apply_text(window, "staRFShow(1).Panels(7)", on ? lp.ConnectString : lp.DisconnectString);
}

}  // namespace rf_captions
