#pragma once
// The web login window: the maker's web login page. No browser engine is embedded: the window
// names the page and opens it in the desktop's browser (once per opening of the window).
#include <QWidget>  // the forms headers use QWidget as a complete type
#include "platform/forms/forms.h"

#include <QUrl>
#include <functional>

class frmWEBLogin : public forms::Form {
public:
    frmWEBLogin();

    FORM_CONTROL(Label, wbrFTPLogin);  // fills the inner area, shows the page address

    // Opens an address in the desktop's browser (tests replace it). Only http and https.
    static std::function<bool(const QUrl&)>& Open_Url();
    // Sends the desktop browser to the page; DocumentComplete follows when it was handed over.
    bool Navigate(const QString& address);
    void Brenmore_WEB_Sizing();
    void wbrFTPLogin_DocumentComplete();

protected:
    void Form_Design() override;
    void Form_Load() override;
    void Form_Resize() override;
};

frmWEBLogin& frmWEBLogin_();
