// The pinned cases of the window's commands, as tables: the firmware warning per edition, the
// application modes, the vehicle numbers that may name a file, the RF buttons' readiness codes.
#include "commands_fixture.h"

#include "shell/vehicle_text.h"

#include "config/rf_globals.h"
#include "config_window/frmConfig_commands.h"
#include "link/clsDULoad.h"

namespace {

// One module firmware number seen by one edition. reported is written straight to Hardware.HVER,
// so it has to fit 16 signed bits: 24119, the largest here, does.
struct Firmware_Case {
    EditionKind edition;
    int16_t reported;
    bool warned;
};

// Joins the commands fixture to googletest's parameters, so each row of the table runs as a test
// of its own, with a newly built fixture.
class FirmwareWarning : public CommandsTest, public ::testing::WithParamInterface<Firmware_Case> {};

TEST_P(FirmwareWarning, Message67OnlyForAnOlderFirmwareOfTheSameLine) {
    const Firmware_Case c = GetParam();
    set_edition(c.edition);
    Current_Config.Hardware.HVER = c.reported;
    DULoad().Check_Firmware_Version();
    EXPECT_EQ(prompts().contains(prompt(67)), c.warned) << c.reported;
    // Allows for one prompt other than 67 in the rows that expect no warning, but never two
    // messages for one check.
    EXPECT_LE(prompts().size(), 1);
}

// The rows rule out a plain "smaller number is older" comparison. In the RF edition 2566 and 25
// are warned about, yet 1999 is not, though it lies between them. In the Quick edition 2809 and
// 2810 mark the two sides of the limit.
INSTANTIATE_TEST_SUITE_P(Editions, FirmwareWarning,
                         ::testing::Values(Firmware_Case{EditionKind::RF, 2566, true},
                                           Firmware_Case{EditionKind::RF, 25, true},
                                           Firmware_Case{EditionKind::RF, 2570, false},
                                           Firmware_Case{EditionKind::RF, 1999, false},
                                           Firmware_Case{EditionKind::Standard, 2410, true},
                                           Firmware_Case{EditionKind::Standard, 24119, false},
                                           Firmware_Case{EditionKind::Quick, 2809, true},
                                           Firmware_Case{EditionKind::Quick, 2810, false}));

// Checks the mapping both ways: a mode gives its commands, and the values in those commands give
// the mode back.
TEST(AppModes, TableOfTheThreeSettings) {
    const struct {
        int mode;
        // The order counts: the way back reads the values by position, ARTC, then STFO, then FORT.
        QStringList commands;
    } table[] = {
        {0, {"ARTC0", "STFO0", "FORT0"}},
        {1, {"ARTC0", "STFO0", "FORT1"}},
        {2, {"ARTC1", "STFO1", "FORT0"}},
        {3, {"ARTC1", "STFO0", "FORT0"}},
        {4, {}},
    };
    for (const auto& row : table) {
        EXPECT_EQ(frmConfig::App_Mode_Commands(row.mode), row.commands) << row.mode;
        // Mode 4 has no commands, so there is nothing to index and no way back to check.
        if (!row.commands.isEmpty()) {
            // Each value is the command's last character. For mode 2, "ARTC1", "STFO1" and "FORT0"
            // give 1, 1, 0, which must come back as 2.
            EXPECT_EQ(frmConfig::App_Mode_From_Values(row.commands[0].right(1).toInt(), row.commands[1].right(1).toInt(),
                                                      row.commands[2].right(1).toInt()),
                      row.mode);
        }
    }
    EXPECT_EQ(frmConfig::App_Mode_From_Values(1, 0, 1), -1);  // in no mode
}

// The one vehicle number rule (the configuration window, file names, the RF side).
TEST(VehicleNumberRule, LettersDigitsDashUnderscoreAndSingleInnerBlanks) {
    // The rows fix the length limit at 11 characters: "ABCDEFGHIJK" passes and one letter more
    // fails. Letters are not limited to ASCII, and the last row's three escaped bytes are a single
    // character, the euro sign, hence the UTF-8 decoding below.
    const struct {
        const char* number;
        bool valid;
    } table[] = {
        {"123", true},        {"TRUCK-12", true},  {"bus_7", true},         {"Véhicule1", true},
        {"ABCDEFGHIJK", true}, {"", false},         {"ABCDEFGHIJKL", false}, {"../x", false},
        {"a/b", false},       {"a\\b", false},     {"BUS 12", true},        {"C:x", false},
        {"x.krx", false},     {"a;b", false},      {"tab\t", false},        {"#1", false},
        {"BUS  12", false},   {" 12", false},      {"12 ", false},          {"A\xE2\x82\xAC", true},
    };
    for (const auto& row : table)
        EXPECT_EQ(vehicle_text::Is_Valid_Vehicle_Number(QString::fromUtf8(row.number)), row.valid) << row.number;
}

// ---- RF panel buttons -------------------------------------------------------------------------

TEST_F(CommandsTest, RfButtonsShowTheirReadinessCode) {
    frmConfig& f = Window(EditionKind::RF);
    ASSERT_NE(f.cmdRFConnect, nullptr);
    ASSERT_NE(f.cmdFTPSave, nullptr);
    struct Case {
        bool initialising, connected, files_updating;
        // 0 means ready and 256 means still starting; neither shows a message. Any other code is
        // also the number of the message shown.
        int link_code, files_code;  // readiness of the link buttons / of the two file buttons
    };
    const Case table[] = {
        {true, false, false, 256, 256},  // start-up: nothing shown
        {false, false, false, 21, 0},    // no module: message 21 (the file buttons need none)
        {false, true, true, 111, 111},   // idle files being written: message 111
    };
    for (const Case& c : table) {
        answers_.msgboxes.clear();
        // The states are set by hand, with no module connected, so each row depends on these three
        // flags alone.
        Program_State.Initialising = vb::B(c.initialising);
        Program_State.Connected = vb::B(c.connected);
        RF_Files_Updating = vb::B(c.files_updating);
        f.cmdRFConnect->Click.raise(-1);
        EXPECT_EQ(Message_Status.Code, c.link_code);
        // No row has a link code of 0, so 256 is the only silent code to allow for here.
        if (c.link_code == 256) EXPECT_TRUE(prompts().isEmpty());
        else EXPECT_EQ(prompts(), QStringList{prompt(c.link_code)});
        // Emptied again so that the link button's message is not counted against the file button.
        answers_.msgboxes.clear();
        f.cmdRFStopReset->Click.raise(-1);
        EXPECT_EQ(Message_Status.Code, c.files_code);
        if (c.files_code == 0 || c.files_code == 256) EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
        else EXPECT_EQ(prompts(), QStringList{prompt(c.files_code)});
    }
    // The last row leaves the program marked as connected and updating its files; put the flags
    // back so that this state does not outlast the test.
    Program_State.Initialising = vb::False;
    Program_State.Connected = vb::False;
    RF_Files_Updating = vb::False;
}

TEST_F(CommandsTest, OneVehicleAtMostIsSelectedInTheTwoLists) {
    frmConfig& f = Window(EditionKind::RF);
    // The cast gives access to the list calls used below; a control of another type would give
    // null and stop the test at the assertion.
    auto* awake = dynamic_cast<forms::ListControl*>(f.lstRFVehicles);
    auto* asleep = dynamic_cast<forms::ListControl*>(f.lstRFSleepVehicles);
    ASSERT_TRUE(awake && asleep);
    awake->AddItem("V1");
    asleep->AddItem("V2");
    // Selects in the second list first, so that the next selection has something to clear. The
    // same is then done the other way round, since each list has to clear the other.
    asleep->setListIndex(0);
    awake->setListIndex(0);
    EXPECT_EQ(asleep->ListIndex(), -1);
    asleep->setListIndex(0);
    EXPECT_EQ(awake->ListIndex(), -1);
}

}  // namespace
