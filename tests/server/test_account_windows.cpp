// The account windows and the configuration window as start-up registers it: what the access
// code and the partner panel show or change there, seen on the real windows.
#include "../config_window/collect_fixture.h"

#include "link/default_image.h"
#include "config/program_records.h"
#include "config_window/clsCollectProcess.h"
#include "link/frmFWLoad.h"
#include "server/clsPWDProcess.h"
#include "server/frmPassword.h"
#include "server/server_openers.h"
#include "server/server_settings.h"
#include "config/modKestrelOn_units.h"

#include <QAbstractButton>
#include <QTest>

namespace {

class AccountWindows : public CollectTest {
protected:
    void TearDown() override {
        forms::release_instance<frmPassword>();
        if (forms::instance_exists<frmFWLoad>()) frmFWLoad_().Unload();
        forms::release_instance<frmFWLoad>();
        CollectTest::TearDown();
    }
    // The partner panel in `mode` (0 Full View, 1 firmware, 3 unit system).
    static void Partner_Panel(int mode) {
        server_openers::Open_Partner_Panel(nullptr);
        frmPassword_().optMode(mode).setValue(true);
    }
};

}  // namespace

TEST_F(AccountWindows, AccessCodeGivesTheRFDisplayWayToTheConfigurationWindow) {
    frmConfig& f = Set_Up_Window();
    frmRFShow_().Show(forms::vbModeless);
    server_openers::Open_Access_Code_Panel(&frmRFShow_());
    PWDProcess().setPassword_Input(server_settings::Load().RF_Access_Code);
    frmPassword_().cmdOK_Click(0);
    EXPECT_FALSE(frmPassword_().is_loaded());
    EXPECT_FALSE(frmRFShow_().Visible());
    EXPECT_TRUE(f.Visible());
}

TEST_F(AccountWindows, PartnerFullViewShowsTheStandardScreen) {
    frmConfig& f = Set_Up_Window(20000, false);
    f.Show(forms::vbModeless);
    f.tabConfig->setVisible(false);
    f.mnuFTDIPort(1).setVisible(true);
    Partner_Panel(0);
    PWDProcess().setPassword_Input(PWDProcess().VDQ_Password_File_Input());
    frmPassword_().cmdOK_Click(3);
    EXPECT_FALSE(frmPassword_().is_loaded());
    EXPECT_TRUE(f.tabConfig->Visible());
    EXPECT_EQ(f.tabConfig->SelectedIndex(), 1);
    EXPECT_FALSE(f.mnuFTDIPort(1).Visible());
}

TEST_F(AccountWindows, PartnerFirmwareCheckOpensTheFirmwareWindow) {
    frmConfig& f = Set_Up_Window();
    f.Show(forms::vbModeless);
    Partner_Panel(1);
    PWDProcess().setPassword_Input(server_settings::Load().Firmware_Access_Code);
    frmPassword_().cmdOK_Click(3);
    EXPECT_FALSE(f.Visible());
    ASSERT_TRUE(forms::instance_exists<frmFWLoad>());
    EXPECT_TRUE(frmFWLoad_().Visible());
}

// The unit chosen on the partner panel runs the configuration window's unit menu command: the
// menu's check moves and the shown temperatures are converted.
TEST_F(AccountWindows, PartnerUnitChoiceRunsTheUnitMenu) {
    frmConfig& f = Window();
    Config_Record r = modKestrelOn::Default_Config_Record();
    r.General.AVWT = modKestrelOn::Celsius_To_Count(5, 0);
    CollectProcess().Show_Configuration(r);
    ASSERT_EQ(FormCtrl1().txtAntvWinterTemp->Text(), "5");
    ASSERT_EQ(Program_Settings.Unit_System, 0);

    Partner_Panel(3);
    frmPassword_().optUnit(0).setValue(true);  // the first click after the panel loads: nothing
    EXPECT_FALSE(f.mnuUnitSystem(1).Checked());
    frmPassword_().optUnit(1).setValue(true);
    EXPECT_FALSE(frmPassword_().is_loaded());
    EXPECT_EQ(Program_Settings.Unit_System, 1);
    EXPECT_TRUE(f.mnuUnitSystem(1).Checked());
    EXPECT_FALSE(f.mnuUnitSystem(0).Checked());
    EXPECT_EQ(FormCtrl1().txtAntvWinterTemp->Text(), "41");  // 5 C
}

// The partner panel's unit frame shows the unit in force, in either unit system; the first
// click on the other unit changes nothing (the frame still shows the unit in force), the next
// one applies it through the unit menu and closes the dialog. Real mouse clicks.
TEST_F(AccountWindows, PartnerUnitFrameShowsTheUnitInForce) {
    frmConfig& f = Window();
    f.Show(forms::vbModeless);
    auto checked = [](int unit) {
        auto* b = qobject_cast<QAbstractButton*>(frmPassword_().optUnit(unit).widget());
        return b && b->isChecked() && frmPassword_().optUnit(unit).Value() != 0;
    };
    for (int in_force : {0, 1}) {
        SCOPED_TRACE(in_force);
        ASSERT_EQ(Program_Settings.Unit_System, in_force);
        server_openers::Open_Partner_Panel(&f);
        frmPassword& p = frmPassword_();
        QTest::mouseClick(p.optMode(3).widget(), Qt::LeftButton);
        ASSERT_TRUE(p.fraUnitSelect->Visible());
        EXPECT_TRUE(checked(in_force));
        EXPECT_FALSE(checked(1 - in_force));
        // A click on the unit in force changes nothing either.
        QTest::mouseClick(p.optUnit(in_force).widget(), Qt::LeftButton);
        QTest::mouseClick(p.optUnit(1 - in_force).widget(), Qt::LeftButton);
        ASSERT_TRUE(p.is_loaded() && p.Visible());
        EXPECT_EQ(Program_Settings.Unit_System, in_force);
        EXPECT_TRUE(checked(in_force)) << "the frame shows the unit in force after the first click";
        EXPECT_FALSE(checked(1 - in_force));
        QTest::mouseClick(p.optUnit(1 - in_force).widget(), Qt::LeftButton);
        EXPECT_FALSE(forms::instance_exists<frmPassword>() && frmPassword_().is_loaded());
        EXPECT_EQ(Program_Settings.Unit_System, 1 - in_force);
        EXPECT_TRUE(f.mnuUnitSystem(1 - in_force).Checked());
        forms::release_instance<frmPassword>();
    }
}
