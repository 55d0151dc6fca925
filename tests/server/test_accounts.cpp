// Password dialog, partner password file, client login file, server link and the remote idle
// file chooser (against a real local FTP server where the server is involved).
#include "config/program_records.h"
#include "link/line_owner.h"
#include "server/clsInetProcess.h"
#include "server/clsPWDProcess.h"
#include "server/frmFTP.h"
#include "server/frmFTPFiles.h"
#include "server/frmPassword.h"
#include "server/frmWEBLogin.h"
#include "server/ftp_server.h"
#include "server/modKestrelOn_scrambler.h"
#include "server/remote_list.h"
#include "server/server_openers.h"
#include "server/server_window_port.h"
#include "idle_data/modDataProcess.h"
#include "platform/workbook.h"
#include "rf/display/frmRFShow.h"
#include "rf/engine/modRFProcess_files.h"
#include "server/server_settings.h"
#include "shell/modErrInfo.h"
#include "shell/modErrorLog.h"
#include "support/test_env.h"

#include "platform/forms/dialogs.h"
#include "platform/singleton.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QDesktopServices>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>

namespace {

// The local test server's account (made up for the test run).
const QString kMakerPassword = QStringLiteral("test-account-pw");

bool owner_only(const QString& path) {
    const auto perms = QFile::permissions(path);
    return (perms & QFileDevice::ReadOwner) &&
           !(perms & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther));
}

class Accounts : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = QDir(testenv::root()).filePath("Brenmore Technologie/KestrelOn");
        for (const char* sub : {"", "/Temp", "/FTP"}) QDir().mkpath(app_ + sub);
        QDir::setCurrent(app_);
    }
    void TearDown() override {
        forms::release_instance<frmPassword>();
        forms::release_instance<frmFTP>();
        forms::release_instance<frmFTPFiles>();
        forms::release_instance<frmWEBLogin>();
        if (forms::instance_exists<frmRFShow>()) frmRFShow_().Unload();
        forms::release_instance<frmRFShow>();
    }
    QStringList file_lines(const QString& name) { return textfile::read_lines(app_ + "/" + name).value_or(QStringList()); }
    QString trace() {
        QFile f(modErrorLog::Scan_History_Log_Path());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QString app_;
    forms::ScriptedAnswerer answers;
};

// Stands in for the configuration window where a test is about what the account windows decide.
struct Window_Recorder final : Server_Window_Port {
    QStringList calls;
    void Show_From_RF() override { calls << "from RF"; }
    void Show_Standard_Config() override { calls << "standard"; }
    void Show_Firmware_Window() override { calls << "firmware"; }
    void Apply_Unit_System(int unit) override { calls << "unit " + QString::number(unit); }
};

void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

TEST_F(Accounts, PartnerPasswordFile) {
    clsPWDProcess& p = PWDProcess();
    // No file: the default passes and leaves one scrambled line.
    p.setPassword_Input("quintel");
    EXPECT_TRUE(p.Verify_Valdrin_Password(true));
    const QStringList first = file_lines("vdnpwd.dwp");
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0].size(), 42);
    EXPECT_TRUE(owner_only(clsPWDProcess::Password_File_Path()));
    EXPECT_EQ(p.Password_Input(), "");  // the typed text is gone after the check
    p.setPassword_Input("quintel");
    EXPECT_TRUE(p.Verify_Valdrin_Password(true));
    EXPECT_NE(file_lines("vdnpwd.dwp"), first);
    // Wrong password: no pass.
    p.setPassword_Input("Quintel");
    EXPECT_FALSE(p.Verify_Valdrin_Password(true));
    // The firmware code passes whatever the file holds, and the file is not rewritten.
    const QStringList before = file_lines("vdnpwd.dwp");
    p.setPassword_Input("lorqetavim");
    EXPECT_TRUE(p.Verify_Valdrin_Password(false));
    EXPECT_EQ(file_lines("vdnpwd.dwp"), before);
    // A damaged file is recreated with the default.
    textfile::write_lines(app_ + "/vdnpwd.dwp", {"12x456"});
    EXPECT_EQ(p.VDQ_Password_File_Input(), "quintel");
    EXPECT_EQ(modKestrelOn::Unscramble_Text(file_lines("vdnpwd.dwp").value(0)), "quintel");
}

// With a key in the settings the file is keyed: unreadable without the key, read with it; a file
// written before the key was set still reads, and the next passed check keys it. Owner-only,
// also when it replaces a file that others could read.
TEST_F(Accounts, PartnerPasswordFileKeyedAndOwnerOnly) {
    const QString path = clsPWDProcess::Password_File_Path();
    ASSERT_TRUE(textfile::write_lines(path, {modKestrelOn::Scramble_Text("older", "quintel")}));
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadOther | QFileDevice::ReadGroup);
    textfile::write_lines(server_settings::File_Path(), {"Partner_File_Key=k3y-of-this-site"});
    clsPWDProcess& p = PWDProcess();
    EXPECT_EQ(p.VDQ_Password_File_Input(), "older");  // a plain file of before stays readable
    p.setPassword_Input("older");
    ASSERT_TRUE(p.Verify_Valdrin_Password(true));
    const QString line = file_lines("vdnpwd.dwp").value(0);
    EXPECT_EQ(line.size(), 30);
    for (QChar c : line) EXPECT_TRUE(c.isDigit());
    EXPECT_NE(modKestrelOn::Unscramble_Text(line), "older") << "no key, no password";
    EXPECT_EQ(modKestrelOn::Unscramble_Text_Keyed(line, "k3y-of-this-site"), std::optional<QString>("older"));
    EXPECT_EQ(modKestrelOn::Unscramble_Text_Keyed(line, "another-key"), std::nullopt);
    EXPECT_EQ(p.VDQ_Password_File_Input(), "older");
    EXPECT_TRUE(owner_only(path));
    // Two passed checks, two different lines.
    p.setPassword_Input("older");
    ASSERT_TRUE(p.Verify_Valdrin_Password(true));
    EXPECT_NE(file_lines("vdnpwd.dwp").value(0), line);
    EXPECT_EQ(p.VDQ_Password_File_Input(), "older");
}

TEST_F(Accounts, NoServerIsBuiltIn) {
    const Server_Settings none;
    EXPECT_TRUE(none.FTP_Host.isEmpty());
    EXPECT_TRUE(none.FTP_User.isEmpty());
    EXPECT_TRUE(none.FTP_Password.isEmpty());
    EXPECT_TRUE(none.Web_Login_Page.isEmpty());
    EXPECT_EQ(server_settings::Load().Missing_Server_Setting(), "FTP_Host");
    textfile::write_lines(server_settings::File_Path(), {"FTP_Host = ftp.example.test:2121 ", "FTP_User=fleet", "junk line"});
    EXPECT_EQ(server_settings::Load().FTP_Host, "ftp.example.test:2121");
    EXPECT_EQ(server_settings::Load().Missing_Server_Setting(), "FTP_Password");
    textfile::write_lines(server_settings::File_Path(), {"FTP_Host=h", "FTP_User=u", "FTP_Password=p"});
    EXPECT_TRUE(server_settings::Load().Server_Named());
}

TEST_F(Accounts, BuiltInCodesComeFromTheSettingsFile) {
    textfile::write_lines(server_settings::File_Path(),
                          {"RF_Access_Code=open-rf", "Firmware_Access_Code=", "Partner_Password=partner2"});
    const Server_Settings s = server_settings::Load();
    EXPECT_EQ(s.RF_Access_Code, "open-rf");
    EXPECT_EQ(s.Firmware_Access_Code, "lorqetavim");  // an empty value keeps the default
    EXPECT_EQ(PWDProcess().VDQ_Password_File_Input(), "partner2");
    Window_Recorder window;
    const ports::Slot<Server_Window_Port>::Override recorder(Server_Window_Slot(), window);
    PWDProcess().setPassword_Input("mirt");
    frmPassword_().cmdOK_Click(0);
    EXPECT_TRUE(window.calls.isEmpty());
    // The right code: the RF display gives way to the configuration window.
    frmRFShow_().Show(forms::vbModeless);
    ASSERT_TRUE(frmRFShow_().Visible());
    PWDProcess().setPassword_Input("open-rf");
    frmPassword_().cmdOK_Click(0);
    EXPECT_EQ(window.calls, QStringList{"from RF"});
    EXPECT_FALSE(frmRFShow_().Visible());
}

TEST_F(Accounts, PartnerPanelCommands) {
    Window_Recorder window;
    const ports::Slot<Server_Window_Port>::Override recorder(Server_Window_Slot(), window);
    server_openers::Open_Partner_Panel(nullptr);
    PWDProcess().setPassword_Input("wrong");
    frmPassword_().cmdOK_Click(3);
    ASSERT_EQ(answers.msgboxes.size(), 1u);  // message 106, the window stays
    EXPECT_TRUE(frmPassword_().Visible());
    EXPECT_EQ(PWDProcess().Password_Input(), "");
    PWDProcess().setPassword_Input("quintel");
    frmPassword_().cmdOK_Click(3);
    EXPECT_EQ(window.calls, QStringList{"standard"});
    EXPECT_FALSE(frmPassword_().is_loaded());

    server_openers::Open_Partner_Panel(nullptr);
    frmPassword_().optMode(1).setValue(true);
    PWDProcess().setPassword_Input("lorqetavim");
    frmPassword_().cmdOK_Click(3);
    EXPECT_EQ(window.calls, (QStringList{"standard", "firmware"}));

    // The first unit click after the window loads changes nothing; the next one applies.
    server_openers::Open_Partner_Panel(nullptr);
    frmPassword_().optMode(3).setValue(true);
    EXPECT_TRUE(frmPassword_().fraUnitSelect->Visible());
    EXPECT_FALSE(frmPassword_().fraPWD(3).Visible());
    frmPassword_().optUnit(1).setValue(true);
    EXPECT_EQ(window.calls.size(), 2);
    frmPassword_().optUnit(0).setValue(true);
    EXPECT_EQ(window.calls, (QStringList{"standard", "firmware", "unit 0"}));
    EXPECT_FALSE(frmPassword_().is_loaded());
}

TEST_F(Accounts, PasswordChangeRefusesAnEmptyPassword) {
    clsPWDProcess& p = PWDProcess();
    p.VDQ_Password_File_Input();
    frmPassword& f = frmPassword_();
    auto type_into = [&](int i, const QString& text) {
        for (QChar c : text) p.Get_VDN_Password(c.unicode(), i);
        p.Update_VDN_Password_Input(i, f.txtVDNPassword(i));
    };
    type_into(0, "quintel");
    f.cmdVDNPWDOK_Click();  // new and repeat empty
    ASSERT_EQ(answers.msgboxes.size(), 1u);
    EXPECT_EQ(p.VDQ_Password_File_Input(), "quintel");
    type_into(1, "fresh");
    type_into(2, "fresh");
    f.cmdVDNPWDOK_Click();
    EXPECT_EQ(answers.msgboxes.size(), 1u);
    EXPECT_EQ(PWDProcess().VDQ_Password_File_Input(), "fresh");
}

TEST_F(Accounts, MaskedEntryRules) {
    clsPWDProcess& p = PWDProcess();
    frmPassword& f = frmPassword_();
    f.show_PWD_Interface(0);
    // The panel's size, the window widened where its title needs more.
    EXPECT_EQ(f.Width(), std::max(3834.0, frmPassword::Title_Bar_Width(f.Caption())));
    EXPECT_EQ(f.Height(), 2546);
    QWidget* box = f.txtPassword(0).widget();
    QTest::keyClicks(box, "ab");
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClicks(box, "c ");  // the space is dropped
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Eacute, QString::fromUtf8("é"), Qt::NoModifier);
    EXPECT_EQ(p.Password_Input(), QString::fromUtf8("abcé"));
    EXPECT_EQ(f.txtPassword(0).Text(), "****");
    // Typing over a selection of two stars replaces them; over the whole box (Ctrl+A), all.
    f.txtPassword(0).setSelStart(0);
    f.txtPassword(0).setSelLength(2);
    QTest::keyClicks(box, "z");
    EXPECT_EQ(p.Password_Input(), QString::fromUtf8("zcé"));
    EXPECT_EQ(f.txtPassword(0).Text(), "***");
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);  // as a keyboard gives it
    QTest::keyClicks(box, "new");
    EXPECT_EQ(p.Password_Input(), "new");
    QTest::keyClicks(box, "er");
    EXPECT_EQ(p.Password_Input(), "newer");
    EXPECT_EQ(f.txtPassword(0).Text(), "*****");
    // Select all and Delete empties the hidden text.
    f.txtPassword(0).setSelStart(0);
    f.txtPassword(0).setSelLength(5);
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(p.Password_Input(), "");
    EXPECT_EQ(p.Typed_Count(), 0);
    EXPECT_EQ(f.txtPassword(0).Text(), "");
    // Backspace at the start changes nothing.
    QTest::keyClicks(box, "xy");
    f.txtPassword(0).setSelStart(0);
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(p.Password_Input(), "xy");
    frmPassword_().show_PWD_Interface(2);
    EXPECT_EQ(frmPassword_().Width(), std::max(3822.0, frmPassword::Title_Bar_Width(frmPassword_().Caption())));
    EXPECT_EQ(frmPassword_().Height(), 3842);
}

TEST_F(Accounts, ClientLoginFileAndRegistryLookup) {
    FTP_Client_Settings s{{"alice", "pw9"}, 0};
    ASSERT_TRUE(clsInetProcess::Write_Client_FTP_File(s));
    QStringList lines = file_lines("KRX_FTP_CLIENT.CFG");
    EXPECT_EQ(lines, QStringList({"alice", "", "0"}));  // no automatic login: no password kept
    const auto perms = QFile::permissions(clsInetProcess::Client_File_Path());
    EXPECT_TRUE(perms & QFileDevice::ReadOwner);
    EXPECT_FALSE(perms & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther));
    s.Auto_Login = 1;
    ASSERT_TRUE(clsInetProcess::Write_Client_FTP_File(s));
    lines = file_lines("KRX_FTP_CLIENT.CFG");
    EXPECT_EQ(lines.value(1).size(), 18);
    EXPECT_EQ(clsInetProcess::Read_Client_FTP_File(), s);

    const QString reg = app_ + "/Temp/reg.krxc";
    write(reg, "bobby\tpw1\nalice\tbob\n  bob  \t  secret  \ncarol\tc");
    EXPECT_EQ(clsInetProcess::Find_User_Login(reg, "bob"), (FTP_Login{"bob", "secret"}));
    EXPECT_EQ(clsInetProcess::Find_User_Login(reg, "carol"), (FTP_Login{"carol", "c"}));
    EXPECT_EQ(clsInetProcess::Find_User_Login(reg, "Bob"), FTP_Login{});
    write(reg, "\n");
    EXPECT_EQ(clsInetProcess::Find_User_Login(reg, "bob"), FTP_Login{});
    EXPECT_EQ(answers.msgboxes.size(), 1u);  // the blank file is reported
}

TEST_F(Accounts, ServerLoginUploadAndLogout) {
    LocalFtpServer srv({"maker:" + kMakerPassword + ":maker"});
    ASSERT_TRUE(srv.started());
    QDir().mkpath(srv.home("maker") + "/gerald");
    QDir().mkpath(srv.home("maker") + "/alice");
    QDir().mkpath(srv.home("maker") + "/Tempkrx");
    write(srv.home("maker") + "/user.krxc", "gerald\tg1\nalice\tsecret\n");
    textfile::write_lines(server_settings::File_Path(),
                          {"FTP_Host=" + srv.host(), "FTP_User=maker", "FTP_Password=" + kMakerPassword});
    clsInetProcess::Write_Client_FTP_File({{"alice", ""}, 0});
    EXPECT_TRUE(owner_only(clsInetProcess::Client_File_Path()));

    clsInetProcess& link = InetProcess();
    const FTP_Login found = link.Server_Account_Login();
    EXPECT_EQ(found, (FTP_Login{"alice", "secret"}));
    EXPECT_TRUE(answers.msgboxes.empty());
    EXPECT_TRUE(FTP_Host_Connected);
    // The registry copy is gone from the program's folders.
    EXPECT_TRUE(QDir(app_ + "/Temp").entryList({"*krxc*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
    // Whole entries: "al" has no folder although "gerald/" ends with it.
    EXPECT_EQ(link.Create_FTP_User_Folder("al"), 0);
    EXPECT_TRUE(QDir(srv.home("maker") + "/al").exists());
    EXPECT_EQ(link.Create_FTP_User_Folder(""), 83);

    // A user without a folder on the server is not logged in (files would land elsewhere).
    Server_Login = {"nofolder", "pw"};
    link.FTP_User_Login({{"nofolder", "pw"}, 0});
    EXPECT_FALSE(link.Net_Login_Found);
    Server_Login = found;
    link.FTP_User_Login({{"alice", "wrong"}, 0});
    EXPECT_FALSE(link.Net_Login_Found);
    link.FTP_User_Login({{"alice", "secret"}, 1});
    EXPECT_TRUE(link.Net_Login_Found);
    const QString idle = app_ + "/Data/v1.idl";
    write(idle, "VEHICULE;1\r\n");
    link.Upload_File(idle);
    EXPECT_TRUE(QFile::exists(srv.home("maker") + "/alice/v1.idl"));
    EXPECT_EQ(Remote_List::Entries(), QStringList({"../"}));  // the user's folder at login
    link.FTP_Net_Logout();
    EXPECT_FALSE(link.Net_Login_Found);
    EXPECT_EQ(Client_FTP_Settings.Login.Password, "");
    // An empty registry is reported once.
    write(srv.home("maker") + "/user.krxc", "\n");
    EXPECT_EQ(link.Server_Account_Login(), FTP_Login{});
    EXPECT_EQ(answers.msgboxes.size(), 1u);
    const QString log = trace();
    EXPECT_FALSE(log.contains("secret"));
    EXPECT_FALSE(log.contains(kMakerPassword));
}

TEST_F(Accounts, ChooserFetchesNewFormatFilesOnly) {
    LocalFtpServer srv({"maker:" + kMakerPassword + ":maker"});
    ASSERT_TRUE(srv.started());
    QDir().mkpath(srv.home("maker") + "/bob");
    // Two idle files of the ";" format with a reading each (the second one's header in Latin-1),
    // one of the older format.
    const QString header = modDataProcess::Idle_Export_Header();
    auto reading = [](const QString& vehicle) {
        return vehicle + ";2019-03-04 05:06:07;2021-05-20 10:00:00;000:01:30:00;000:00:00:00;000:00:00:00;000:00:00:00;000:00:00:00;2.5";
    };
    write(srv.home("maker") + "/bob/a.idl", (header + "\r\n" + reading("A") + "\r\n").toLatin1());
    write(srv.home("maker") + "/bob/b.idl", (header + "\r\n" + reading("B") + "\r\n").toLatin1());
    write(srv.home("maker") + "/bob/old.idl", "OLD FORMAT\r\n1\r\n");
    write(srv.home("maker") + "/x", "outside");
    textfile::write_lines(server_settings::File_Path(),
                          {"FTP_Host=" + srv.host(), "FTP_User=maker", "FTP_Password=" + kMakerPassword});
    clsInetProcess& link = InetProcess();
    link.Server_Account_Login();
    Server_Login = {"bob", "pw"};
    link.FTP_User_Login({{"bob", "pw"}, 0});
    ASSERT_TRUE(link.Net_Login_Found);
    Remote_List::Fill(QStringList(Remote_List::Entries()) << "../../x");  // a hostile entry
    modRFProcess::Use_Local_Folder_Paths();
    const size_t opened = workbook::opened_documents().size();
    frmFTPFiles& chooser = frmFTPFiles_();
    chooser.Open_Application();
    for (int i = 0; i < chooser.lstFiles->ListCount(); ++i) chooser.lstSelFiles->AddItem(chooser.lstFiles->List(i));
    chooser.cmdRun_Click();
    const QString ftp = app_ + "/FTP";
    // The two new-format files were fetched and compiled, in the chosen order; the workbook was
    // made from them.
    EXPECT_EQ(Remote_Listing, ftp + "/a.idl" + QChar(0) + ftp + "/b.idl");
    const QStringList compiled = textfile::read_lines(Compilation_Temp_File).value_or(QStringList{"<none>"});
    ASSERT_EQ(compiled.size(), 3) << compiled.join(" | ").toStdString();
    EXPECT_EQ(compiled[0], header);
    EXPECT_TRUE(compiled[1].startsWith("A;2019-03-04 05:06:07;2021-05-20 10:00:00;2;")) << compiled[1].toStdString();
    EXPECT_TRUE(compiled[2].startsWith("B;")) << compiled[2].toStdString();
    EXPECT_EQ(Message_Status.Code, 0);
    EXPECT_EQ(workbook::opened_documents().size(), opened + 1);
    EXPECT_TRUE(QFile::exists(ftp + "/old.idl"));
    EXPECT_FALSE(QFile::exists(app_ + "/x"));
    EXPECT_FALSE(QFile::exists(testenv::root() + "/x"));
    EXPECT_FALSE(QFile::exists(testenv::root() + "/Brenmore Technologie/x"));
}

TEST_F(Accounts, NothingGoesOutBeforeTheAccountLogin) {
    const QString idle = app_ + "/Data/v.idl";
    write(idle, "VEHICULE;1\r\n");
    InetProcess().Upload_File(idle);
    InetProcess().Download_File("v.idl", app_ + "/FTP/v.idl");
    EXPECT_TRUE(InetProcess().Transfer_Control().operations_started().isEmpty());
    EXPECT_EQ(InetProcess().Create_FTP_User_Folder("someone"), 75);
    EXPECT_FALSE(QFile::exists(app_ + "/FTP/v.idl"));
}

TEST_F(Accounts, ChooserSelectionKeys) {
    frmFTP_().Fill_Remote_List(QString("a.idl") + QChar(0) + "B.idl" + QChar(0) + "c.idl" + QChar(0) + "d.idl");
    frmFTPFiles& c = frmFTPFiles_();
    c.Open_Application();
    c.lstSelFiles->AddItem("zz");
    for (int i : {0, 2, 3}) c.lstFiles->setSelected(i, true);
    int ctrl = 17, other = 65;
    c.lstFiles_KeyDown(ctrl, 2);
    c.lstFiles_KeyDown(other, 2);
    c.lstFiles_KeyUp(ctrl, 0);
    EXPECT_EQ(c.lstSelFiles->ListCount(), 1);  // another key came between: unchanged
    c.lstFiles_KeyDown(ctrl, 2);
    c.lstFiles_KeyUp(ctrl, 0);
    ASSERT_EQ(c.lstSelFiles->ListCount(), 3);
    EXPECT_EQ(c.lstSelFiles->List(0), "a.idl");
    EXPECT_EQ(c.lstSelFiles->List(2), "d.idl");
    c.lstSelFiles->Clear();
    c.lstSelFiles->AddItem("b.IDL");
    c.lstFiles->setListIndex(1);
    c.lstFiles_DblClick();
    EXPECT_EQ(c.lstSelFiles->ListCount(), 1);
}

TEST_F(Accounts, WebLoginWindowOpensThePageInTheDesktopBrowser) {
    QList<QUrl> opened;
    frmWEBLogin::Open_Url() = [&](const QUrl& u) {
        opened << u;
        return true;
    };
    // No page in the settings: nothing is opened.
    frmWEBLogin_().Show();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(InetProcess().Internet_Brenmore_Found);
    frmWEBLogin_().Unload();
    textfile::write_lines(server_settings::File_Path(), {"Web_Login_Page=https://www.example.test/login"});
    frmWEBLogin_().Show();
    EXPECT_EQ(frmWEBLogin_().Caption(), "https://www.example.test/login");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl("https://www.example.test/login"));
    EXPECT_TRUE(InetProcess().Internet_Brenmore_Found);
    frmWEBLogin::Open_Url() = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

TEST_F(Accounts, Openers) {
    // No server in the settings: message 75; nothing is shown, nothing is sent.
    EXPECT_EQ(server_openers::Net_Login_Command(nullptr), 75);
    EXPECT_EQ(server_openers::New_User_Command(nullptr), 75);
    EXPECT_FALSE(forms::instance_exists<frmPassword>() && frmPassword_().is_loaded() && frmPassword_().Visible());
    // A server that does not answer: 75 too.
    textfile::write_lines(server_settings::File_Path(), {"FTP_Host=127.0.0.1:1", "FTP_User=maker", "FTP_Password=x"});
    EXPECT_EQ(server_openers::Net_Login_Command(nullptr), 75);
    EXPECT_FALSE(forms::instance_exists<frmPassword>() && frmPassword_().is_loaded() && frmPassword_().Visible());

    LocalFtpServer srv({"maker:" + kMakerPassword + ":maker"});
    ASSERT_TRUE(srv.started());
    QDir().mkpath(srv.home("maker") + "/alice");
    textfile::write_lines(server_settings::File_Path(),
                          {"FTP_Host=" + srv.host(), "FTP_User=maker", "FTP_Password=" + kMakerPassword});
    ASSERT_TRUE(clsInetProcess::Write_Client_FTP_File({{"alice", "old"}, 1}));
    EXPECT_EQ(server_openers::Net_Login_Command(nullptr), 0);
    frmPassword& f = frmPassword_();
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(f.fraPWD(2).Visible());
    EXPECT_FALSE(f.fraPWD(0).Visible());
    EXPECT_EQ(f.txtNetUsername->Text(), "alice");
    EXPECT_EQ(f.chkAutoLogin->Value(), 1);
    EXPECT_EQ(f.txtNetPassword->Text(), "***");  // the saved password, masked
    EXPECT_EQ(InetProcess().Root_Listing(), QString("alice/"));
    // Cancel unloads and resumes the scan.
    RF_Scan_Suspended = 1;
    f.cmdCancel_Click(2);
    EXPECT_EQ(RF_Scan_Suspended, 0);
    // New user: the user folder panel; a folder made there, then the web login page.
    QList<QUrl> opened;
    frmWEBLogin::Open_Url() = [&](const QUrl& u) {
        opened << u;
        return true;
    };
    textfile::write_lines(server_settings::File_Path(), {"FTP_Host=" + srv.host(), "FTP_User=maker",
                                                         "FTP_Password=" + kMakerPassword,
                                                         "Web_Login_Page=https://www.example.test/new"});
    EXPECT_EQ(server_openers::New_User_Command(nullptr), 0);
    EXPECT_TRUE(frmPassword_().fraPWD(1).Visible());
    frmPassword_().txtPassword(1).setText("  bruno ");
    frmPassword_().cmdOK_Click(1);
    EXPECT_TRUE(QDir(srv.home("maker") + "/bruno").exists());
    EXPECT_FALSE(frmPassword_().is_loaded());
    EXPECT_EQ(opened, QList<QUrl>{QUrl("https://www.example.test/new")});
    frmWEBLogin::Open_Url() = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    // The access code panel pauses the scan until it closes.
    EXPECT_EQ(server_openers::Open_Access_Code_Panel(nullptr), 0);
    EXPECT_TRUE(line_owner::RF_Activity_Held());
    EXPECT_TRUE(frmPassword_().fraPWD(0).Visible());
    frmPassword_().cmdCancel_Click(0);
    EXPECT_FALSE(line_owner::RF_Activity_Held());
    // The chooser needs a logged-in user.
    EXPECT_EQ(server_openers::Open_Remote_File_Chooser(nullptr), 98);
    EXPECT_TRUE(answers.msgboxes.empty());
}

namespace {

// The program ends and starts again: the start-up empties the login record, the server link is a
// new one, the windows are new.
void restart_server_link() {
    forms::release_instance<frmPassword>();
    Singleton<clsInetProcess>::release();
    Client_FTP_Settings = modFTPFile::Empty_Client_Settings();
    Server_Login = modFTPFile::Empty_Login();
}

// Internet > Login as the user answers it: the panel opens; `user` typed key by key unless the
// panel shows it already, `password` typed (nothing when empty), the automatic login ticked or
// unticked with a click as `automatic` says, then OK clicked.
void log_in_on_the_panel(const QString& user, const QString& password, bool automatic) {
    ASSERT_EQ(server_openers::Net_Login_Command(nullptr), 0);
    frmPassword& f = frmPassword_();
    ASSERT_TRUE(f.Visible() && f.fraPWD(2).Visible());
    if (f.txtNetUsername->Text() != user) QTest::keyClicks(f.txtNetUsername->widget(), user);
    if (!password.isEmpty()) QTest::keyClicks(f.txtNetPassword->widget(), password);
    if ((f.chkAutoLogin->Value() == 1) != automatic) QTest::mouseClick(f.chkAutoLogin->widget(), Qt::LeftButton);
    ASSERT_EQ(f.chkAutoLogin->Value() == 1, automatic);
    QTest::mouseClick(f.cmdOK(2).widget(), Qt::LeftButton);
}

}  // namespace

// The client login file is read where the login starts: after a restart the login panel holds
// the last user name, and with automatic login its password (masked), so OK alone logs in. A
// logout forgets the password, in the file too.
TEST_F(Accounts, LoginPanelIsFilledFromTheClientLoginFileAfterARestart) {
    LocalFtpServer srv({"maker:" + kMakerPassword + ":maker"});
    ASSERT_TRUE(srv.started());
    QDir().mkpath(srv.home("maker") + "/alice");
    QDir().mkpath(srv.home("maker") + "/Tempkrx");
    write(srv.home("maker") + "/user.krxc", "bob\tb0b\nalice\tsecret\n");
    textfile::write_lines(server_settings::File_Path(),
                          {"FTP_Host=" + srv.host(), "FTP_User=maker", "FTP_Password=" + kMakerPassword});

    // First login: nothing saved yet, the panel is empty; the user ticks the automatic login.
    ASSERT_EQ(server_openers::Net_Login_Command(nullptr), 0);
    EXPECT_EQ(frmPassword_().txtNetUsername->Text(), "");
    EXPECT_EQ(frmPassword_().chkAutoLogin->Value(), 0);
    frmPassword_().cmdCancel_Click(2);
    log_in_on_the_panel("alice", "secret", true);
    ASSERT_TRUE(InetProcess().Net_Login_Found);
    const QStringList saved = file_lines("KRX_FTP_CLIENT.CFG");
    ASSERT_EQ(saved.size(), 3);
    EXPECT_EQ(saved[0], "alice");
    EXPECT_EQ(saved[1].size(), 36);  // scrambled, six digits a character
    EXPECT_FALSE(saved.join('\n').contains("secret"));
    EXPECT_EQ(saved[2], "1");
    EXPECT_TRUE(owner_only(clsInetProcess::Client_File_Path()));

    // After a restart: the name, the tick and six stars; the password itself is not in the box.
    restart_server_link();
    ASSERT_EQ(server_openers::Net_Login_Command(nullptr), 0);
    frmPassword& f = frmPassword_();
    EXPECT_EQ(f.txtNetUsername->Text(), "alice");
    EXPECT_EQ(f.chkAutoLogin->Value(), 1);
    EXPECT_EQ(f.txtNetPassword->Text(), "******");
    QTest::mouseClick(f.cmdOK(2).widget(), Qt::LeftButton);
    ASSERT_TRUE(InetProcess().Net_Login_Found) << "OK alone logs the saved user in";
    EXPECT_FALSE(forms::instance_exists<frmPassword>() && frmPassword_().is_loaded());

    // Logout: the saved password and the tick go, the name stays, in memory and in the file.
    ASSERT_EQ(server_openers::Net_Login_Command(nullptr), 0);
    EXPECT_FALSE(InetProcess().Net_Login_Found);
    EXPECT_EQ(file_lines("KRX_FTP_CLIENT.CFG"), QStringList({"alice", "", "0"}));
    for (bool restart : {false, true}) {
        if (restart) restart_server_link();
        ASSERT_EQ(server_openers::Net_Login_Command(nullptr), 0);
        EXPECT_EQ(frmPassword_().txtNetUsername->Text(), "alice") << restart;
        EXPECT_EQ(frmPassword_().chkAutoLogin->Value(), 0) << restart;
        EXPECT_EQ(frmPassword_().txtNetPassword->Text(), "") << restart;
        EXPECT_EQ(PWDProcess().Password_Input(), "") << restart;
        frmPassword_().cmdCancel_Click(2);
    }

    // A login without the tick keeps the name only; the next panel asks for the password.
    log_in_on_the_panel("alice", "secret", false);
    ASSERT_TRUE(InetProcess().Net_Login_Found);
    EXPECT_EQ(file_lines("KRX_FTP_CLIENT.CFG"), QStringList({"alice", "", "0"}));
    EXPECT_TRUE(answers.msgboxes.empty());
    EXPECT_FALSE(trace().contains("secret"));
}

// A client login file that others can read (a copy, an old program) is made owner-only when it
// is read.
TEST_F(Accounts, ClientLoginFileReadBecomesOwnerOnly) {
    const QString path = clsInetProcess::Client_File_Path();
    ASSERT_TRUE(textfile::write_lines(path, {"alice", modKestrelOn::Scramble_Text("pw", "alice"), "1"}));
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    ASSERT_FALSE(owner_only(path));
    EXPECT_EQ(clsInetProcess::Read_Client_FTP_File(), (FTP_Client_Settings{{"alice", "pw"}, 1}));
    EXPECT_TRUE(owner_only(path));
    QFile::remove(path);
    EXPECT_EQ(clsInetProcess::Read_Client_FTP_File(), FTP_Client_Settings{});
}

// The logout goes to the shared folder "Tempkrx" of the account's login folder, beside the
// users' folders; when the server has none, the user is logged out all the same and told
// (message 137).
TEST_F(Accounts, LogoutReachesTheSharedFolderOrSaysItCannot) {
    LocalFtpServer srv({"maker:" + kMakerPassword + ":maker"});
    ASSERT_TRUE(srv.started());
    QDir().mkpath(srv.home("maker") + "/alice/Tempkrx-not-this-one");
    QDir().mkpath(srv.home("maker") + "/Tempkrx");
    write(srv.home("maker") + "/Tempkrx/shared.txt", "x");
    write(srv.home("maker") + "/user.krxc", "alice\tsecret\n");
    textfile::write_lines(server_settings::File_Path(),
                          {"FTP_Host=" + srv.host(), "FTP_User=maker", "FTP_Password=" + kMakerPassword});
    for (bool shared_folder : {true, false}) {
        SCOPED_TRACE(shared_folder ? "with Tempkrx" : "without Tempkrx");
        if (!shared_folder) QDir(srv.home("maker") + "/Tempkrx").removeRecursively();
        restart_server_link();
        const size_t boxes = answers.msgboxes.size();
        log_in_on_the_panel("alice", "secret", false);
        ASSERT_TRUE(InetProcess().Net_Login_Found);
        EXPECT_EQ(InetProcess().Transfer_Control().remote_folder(), "alice");
        const int code = server_openers::Net_Login_Command(nullptr);
        EXPECT_FALSE(InetProcess().Net_Login_Found);
        if (shared_folder) {
            EXPECT_EQ(code, 0);
            EXPECT_EQ(InetProcess().Transfer_Control().remote_folder(), "Tempkrx");
            EXPECT_TRUE(Remote_Listing.split(QChar(0)).contains("shared.txt")) << Remote_Listing.toStdString();
            EXPECT_EQ(Remote_List::Entries(), Remote_Listing.split(QChar(0)));
        } else {
            EXPECT_EQ(code, 137);
            EXPECT_TRUE(trace().contains("Tempkrx could not be entered"));
        }
        EXPECT_EQ(answers.msgboxes.size(), boxes);  // the caller shows the code
    }
    // Message 137 names the folder in both languages.
    for (int language : {0, 1})
        EXPECT_TRUE(modErrInfo::Message_For(137, language).Prompt.contains("Tempkrx")) << language;
}
