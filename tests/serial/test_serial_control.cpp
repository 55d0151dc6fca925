// The serial control over a real pseudo-terminal served by the module simulator.
#include "module_sim/sim_runner.h"
#include "platform/clock.h"
#include "platform/runtime/vb.h"
#include "platform/serial/port_map.h"
#include "platform/serial/serial_control.h"

#include "serial/receiver.h"
#include "support/test_env.h"

#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

long error_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.source, "MSComm");
        return e.number;
    }
    return 0;
}

TEST(SerialControl, ExchangesTestWithTheSimulatorOneEventPerCharacter) {
    modsim::SimRunner run;
    ASSERT_TRUE(run.ok());
    SerialControl com;
    Receiver rx(com);
    com.setCommPort(1);
    com.setPortOpen(true);
    EXPECT_TRUE(com.PortOpen());
    EXPECT_EQ(com.device_path(), run.path());
    EXPECT_GT(com.CommID(), 0);
    EXPECT_EQ(com.Settings(), "57600,N,8,1");

    com.Output("TEST?\r");
    ASSERT_TRUE(rx.wait_for("DONE\r"));
    EXPECT_EQ(rx.text, "DONE\r");
    EXPECT_EQ(rx.events, 5);  // one receive event per character
    for (int e : rx.comm_events) EXPECT_EQ(e, SerialControl::comEvReceive);
    EXPECT_EQ(com.InBufferCount(), 0);
    EXPECT_EQ(com.OutBufferCount(), 0);
    EXPECT_EQ(run.sim().frame_texts(), QList<QByteArray>{"TEST?"});

    com.setPortOpen(false);
    EXPECT_FALSE(com.PortOpen());
    EXPECT_EQ(com.CommID(), 0);
}

TEST(SerialControl, InputLengthZeroTakesEverything) {
    modsim::SimRunner run;
    SerialControl com;
    com.setRThreshold(0);  // no receive events: the program polls InBufferCount
    com.setCommPort(1);
    com.setPortOpen(true);
    com.Output("HVER?\r");
    ASSERT_TRUE(kclock::wait_until([&] { return com.InBufferCount() >= 5; }, 3000));
    com.setInputLen(0);
    EXPECT_EQ(com.Input(), "2570\r");
}

TEST(SerialControl, ErrorNumbers) {
    modsim::SimRunner run;
    modsim::SimRunner::set_ports({run.path(), "", "/dev/kestrelon-no-such-device"});
    SerialControl com;
    // Operations that need an open port.
    EXPECT_EQ(error_of([&] { com.Output("X"); }), SerialControl::comPortNotOpen);
    EXPECT_EQ(error_of([&] { (void)com.OutBufferCount(); }), SerialControl::comPortNotOpen);
    EXPECT_EQ(error_of([&] { (void)com.Input(); }), SerialControl::comPortNotOpen);
    // Property values.
    EXPECT_EQ(error_of([&] { com.setCommPort(0); }), SerialControl::comInvalidPropertyValue);
    EXPECT_EQ(error_of([&] { com.setSettings("57600,Q,8,1"); }), SerialControl::comInvalidPropertyValue);
    EXPECT_EQ(error_of([&] { com.setSettings("fast"); }), SerialControl::comInvalidPropertyValue);
    EXPECT_EQ(com.Settings(), "57600,N,8,1");
    // COM numbers without a device.
    for (int n : {2, 3, 17}) {
        com.setCommPort(n);
        EXPECT_EQ(error_of([&] { com.setPortOpen(true); }), SerialControl::comPortInvalid) << n;
        EXPECT_FALSE(com.PortOpen());
    }
    // Open twice, change the number while open, a second control on the same device.
    com.setCommPort(1);
    com.setPortOpen(true);
    EXPECT_EQ(error_of([&] { com.setPortOpen(true); }), SerialControl::comPortAlreadyOpen);
    EXPECT_EQ(error_of([&] { com.setCommPort(2); }), SerialControl::comPortOpen);
    EXPECT_EQ(com.CommPort(), 1);
    SerialControl other;
    other.setCommPort(1);
    EXPECT_EQ(error_of([&] { other.setPortOpen(true); }), SerialControl::comPortAlreadyOpen);
    EXPECT_FALSE(other.PortOpen());
    // Closing a closed port is no error.
    com.setPortOpen(false);
    EXPECT_EQ(error_of([&] { com.setPortOpen(false); }), 0);
    // And the port opens again once released.
    other.setPortOpen(true);
    EXPECT_TRUE(other.PortOpen());
}

TEST(SerialControl, SeesThePortVanish) {
    modsim::SimRunner run;
    // COM1 through a link of the test's own, removed once the module is gone: the reopen below
    // then meets a missing device even when another program's new pseudo-terminal takes the
    // freed number (and so the simulator's old path) at once.
    const QString link = testenv::root() + "/ttyUSB0";
    ASSERT_TRUE(QFile::link(run.path(), link));
    modsim::SimRunner::set_ports({link});
    SerialControl com;
    Receiver rx(com);
    QSignalSpy removed(&com, &SerialControl::device_removed);
    com.setCommPort(1);
    com.setPortOpen(true);
    com.Output("TEST?\r");
    ASSERT_TRUE(rx.wait_for("DONE\r"));

    run.sim().disconnect_now();
    ASSERT_TRUE(kclock::wait_until([&] { return removed.count() > 0; }, 3000));
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(0).toString(), "COM1");
    EXPECT_TRUE(com.vanished());
    EXPECT_TRUE(com.PortOpen());  // until the program closes it
    EXPECT_EQ(error_of([&] { com.Output("TEST?\r"); }), SerialControl::comDCB);
    EXPECT_EQ(error_of([&] { (void)com.OutBufferCount(); }), SerialControl::comDCB);
    com.setPortOpen(false);
    EXPECT_FALSE(com.PortOpen());
    ASSERT_TRUE(QFile::remove(link));
    EXPECT_EQ(error_of([&] { com.setPortOpen(true); }), SerialControl::comPortInvalid);
    kclock::wait_ms(50);
    EXPECT_EQ(removed.count(), 1);
}

TEST(SerialControl, NoticesAVanishedPortWithoutTraffic) {
    modsim::SimRunner run;
    SerialControl com;
    QSignalSpy removed(&com, &SerialControl::device_removed);
    com.setCommPort(1);
    com.setPortOpen(true);
    run.sim().disconnect_now();
    EXPECT_TRUE(kclock::wait_until([&] { return com.vanished(); }, 3000));
    EXPECT_EQ(removed.count(), 1);
}

TEST(SerialControl, ReopeningDropsWhatArrivedMeanwhile) {
    modsim::SimRunner run;
    run.sim().set_latency_ms(30);
    SerialControl com;
    Receiver rx(com);
    com.setCommPort(1);
    com.setPortOpen(true);
    com.Output("HVER?\r");
    com.setPortOpen(false);  // the reply comes while closed
    ASSERT_TRUE(kclock::wait_until([&] { return run.sim().frame_count() == 1; }, 3000));
    kclock::wait_ms(100);
    com.setPortOpen(true);
    run.sim().set_latency_ms(0);
    com.Output("TEST?\r");
    ASSERT_TRUE(rx.wait_for("\r"));
    EXPECT_EQ(rx.text, "DONE\r");
}

}  // namespace
