#pragma once
// The web login window: the maker's web login page. No browser engine is embedded: the page opens
// in the desktop's browser (once per opening of the window), and the window, in the browser's
// place, says where the page is, with its address in a box from which it can be copied. When no
// browser opens it, a message says so and where the page is.
#include <QWidget>  // the forms headers use QWidget as a complete type
#include "platform/forms/forms.h"

#include <QUrl>
#include <functional>

class frmWEBLogin : public forms::Form {
public:
    frmWEBLogin();

    FORM_CONTROL(PictureBox, wbrFTPLogin);  // the browser's place: fills the inner area
    FORM_CONTROL(Label, lblWhere);          // on it: what became of the page
    FORM_CONTROL(TextBox, txtAddress);      // and its address (locked, selectable)

    // Opens an address in the desktop's browser (tests replace it; Open_In_Desktop_Browser by
    // default). Only http and https.
    static std::function<bool(const QUrl&)>& Open_Url();
    // Asks the desktop for its browser first: a desktop without one opens nothing, although
    // launching its opener would succeed. False when no browser was handed the address.
    static bool Open_In_Desktop_Browser(const QUrl& url);
    // Sends the desktop browser to the page; DocumentComplete follows when it was handed over.
    bool Navigate(const QString& address);
    void Brenmore_WEB_Sizing();
    void wbrFTPLogin_DocumentComplete();

    // What the window says: the page opened in the browser, no browser opened it, or no page.
    enum class Page_State { Opened, No_Browser, No_Page };
    Page_State State() const { return state_; }

protected:
    void Form_Design() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;

private:
    void Show_Page_State(const QString& address);
    Page_State state_ = Page_State::No_Page;
    bool tell_pending_ = false;  // the no-browser message, once the window shows
};

frmWEBLogin& frmWEBLogin_();
