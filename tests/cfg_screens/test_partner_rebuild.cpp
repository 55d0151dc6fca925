// The partner charger screen is built again whenever a configuration is shown in priority mode;
// the partner screen without the charger arrangement keeps its relay frame and outputs beside.
#include "screens_fixture.h"

#include "link/default_image.h"
#include "config_window/clsCollectProcess.h"

namespace {

TEST_F(ScreensTest, ShowingAConfigurationInPriorityModeRebuildsTheChargerScreen) {
    frmConfig& f = Window();
    clsFormCtrl1& c = FormCtrl1();
    Program_State.Priority_Mode = vb::True;
    c.Show_Valdrin_Config_Charger();
    ASSERT_TRUE(c.fraClimStart->Visible());
    c.fraVDNStartConfig->setTop(100);  // a stale place
    CollectProcess().Show_Configuration(modKestrelOn::Default_Config_Record());
    // Showing the record hides the outputs' option frames, the partner climate frame among them:
    // the rebuilt screen shows it again, in its place.
    EXPECT_TRUE(c.fraClimStart->Visible());
    EXPECT_TRUE(c.fraVDNStartConfig->Visible());
    EXPECT_DOUBLE_EQ(c.fraVDNStartConfig->Top(), f.fraAllConfig->Top() + f.fraAllConfig->Height() + 150);
    EXPECT_DOUBLE_EQ(f.Height(), bottom(*c.fraVDNStartConfig) + 1512);
    EXPECT_FALSE(f.tabConfig->Visible());
    Program_State.Priority_Mode = vb::False;
    // Outside priority mode the screen is left as it is.
    c.Show_Standard_Config();
    CollectProcess().Show_Configuration(modKestrelOn::Default_Config_Record());
    EXPECT_TRUE(f.tabConfig->Visible());
    EXPECT_FALSE(c.fraVDNStartConfig->Visible());
}

TEST_F(ScreensTest, PartnerScreenWithoutTheChargerArrangement) {
    frmConfig& f = Window();
    clsFormCtrl1& c = FormCtrl1();
    c.Show_Valdrin_Config();
    EXPECT_TRUE(f.fraGenConfig->Visible());
    EXPECT_FALSE(f.fraAntivol->Visible());
    EXPECT_DOUBLE_EQ(f.fraAuxOutputs->Left(), right(*f.fraAntivol) + 150);
    EXPECT_DOUBLE_EQ(f.fraAuxOutputs->Top(), f.fraAutonomeDelay->Top());
    EXPECT_DOUBLE_EQ(f.Height(), bottom(*c.fraVDNStartConfig) + 1512);
    EXPECT_FALSE(f.mnuFile->Visible());
    EXPECT_EQ(f.lblAuxOut(0).Caption(), "OUT1- (200 mA)");  // captions left as they were
}

}  // namespace
