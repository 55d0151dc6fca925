// The server road of the RF edition, whole: a real FTP server on the loopback, the RF display
// scanning the simulator's fleet, a user who logs in through the Internet menu (real clicks on
// the menu bar, keys typed into the real dialog), every idle file the scan writes arriving in
// the user's folder, the server going away and coming back without a file lost, and the remote
// idle file chooser fetching files and compiling them into a workbook (read back with openpyxl).
#include "rf_display/rf_display_support.h"

#include "platform/workbook.h"
#include "reports/report_test_support.h"
#include "server/clsInetProcess.h"
#include "server/frmFTP.h"
#include "server/frmFTPFiles.h"
#include "server/frmPassword.h"
#include "server/ftp_server.h"
#include "server/idle_uploads.h"
#include "server/server_settings.h"
#include "shell/modErrInfo.h"
#include "support/menu_click.h"
#include "texts/clsLanguageProcess.h"

#include <QHelpEvent>
#include <QListWidget>
#include <QToolTip>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kAccountPassword = QStringLiteral("test-account-pw");

class ServerRoad : public rfdisplaytest::DisplayTest {
protected:
    QByteArray server_file(const LocalFtpServer& srv, const QString& vehicle) {
        return textfile::read_bytes(srv.home("maker") + "/alice/" + QFileInfo(idle_file(vehicle)).fileName()).value_or("<none>");
    }
    // Every vehicle's idle file written here and the same bytes in the user's server folder.
    bool all_on_server(const LocalFtpServer& srv, const QStringList& vehicles) {
        for (const QString& v : vehicles) {
            const auto local = textfile::read_bytes(idle_file(v));
            if (!local || server_file(srv, v) != *local) return false;
        }
        return true;
    }
    static QString trace_text() { return trace().join('\n'); }
};

}  // namespace

TEST_F(ServerRoad, LoginUploadsThroughAServerRestartAndCompilesFromTheServer) {
    LocalFtpServer srv({"maker:" + kAccountPassword + ":maker"});
    ASSERT_TRUE(srv.started());
    QDir().mkpath(srv.home("maker") + "/alice");
    QDir().mkpath(srv.home("maker") + "/Tempkrx");
    ASSERT_TRUE(textfile::write_bytes(srv.home("maker") + "/user.krxc", "bob\tb0b\nalice\tsecret\n"));
    rf().mnuCompilFrom.Load(1);  // as the configuration window's run-time set-up does
    rf().mnuCompilFrom.Load(2);
    rf().Show();

    // No server in the settings: the Internet menu is disabled and says why.
    rf().Update_Internet_Menu();
    EXPECT_FALSE(rf().mnuInternet->Enabled());
    EXPECT_TRUE(rf().mnuInternet->ToolTipText().contains("FTP_Host"));
    EXPECT_TRUE(rf().staRFShow(1).Panels(7).ToolTipText().contains("KRX_SERVER.ini"));
    {
        // The pointer resting on the value bar's panel 7 shows why.
        forms::StatusBar& bar = rf().staRFShow(1);
        QWidget* w = bar.widget();
        const QPoint at(int((bar.Panels(7).Left() + bar.Panels(7).Width() / 2) / 15), w->height() / 2);
        QHelpEvent hover(QEvent::ToolTip, at, w->mapToGlobal(at));
        QCoreApplication::sendEvent(w, &hover);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), bar.Panels(7).ToolTipText());
        QToolTip::hideText();
    }
    ASSERT_TRUE(textfile::write_lines(server_settings::File_Path(),
                                      {"FTP_Host=" + srv.host(), "FTP_User=maker", "FTP_Password=" + kAccountPassword}));
    rf().Update_Internet_Menu();
    ASSERT_TRUE(rf().mnuInternet->Enabled());
    EXPECT_EQ(rf().mnuInternet->ToolTipText(), "");
    EXPECT_FALSE(rf().mnuNetLogin(2).Enabled()) << "no web login page in the settings";

    // The scan runs over a fleet of two; fake time stands still while the server link works.
    fleet().add_vehicle(vehicle("12"));
    fleet().add_vehicle(vehicle("A7"));
    use_fake_time();
    set_scan_times(7, 2);
    hold_time = [] { return InetProcess().Transfer_Control().still_executing(); };
    ASSERT_TRUE(start_scan());

    // Internet > Login: the login panel; the user types the name and the password, then OK.
    testenv::click_menu(rf(), *rf().mnuInternet, rf().mnuNetLogin(1));
    ASSERT_TRUE(forms::instance_exists<frmPassword>());
    frmPassword& pwd = frmPassword_();
    ASSERT_TRUE(pwd.Visible());
    ASSERT_TRUE(pwd.fraPWD(2).Visible());
    EXPECT_EQ(pwd.Owner(), &rf());
    QTest::keyClicks(pwd.txtNetUsername->widget(), "alice");
    QTest::keyClicks(pwd.txtNetPassword->widget(), "secret");
    EXPECT_EQ(pwd.txtNetPassword->Text(), "******");
    QTest::mouseClick(pwd.cmdOK(2).widget(), Qt::LeftButton);
    EXPECT_EQ(Server_Login, (FTP_Login{"alice", "secret"}));
    ASSERT_TRUE(InetProcess().Net_Login_Found);
    EXPECT_FALSE(pwd.is_loaded());
    EXPECT_EQ(rf().staRFShow(1).Panels(7).Text(), LanguageProcess().NetConnected);
    EXPECT_EQ(rf().mnuNetLogin(1).Caption(), LanguageProcess().FTP_Login_Command(1));
    EXPECT_FALSE(rf().mnuNetLogin(0).Enabled()) << "no new user while one is logged in";
    EXPECT_TRUE(RFControlsSetup().RF_WakeupScan_Status()) << "the login leaves the scan running";

    // Each idle file the scan writes arrives in the user's folder.
    ASSERT_TRUE(run_until([&] { return all_on_server(srv, {"12", "A7"}); }, 90000)) << trace_text().toStdString();

    // The server goes away; a vehicle joins the fleet: its file is written, its upload fails and
    // waits (traced), the scan goes on.
    srv.stop();
    fleet().add_vehicle(vehicle("B3"));
    ASSERT_TRUE(run_until([&] { return IdleUploads().Failed().contains(idle_file("B3")); }, 90000)) << trace_text().toStdString();
    EXPECT_TRUE(trace_text().contains("Upload_File: KRXB3.idl"));
    EXPECT_TRUE(RFControlsSetup().RF_WakeupScan_Status());

    // The server comes back: the failed upload goes out at a following files update, and the
    // files of a newcomer arrive as before. Nothing is lost.
    ASSERT_TRUE(srv.restart());
    fleet().add_vehicle(vehicle("C4"));
    ASSERT_TRUE(run_until([&] { return all_on_server(srv, {"12", "A7", "B3", "C4"}) && IdleUploads().Pending().isEmpty(); },
                          90000))
        << trace_text().toStdString();

    // The user works between two idle files updates (the menus ignore clicks while one runs):
    // the update that sent the files ends, and fake time stands still from here on, so that no
    // new one begins while the user clicks.
    ASSERT_TRUE(run_until([] { return RF_Files_Updating == vb::False; }, 30000));
    hold_time = [] { return true; };

    // Compilation > Internet: the chooser offers the user's folder; three files chosen with Ctrl
    // held, OK: fetched, compiled, exported.
    testenv::click_menu(rf(), *rf().mnuCompilation, rf().mnuCompilFrom(1));
    ASSERT_TRUE(forms::instance_exists<frmFTPFiles>());
    frmFTPFiles& chooser = frmFTPFiles_();
    ASSERT_TRUE(chooser.Visible());
    auto* list = qobject_cast<QListWidget*>(chooser.lstFiles->widget());
    ASSERT_NE(list, nullptr);
    QStringList offered;
    for (int i = 0; i < chooser.lstFiles->ListCount(); ++i) offered << chooser.lstFiles->List(i);
    const QStringList wanted{"KRX12.idl", "KRXB3.idl", "KRXC4.idl"};
    for (const QString& w : wanted) ASSERT_TRUE(offered.contains(w)) << offered.join(", ").toStdString();
    QTest::keyPress(list, Qt::Key_Control);
    for (const QString& w : wanted) {
        const QRect r = list->visualItemRect(list->item(int(offered.indexOf(w))));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, r.center());
    }
    QTest::keyRelease(list, Qt::Key_Control);
    QStringList chosen;
    for (int i = 0; i < chooser.lstSelFiles->ListCount(); ++i) chosen << chooser.lstSelFiles->List(i);
    QStringList in_list_order = wanted;
    std::sort(in_list_order.begin(), in_list_order.end(),
              [&](const QString& a, const QString& b) { return offered.indexOf(a) < offered.indexOf(b); });
    ASSERT_EQ(chosen, in_list_order);
    const size_t opened = workbook::opened_documents().size();
    QTest::mouseClick(chooser.cmdRun->widget(), Qt::LeftButton);
    EXPECT_FALSE(forms::instance_exists<frmFTPFiles>() && frmFTPFiles_().is_loaded());
    for (const QString& w : wanted)
        EXPECT_EQ(textfile::read_bytes(QDir(paths::sub_folder("FTP")).filePath(w)), textfile::read_bytes(idle_file(w.mid(3).chopped(4))));
    ASSERT_EQ(workbook::opened_documents().size(), opened + 1);
    const reports_test::Book book(workbook::opened_documents().back());
    QStringList texts;
    for (auto it = book.cells.begin(); it != book.cells.end(); ++it) {
        const QJsonValue v = it.value().toObject().value("value");
        texts << (v.isDouble() ? QString::number(v.toDouble()) : v.toString());
    }
    for (const char* v : {"12", "B3", "C4"}) EXPECT_TRUE(texts.contains(v)) << v;
    EXPECT_FALSE(texts.contains("A7")) << "not chosen";
    EXPECT_EQ(Message_Status.Code, 0);

    // Internet > Logout: the server connection goes to the shared folder beside the users'.
    testenv::click_menu(rf(), *rf().mnuInternet, rf().mnuNetLogin(1));
    EXPECT_FALSE(InetProcess().Net_Login_Found);
    EXPECT_EQ(InetProcess().Transfer_Control().remote_folder(), "Tempkrx");
    EXPECT_EQ(rf().staRFShow(1).Panels(7).Text(), LanguageProcess().NetDisconnected);
    EXPECT_EQ(rf().mnuNetLogin(1).Caption(), LanguageProcess().FTP_Login_Command(0));
    EXPECT_TRUE(answers_.msgboxes.empty()) << answers_.msgboxes.front().prompt.toStdString();
    RFControlsSetup().Stop_Current_RF_Activity();
}
