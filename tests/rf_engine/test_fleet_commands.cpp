// The RF fleet commands of the command catalogue against the simulator's fleet: every row's
// frame, built from the table, gets the reply its row announces.
#include "rf_engine_support.h"

#include "link/clsCommunicationProcess.h"
#include "link/command_catalogue.h"

#include <QThread>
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
    QThread::msleep(static_cast<unsigned long>(wake.settle_ms));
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
        ++answered;
    }
    EXPECT_EQ(answered, static_cast<int>(cc::Fleet_Rows().size()) - 1);
    // Every frame reached the fleet as the table builds it.
    QStringList sent;
    for (const auto& f : fleet().frames()) sent << QString::fromLatin1(f.frame);
    for (const cc::Fleet_Row& row : cc::Fleet_Rows()) EXPECT_TRUE(sent.contains(cc::Fleet_Text(row.id, args.at(row.arg)))) << row.mnemonic;
}
