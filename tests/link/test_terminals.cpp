// The two command terminals and the manual-interface path with the application mode.
#include "editions/edition.h"
#include "link/frmCommInterface.h"
#include "link/frmInterface.h"
#include "link/link_fixture.h"
#include "shell/modKestrelOn_commands.h"
#include "texts/clsLanguageProcess.h"

#include <QTest>
#include <chrono>

namespace {

// Drives the two terminal windows and the manual send path against the module simulator, checking
// what reaches the module, what the windows list and which shared flags change. One terminal lists
// the traffic of the command transport; the other shows rows written by the manual path, whose
// replies go to its own parser only while App_Mode_Transfer is set. The forms and state records
// are global, so a test must open the port and set the connected flag before pressing a send
// button, and teardown has to undo both windows and the routing flag.
class Terminals : public LinkFixture {
protected:
    void TearDown() override {
        // Ask whether an instance exists before using the accessor, since some tests never open
        // the window or have already unloaded it. The forms go before the base fixture takes the
        // link down.
        if (forms::instance_exists<frmInterface>()) frmInterface_().Unload();
        if (forms::instance_exists<frmCommInterface>()) frmCommInterface_().Unload();
        // Left set, this flag would send the replies of a later test to the manual path instead of
        // the transport.
        Receive_State.App_Mode_Transfer = 0;
        LinkFixture::TearDown();
    }
    void connect_module(modsim::Options o = {}) {
        start(o);
        open();
        // Opening the port is not enough: the send buttons also look at this flag, where -1 means
        // true.
        Program_State.Connected = -1;
    }
    QStringList list_lines() {
        QStringList out;
        auto& l = frmInterface_().lstInterface.get();
        for (int i = 0; i < l.ListCount(); ++i) out << l.List(i);
        return out;
    }
    QList<QStringList> rows() {
        QList<QStringList> out;
        auto& lv = frmCommInterface_().lvCommStatus.get();
        // List items count from 1, so the bound is inclusive, unlike the zero-based list box
        // above. Each row becomes text, direction and time stamp.
        for (int i = 1; i <= lv.ItemCount(); ++i) {
            auto& item = lv.ListItems(i);
            out << QStringList{item.Text(), item.SubItems(1), item.SubItems(2)};
        }
        return out;
    }
};

TEST_F(Terminals, HardwareTerminalSendsAndListsTheTraffic) {
    connect_module();
    auto& f = frmInterface_();
    f.Show();
    EXPECT_EQ(f.Caption(), edition().Product_Caption_Word +
                               (LanguageProcess().LanguageID == 1 ? "-Manuelle Interface" : "-Manual Interface"));
    EXPECT_EQ(Interface_Window_Open, -1);
    EXPECT_EQ(Interface_Listing_Active, -1);
    ::Commands_Enabled = -1;
    // The blanks around the command must not reach the module: the frame checked below is the bare
    // "HVER?".
    f.txtHdw->setText("  HVER?  ");
    QTest::keyClick(f.txtHdw->widget(), Qt::Key_Return);  // Enter presses "Envoyer"
    // One exchange gives three lines: the command with its time-out in ms, the frame with its CR
    // and the same time-out, then the reply.
    ASSERT_TRUE(kclock::wait_until([&] { return list_lines().size() >= 3; }, 2000));
    EXPECT_EQ(sim().frame_texts(), QList<QByteArray>{"HVER?"});
    const QStringList lines = list_lines();
    EXPECT_EQ(lines[0], "Tx: HVER?/144");
    EXPECT_EQ(lines[1], "HVER?\r/144");
    EXPECT_TRUE(lines[2].startsWith("2570\r:"));
    EXPECT_EQ(::Commands_Enabled, 0);  // disabled until the Pause button enables them

    // The first press only stops the listing; the commands, already disabled by the send, stay at
    // 0. The second press restarts the listing and sets both flags to -1.
    f.cmdBreaking->press();
    EXPECT_EQ(Interface_Listing_Active, 0);
    EXPECT_EQ(::Commands_Enabled, 0);
    f.cmdBreaking->press();  // pressed twice: enabled again
    EXPECT_EQ(Interface_Listing_Active, -1);
    EXPECT_EQ(::Commands_Enabled, -1);

    f.cmdClearList->press();
    EXPECT_EQ(f.lstInterface->ListCount(), 0);
    // Blanks only: nothing sent, the commands stay enabled.
    f.txtHdw->setText("   ");
    f.cmdSendText->press();
    // Gives a frame sent by mistake time to arrive; the count of 1 is still the first "HVER?".
    kclock::wait_ms(30);
    EXPECT_EQ(sim().frame_count(), 1);
    EXPECT_EQ(::Commands_Enabled, -1);
    EXPECT_EQ(f.lstInterface->ListCount(), 0);
    // Not connected: nothing either.
    Program_State.Connected = 0;
    // The port is still open here, so it is the cleared flag alone that stops the button.
    f.txtHdw->setText("TEST?");
    f.cmdSendText->press();
    kclock::wait_ms(30);
    EXPECT_EQ(sim().frame_count(), 1);
    // Hidden: the transport's lines are not kept, and are not shown later.
    f.Hide();
    // The transport itself does not depend on the connected flag, which is still 0: the exchange
    // succeeds and only its listing is lost.
    EXPECT_EQ(CommunicationProcess().Send_Command("TEST?"), "DONE");
    f.Show();
    EXPECT_EQ(f.lstInterface->ListCount(), 0);
    f.Unload();
    EXPECT_EQ(Interface_Window_Open, 0);
    EXPECT_EQ(CommunicationProcess().Send_Command("TEST?"), "DONE");  // no window: no list
}

TEST_F(Terminals, CommunicationTerminalLayoutAndRows) {
    modsim::Options o;
    o.artc = 1;
    connect_module(o);
    auto& f = frmCommInterface_();
    f.Show();
    EXPECT_EQ(Comm_Interface_Window_Open, -1);
    auto& lv = f.lvCommStatus.get();
    ASSERT_EQ(lv.ColumnCount(), 3);
    EXPECT_EQ(lv.ColumnHeaders(1).Text(), "Data");
    EXPECT_EQ(lv.ColumnHeaders(2).Text(), "Status");
    EXPECT_EQ(lv.ColumnHeaders(3).Text(), "Time stamp");
    EXPECT_EQ(lv.ColumnHeaders(1).Width(), 4000);
    EXPECT_EQ(lv.ColumnHeaders(2).Width(), 600);
    EXPECT_EQ(lv.ColumnHeaders(3).Width(), 1300);
    EXPECT_EQ(f.lblCommand->Left(), 200);
    EXPECT_EQ(f.lblCommand->Top(), 150);
    // From here each position is derived from its neighbour's edge plus a fixed gap, so a changed
    // control size moves the rest along without breaking the test.
    EXPECT_EQ(f.txtCommand->Left(), f.lblCommand->Left() + f.lblCommand->Width() + 200);
    EXPECT_EQ(f.cmdSend->Left(), f.txtCommand->Left() + f.txtCommand->Width() + 200);
    EXPECT_EQ(lv.Top(), f.lblCommand->Top() + f.lblCommand->Height() + 300);
    EXPECT_EQ(f.cmdShow->Top(), lv.Top() + lv.Height() + 150);
    EXPECT_EQ(f.cmdClear->Left(), f.cmdShow->Left() + f.cmdShow->Width() + 200);
    EXPECT_EQ(f.fraCommInterface->Height(), f.cmdShow->Top() + f.cmdShow->Height() + 150);
    EXPECT_EQ(f.Height(), f.fraCommInterface->Top() + f.fraCommInterface->Height() + 900);

    // Routes replies to the manual path, which fills ARTC_Value and adds the "Rx" row.
    Receive_State.App_Mode_Transfer = -1;
    // The program's clock stands still: only the reply can end the wait (after 10 s of real
    // time the clock jumps past its 200 ms, so a missing reply fails instead of hanging).
    const int64_t t0 = kclock::tick_count();
    const auto real0 = std::chrono::steady_clock::now();
    kclock::set_clock_for_tests([t0, real0] {
        return std::chrono::steady_clock::now() - real0 > std::chrono::seconds(10) ? t0 + 10000 : t0;
    });
    modCommunication::Send_Interface_Command("ARTC?");
    modCommunication::Wait_Interface_Reply();
    // Must be read before the real clock is restored. It is 0 when the reply ended the wait and
    // 10000 when the clock had to jump.
    const int64_t waited = kclock::tick_count() - t0;
    kclock::set_clock_for_tests(nullptr);
    EXPECT_EQ(waited, 0);  // the reply ended the wait
    EXPECT_EQ(ARTC_Value, 1);
    const auto r = rows();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].mid(0, 2), (QStringList{"ARTC?", "Tx"}));
    EXPECT_EQ(r[1].mid(0, 2), (QStringList{"1", "Rx"}));
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d$").match(r[1][2]).hasMatch()) << r[1][2].toStdString();
    EXPECT_EQ(Transport_State.Reply_Text, "");  // the transport's handler was not involved

    // The send button: trimmed text, only while connected.
    f.txtCommand->setText("  STFO?  ");
    f.cmdSend->press();
    // Two rows from the first exchange plus a "Tx" and an "Rx" for this one.
    ASSERT_TRUE(kclock::wait_until([&] { return rows().size() == 4; }, 2000));
    EXPECT_EQ(sim().frame_texts().last(), "STFO?");
    Program_State.Connected = 0;
    f.cmdSend->press();
    kclock::wait_ms(30);
    EXPECT_EQ(rows().size(), 4);
    f.cmdClear->press();
    EXPECT_EQ(lv.ItemCount(), 0);
    f.Unload();
    EXPECT_EQ(Comm_Interface_Window_Open, 0);
}

TEST_F(Terminals, ApplicationModesThroughTheManualPath) {
    connect_module();
    Receive_State.App_Mode_Transfer = -1;
    struct Mode {
        int mode, artc, stfo, fort;
    } modes[] = {{0, 0, 0, 0}, {1, 0, 0, 1}, {2, 1, 1, 0}, {3, 1, 0, 0}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        // Mode 2, for example, sends "ARTC1", "STFO1" and "FORT0", each awaited before the next
        // goes out.
        for (const QString& c : {QString("ARTC%1").arg(m.artc), QString("STFO%1").arg(m.stfo), QString("FORT%1").arg(m.fort)}) {
            modCommunication::Send_Interface_Command(c);
            modCommunication::Wait_Interface_Reply();
        }
        EXPECT_EQ(sim().options().artc, m.artc);
        EXPECT_EQ(sim().options().stfo, m.stfo);
        EXPECT_EQ(sim().options().fort, m.fort);
        // No mode uses 9, so a query whose reply was not parsed shows up instead of passing on an
        // old value.
        ARTC_Value = STFO_Value = FORT_Value = 9;
        for (const char* q : {"ARTC?", "STFO?", "FORT?"}) {
            modCommunication::Send_Interface_Command(q);
            modCommunication::Wait_Interface_Reply();
        }
        EXPECT_EQ(ARTC_Value, m.artc);
        EXPECT_EQ(STFO_Value, m.stfo);
        EXPECT_EQ(FORT_Value, m.fort);
    }
    // With the window closed nothing is listed, but replies are still parsed.
    EXPECT_EQ(Comm_Interface_Window_Open, 0);
    // Parsing replies must not create the form as a side effect.
    EXPECT_FALSE(forms::instance_exists<frmCommInterface>());
}

TEST_F(Terminals, ManualPathRepliesThatSetNothing) {
    connect_module();
    Receive_State.App_Mode_Transfer = -1;
    // The cases run in order and share this value: the empty reply and 300, too large for a byte,
    // both leave the 1 in place, "abc" turns it into 0, and "2" is stored.
    ARTC_Value = 1;
    struct Case {
        QByteArray reply;
        uint8_t value;
        bool full_wait;
    } cases[] = {{"\r", 1, true}, {"300\r", 1, false}, {"abc\r", 0, false}, {"2\r", 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.constData());
        sim().set_reply("ARTC?", c.reply);
        const int64_t t0 = kclock::tick_count();
        modCommunication::Send_Interface_Command("ARTC?");
        modCommunication::Wait_Interface_Reply();
        const int64_t took = kclock::tick_count() - t0;
        EXPECT_EQ(ARTC_Value, c.value);
        // Even a reply that sets nothing, such as "300", ends the wait early; only the bare CR
        // lets the full 200 ms pass.
        if (c.full_wait) EXPECT_GE(took, 200);  // a bare CR leaves the wait to run out
        else EXPECT_LT(took, 200);
    }
    // Without the routing flag the reply goes to the transport's handler.
    Receive_State.App_Mode_Transfer = 0;
    // The window is opened now so that rows can be counted, starting from an empty list.
    frmCommInterface_().Show();
    sim().clear_reply("ARTC?");
    modCommunication::Send_Interface_Command("HVER?");
    ASSERT_TRUE(kclock::wait_until([] { return Transport_State.Reply_Done != 0; }, 2000));
    EXPECT_EQ(Transport_State.Reply_Text, "2570");
    // The "Rx" row is written by the manual path's handler, which this reply bypassed.
    EXPECT_EQ(rows().size(), 1);  // the "Tx" row only
    EXPECT_EQ(Interface_State.Send_Active, -1);
    // A closed port: nothing goes out, nothing is awaited.
    com->setPortOpen(false);
    modCommunication::Send_Interface_Command("ARTC?");
    // The flag was -1 just before, so 0 shows that the refused send cleared it. The unchanged row
    // count shows that it did not list a "Tx" row either.
    EXPECT_EQ(Interface_State.Send_Active, 0);
    EXPECT_EQ(rows().size(), 1);
}

}  // namespace
