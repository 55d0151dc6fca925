// The RF edition's view items with a link to an RF master: the first view item restarts the
// wake-up scan, "Full version" leaves it as it is. The idle analysis menu with and without a link.
#include "rf_engine/rf_engine_support.h"

#include "menus_fixture.h"

#include "idle_data/frmData.h"
#include "rf/display/frmRFShow.h"
#include "shell/modKestrelOn_commands.h"

namespace {

class RFViewWithLink : public rftest::RFEngineTest {
protected:
    void TearDown() override {
        if (forms::instance_exists<frmRFShow>() && frmRFShow_().is_loaded()) frmRFShow_().tmrMonitoring->setEnabled(false);
        rftest::RFEngineTest::TearDown();
        menus_test::Release_Window();
    }
};

}  // namespace

// With the scan stopped, the first view item starts it; with the scan running, it stops it and
// starts it again (a bare toggle would have stopped it).
TEST_F(RFViewWithLink, FirstViewItemStartsTheWakeupScanAfresh) {
    set_scan_times(60, 5);
    frmConfig& f = frmConfig_();
    frmRFShow_().Setup_RFShow_Menu();
    f.Show(forms::vbModeless);
    ASSERT_FALSE(RFControlsSetup().RF_WakeupScan_Status());
    f.mnuViewMode(0).press();
    EXPECT_TRUE(RFControlsSetup().RF_WakeupScan_Status());
    EXPECT_TRUE(frmRFShow_().Visible());
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(answers_.prompts().isEmpty()) << answers_.prompts().join("\n").toStdString();

    f.Show(forms::vbModeless);
    f.mnuViewMode(0).press();
    EXPECT_TRUE(RFControlsSetup().RF_WakeupScan_Status());
}

// "Full version" shows the RF display and leaves the scan as it is, stopped or running.
TEST_F(RFViewWithLink, FullVersionLeavesTheScanAlone) {
    set_scan_times(60, 5);
    frmConfig& f = frmConfig_();
    f.Show(forms::vbModeless);
    f.mnuShowFullVersion->press();
    EXPECT_FALSE(RFControlsSetup().RF_WakeupScan_Status());
    EXPECT_TRUE(frmRFShow_().Visible());
    EXPECT_FALSE(f.Visible());

    ASSERT_TRUE(start_scan());
    f.Show(forms::vbModeless);
    f.mnuShowFullVersion->press();
    EXPECT_TRUE(RFControlsSetup().RF_WakeupScan_Status());
}

namespace {

class IdleMenu : public testenv::ConnectedModuleTest {
protected:
    void TearDown() override {
        if (forms::instance_exists<frmData>() && frmData_().is_loaded()) frmData_().Unload();
        testenv::ConnectedModuleTest::TearDown();
        menus_test::Release_Window();
    }
};

}  // namespace

// With a link the module commands stay greyed while the idle data window is open; closing it
// gives them back.
TEST_F(IdleMenu, WithLinkCommandsStayGreyedWhileTheWindowIsOpen) {
    frmConfig& f = frmConfig_();
    f.Show(forms::vbModeless);
    modKestrelOn::Enable_Commands(vb::True);
    ASSERT_TRUE(f.cmdDownload->Enabled());
    f.mnuAnaIDLE->press();
    EXPECT_TRUE(frmData_().Visible());
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(modKestrelOn::Commands_Enabled(), vb::False);
    EXPECT_FALSE(f.cmdDownload->Enabled());
    EXPECT_FALSE(f.mnuTools->Enabled());
    EXPECT_EQ(Program_State.Commands_Were_Enabled, vb::True);
    frmData_().Unload();
    EXPECT_EQ(modKestrelOn::Commands_Enabled(), vb::True);
    EXPECT_TRUE(f.cmdDownload->Enabled());
    EXPECT_TRUE(f.Visible());
}

// Without a link it only opens the window.
TEST(IdleMenuNoLink, OnlyOpensTheWindow) {
    frmConfig& f = menus_test::Set_Up_Window(Current_Config.Config);
    f.Show(forms::vbModeless);
    Program_State.Commands_Were_Enabled = vb::False;
    f.mnuAnaIDLE->press();
    EXPECT_TRUE(frmData_().Visible());
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(Program_State.Commands_Were_Enabled, vb::False);
    frmData_().Unload();
    EXPECT_TRUE(f.Visible());
    menus_test::Release_Window();
}
