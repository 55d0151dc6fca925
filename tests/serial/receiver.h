#pragma once
// Test helper: collects what a serial control receives, one character per receive event.
#include "platform/clock.h"
#include "platform/serial/serial_control.h"

#include <QByteArray>
#include <QList>

namespace {

// Reads one character per receive event, as the program's receive handler does.
struct Receiver {
    SerialControl& c;
    QByteArray text;
    int events = 0;
    QList<int> comm_events;
    explicit Receiver(SerialControl& control) : c(control) {
        c.setRThreshold(1);
        c.setInputLen(1);
        QObject::connect(&c, &SerialControl::OnComm, [this] {
            ++events;
            comm_events << c.CommEvent();
            if (c.CommEvent() == SerialControl::comEvReceive) text += c.Input();
        });
    }
    bool wait_for(const QByteArray& suffix, int ms = 3000) {
        return kclock::wait_until([&] { return text.endsWith(suffix); }, ms);
    }
};

}  // namespace
