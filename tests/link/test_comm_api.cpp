// The direct serial port class on a real pty served by the simulator.
#include "link/clsCommAPI.h"
#include "link/link_fixture.h"

#include <sys/ioctl.h>

namespace {

class CommApiTest : public LinkFixture {
protected:
    void TearDown() override {
        // The hook is static, so it outlives the test that set it; left in place, it would still
        // answer for later tests and could use a captured local that is gone.
        clsCommAPI::set_modem_status_for_tests(nullptr);
        LinkFixture::TearDown();
    }
    // Gathers single reads up to and including the CR. A read that times out adds nothing, so the
    // limit of 40 reads ends the loop on a silent line, and the text then lacks its CR.
    QString read_line(clsCommAPI& api, QString& err) {
        QString out;
        for (int i = 0; i < 40 && !out.endsWith('\r'); ++i) out += api.ReadCommChar(err);
        return out;
    }
};

TEST_F(CommApiTest, WritesAndReadsTheModule) {
    start();
    clsCommAPI api;
    // Starts non-empty so that the check after the open shows a success clears it.
    QString err = "x";
    ASSERT_FALSE(api.OpenCommErr(1, err)) << err.toStdString();
    EXPECT_EQ(err, "");
    EXPECT_EQ(api.Port_Name, "COM1");
    EXPECT_GT(api.Comm_Handle_HWnd(), 0);
    EXPECT_TRUE(api.Handle_Is_Owned());
    // These calls return true on failure, hence EXPECT_FALSE for a write that worked.
    EXPECT_FALSE(api.WriteCommErr("TEST?\r", err)) << err.toStdString();
    EXPECT_EQ(read_line(api, err), "DONE\r");
    EXPECT_EQ(err, "");
    EXPECT_EQ(api.ReadCommChar(err), "");  // nothing more: empty after the time-out
    EXPECT_TRUE(api.WriteCommErr("", err));
    EXPECT_EQ(err, "WriteComm: Error Writing to Comm");
    api.DtrOff(err);
    EXPECT_EQ(err, "");  // no modem lines on this device: nothing to do
    api.DtrOn(err);
    EXPECT_EQ(err, "");
    api.Purge_COMM();
    EXPECT_FALSE(api.CloseCommErr(err));
    EXPECT_EQ(api.Comm_Handle_HWnd(), 0);
    EXPECT_FALSE(api.CloseCommErr(err));  // nothing held
}

TEST_F(CommApiTest, OpeningWhileAHandleIsHeldClosesItAndFails) {
    start();
    clsCommAPI api;
    QString err;
    ASSERT_FALSE(api.OpenCommErr(1, err));
    EXPECT_TRUE(api.OpenCommErr(1, err));
    EXPECT_EQ(err, "COM1 is Already Open - Closing it");
    EXPECT_EQ(api.Comm_Handle_HWnd(), 0);
    EXPECT_FALSE(api.OpenCommErr(1, err));  // a second call opens
    // The message names the port asked for, not the one held: COM1 is open here, yet the text says
    // COM3.
    EXPECT_TRUE(api.OpenCommErr(3, err));
    EXPECT_EQ(err, "COM3 is Already Open - Closing it");
    EXPECT_TRUE(api.OpenCommErr(3, err));
    EXPECT_EQ(err, "Error opening COM3");  // no device there
}

TEST_F(CommApiTest, TheSerialControlsHandleIsBorrowedNeverClosed) {
    start();
    open();
    CommAPI().set_Comm_Handle_HWnd(com->CommID());
    EXPECT_FALSE(CommAPI().Handle_Is_Owned());
    QString err;
    // The control holds the port exclusively: a direct open of it fails...
    clsCommAPI other;
    EXPECT_TRUE(other.OpenCommErr(1, err));
    EXPECT_EQ(err, "Error opening COM1");
    // ...and dropping the borrowed handle leaves the control's port working.
    EXPECT_TRUE(CommAPI().OpenCommErr(1, err));
    EXPECT_EQ(err, "COM1 is Already Open - Closing it");
    EXPECT_EQ(CommAPI().Comm_Handle_HWnd(), 0);
    // An exchange over the control's own port shows its descriptor is still open.
    EXPECT_EQ(CommunicationProcess().Send_Command("TEST?"), "DONE");
}

TEST_F(CommApiTest, ADeviceThatNeverRaisesDsrFailsAfterThreeDtrPulses) {
    start();
    clsCommAPI api;
    QString err;
    ASSERT_FALSE(api.OpenCommErr(1, err));
    int checks = 0;
    // The pty has no modem lines, so the hook supplies the bits; returning true means the status
    // could be read.
    clsCommAPI::set_modem_status_for_tests([&](int, int& bits) {
        ++checks;
        bits = TIOCM_CTS;  // no DSR
        return true;
    });
    const int64_t t0 = kclock::tick_count();
    EXPECT_TRUE(api.WriteCommErr("TEST?\r", err));
    const int64_t took = kclock::tick_count() - t0;
    EXPECT_EQ(err, "WriteComm: Failed To Wake Printer");
    // Four readings for three pulses: DSR is looked at once more than DTR is pulsed.
    EXPECT_EQ(checks, 4);
    EXPECT_GE(took, 3300);
    EXPECT_LT(took, 3300 + 1500);
    // Gives a frame sent by mistake time to reach the simulator before the count is read.
    kclock::wait_ms(20);
    EXPECT_EQ(sim().frame_count(), 0);

    clsCommAPI::set_modem_status_for_tests([](int, int&) { return false; });
    clsCommAPI unreadable;
    EXPECT_TRUE(unreadable.OpenCommErr(2, err));
    EXPECT_EQ(err, "Error opening COM2");
    // Without this close, the next open would stop at the held handle and never reach the status
    // reading.
    api.CloseCommErr(err);
    EXPECT_TRUE(api.OpenCommErr(1, err));
    EXPECT_EQ(err, "OpenComm: Failed GetCommModemStatus()");
    EXPECT_TRUE(api.WriteCommErr("X", err));
    EXPECT_EQ(err, "WriteComm: Failed GetCommModemStatus()");
}

}  // namespace
