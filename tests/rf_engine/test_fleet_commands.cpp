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
        // The catalogue reads what the fleet answers to each row as the row's reply shape.
        const auto read = cc::Reply_Fits(clsCommunicationProcess::Reply_Shape_Of(frame), reply);
        EXPECT_TRUE(read && !read->answers_any);
        ++answered;
    }
    EXPECT_EQ(answered, static_cast<int>(cc::Fleet_Rows().size()) - 1);
    // Every frame reached the fleet as the table builds it.
    QStringList sent;
    for (const auto& f : fleet().frames()) sent << QString::fromLatin1(f.frame);
    for (const cc::Fleet_Row& row : cc::Fleet_Rows()) EXPECT_TRUE(sent.contains(cc::Fleet_Text(row.id, args.at(row.arg)))) << row.mnemonic;
}

// Each state of the wake-up scan sends its fleet row's command, and its turn is given the reply
// as the catalogue reads it by that row's reply shape: a row's shape changed in the catalogue
// changes what the scan hears.
TEST(ScanStates, EachStateHearsTheReplyShapeOfItsCatalogueRow) {
    using S = clsRFControlsSetup::Scan_States;
    struct Case {
        S state;
        const char* mnemonic;  // "" for a state that sends nothing
        const char* arg;
        std::vector<std::pair<QString, bool>> replies;  // heard: fits, and says something
    };
    const QString reading = "BUS 7 20190412083000 2.5 1 2 3 4 5";
    const std::vector<Case> cases = {
        {S::None, "", "", {}},
        {S::List, "RFLS", "0", {{"BUS 7 1", true}, {"B7 1", true}, {"A B C 1", true}, {"7", false}, {"A B C D 1", false},
                                {"B7 256", false}, {"", false}, {"ERRO", false}}},
        {S::Rescan, "RFSR", "BUS 7", {{"BUS 7 1", true}, {"BUS 8 1", false}, {"7", false}, {reading, false}}},
        {S::Read, "RFIL", "BUS 7", {{reading, true}, {"BUS 8 20190412083000 2.5 1 2 3 4 5", false},
                                    {"BUS 7 20190412083000 2.5 1 2 3 x 5", false}, {"BUS 7 1", false}, {"ERRO", false}}},
        {S::Repeater_Test, "RFDT", "", {{"1", true}, {"1 2", true}, {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15", true},
                                        {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16", false}, {"K3 1", false}, {"", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        cc::Fleet command{};
        const bool sends = clsRFControlsSetup::Scan_Command(c.state, command);
        EXPECT_EQ(sends, *c.mnemonic != 0);
        if (!sends) continue;
        EXPECT_STREQ(cc::Fleet_Of(command).mnemonic, c.mnemonic);
        const cc::Expected_Reply expected = cc::Expected_Reply_Of(cc::Fleet_Text(command, QLatin1String(c.arg)), 15);
        for (const auto& [reply, heard] : c.replies) {
            const auto read = cc::Reply_Fits(expected, reply);
            EXPECT_EQ(read && !read->answers_any, heard) << reply.toStdString();
        }
    }
}
