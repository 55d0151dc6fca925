// The edition hooks around configuration files and the configuration window's controls.
#include "startup_support.h"

#include "config/modKRXCHRUpdate.h"
#include "link/default_image.h"
#include "config_window/modKRXCHRUpdate_window.h"

#include <gtest/gtest.h>

using namespace startup_test;

namespace {

// An image whose fixed parts all differ from the preset's.
Config_Image user_image() {
    // Starting from the defaults fills the fields not set below, so that whole images can be
    // compared in the test.
    Config_Image image = modKestrelOn::Default_Config_Image();
    Config_Record& c = image.Config;
    c.General.IPOL = 0b0000'0100;  // polarity boxes shown (255 - IPOL): 0 ticked, 2 clear
    c.General.DMAP = 0x0F;
    c.General.ACMP = 0x02;
    c.General.AIRC = 0x04;
    c.General.RSTM = 0x08;
    c.General.EQRM = 0x01;
    // The hook changes single bits here. Against the values expected in the test, bits 0, 2 and 6
    // differ, while bit 1 of CONI is the user's and must survive.
    for (Idle_Block& idle : c.Idle) {
        idle.CONI = 0b0100'0011;
        idle.INVI = 0b0100'0001;
        idle.SINP = 0b0100'0101;
    }
    c.Start.STPO = 7;
    c.Start.STAP = 1;
    c.Start.ST2V = 0;
    c.Multiplex.MTPL = 3;
    c.Multiplex.RESI = {9, 9};
    c.Auxiliary.ICOM = 0b0000'0100;
    c.Auxiliary.R1OM = 0b0000'1111;
    c.Auxiliary.PKIM = 0b0000'0100;
    // Same pattern as PKIM on purpose: the hook must clear the bit there and leave it here.
    c.Auxiliary.PUOM = 0b0000'0100;  // not part of the preset
    c.General.ANTI = 3;               // nor this
    return image;
}

// Each value set here differs from the one in user_image, so a field the hook failed to copy would
// still show the user's value.
Config_Image preset_image() {
    Config_Image p;
    p.Config.General.DMAP = 0x03;
    p.Config.General.ACMP = 0x00;
    p.Config.General.AIRC = 0x01;
    p.Config.General.RSTM = 0x02;
    p.Config.General.EQRM = 0x00;
    p.Config.Start.STPO = 2;
    p.Config.Start.STAP = 0;
    p.Config.Start.ST2V = 1;
    p.Config.Multiplex.MTPL = 0;
    p.Config.Multiplex.RESI = {0, 0};
    return p;
}

}  // namespace

TEST(EditionHooks, ChargerPresetForcedOnlyInTheQuickEdition) {
    // Set before the editions are tried, so the RF and Standard cases leave the image alone
    // because of the edition and not for want of a preset.
    Charger_Preset_Image = preset_image();
    {
        Edition_Scope rf(EditionKind::RF);
        Config_Image image = user_image();
        modKRXCHRUpdate::Apply_CHR_Configuration(image);
        // Comparing with a fresh image covers every field the comparison knows, not only those the
        // preset touches.
        EXPECT_EQ(image, user_image());
    }
    {
        Edition_Scope standard(EditionKind::Standard);
        Config_Image image = user_image();
        modKRXCHRUpdate::Apply_CHR_Configuration(image);
        EXPECT_EQ(image, user_image());
    }
    Edition_Scope quick(EditionKind::Quick);
    Config_Image image = user_image();
    modKRXCHRUpdate::Apply_CHR_Configuration(image);
    const Config_Record& c = image.Config;
    EXPECT_EQ(c.General.IPOL, 0b0000'0001);  // boxes shown: 0 clear, 2 ticked
    EXPECT_EQ(c.General.DMAP, 0x03);
    EXPECT_EQ(c.General.ACMP, 0x00);
    EXPECT_EQ(c.General.AIRC, 0x01);
    EXPECT_EQ(c.General.RSTM, 0x02);
    EXPECT_EQ(c.General.EQRM, 0x00);
    for (const Idle_Block& idle : c.Idle) {
        EXPECT_EQ(idle.CONI, 0b0000'0110);
        EXPECT_EQ(idle.INVI, 0b0000'0100);
        EXPECT_EQ(idle.SINP, 0b0000'0000);
    }
    EXPECT_EQ(c.Start.STPO, 2);
    EXPECT_EQ(c.Start.ST2V, 1);
    EXPECT_EQ(c.Multiplex.MTPL, 0);
    EXPECT_EQ(c.Multiplex.RESI, (std::array<uint8_t, 2>{0, 0}));
    EXPECT_EQ(c.Auxiliary.ICOM, 0b0000'1000);
    // Only bit 2 is cleared: 1111 becomes 1011, and the user's other bits stay.
    EXPECT_EQ(c.Auxiliary.R1OM, 0b0000'1011);
    EXPECT_EQ(c.Auxiliary.PKIM, 0);
    // Fields outside the preset keep their values.
    EXPECT_EQ(c.Auxiliary.PUOM, 0b0000'0100);
    EXPECT_EQ(c.General.ANTI, 3);
    EXPECT_EQ(image.Calibration, user_image().Calibration);
}

TEST(EditionHooks, RestrictedControlsOnlyInTheQuickEdition) {
    for (EditionKind kind : {EditionKind::RF, EditionKind::Quick, EditionKind::Standard}) {
        SCOPED_TRACE(Edition_Name(kind));
        Edition_Scope scope(kind);
        frmConfig& f = frmConfig_();
        // Enabled first, so that a disabled frame can only come from the hook.
        f.fraMultiplex->setEnabled(true);
        modKRXCHRUpdate::Restrict_Config_Controls();
        EXPECT_EQ(f.fraMultiplex->Enabled(), kind != EditionKind::Quick);
        // Pending paints must run while the window still exists, hence before the reset.
        Flush_Events();
        reset_globals_for_tests();
    }
}
