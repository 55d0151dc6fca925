// The web login window says where the login page is: opened in the browser, or, when no browser
// opened it, a message like the workbook export's with the address, and the address kept in the
// window in a box it can be copied from; without a page setting it says what is missing.
//
// The window runs with the desktop's own opener. The desktop is made for each case: the
// freedesktop query of the default browser is a script on PATH that names one, names none or is
// missing, and the browser is a handler the desktop services hand https addresses to (or none,
// so handing the page over fails).
#include "server/clsInetProcess.h"
#include "server/frmWEBLogin.h"
#include "server/server_openers.h"
#include "server/server_settings.h"
#include "support/test_env.h"
#include "texts/clsLanguageProcess.h"

#include "platform/forms/dialogs.h"
#include "platform/textfile.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

const QString kPage = QStringLiteral("https://www.example.test/login");

// The browser: takes the addresses the desktop services hand it.
class Browser : public QObject {
    Q_OBJECT
public:
    QList<QUrl> pages;
public slots:
    void open(const QUrl& url) { pages << url; }
};

enum class Query { Names_Browser, Names_None, Missing };

// A desktop whose default-browser query answers as asked; PATH holds only it while it lives.
class Desktop {
public:
    Desktop(Query query, Browser* browser) : path_(qgetenv("PATH")) {
        if (query != Query::Missing) {
            QFile script(bin_.filePath("xdg-mime"));
            script.open(QIODevice::WriteOnly);
            script.write(query == Query::Names_Browser ? "#!/bin/sh\necho browser.desktop\n" : "#!/bin/sh\nexit 0\n");
            script.close();
            script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        }
        qputenv("PATH", bin_.path().toLocal8Bit());
        if (browser) QDesktopServices::setUrlHandler(QStringLiteral("https"), browser, "open");
    }
    ~Desktop() {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        qputenv("PATH", path_);
    }

private:
    QTemporaryDir bin_;
    QByteArray path_;
};

class WebLoginPage : public ::testing::Test {
protected:
    void SetUp() override {
        const QString app = QDir(testenv::root()).filePath("Brenmore Technologie/KestrelOn");
        QDir().mkpath(app);
        QDir::setCurrent(app);
        frmWEBLogin::Open_Url() = frmWEBLogin::Open_In_Desktop_Browser;
    }
    void TearDown() override {
        if (forms::instance_exists<frmWEBLogin>() && frmWEBLogin_().is_loaded()) frmWEBLogin_().Unload();
        forms::release_instance<frmWEBLogin>();
    }
    static void set_page(const QString& page) {
        textfile::write_lines(server_settings::File_Path(), {QStringLiteral("Web_Login_Page=") + page});
    }
    forms::ScriptedAnswerer answers_;
};

struct Case {
    int language;      // 1 French, 0 English
    Query query;       // what the desktop names as its browser
    bool browser;      // a browser takes the addresses handed to it
    bool opened;       // the page reached the browser
    const char* said;  // the start of what the window says
};

TEST_F(WebLoginPage, SaysWhereThePageIs) {
    const Case cases[] = {
        {0, Query::Names_Browser, true, true, "The login page opened in your browser."},
        {1, Query::Names_Browser, true, true, "La page de connexion s'est ouverte dans votre navigateur."},
        // The desktop names no browser: its opener is not even tried.
        {0, Query::Names_None, true, false, "No browser opened."},
        {1, Query::Missing, true, false, "Aucun navigateur ne s'est ouvert."},
        // It names one, but handing the page over fails.
        {0, Query::Names_Browser, false, false, "No browser opened."},
    };
    set_page(kPage);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        LanguageProcess().LanguageID = static_cast<vb::Byte>(c.language);
        InetProcess().Internet_Brenmore_Found = false;
        Browser browser;
        Desktop desktop(c.query, c.browser ? &browser : nullptr);
        // The message comes once the window shows, over it.
        bool window_shown_under_message = false;
        answers_.push_msgbox([&](const forms::MsgBoxCall&) {
            window_shown_under_message = frmWEBLogin_().window()->isVisible();
            return forms::vbOK;
        });
        EXPECT_EQ(server_openers::Open_Web_Login(nullptr), 0);
        QCoreApplication::processEvents();
        frmWEBLogin& w = frmWEBLogin_();
        EXPECT_EQ(browser.pages, c.opened ? QList<QUrl>{QUrl(kPage)} : QList<QUrl>{});
        EXPECT_EQ(w.State(), c.opened ? frmWEBLogin::Page_State::Opened : frmWEBLogin::Page_State::No_Browser);
        EXPECT_TRUE(w.lblWhere->Caption().startsWith(QString::fromUtf8(c.said))) << w.lblWhere->Caption().toStdString();
        // The address in a box the user can select and copy, not change.
        EXPECT_TRUE(w.txtAddress->Visible());
        EXPECT_EQ(w.txtAddress->Text(), kPage);
        EXPECT_TRUE(w.txtAddress->Locked());
        EXPECT_EQ(w.Caption(), kPage);
        EXPECT_EQ(InetProcess().Internet_Brenmore_Found, c.opened);
        if (c.opened) {
            EXPECT_TRUE(answers_.msgboxes.empty());
        } else {
            ASSERT_EQ(answers_.msgboxes.size(), 1u);
            const forms::MsgBoxCall& m = answers_.msgboxes.back();
            EXPECT_TRUE(m.prompt.startsWith(c.language == 1 ? QString::fromUtf8("La page de connexion est à l'adresse :\r\n")
                                                             : QStringLiteral("The login page is at:\r\n")))
                << m.prompt.toStdString();
            EXPECT_TRUE(m.prompt.contains(kPage)) << m.prompt.toStdString();
            EXPECT_EQ(m.title, c.language == 1 ? QString::fromUtf8("Page de connexion web") : QStringLiteral("Web login page"));
            EXPECT_TRUE(window_shown_under_message);
            // Shown again (activated again), it does not say it twice.
            w.Show();
            QCoreApplication::processEvents();
            EXPECT_EQ(answers_.msgboxes.size(), 1u);
        }
        w.Unload();
        answers_.msgboxes.clear();
    }
}

TEST_F(WebLoginPage, WithoutAPageSettingSaysWhatIsMissing) {
    LanguageProcess().LanguageID = 0;
    Browser browser;
    Desktop desktop(Query::Names_Browser, &browser);
    set_page(QString());
    server_openers::Open_Web_Login(nullptr);
    EXPECT_EQ(frmWEBLogin_().State(), frmWEBLogin::Page_State::No_Page);
    EXPECT_EQ(frmWEBLogin_().lblWhere->Caption(), "No login page: KRX_SERVER.ini has no Web_Login_Page setting.");
    EXPECT_FALSE(frmWEBLogin_().txtAddress->Visible());
    frmWEBLogin_().Unload();
    set_page("ftp://example.test/");
    server_openers::Open_Web_Login(nullptr);
    EXPECT_TRUE(frmWEBLogin_().lblWhere->Caption().startsWith("The Web_Login_Page setting of KRX_SERVER.ini is no web address"));
    EXPECT_EQ(frmWEBLogin_().txtAddress->Text(), "ftp://example.test/");
    EXPECT_TRUE(browser.pages.isEmpty());
    EXPECT_TRUE(answers_.msgboxes.empty());
}

}  // namespace

#include "test_web_login_page.moc"
