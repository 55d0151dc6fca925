// The command transport against the module simulator over a real pty.
#include "link/link_fixture.h"
#include "platform/paths.h"
#include "shell/modErrorLog.h"

#include <QDir>
#include <QFile>
#include <chrono>
#include <thread>

namespace {

using Transport = LinkFixture;

int64_t now() { return kclock::tick_count(); }

TEST_F(Transport, ReplyTimeOutTableMeasuredAgainstASilentModule) {
    start();
    open();
    struct Case {
        QString text;      // as the caller gives it
        QByteArray frame;  // as the module sees it
        int hops;
        bool relayed;
        int timeout;
    } cases[] = {
        {"HVER?", "HVER?", 0, false, 144},   {"RFSR", "RFSR", 0, false, 48},
        {"RFPC1", "RFPC1", 0, false, 48},    {"RFLS0", "RFLS0", 0, false, 48},
        {"RFTX7", "RFTX7", 0, false, 48},    {"RFDT", "RFDT", 0, false, 64},
        {"RFGS", "RFGS", 0, false, 64},      {"RFIL", "RFIL", 0, false, 111},
        {"AB", "AB", 0, false, 144},         {"  RFIL  ", "RFIL", 0, false, 111},
        {"HVER?", "HVER?", 2, false, 174},   {"RFIL", "RFIL", 2, false, 141},
        {"HVER?", "RFTXHVER?", 0, true, 48}, {"HVER?", "RFTXHVER?", 2, true, 78},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " hops " + std::to_string(c.hops));
        sim().set_reply(c.frame.startsWith("RFTX") ? c.frame.mid(4) : c.frame, QByteArray());  // silent
        Transport_State.Extra_PAN_Hops = c.hops;
        relay(c.relayed);
        // The late replies of the cases before (none comes) are no longer awaited.
        kclock::wait_until([] { return CommunicationProcess().Late_Replies_Due() == 0; }, 2000);
        sim().clear_frames();
        log.clear();
        const int64_t t0 = now();
        EXPECT_EQ(CommunicationProcess().Send_Command(c.text), "");
        const int64_t elapsed = now() - t0;
        EXPECT_EQ(CommunicationProcess().Reply_Timeout(CommunicationProcess().Current_Frame), c.timeout);
        EXPECT_EQ(Transport_State.Reply_Timeout_Ms, c.timeout);
        EXPECT_EQ(Transport_State.Timeout_Flag, -1);
        EXPECT_EQ(Transport_State.Error_Flag, 0);
        EXPECT_GE(elapsed, c.timeout);
        EXPECT_LT(elapsed, c.timeout + 250);
        ASSERT_TRUE(kclock::wait_until([&] { return sim().frame_count() == 1; }, 2000));
        EXPECT_EQ(frames(), QList<QByteArray>{c.frame});
        ASSERT_FALSE(log.isEmpty());
        EXPECT_EQ(log.first(), "Tx: " + c.text + "/" + QString::number(c.timeout));  // caller's text
    }
}

// In every edition.
TEST_F(Transport, AReplyJustInsideIsTakenALateOneNeverAnswersTheNextCommand) {
    start();
    open();
    for (EditionKind kind : {EditionKind::RF, EditionKind::Quick, EditionKind::Standard}) {
        SCOPED_TRACE(static_cast<int>(kind));
        set_edition(kind);
        sim().set_latency_ms(0);
        kclock::wait_ms(50);
        sim().clear_frames();
        Transport_State.Extra_PAN_Hops = 4;  // "HVER?" waits 144 + 60 = 204 ms
        sim().set_latency_ms(204 - 90);
        int64_t t0 = now();
        EXPECT_EQ(CommunicationProcess().Send_Command("HVER?"), "2570");
        EXPECT_LT(now() - t0, 204);
        EXPECT_EQ(Transport_State.Timeout_Flag, 0);

        // Past the time-out: no reply. A command whose reply the late one could be taken for
        // (a number for a number) goes out only once it came, and gets its own.
        sim().set_latency_ms(204 + 90);
        EXPECT_EQ(CommunicationProcess().Send_Command("HVER?"), "");
        EXPECT_EQ(Transport_State.Timeout_Flag, -1);
        EXPECT_EQ(Transport_State.Error_Flag, 0);
        sim().set_latency_ms(0);
        EXPECT_EQ(CommunicationProcess().Send_Command("OVER?"), "5");
        auto f = sim().frames();
        ASSERT_EQ(f.size(), 3u);
        EXPECT_EQ(f[2].frame, "OVER?");
        EXPECT_GE(f[2].ms - f[1].ms, 204 + 90 - 2) << "sent before the late reply had come";
        // One whose reply it could not be taken for (a word, not a number) goes out at once.
        sim().set_latency_ms(204 + 90);
        EXPECT_EQ(CommunicationProcess().Send_Command("HVER?"), "");
        sim().set_latency_ms(0);
        EXPECT_EQ(CommunicationProcess().Send_Command("TEST?"), "DONE");
        f = sim().frames();
        ASSERT_EQ(f.size(), 5u);
        EXPECT_EQ(f[4].frame, "TEST?");
        EXPECT_LT(f[4].ms - f[3].ms, 204 + 90 - 2) << "waited for a reply it could not take";
        kclock::wait_until([] { return CommunicationProcess().Late_Replies_Due() == 0; }, 2000);

        // A module slow all along: every query goes unanswered, none takes another's reply.
        sim().set_latency_ms(204 + 90);
        for (const char* q : {"HVER?", "OVER?", "VLIR?", "TEST?", "HVER?"}) {
            SCOPED_TRACE(q);
            EXPECT_EQ(CommunicationProcess().Send_Command(q), "");
            EXPECT_EQ(Transport_State.Timeout_Flag, -1);
        }
        sim().set_latency_ms(0);
        EXPECT_EQ(CommunicationProcess().Send_Command("OVER?"), "5");
        EXPECT_EQ(CommunicationProcess().Send_Command("VLIR?"), "11000");
    }
}

// A late reply that reached the port while the program was busy elsewhere (no window loop
// turn) is still there when the next frame goes out: it is dropped, never read as the answer.
TEST_F(Transport, WhatThePortHoldsBeforeAFrameIsDropped) {
    start();
    open();
    sim().set_latency_ms(144 + 150);
    EXPECT_EQ(CommunicationProcess().Send_Command("HVER?"), "");
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // busy: the late reply waits in the port
    sim().set_latency_ms(0);
    EXPECT_EQ(CommunicationProcess().Send_Command("TEST?"), "DONE");
    EXPECT_EQ(CommunicationProcess().Send_Command("OVER?"), "5");
}

// A late line that fits no frame awaiting a reply is not taken: it is listed as dropped and
// written to the trace file as the late reply of the frame it answers, and the frame on the link
// still gets its own reply.
TEST_F(Transport, ALineThatFitsNoPendingFrameIsDroppedAndTraced) {
    QDir().mkpath(paths::sub_folder("Temp"));
    ASSERT_TRUE(modErrorLog::Rotate_Scan_History_Log());
    start();
    open();
    sim().set_latency_ms(144 + 60);  // "2570" comes 60 ms after the time-out
    EXPECT_EQ(CommunicationProcess().Send_Command("HVER?"), "");
    sim().set_latency_ms(100);  // "TEST?" goes at once; its "DONE" comes after the late "2570"
    log.clear();
    EXPECT_EQ(CommunicationProcess().Send_Command("TEST?"), "DONE");
    EXPECT_TRUE(log.contains("Rx_DROPPED : 2570")) << log.join(" | ").toStdString();
    const auto f = sim().frames();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_LT(f[1].ms - f[0].ms, 144 + 60) << "TEST? waited for a reply it could not take";
    QFile trace(modErrorLog::Scan_History_Log_Path());
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    const QString traced = QString::fromLatin1(trace.readAll());  // Windows-1252: these letters as in Latin-1
    EXPECT_TRUE(traced.contains(QString::fromUtf8("Réponse tardive: 2570 (de: HVER?)"))) << traced.toStdString();

    // A reply that names another vehicle than the one asked answers nothing either.
    sim().set_latency_ms(0);
    sim().set_reply("RFSR7", "8 1\r");
    EXPECT_EQ(CommunicationProcess().Send_Command("RFSR7"), "");
    EXPECT_EQ(Transport_State.Timeout_Flag, -1);
}

// A fragment of a line that never ended is no part of the next frame's reply.
TEST_F(Transport, AFragmentWithoutItsCarriageReturnLeavesTheNextReplyAlone) {
    start();
    open();
    sim().set_reply("FRAG", "5");
    EXPECT_EQ(CommunicationProcess().Send_Command("FRAG"), "");
    sim().set_reply("RFSR7", "7 1\r");
    EXPECT_EQ(CommunicationProcess().Send_Command("RFSR7"), "7 1");
}

TEST_F(Transport, ReceiveHandlingAndHandshakeCodes) {
    start();
    open();
    struct Case {
        QByteArray reply;
        int handshake;
    } cases[] = {{"\x05\x11", 5}, {"\x06\x11", 6}, {"\x06\x13", 2}, {"\x05", 1}, {"\x11\x11", 8}};
    for (const auto& c : cases) {
        sim().set_reply("HS", c.reply);
        Transport_State.Handshake_Status = 0;
        ASSERT_TRUE(CommunicationProcess().Send_TX("HS"));
        EXPECT_TRUE(kclock::wait_until([&] { return Transport_State.Handshake_Status == c.handshake; }, 2000));
        kclock::wait_ms(30);  // nothing after it changes it any more
        EXPECT_EQ(Transport_State.Handshake_Status, c.handshake) << c.reply.toHex().constData();
        EXPECT_EQ(Transport_State.Reply_Text, "");
        sim().clear_frames();
    }
    // Control codes other than the handshake ones are dropped, LF included.
    sim().set_reply("MIX", QByteArray("AB\nC\x01" "D\r", 7));
    EXPECT_EQ(CommunicationProcess().Send_Command("MIX"), "ABCD");
    // Blanks: Send_Command keeps them, Send_nd_Get trims.
    sim().set_reply("PAD", " 12 \r");
    EXPECT_EQ(CommunicationProcess().Send_Command("PAD"), " 12 ");
    EXPECT_EQ(CommunicationProcess().Send_nd_Get("PAD"), "12");
    // Windows-1252 text.
    sim().set_reply("TEMP", "\xb0" "C\r");
    EXPECT_EQ(CommunicationProcess().Send_Command("TEMP"), QString::fromUtf8("°C"));
}

TEST_F(Transport, ABareCarriageReturnIsAnEmptyReplyResentOnlyOverARelay) {
    auto& s = start();
    open();
    s.set_reply("HVER?", "\r");
    EXPECT_EQ(CommunicationProcess().Send_Command("HVER?"), "");
    EXPECT_EQ(Transport_State.Timeout_Flag, 0);
    s.clear_frames();
    EXPECT_EQ(CommunicationProcess().Send_nd_Get("HVER?"), "");
    EXPECT_EQ(frames(), QList<QByteArray>{"HVER?"});  // no resend on the direct link
    relay(true);
    s.clear_frames();
    EXPECT_EQ(CommunicationProcess().Send_nd_Get("HVER?"), "");
    EXPECT_EQ(frames(), (QList<QByteArray>{"RFTXHVER?", "RFTXHVER?"}));
    s.clear_reply("HVER?");
    s.clear_frames();
    EXPECT_EQ(CommunicationProcess().Send_nd_Get("HVER?"), "2570");
    EXPECT_EQ(frames(), QList<QByteArray>{"RFTXHVER?"});
}

// Over the radio relay a query left unanswered is asked again. Its late reply, come in the relay's
// pause before the question asked again or while that question awaits its own, answers the same
// question: the value is taken, and neither reply is a sign that the replies are out of step
// (a relayed download on a busy machine was read again, then given up, for that alone).
TEST_F(Transport, TheLateReplyOfAQuestionAskedAgainOverTheRelayIsNoSign) {
    auto& s = start();
    open();
    relay(true);
    const int timeout = clsCommunicationProcess::Reply_Timeout("RFTXHVER?");
    const struct {
        const char* when;
        double late_ms;  // past the time-out
    } cases[] = {{"in the pause before the question asked again", 4},
                 {"while the question asked again awaits its reply", clsCommunicationProcess::Relay_Pause_Ms + 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        // A program that could not run at the time-out (a busy machine) finds the reply waiting
        // when it wakes and takes it as come in time: one ask, the value, no sign. That attempt
        // is checked and the case tried again, until the reply was met late.
        bool met_late = false;
        for (int attempt = 0; attempt < 5 && !met_late; ++attempt) {
            s.set_command_latency_ms("HVER?", timeout + c.late_ms, 1);
            s.clear_frames();
            const uint64_t signs = CommunicationProcess().Step_Signs();
            EXPECT_EQ(CommunicationProcess().Send_nd_Get("HVER?"), "2570");
            kclock::wait_until([] { return CommunicationProcess().Late_Replies_Due() == 0; }, 2000);
            EXPECT_EQ(CommunicationProcess().Step_Signs(), signs);
            s.set_command_latency_ms("HVER?", -1);
            met_late = frames() == QList<QByteArray>{"RFTXHVER?", "RFTXHVER?"};
            if (!met_late) EXPECT_EQ(frames(), QList<QByteArray>{"RFTXHVER?"});
        }
        EXPECT_TRUE(met_late) << "the reply was never met after its time-out";
    }
}

// The caller of Send_For_Reply gets the reply as the link read it when it took the line: the
// typed parts of the frame's reply shape, the same the catalogue gives for that line. A line
// that fits no shape of the frame is no reply (the link dropped it), as is silence; an empty
// line and the refusal are replies that answer any frame.
TEST_F(Transport, TheReplyIsHandedBackAsTheLinkReadIt) {
    auto& s = start();
    open();
    namespace cc = command_catalogue;
    struct Case {
        QString frame;
        QByteArray line;  // as the module sends it, without its CR; null: silence
        bool taken;
    };
    const Case cases[] = {
        {"RFSRBUS 7", " BUS 7  5 ", true},
        {"RFSRBUS 7", "BUS 7 x", false},    // the status is no number
        {"RFSRBUS 7", "BUS 7 300", false},  // nor a byte
        {"RFSRBUS 7", "BUS 8 1", false},    // another vehicle
        {"RFSRBUS 7", "ERRO", true},
        {"RFSRBUS 7", "", true},
        {"RFSRBUS 7", QByteArray(), false},
        {"RFLS0", "A B C 12", true},
        {"RFIL7", "7 20190412083000 2.5 1 2 3 4 5", true},
        {"RFIL7", "7 20190412083000 2.5 1 2 3 x 5", false},
        {"RFPC1", "1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame.toStdString() + " <- \"" + c.line.toStdString() + '"');
        // The late replies of the cases before are no longer awaited.
        kclock::wait_until([] { return CommunicationProcess().Late_Replies_Due() == 0; }, 2000);
        s.set_reply(c.frame.toLatin1(), c.line.isNull() ? QByteArray() : c.line + "\r");
        const std::optional<cc::Reply> reply = CommunicationProcess().Send_For_Reply(c.frame);
        ASSERT_EQ(reply.has_value(), c.taken);
        EXPECT_EQ(Transport_State.Timeout_Flag, c.taken ? 0 : -1);
        if (!reply) continue;
        const std::optional<cc::Reply> read = cc::Reply_Fits(clsCommunicationProcess::Reply_Shape_Of(c.frame), QString::fromLatin1(c.line));
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(reply->answers_any, read->answers_any);
        EXPECT_EQ(reply->text, read->text);
        EXPECT_EQ(reply->number, read->number);
        EXPECT_EQ(reply->vehicle_status.vehicle, read->vehicle_status.vehicle);
        EXPECT_EQ(reply->vehicle_status.status, read->vehicle_status.status);
        EXPECT_EQ(reply->reading.vehicle, read->reading.vehicle);
        EXPECT_EQ(reply->reading.counters, read->reading.counters);
    }
    // Spelt out: the parts of a status and of a reading.
    s.set_reply("RFSRBUS 7", " BUS 7  5 \r");
    std::optional<cc::Reply> reply = CommunicationProcess().Send_For_Reply("RFSRBUS 7");
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->vehicle_status.vehicle, "BUS 7");
    EXPECT_EQ(reply->vehicle_status.status, 5);
    s.set_reply("RFIL7", "7 20190412083000 2.5 1 2 3 4 5\r");
    reply = CommunicationProcess().Send_For_Reply("RFIL7");
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->reading.vehicle, "7");
    EXPECT_EQ(reply->reading.date, "20190412083000");
    EXPECT_EQ(reply->reading.counters, (std::array<double, 5>{1, 2, 3, 4, 5}));
}

TEST_F(Transport, EditionsWithoutTheRfDisplayNeverRelay) {
    auto& s = start();
    open();
    set_edition(EditionKind::Standard);
    relay(true);
    EXPECT_EQ(CommunicationProcess().Send_Command("HVER?"), "2570");
    EXPECT_EQ(CommunicationProcess().Current_Frame, "HVER?\r");
    EXPECT_EQ(clsCommunicationProcess::Reply_Timeout(CommunicationProcess().Current_Frame), 144);
    EXPECT_EQ(s.frame_texts(), QList<QByteArray>{"HVER?"});
}

TEST_F(Transport, ListsEveryExchangeInTheInterfaceLog) {
    auto& s = start();
    open();
    EXPECT_EQ(CommunicationProcess().Send_Command("HVER?"), "2570");
    ASSERT_TRUE(kclock::wait_until([&] { return log.size() >= 3; }, 5000));
    EXPECT_EQ(log[0], "Tx: HVER?/144");
    EXPECT_EQ(log[1], "HVER?\r/144");
    EXPECT_TRUE(log[2].startsWith("2570\r:")) << log[2].toStdString();
    EXPECT_EQ(Transport_State.Last_Frame, "1");  // the record is reset after the listing
    EXPECT_EQ(Transport_State.Reply_Timeout_Ms, 0);
    // A second CR with no command pending still lists the (reset) record. The stray line is
    // asked for only after the reply has been taken (written straight to the port, no record
    // set): had it come in the same read as the reply, it would have joined the reply text.
    log.clear();
    s.set_reply("TWO", "X\r");
    s.set_reply("LATE", "Y\r");
    EXPECT_EQ(CommunicationProcess().Send_Command("TWO"), "X");
    ASSERT_TRUE(kclock::wait_until([&] { return log.size() >= 3; }, 5000));
    com->Output("LATE\r");
    ASSERT_TRUE(kclock::wait_until([&] { return log.size() >= 5; }, 5000));
    EXPECT_EQ(log[0], "Tx: TWO/144");
    EXPECT_EQ(log[1], "TWO\r/144");
    EXPECT_TRUE(log[2].startsWith("X\r:")) << log[2].toStdString();
    EXPECT_EQ(log[3], "1/0");
    EXPECT_TRUE(log[4].startsWith("XY\r:")) << log[4].toStdString();
    EXPECT_EQ(log.size(), 5);
}

TEST_F(Transport, RefusedSendsLeaveTheSharedStateAlone) {
    auto& s = start();
    // A real failure first: the port is closed.
    EXPECT_FALSE(CommunicationProcess().Send_TX("TEST?"));
    EXPECT_EQ(Transport_State.Error_Number, SerialControl::comPortNotOpen);
    EXPECT_EQ(Transport_State.Error_Flag, -1);
    open();
    RF_Files_Updating = -1;
    EXPECT_FALSE(CommunicationProcess().Send_TX("TEST?"));
    EXPECT_EQ(Transport_State.Error_Number, SerialControl::comPortNotOpen);  // kept
    EXPECT_EQ(Transport_State.Error_Flag, -1);
    EXPECT_EQ(CommunicationProcess().Send_Command("TEST?"), "");
    EXPECT_EQ(Transport_State.Timeout_Flag, -1);
    RF_Files_Updating = 0;
    Program_State.Closing = -1;
    Transport_State.Timeout_Flag = 0;
    EXPECT_FALSE(CommunicationProcess().Send_TX("TEST?"));
    EXPECT_EQ(CommunicationProcess().Send_Command("TEST?"), "");
    EXPECT_EQ(CommunicationProcess().Send_nd_Get("TEST?"), "");
    EXPECT_EQ(Transport_State.Timeout_Flag, 0);  // untouched while closing
    kclock::wait_ms(50);
    EXPECT_EQ(s.frame_count(), 0);
}

TEST_F(Transport, AFullOutputBufferFailsWithTxTimedoutAndIsReportedOnce) {
    QDir().mkpath(paths::sub_folder("Temp"));
    ASSERT_TRUE(modErrorLog::Rotate_Scan_History_Log());
    modsim::Options o;
    o.baud = 0;  // the backlog below would keep a modeled line busy for half a minute
    auto& s = start(o);
    open();
    s.set_stalled(true);
    com->Output(QByteArray(200000, 'x'));  // more than the line takes: the rest waits
    ASSERT_GT(com->OutBufferCount(), 0);
    const int64_t t0 = now();
    EXPECT_FALSE(CommunicationProcess().Send_TX("TEST?"));
    EXPECT_GE(now() - t0, 15);
    EXPECT_EQ(Transport_State.Error_Number, 7000);
    EXPECT_EQ(Transport_State.Error_Flag, -1);
    EXPECT_EQ(CommunicationProcess().Send_Command("TEST?"), "");
    EXPECT_EQ(Transport_State.Timeout_Flag, -1);
    EXPECT_EQ(log.filter("Tx_ERROR : 7000 Tx Timedout").size(), 1);
    QFile trace(modErrorLog::Scan_History_Log_Path());
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(trace.readAll());
    EXPECT_EQ(text.count("Erreur d'envoi de commande: TEST?"), 1);
    EXPECT_TRUE(text.contains("7000"));
    // Once the line moves again, commands go through.
    s.set_stalled(false);
    ASSERT_TRUE(kclock::wait_until([&] { return com->OutBufferCount() == 0; }, 5000));
    CommunicationProcess().Send_Command("TEST?");  // the backlog's frame ends here
    EXPECT_EQ(CommunicationProcess().Send_Command("TEST?"), "DONE");
}

TEST_F(Transport, SimpleStringSendsTheLineAndGivesUpOnAStalledLine) {
    auto& s = start();
    EXPECT_FALSE(CommunicationProcess().Send_Simple_String(":00000001FF"));  // port closed
    open();
    Transport_State.Handshake_Status = 6;
    Transport_State.Reply_Text = "kept";
    EXPECT_TRUE(CommunicationProcess().Send_Simple_String("  :10000000  "));
    EXPECT_EQ(Transport_State.Handshake_Status, 0);
    EXPECT_EQ(Transport_State.Reply_Text, "kept");  // no reset of the other fields
    ASSERT_TRUE(kclock::wait_until([&] { return s.frame_count() == 1; }, 2000));
    EXPECT_EQ(frames(), QList<QByteArray>{":10000000"});

    s.set_stalled(true);
    com->Output(QByteArray(200000, 'x'));
    const int64_t t0 = now();
    EXPECT_FALSE(CommunicationProcess().Send_Simple_String(":00000001FF"));
    const int64_t waited = now() - t0;
    EXPECT_GE(waited, clsCommunicationProcess::Output_Drain_Limit_Ms);
    EXPECT_LT(waited, clsCommunicationProcess::Output_Drain_Limit_Ms + 1500);
}

TEST_F(Transport, ThePortVanishingMidExchangeGivesError8021) {
    auto& s = start();
    open();
    EXPECT_EQ(CommunicationProcess().Send_Command("TEST?"), "DONE");
    s.set_fault(modsim::Fault::Disconnect);
    EXPECT_EQ(CommunicationProcess().Send_Command("HVER?"), "");  // the module went mid-exchange
    ASSERT_TRUE(kclock::wait_until([&] { return com->vanished(); }, 3000));
    EXPECT_EQ(CommunicationProcess().Send_Command("TEST?"), "");
    EXPECT_EQ(Transport_State.Error_Flag, -1);
    EXPECT_EQ(Transport_State.Error_Number, SerialControl::comDCB);
    EXPECT_EQ(Transport_State.Timeout_Flag, -1);
    EXPECT_EQ(log.filter("Tx_ERROR").size(), 0);  // 8021 is left to the callers' message
}

TEST_F(Transport, PanHops) {
    struct Case {
        uint8_t rfnp;
        int16_t vehicle;
        int16_t count;
        int32_t hops;
    } cases[] = {{0, 5, 1, 0}, {1, 3, 3, 2}, {1, 1, 1, 0}, {2, 16, 16, 15}, {1, 0, 0, 0}};
    for (const auto& c : cases) {
        Module_RF_Block.RFNP = c.rfnp;
        Module_RF_Block.RFAD.Vehicle_Number = c.vehicle;
        modCommunication::Update_PAN_Hops();
        EXPECT_EQ(Transport_State.PAN_Count, c.count);
        EXPECT_EQ(Transport_State.Extra_PAN_Hops, c.hops);  // never below 0
    }
}

TEST_F(Transport, LinkAvailable) {
    struct Case {
        int16_t connected, closing;
        bool available;
    } cases[] = {{-1, 0, true}, {-1, -1, false}, {0, 0, false}, {0, -1, false}};
    for (const auto& c : cases) {
        Program_State.Connected = c.connected;
        Program_State.Closing = c.closing;
        EXPECT_EQ(modCommunication::Link_Available(), c.available);
    }
}

}  // namespace
