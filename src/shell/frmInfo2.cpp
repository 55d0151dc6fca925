#include "shell/frmInfo2.h"

#include "config/program_records.h"
#include "editions/edition.h"
#include "texts/clsLanguageProcess.h"

#include <QTimer>

frmInfo2::frmInfo2() : forms::Form("frmInfo2") {}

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
    ++notice_;
    Closing_Text = Program_Settings.Current_Language != 0
                       ? QStringLiteral("Le programme est en cours de fermeture! Veuillez patienter!")
                       : QStringLiteral("The program is closing! Please wait!");
    setVisible(true);
    lblInfo->setCaption(Closing_Text);
    Refresh();
}

void frmInfo2::show_Server_Info2(vb::Byte index) {
    const unsigned notice = ++notice_;
    if (index == 4) {
        Unload();
        return;
    }
    lblInfo->setCaption(LanguageProcess().Server_Connection_Message(index));
    if (index == 3 && !Visible()) {
        QTimer::singleShot(Start_Notice_Delay_Ms, window(), [this, notice] {
            if (notice != notice_ || !is_loaded() || is_unloading()) return;
            setVisible(true);
            Refresh();
        });
        return;
    }
    setVisible(true);
    Refresh();
}
