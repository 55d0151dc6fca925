// The RF fleet rows of the command catalogue: their frames, how a frame finds its row, and the
// reply time-outs the transport waits (the constants the link has always used).
#include "link/command_catalogue.h"

#include <gtest/gtest.h>

namespace cc = command_catalogue;

TEST(FleetTable, RowsFramesAndTimeOuts) {
    struct Case {
        cc::Fleet id;
        const char* mnemonic;
        int base_ms;
        int settle_ms;
    } cases[] = {
        {cc::Fleet::RFSR, "RFSR", 48, 0},   {cc::Fleet::RFIL, "RFIL", 111, 0}, {cc::Fleet::RFRW1, "RFRW1", 144, 500},
        {cc::Fleet::RFTX, "RFTX", 48, 0},   {cc::Fleet::RFLS, "RFLS", 48, 0},  {cc::Fleet::RFGS, "RFGS", 64, 0},
        {cc::Fleet::RFPS, "RFPS", 144, 0},  {cc::Fleet::RFDT, "RFDT", 64, 0},  {cc::Fleet::RFPC, "RFPC", 48, 0},
    };
    ASSERT_EQ(cc::Fleet_Rows().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mnemonic);
        const cc::Fleet_Row& row = cc::Fleet_Of(c.id);
        EXPECT_EQ(row.id, c.id);
        EXPECT_STREQ(row.mnemonic, c.mnemonic);
        EXPECT_EQ(row.settle_ms, c.settle_ms);
        const QString frame = cc::Fleet_Text(c.id, "12");
        EXPECT_EQ(frame, QString(c.mnemonic) + "12");
        EXPECT_EQ(cc::Find_Fleet(frame), &row);
        EXPECT_EQ(cc::Reply_Timeout(frame, 0), c.base_ms);
        EXPECT_EQ(cc::Reply_Timeout("  " + frame + "\r", 3), c.base_ms + 45);
    }
    // Module commands and near misses wait the module's own time-out.
    for (const char* frame : {"HVER?", "AB", "", "RFRW", "RFRW2", "rfsr1", "RFS", "XRFSR"}) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(cc::Find_Fleet(frame), nullptr);
        EXPECT_EQ(cc::Reply_Timeout(frame, 0), 144);
        EXPECT_EQ(cc::Reply_Timeout(frame, 2), 174);
    }
    EXPECT_EQ(cc::Fleet_Text(cc::Fleet::RFDT), "RFDT");
    EXPECT_STREQ(cc::Relay_Prefix, "RFTX");
}
