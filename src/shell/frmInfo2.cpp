#include "shell/frmInfo2.h"

#include "config/program_records.h"
#include "editions/edition.h"
#include "texts/clsLanguageProcess.h"

frmInfo2::frmInfo2() : forms::Form("frmInfo2") {}

void frmInfo2::Form_Design() {
    setCaption(edition().Product_Caption_Word);  // an empty title would show the executable's name
    setBorderStyle(1);  // fixed single
    setControlBox(false);
    setMinButton(false);
    setMaxButton(false);
    Move(5310, 5730, 5175, 1200);
    forms::Label& info = lblInfo.create();
    info.Move(360, 240, 4500, 732);
    info.setAlignment(2);  // centred
}

void frmInfo2::show_Closing_Message() {
    Closing_Text = Program_Settings.Current_Language != 0
                       ? QStringLiteral("Le programme est en cours de fermeture! Veuillez patienter!")
                       : QStringLiteral("The program is closing! Please wait!");
    setVisible(true);
    lblInfo->setCaption(Closing_Text);
    Refresh();
}

void frmInfo2::show_Server_Info2(vb::Byte index) {
    if (index == 4) {
        Unload();
        return;
    }
    setVisible(true);
    lblInfo->setCaption(LanguageProcess().Server_Connection_Message(index));
    Refresh();
}
