// Program records and their defaults, and the RF address packing.
#include "config/modKestrelOn_defaults.h"
#include "config/modRFSubs_address.h"
#include "config/program_records.h"
#include "editions/edition.h"
#include "platform/runtime/vb.h"
#include "shell/modKestrelOn_values.h"
#include "texts/clsLanguageProcess.h"

#include <gtest/gtest.h>

using namespace modKestrelOn;

// Default_App_State takes no argument and reads the edition set beforehand, so each pass selects
// the edition first and then builds a fresh record. All fields but Compact_View must come out the
// same for the three editions.
TEST(ProgramRecords, AppStateDefaultsPerEdition) {
    for (EditionKind kind : {EditionKind::RF, EditionKind::Quick, EditionKind::Standard}) {
        set_edition(kind);
        const App_State s = Default_App_State();
        EXPECT_EQ(s.Initialising, vb::True);
        EXPECT_EQ(s.Config_File_Missing, vb::False);
        EXPECT_EQ(s.Calibration_Kind, 6);
        EXPECT_EQ(s.Language_Changing, vb::False);
        EXPECT_EQ(s.Priority_Mode, vb::False);
        EXPECT_EQ(s.Commands_Were_Enabled, vb::False);
        EXPECT_EQ(s.Closing, vb::False);
        EXPECT_EQ(s.Connected, vb::False);
        EXPECT_EQ(s.Unit_Changing, vb::False);
        EXPECT_EQ(s.Excel_Available, vb::False);
        EXPECT_TRUE(s.Excel_Version.isEmpty());
        EXPECT_EQ(s.RF_Address_Window_Open, vb::False);
        // Only the quick edition (charger preset) starts in compact view.
        EXPECT_EQ(s.Compact_View, kind == EditionKind::Quick ? vb::True : vb::False);
    }
    // The edition is shared state that outlives the test. The loop ends on Standard, so RF is put
    // back for whatever runs next in the same process.
    set_edition(EditionKind::RF);
}

TEST(ProgramRecords, GeneralSettingsDefaultsAlsoSetTheScanTimes) {
    // Holds only while nothing earlier in the process has called Default_General_Settings, since
    // that call overwrites both zeros.
    EXPECT_EQ(RF_Scan_Times, (std::array<int16_t, 2>{0, 0}));
    const General_Settings g = Default_General_Settings();
    EXPECT_EQ(g.Comm_Port, 1);
    EXPECT_EQ(g.Comm_Settings, "57600,N,8,1");
    EXPECT_EQ(g.Current_Language, 1);
    EXPECT_EQ(g.Unit_System, 0);
    // The cast narrows the comparison to the inherited port settings, which must match what
    // Default_Port_Settings builds on its own.
    EXPECT_EQ(static_cast<const Comm_Port_Settings&>(g), Default_Port_Settings());
    // The record returned does not hold them, yet the scan times changed.
    EXPECT_EQ(RF_Scan_Times, (std::array<int16_t, 2>{60, 30}));
}

TEST(ProgramRecords, NewConfigurationCaptionFollowsTheLanguage) {
    LanguageProcess().Select_Language(0);
    const Config_File_Info english = New_Config_File_Info();
    EXPECT_EQ(english.File_Path, "newkrx.tmp");
    EXPECT_EQ(english.Saved, 0);
    EXPECT_EQ(english.Caption, "New configuration");
    // The caption is looked up when a record is made, so the switch shows only in records built
    // after it; the file path stays the same in both languages.
    LanguageProcess().Select_Language(1);
    EXPECT_EQ(New_Config_File_Info().Caption, "Nouvelle configuration");
    EXPECT_EQ(New_Config_File_Info().File_Path, "newkrx.tmp");
}

TEST(RFAddress, EmptyRecords) {
    EXPECT_EQ(modRFSubs::Empty_RF_Address(), RF_Block{});
    EXPECT_EQ(modRFSubs::Empty_RF_Link_State(), (RF_Link_State{0, 0}));
}

TEST(RFAddress, PackAndUnpackTable) {
    struct Case {
        RF_Address address;
        modRFSubs::RF_Address_Bytes bytes;
    };
    // The four fields take 14, 12, 14 and 24 bits, lowest bits first, and fill the 64 bits without
    // gaps. In the last row 300 gives byte 44 and carry 1; 1234 puts its low two bits (2) at 64 in
    // the second byte, then 308 leaves 52 and carry 1; 5000 puts its low six bits (8) at 4 in the
    // fourth byte and 78 in the fifth.
    const Case cases[] = {
        {{1, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0}},
        {{0, 1, 0, 0}, {0, 64, 0, 0, 0, 0, 0, 0}},
        {{0, 4, 0, 0}, {0, 0, 1, 0, 0, 0, 0, 0}},
        {{0, 1024, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 0}},
        {{0, 0, 1, 0}, {0, 0, 0, 4, 0, 0, 0, 0}},
        {{0, 0, 64, 0}, {0, 0, 0, 0, 1, 0, 0, 0}},
        {{0, 0, 0, 65536}, {0, 0, 0, 0, 0, 0, 0, 1}},
        {{16383, 4095, 16383, 16777215}, {255, 255, 255, 255, 255, 255, 255, 255}},
        {{300, 1234, 5000, 0x123456}, {44, 1 + 2 * 64, 52, 1 + 8 * 4, 78, 0x56, 0x34, 0x12}},
    };
    // Each row is checked both ways, so packing and unpacking cannot drift together unnoticed.
    for (const Case& c : cases) {
        EXPECT_EQ(modRFSubs::Pack_RF_Address(c.address), c.bytes) << c.address.Vehicle_Number;
        EXPECT_EQ(modRFSubs::Unpack_RF_Address(c.bytes), c.address) << c.address.Vehicle_Number;
    }
    // A value wider than its bits raises a Byte range error.
    try {
        // The third field holds at most 16383. With 16384 the part above its low six bits is 256,
        // one more than a byte can hold.
        modRFSubs::Pack_RF_Address(RF_Address{0, 0, 16384, 0});
        FAIL() << "no error";
    } catch (const vb::VbError& e) {
        // Error 6 is Visual Basic's Overflow.
        EXPECT_EQ(e.number, 6);
    }
}
