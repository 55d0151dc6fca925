#include "server/frmWEBLogin.h"

#include "server/clsInetProcess.h"
#include "server/server_settings.h"
#include "shell/modKestrelOn_startup.h"

#include <QDesktopServices>

frmWEBLogin& frmWEBLogin_() { return forms::instance<frmWEBLogin>(); }

frmWEBLogin::frmWEBLogin() : Form("frmWEBLogin") {}

std::function<bool(const QUrl&)>& frmWEBLogin::Open_Url() {
    static std::function<bool(const QUrl&)> fn = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return fn;
}

void frmWEBLogin::Form_Design() {
    // Sized here, placed when shown: centred on the window whose menu opens it.
    setWidth(10845);
    setHeight(7635);
    wbrFTPLogin.create();
    wbrFTPLogin->setAlignment(2);
    wbrFTPLogin->setWordWrap(true);
}

void frmWEBLogin::Form_Load() {
    const QString address = server_settings::Load().Web_Login_Page;
    setCaption(address);
    wbrFTPLogin->setCaption(address);
    Brenmore_WEB_Sizing();
    Navigate(address);
}

void frmWEBLogin::Form_Resize() {
    if (Startup_Completed) Brenmore_WEB_Sizing();
}

void frmWEBLogin::Brenmore_WEB_Sizing() {
    wbrFTPLogin->Move(ScaleLeft(), ScaleTop(), ScaleWidth(), ScaleHeight());
}

bool frmWEBLogin::Navigate(const QString& address) {
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "https" && scheme != "http")) return false;
    if (!Open_Url()(url)) return false;
    wbrFTPLogin_DocumentComplete();
    return true;
}

void frmWEBLogin::wbrFTPLogin_DocumentComplete() { InetProcess().Internet_Brenmore_Found = true; }
