// The account windows' openers after the whole start-up: the partner panel from the
// configuration window's tools menu in every edition (usable, as the whole menu, while a module
// is connected), its unit choice applied by the
// configuration window's unit command (wired at start-up), and the RF display's Internet menu
// with and without a server in the settings.
#include "startup_support.h"

#include "config/modKRXFiling.h"
#include "config/program_records.h"
#include "link/clsSetupComm.h"
#include "module_sim/sim_runner.h"
#include "platform/forms/dialogs.h"
#include "rf/display/frmRFShow.h"
#include "server/frmFTP.h"
#include "server/frmPassword.h"
#include "server/server_settings.h"
#include "support/menu_click.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace startup_test;

namespace {

class ServerOpeners : public Flushing_Test<::testing::TestWithParam<EditionKind>> {
protected:
    forms::ScriptedAnswerer answers;
    void SetUp() override {
        QDir().mkpath(paths::sub_folder("Temp"));
        ASSERT_TRUE(modKRXFiling::Write_Client_File(modKRXFiling::Default_Client_Info("ABC")));
    }
    void TearDown() override {
        for (forms::Form* f : forms::Forms())
            if (f->Name() == "frmPassword" || f->Name() == "frmFTP") f->Unload();
        Flushing_Test::TearDown();
    }
};

}  // namespace

TEST_P(ServerOpeners, PartnerPanelFromTheToolsMenuAppliesTheUnit) {
    Edition_Scope scope(GetParam());
    Ports no_port({});
    answers.push_msgbox(forms::vbCancel);  // RF edition: no network folder set
    ASSERT_TRUE(Start_Program());
    frmConfig& f = frmConfig_();
    f.Show();
    ASSERT_EQ(Program_Settings.Unit_System, 0);
    EXPECT_FALSE(f.mnuTools->Enabled()) << "the tools wait for a module";
    // A module plugged in and connected.
    modsim::SimRunner sim;
    ASSERT_TRUE(sim.ok());
    SetupComm().set_COMM_Port(1);
    SetupComm().Setup_Communication(false);
    ASSERT_NE(Program_State.Connected, vb::False);
    ASSERT_TRUE(f.mnuTools->Enabled());
    testenv::click_menu(f, *f.mnuTools, *f.mnuPartnerAccess);
    ASSERT_TRUE(forms::instance_exists<frmPassword>());
    frmPassword& pwd = frmPassword_();
    ASSERT_TRUE(pwd.Visible());
    EXPECT_EQ(pwd.Owner(), &f);
    EXPECT_TRUE(pwd.fraPWD(3).Visible());
    EXPECT_TRUE(pwd.fraVDNSelectMode->Visible());
    QTest::mouseClick(pwd.optMode(3).widget(), Qt::LeftButton);
    ASSERT_TRUE(pwd.fraUnitSelect->Visible());
    // The frame shows the unit in force; a click on it changes nothing. The first click on the
    // other unit after the window loads changes nothing either (the frame still shows the unit
    // in force); the next one applies it through the unit menu's own command and closes the
    // window.
    EXPECT_TRUE(pwd.optUnit(0).selected());
    QTest::mouseClick(pwd.optUnit(0).widget(), Qt::LeftButton);
    QTest::mouseClick(pwd.optUnit(1).widget(), Qt::LeftButton);
    EXPECT_EQ(Program_Settings.Unit_System, 0);
    EXPECT_TRUE(pwd.is_loaded());
    EXPECT_TRUE(pwd.optUnit(0).selected());
    QTest::mouseClick(pwd.optUnit(1).widget(), Qt::LeftButton);
    EXPECT_EQ(Program_Settings.Unit_System, 1);
    EXPECT_TRUE(f.mnuUnitSystem(1).Checked());
    EXPECT_FALSE(f.mnuUnitSystem(0).Checked());
    EXPECT_FALSE(forms::instance_exists<frmPassword>() && frmPassword_().is_loaded());
    SetupComm().Close_Communication();
}

INSTANTIATE_TEST_SUITE_P(AllEditions, ServerOpeners,
                         ::testing::Values(EditionKind::RF, EditionKind::Quick, EditionKind::Standard),
                         [](const ::testing::TestParamInfo<EditionKind>& info) { return std::string(Edition_Name(info.param)); });

// The RF display's Internet menu: disabled without a server, saying why; with one, its manual FTP
// window item opens that window with the host and user of the settings and no password.
TEST(ServerOpenersRF, InternetMenuFollowsTheSettings) {
    Edition_Scope scope(EditionKind::RF);
    forms::ScriptedAnswerer answers;
    QDir().mkpath(paths::sub_folder("Temp"));
    ASSERT_TRUE(modKRXFiling::Write_Client_File(modKRXFiling::Default_Client_Info("ABC")));
    Ports no_port({});
    answers.push_msgbox(forms::vbCancel);
    ASSERT_TRUE(Start_Program());
    frmRFShow& rf = frmRFShow_();
    rf.Show();
    EXPECT_FALSE(rf.mnuInternet->Enabled());
    EXPECT_TRUE(rf.mnuInternet->ToolTipText().contains("FTP_Host")) << rf.mnuInternet->ToolTipText().toStdString();
    ASSERT_TRUE(textfile::write_lines(server_settings::File_Path(),
                                      {"FTP_Host=ftp.example.test", "FTP_User=fleet", "FTP_Password=pw-of-the-test"}));
    rf.Update_Internet_Menu();
    ASSERT_TRUE(rf.mnuInternet->Enabled());
    for (int i = 0; i <= 3; ++i) EXPECT_TRUE(rf.mnuNetLogin(i).Visible()) << i;
    testenv::click_menu(rf, *rf.mnuInternet, rf.mnuNetLogin(3));
    ASSERT_TRUE(forms::instance_exists<frmFTP>());
    frmFTP& ftp = frmFTP_();
    EXPECT_TRUE(ftp.Visible());
    EXPECT_EQ(ftp.Owner(), &rf);
    EXPECT_EQ(ftp.txtFTPConnect(0).Text(), "ftp.example.test");
    EXPECT_EQ(ftp.txtFTPConnect(2).Text(), "fleet");
    EXPECT_EQ(ftp.txtFTPConnect(3).Text(), "") << "the account's password is typed, never filled in";
    EXPECT_TRUE(answers.msgboxes.size() <= 1u);
    Flush_Events();
}
