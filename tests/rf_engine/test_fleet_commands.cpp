// The RF fleet commands of the command catalogue against the simulator's fleet: every row's
// frame, built from the table, gets the reply its row announces, and the wake-up scan judges
// each reply by the shape of the row its state sends.
#include "rf_engine_support.h"

#include "link/clsCommunicationProcess.h"
#include "link/command_catalogue.h"
#include "rf/engine/clsRFControlsSetup.h"

#include <gtest/gtest.h>

using namespace rftest;
namespace cc = command_catalogue;

namespace {
using FleetCommands = RFEngineTest;
}  // namespace

TEST_F(FleetCommands, EveryFleetRowIsAnsweredByTheSimulator) {
    make_master(3);  // repeaters 1 and 2, both up
    fleet().add_vehicle(vehicle("BUS 7"));
    std::map<cc::Fleet_Arg, QString> args = {{cc::Fleet_Arg::None, ""},      {cc::Fleet_Arg::Vehicle, "BUS 7"},
                                             {cc::Fleet_Arg::Digit, "0"},    {cc::Fleet_Arg::Repeater, "1"},
                                             {cc::Fleet_Arg::Frame, "NSER?"}};
    // The wake-up first (its row is the only one without a reply), then the rest in table order:
    // RFSR selects the vehicle that RFTX relays to.
    const cc::Fleet_Row& wake = cc::Fleet_Of(cc::Fleet::RFRW1);
    ASSERT_EQ(wake.reply, cc::Fleet_Reply::None);
    ASSERT_TRUE(CommunicationProcess().Send_TX(cc::Fleet_Text(wake.id)));
    ASSERT_TRUE(run_until_fleet_awake());
    int answered = 0;
    for (const cc::Fleet_Row& row : cc::Fleet_Rows()) {
        if (row.reply == cc::Fleet_Reply::None) continue;
        const QString frame = cc::Fleet_Text(row.id, args.at(row.arg));
        SCOPED_TRACE(frame.toStdString());
        const QString reply = vb::Trim(CommunicationProcess().Send_Command(frame));
        switch (row.reply) {
        case cc::Fleet_Reply::Vehicle_Status: EXPECT_EQ(reply, "BUS 7 1"); break;
        case cc::Fleet_Reply::Idle_Reading: EXPECT_TRUE(reply.startsWith("BUS 7 20190412083000 2.5 ")) << reply.toStdString(); break;
        case cc::Fleet_Reply::Signal: EXPECT_GT(reply.toInt(), 0) << reply.toStdString(); break;
        case cc::Fleet_Reply::Repeater: EXPECT_EQ(reply, "1"); break;
        case cc::Fleet_Reply::Repeater_List: EXPECT_EQ(reply, "1 2"); break;
        case cc::Fleet_Reply::Relayed: EXPECT_EQ(reply, "BUS 7"); break;
        case cc::Fleet_Reply::None: break;
        }
        // The scan's item count check takes what the fleet answers to each row.
        EXPECT_TRUE(clsRFControlsSetup::Reply_Item_Count_Fits(row.reply, static_cast<int>(vb::Split(reply, " ").size())));
        ++answered;
    }
    EXPECT_EQ(answered, static_cast<int>(cc::Fleet_Rows().size()) - 1);
    // Every frame reached the fleet as the table builds it.
    QStringList sent;
    for (const auto& f : fleet().frames()) sent << QString::fromLatin1(f.frame);
    for (const cc::Fleet_Row& row : cc::Fleet_Rows()) EXPECT_TRUE(sent.contains(cc::Fleet_Text(row.id, args.at(row.arg)))) << row.mnemonic;
}

// Each state of the wake-up scan sends its fleet row's command and judges a reply by that row's
// reply shape: a row's shape changed in the catalogue changes what the scan accepts.
TEST(ScanStates, EachStateChecksTheReplyShapeOfItsCatalogueRow) {
    using S = clsRFControlsSetup::Scan_States;
    struct Case {
        S state;
        const char* mnemonic;  // "" for a state that sends nothing
        std::vector<std::pair<QString, bool>> replies;
    };
    const QString reading = "BUS 7 20190412083000 2.5 1 2 3 4 5";
    const std::vector<Case> cases = {
        {S::None, "", {{"BUS 7 1", false}, {"1 2", false}, {reading, false}}},
        {S::List, "RFLS", {{"BUS 7 1", true}, {"B7 1", true}, {"A B C 1", true}, {"7", false}, {"A B C D 1", false}, {"", false}}},
        {S::Rescan, "RFSR", {{"BUS 7 1", true}, {"7", false}, {reading, false}}},
        {S::Read, "RFIL", {{reading, true}, {"A B C D E F G", false}, {"A B C D E F G H", true}, {"BUS 7 1", false}}},
        {S::Repeater_Test, "RFDT", {{"1", true}, {"1 2", true}, {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16", true},
                                    {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17", false}, {"", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        cc::Fleet command{};
        const bool sends = clsRFControlsSetup::Scan_Command(c.state, command);
        EXPECT_EQ(sends, *c.mnemonic != 0);
        if (sends) {
            EXPECT_STREQ(cc::Fleet_Of(command).mnemonic, c.mnemonic);
        }
        for (const auto& [reply, fits] : c.replies) EXPECT_EQ(clsRFControlsSetup::Valid_RF_Reply(c.state, reply), fits) << reply.toStdString();
    }
    // The shapes of the rows no scan state sends.
    EXPECT_TRUE(clsRFControlsSetup::Reply_Item_Count_Fits(cc::Fleet_Reply::Signal, 1));
    EXPECT_FALSE(clsRFControlsSetup::Reply_Item_Count_Fits(cc::Fleet_Reply::Signal, 2));
    EXPECT_TRUE(clsRFControlsSetup::Reply_Item_Count_Fits(cc::Fleet_Reply::Repeater, 1));
    EXPECT_TRUE(clsRFControlsSetup::Reply_Item_Count_Fits(cc::Fleet_Reply::Relayed, 3));
    EXPECT_FALSE(clsRFControlsSetup::Reply_Item_Count_Fits(cc::Fleet_Reply::None, 1));
}
