// What the editions differ in beside their start-up: the charger preset's bit table, the
// firmware revision check of each edition, the quick edition's texts, the menus of the editions
// without the RF display and their View command.
#include "editions_support.h"

#include "config/modKRXCHRUpdate.h"
#include "config/program_records.h"
#include "config_window/clsFormCtrl1.h"
#include "idle_data/frmData.h"
#include "link/clsDULoad.h"
#include "link/frmInterface.h"
#include "platform/forms/dialogs.h"
#include "texts/clsLanguageProcess.h"

#include <gtest/gtest.h>

using namespace editions_test;

namespace {

// The output masks that lose bit 2 (OUT3) and nothing else.
std::vector<uint8_t*> out3_masks(Auxiliary_Block& a) {
    return {&a.R1OM, &a.IGOM, &a.LEOM, &a.ALOM, &a.KYOM, &a.CLOM, &a.ATOM, &a.HEAT, &a.FDOM, &a.ASOM,
            &a.SPOM, &a.TMOM, &a.SPSM, &a.RTOM, &a.ITOM, &a.AVOM, &a.KLBM, &a.PKIO, &a.PKIM};
}

// Every byte of the configuration record set to `v`, so that a bit the preset must keep shows.
Config_Image filled(uint8_t v) {
    Config_Image image;
    Config_Record& c = image.Config;
    c.General.IPOL = c.General.DMAP = c.General.ACMP = c.General.AIRC = c.General.RSTM = c.General.EQRM = v;
    for (Idle_Block& b : c.Idle) b.CONI = b.INVI = b.SINP = v;
    c.Start.STPO = c.Start.STAP = c.Start.ST2V = v;
    c.Multiplex.MTPL = v;
    c.Multiplex.RESI = {v, v};
    Auxiliary_Block& a = c.Auxiliary;
    a.ICOM = a.PUOM = v;
    for (uint8_t* m : out3_masks(a)) *m = v;
    return image;
}

}  // namespace

// The preset's bit operations and copies, and nothing in the editions without the preset.
TEST(ChargerPreset, BitTable) {
    Edition_Scope scope(EditionKind::Quick);
    Charger_Preset_Image = filled(0x5A);  // the preset's copied fields: 0x5A

    Config_Image all = filled(255);
    modKRXCHRUpdate::Apply_CHR_Configuration(all);
    const Config_Record& c = all.Config;
    // The polarity the boxes show is 255 - IPOL: box 0 cleared (input 0 positive), box 2 ticked
    // (input 2 negative).
    EXPECT_EQ(c.General.IPOL, 251);
    for (const Idle_Block& b : c.Idle) {
        EXPECT_EQ(b.CONI, 190);
        EXPECT_EQ(b.INVI, 190);
        EXPECT_EQ(b.SINP, 186);
    }
    for (uint8_t v : {c.General.DMAP, c.General.ACMP, c.General.AIRC, c.General.RSTM, c.General.EQRM, c.Start.STPO,
                      c.Start.STAP, c.Start.ST2V, c.Multiplex.MTPL, c.Multiplex.RESI[0], c.Multiplex.RESI[1]})
        EXPECT_EQ(v, 0x5A);
    Auxiliary_Block a = c.Auxiliary;
    EXPECT_EQ(a.ICOM, 255 - 4);  // bit 3 was set already
    for (uint8_t* m : out3_masks(a)) EXPECT_EQ(*m, 251);
    EXPECT_EQ(a.PUOM, 255);  // not in the table: keeps bit 2

    Config_Image none = filled(0);
    modKRXCHRUpdate::Apply_CHR_Configuration(none);
    EXPECT_EQ(none.Config.General.IPOL, 1);
    EXPECT_EQ(none.Config.Idle[3].CONI, 4);
    EXPECT_EQ(none.Config.Idle[3].SINP, 0);
    EXPECT_EQ(none.Config.Auxiliary.ICOM, 8);

    struct Icom { uint8_t in, out; };
    for (const Icom& k : {Icom{4, 8}, Icom{15, 11}, Icom{8, 8}, Icom{0, 8}}) {
        Config_Image image;
        image.Config.Auxiliary.ICOM = k.in;
        modKRXCHRUpdate::Apply_CHR_Configuration(image);
        EXPECT_EQ(image.Config.Auxiliary.ICOM, k.out) << int(k.in);
    }

    for (EditionKind other : {EditionKind::RF, EditionKind::Standard}) {
        set_edition(other);
        Config_Image kept = filled(255);
        modKRXCHRUpdate::Apply_CHR_Configuration(kept);
        EXPECT_EQ(kept.Config.General.IPOL, 255);
        EXPECT_EQ(kept.Config.General.DMAP, 255);
        EXPECT_EQ(kept.Config.Auxiliary.ICOM, 255);
    }
}

// Message 67 warns of an older firmware of the edition's own line only.
TEST(FirmwareCheck, EachEditionsTable) {
    struct Case {
        EditionKind kind;
        int16_t hver;
        bool warns;
    };
    const Case cases[] = {
        {EditionKind::Quick, 2805, true},      {EditionKind::Quick, 2810, false},
        {EditionKind::Quick, 2745, false},     {EditionKind::Quick, 28100, false},
        {EditionKind::Standard, 24110, true},  {EditionKind::Standard, 2450, true},
        {EditionKind::Standard, 24119, false}, {EditionKind::Standard, 24200, false},
        {EditionKind::Standard, 2510, false},  {EditionKind::RF, 2565, true},
        {EditionKind::RF, 2570, false},
    };
    frmConfig_();
    for (const Case& c : cases) {
        Edition_Scope scope(c.kind);
        forms::ScriptedAnswerer answers;
        Current_Config.Hardware.HVER = c.hver;
        DULoad().Check_Firmware_Version();
        EXPECT_EQ(answers.msgboxes.size(), c.warns ? 1u : 0u) << Edition_Name(c.kind) << " " << c.hver;
    }
    EXPECT_EQ(edition_values(EditionKind::Quick).Min_Firmware_Revision, 2810);
    EXPECT_EQ(edition_values(EditionKind::Standard).Min_Firmware_Revision, 24119);
}

// The standard screen and the partner screens' menus, quick and standard. (The View command:
// the start-to-exit road.)
TEST(EditionMenus, StandardAndPartnerScreens) {
    for (EditionKind kind : {EditionKind::Quick, EditionKind::Standard}) {
        Edition_Scope scope(kind);
        SCOPED_TRACE(Edition_Name(kind));
        frmConfig& f = frmConfig_();
        for (bool standard_screen : {true, false}) {
            FormCtrl1().Set_Menu_Visibility(vb::B(standard_screen));
            for (forms::MenuItem* m : {&f.mnuFile.get(), &f.mnuTools.get(), &f.mnuProgramming.get(), &f.mnuLanguageSelect.get()})
                EXPECT_EQ(m->Visible(), standard_screen) << m->Name().toStdString();
            EXPECT_FALSE(f.mnuRFApplicaton->Visible());
            EXPECT_EQ(f.mnuView->Visible(), kind == EditionKind::Quick);
            EXPECT_EQ(f.mnuShowFullVersion->Visible(), !standard_screen);
            EXPECT_EQ(f.cmdResetIdl(2).Visible(), standard_screen);
            EXPECT_EQ(f.lblIdlTime(5).Visible(), standard_screen);
        }
        // The full-version entry does nothing here.
        f.Show(forms::vbModeless);
        f.mnuShowFullVersion_Click();
        EXPECT_TRUE(f.Visible());
        f.Unload();
        Flush_Events();
    }
}
