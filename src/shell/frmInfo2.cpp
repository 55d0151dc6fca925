#include "shell/frmInfo2.h"

#include "config/program_records.h"
#include "editions/edition.h"
#include "texts/clsLanguageProcess.h"

#include <QTimer>

frmInfo2::frmInfo2() : forms::Form("frmInfo2") {
    // The delayed start notice runs on the form's own timer: destroyed with the form, it can
    // never call a form that is gone (the window may outlive the form until its deferred
    // deletion, so it cannot carry the timer).
    start_notice_.setSingleShot(true);
    start_notice_.setInterval(Start_Notice_Delay_Ms);
    start_notice_.callOnTimeout([this] {
        if (!is_loaded() || is_unloading()) return;
        setVisible(true);
        Refresh();
    });
}

void frmInfo2::Form_Design() {
    setCaption(edition().Product_Caption_Word);  // an empty title would show the executable's name
    setBorderStyle(1);  // fixed single
    setControlBox(false);
    setMinButton(false);
    setMaxButton(false);
    // At its fixed place, high enough for its label (240 above and below it, the title bar and
    // borders counted): 1200 left the label's lower part under the window's edge.
    Move(5310, 5730, 5175, 240 + 732 + 240 + 405);
    forms::Label& info = lblInfo.create();
    info.Move(360, 240, 4500, 732);
    info.setWordWrap(true);
    info.setAlignment(2);  // centred
}

void frmInfo2::show_Closing_Message() {
    start_notice_.stop();
    Closing_Text = Program_Settings.Current_Language != 0
                       ? QStringLiteral("Le programme est en cours de fermeture! Veuillez patienter!")
                       : QStringLiteral("The program is closing! Please wait!");
    setVisible(true);
    lblInfo->setCaption(Closing_Text);
    Refresh();
}

void frmInfo2::show_Server_Info2(vb::Byte index) {
    // A later notice replaces a start notice still waiting to appear.
    start_notice_.stop();
    if (index == 4) {
        Unload();
        return;
    }
    lblInfo->setCaption(LanguageProcess().Server_Connection_Message(index));
    if (index == 3 && !Visible()) {
        start_notice_.start();
        return;
    }
    setVisible(true);
    Refresh();
}

void frmInfo2::Form_Unload(int& Cancel) {
    (void)Cancel;
    start_notice_.stop();  // an unloaded window shows no late notice
}
