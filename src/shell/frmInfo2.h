#pragma once
// The small information window: the program-start notice during start-up, the server
// connection notices, and the closing notice of the exit sequence. Fixed border, no title
// buttons, one centred label.
#include <QWidget>  // complete type for the forms headers
#include "platform/forms/forms.h"
#include "platform/runtime/vb.h"

#include <QString>
#include <QTimer>

class frmInfo2 : public forms::Form {
public:
    frmInfo2();

    // The closing notice in the language of Program_Settings (French unless it is 0).
    QString Closing_Text;

    // Shows "Le programme est en cours de fermeture! Veuillez patienter!" (French) or "The
    // program is closing! Please wait!" (English).
    void show_Closing_Message();
    // 4 unloads the window; 0 to 3 show clsLanguageProcess::Server_Connection_Message(index)
    // (3: the program-start notice). The program-start notice appears only once the start-up
    // has lasted Start_Notice_Delay_Ms: a start-up that ends sooner unloads it unseen, instead
    // of flashing it on the screen for a few milliseconds.
    void show_Server_Info2(vb::Byte index);
    static constexpr int Start_Notice_Delay_Ms = 400;

    FORM_CONTROL(Label, lblInfo);

protected:
    void Form_Design() override;
    void Form_Unload(int& Cancel) override;

private:
    QTimer start_notice_;  // the program-start notice's delay; any later notice stops it
};

inline frmInfo2& frmInfo2_() { return forms::instance<frmInfo2>(); }
