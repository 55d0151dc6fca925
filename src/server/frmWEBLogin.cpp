/*
 * Shows the web login page's address and has the desktop's browser open it. Form_Load reads the
 * address from the server settings, lays the controls out, hands the address to Navigate and turns
 * the result into state_, from which Show_Page_State picks the text. Navigate goes through the
 * replaceable function behind Open_Url and, on success, sets the found flag in InetProcess. When a
 * valid address was not opened, tell_pending_ carries that from Form_Load to the next
 * Form_Activate, which shows the message.
 */
#include "server/frmWEBLogin.h"

#include "platform/desktop_default.h"
#include "platform/globals.h"
#include "server/clsInetProcess.h"
#include "server/server_settings.h"
#include "shell/modErrInfo.h"
#include "shell/modKestrelOn_startup.h"
#include "texts/clsLanguageProcess.h"

#include <QDesktopServices>
#include <algorithm>

frmWEBLogin& frmWEBLogin_() { return forms::instance<frmWEBLogin>(); }

frmWEBLogin::frmWEBLogin() : Form("frmWEBLogin") {}

namespace {

// Whether the desktop names a browser for addresses of this scheme.
bool desktop_has_browser_for(const QUrl& url) {
    // The key is built from the address's own scheme, so an https address asks for
    // x-scheme-handler/https and an http one for x-scheme-handler/http.
    return desktop::has_default_program(QStringLiteral("x-scheme-handler/") + url.scheme());
}

// Tests start with an opener that hands the page to no browser and says so (the window then tells
// where the page is): no test ever starts a browser unless it installs the desktop's opener.
const GlobalReset reset_open_url([] { frmWEBLogin::Open_Url() = [](const QUrl&) { return false; }; });

// Language 1 gives the French texts; any other value gives the English ones.
bool french() { return LanguageProcess().LanguageID == 1; }

}  // namespace

bool frmWEBLogin::Open_In_Desktop_Browser(const QUrl& url) {
    return desktop_has_browser_for(url) && QDesktopServices::openUrl(url);
}

std::function<bool(const QUrl&)>& frmWEBLogin::Open_Url() {
    // One function object shared by all callers: assigning through the returned reference changes
    // the opener for every later Navigate.
    static std::function<bool(const QUrl&)> fn = Open_In_Desktop_Browser;
    return fn;
}

void frmWEBLogin::Form_Design() {
    // Sized here, placed when shown: centred on the window whose menu opens it.
    setWidth(10845);
    setHeight(7635);
    forms::PictureBox& page = wbrFTPLogin.create();
    page.setBorderStyle(0);
    page.setBackColor(forms::vbWindowBackground);
    // The label and the address box are children of the picture box, so Brenmore_WEB_Sizing places
    // them in its coordinates, not the form's.
    forms::Label& where = lblWhere.create(&page);
    where.setBackStyle(0);
    where.setAlignment(2);
    where.setWordWrap(true);
    forms::TextBox& address = txtAddress.create(&page);
    address.setLocked(true);
    address.setAlignment(2);
}

void frmWEBLogin::Form_Load() {
    const QString address = server_settings::Load().Web_Login_Page;
    setCaption(address);
    txtAddress->setText(address);
    Brenmore_WEB_Sizing();
    const bool opened = Navigate(address);
    const QUrl url(address);
    // Navigate returns false both for a refused address and for a failed opener, so its test is
    // repeated here to tell them apart: an https address nobody opened gives No_Browser, an ftp or
    // empty one No_Page.
    const bool valid = url.isValid() && (url.scheme().toLower() == "https" || url.scheme().toLower() == "http");
    state_ = opened ? Page_State::Opened : valid ? Page_State::No_Browser : Page_State::No_Page;
    Show_Page_State(address);
    tell_pending_ = state_ == Page_State::No_Browser;
}

void frmWEBLogin::Form_Activate() {
    if (!tell_pending_) return;
    // Cleared before the message shows, so that a further activation of the window does not show
    // it again.
    tell_pending_ = false;
    // As the workbook export does when nothing opens the workbook: where the page is.
    const QString address = txtAddress->Text();
    Message_Info m;
    m.Buttons = forms::vbOKOnly + forms::vbInformation;
    if (french()) {
        m.Title = QString::fromUtf8("Page de connexion web");
        m.Prompt = QString::fromUtf8("La page de connexion est à l'adresse :\r\n") + address +
                   QString::fromUtf8("\r\n\r\nAucun navigateur de cet ordinateur ne l'a ouverte : ouvrez cette "
                                     "adresse dans un navigateur (la fenêtre la garde, prête à copier).");
    } else {
        m.Title = QStringLiteral("Web login page");
        m.Prompt = QStringLiteral("The login page is at:\r\n") + address +
                   QStringLiteral("\r\n\r\nNo browser on this computer opened it: open this address in a browser "
                                  "(the window keeps it, ready to copy).");
    }
    modErrInfo::Show_Message(255, m);
}

// Reads state_, so the state must be set before the call.
void frmWEBLogin::Show_Page_State(const QString& address) {
    QString text;
    switch (state_) {
    case Page_State::Opened:
        text = french() ? QString::fromUtf8("La page de connexion s'est ouverte dans votre navigateur. Son adresse :")
                        : QStringLiteral("The login page opened in your browser. Its address:");
        break;
    case Page_State::No_Browser:
        text = french() ? QString::fromUtf8("Aucun navigateur ne s'est ouvert. Ouvrez cette adresse dans un "
                                            "navigateur pour vous connecter :")
                        : QStringLiteral("No browser opened. Open this address in a browser to log in:");
        break;
    case Page_State::No_Page:
        text = address.trimmed().isEmpty()
                   ? (french() ? QString::fromUtf8("Aucune page de connexion : le réglage Web_Login_Page manque dans "
                                                   "KRX_SERVER.ini.")
                               : QStringLiteral("No login page: KRX_SERVER.ini has no Web_Login_Page setting."))
                   : (french() ? QString::fromUtf8("Le réglage Web_Login_Page de KRX_SERVER.ini n'est pas une adresse "
                                                   "web (http ou https) :")
                               : QStringLiteral("The Web_Login_Page setting of KRX_SERVER.ini is no web address "
                                                "(http or https):"));
        break;
    }
    lblWhere->setCaption(text);
    // A setting that is no web address stays visible, so the user can see what was refused; only a
    // blank one hides the box.
    txtAddress->setVisible(!address.trimmed().isEmpty());
}

void frmWEBLogin::Form_Resize() {
    // Earlier resizes are skipped; Form_Load does the first sizing itself.
    if (Startup_Completed) Brenmore_WEB_Sizing();
}

void frmWEBLogin::Brenmore_WEB_Sizing() {
    // Moved first, because the sizes below are read from it.
    wbrFTPLogin->Move(ScaleLeft(), ScaleTop(), ScaleWidth(), ScaleHeight());
    // The text and the address in the middle of the page's place, 600 from its sides.
    const double width = std::max(1200.0, wbrFTPLogin->ScaleWidth() - 1200);
    // An inner width of 10800 gives a width of 9600 and a left of 600; at 2000 the minimum of 1200
    // applies and left is 400.
    const double left = (wbrFTPLogin->ScaleWidth() - width) / 2;
    const double text_height = 480, box_height = 315, gap = 120;
    // The block is 915 high: in a height of 7200 it starts at 3142.5 and the address box at
    // 3742.5. Below 915 it stays at the top edge.
    const double top = std::max(0.0, (wbrFTPLogin->ScaleHeight() - text_height - gap - box_height) / 2);
    lblWhere->Move(left, top, width, text_height);
    txtAddress->Move(left, top + text_height + gap, width, box_height);
}

bool frmWEBLogin::Navigate(const QString& address) {
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "https" && scheme != "http")) return false;
    if (!Open_Url()(url)) return false;
    // Called directly once the opener reports success, so it means the address was handed over,
    // not that the page has loaded.
    wbrFTPLogin_DocumentComplete();
    return true;
}

void frmWEBLogin::wbrFTPLogin_DocumentComplete() { InetProcess().Internet_Brenmore_Found = true; }
