/*
 * Drives one serial port through QSerialPort and direct descriptor calls, and raises numbered
 * errors for misuse and failure. setPortOpen builds the port and release_port takes it down.
 * Received bytes gather in in_buffer_, through on_ready_read or Deliver_Pending, until Input takes
 * them, while pending_events_ counts the receive events still owed. A device that fails or
 * disappears goes through mark_vanished, which drops port_ but leaves open_ set, so code that
 * touches the port must check for both states.
 */
#include "platform/serial/serial_control.h"

#include "platform/runtime/vb.h"
#include "platform/serial/port_map.h"

#include <QFileInfo>
#include <QSerialPort>
#include <cerrno>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

QString error_text(int number) {
    switch (number) {
    case SerialControl::comInvalidPropertyValue: return "Invalid property value";
    case SerialControl::comPortOpen: return "Operation not valid while the port is opened";
    case SerialControl::comPortInvalid: return "Invalid port number";
    case SerialControl::comPortAlreadyOpen: return "Port already open";
    case SerialControl::comNoOpen: return "The device is not open";
    case SerialControl::comSetCommStateFailed: return "Could not set comm state";
    case SerialControl::comPortNotOpen: return "Operation valid only when the port is open";
    case SerialControl::comReadError: return "Error reading comm device";
    case SerialControl::comDCB: return "Internal error retrieving device control block for the port";
    default: return "Serial control error";
    }
}

struct LineSettings {
    qint32 baud = 57600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits data = QSerialPort::Data8;
    QSerialPort::StopBits stop = QSerialPort::OneStop;
};

// Fields are trimmed and the parity letter may be in either case: "9600, e, 7, 2" gives 9600 baud,
// even parity, 7 data bits and two stop bits. `out` is filled as the fields are read, so after a
// false return it may be partly changed.
bool parse_settings(const QString& text, LineSettings& out) {
    const QStringList f = text.split(',');
    if (f.size() != 4) return false;
    bool ok = false;
    const int baud = f[0].trimmed().toInt(&ok);
    if (!ok || baud <= 0) return false;
    out.baud = baud;
    const QString p = f[1].trimmed().toUpper();
    if (p == "N") out.parity = QSerialPort::NoParity;
    else if (p == "E") out.parity = QSerialPort::EvenParity;
    else if (p == "O") out.parity = QSerialPort::OddParity;
    else if (p == "M") out.parity = QSerialPort::MarkParity;
    else if (p == "S") out.parity = QSerialPort::SpaceParity;
    else return false;
    const int d = f[2].trimmed().toInt(&ok);
    if (!ok || d < 5 || d > 8) return false;
    // The DataBits values are the bit counts themselves, so the range check above is what makes
    // this cast valid.
    out.data = static_cast<QSerialPort::DataBits>(d);
    const QString s = f[3].trimmed();
    if (s == "1") out.stop = QSerialPort::OneStop;
    else if (s == "1.5") out.stop = QSerialPort::OneAndHalfStop;
    else if (s == "2") out.stop = QSerialPort::TwoStop;
    else return false;
    return true;
}

}  // namespace

SerialControl::SerialControl(QObject* parent) : QObject(parent) {
    // The timer runs only while a port is open; it notices a removal even when no read or write
    // runs into it.
    watch_.setInterval(500);
    connect(&watch_, &QTimer::timeout, this, &SerialControl::check_device);
}

SerialControl::~SerialControl() {
    if (port_) {
        // Disconnected before closing, so that nothing the port emits on its way down reaches a
        // half-destroyed control.
        port_->disconnect(this);
        port_->close();
        delete port_;
        port_ = nullptr;
    }
}

// Does not return, so the callers' checks need no else branch.
void SerialControl::fail(int number) const { vb::raise(number, error_text(number), "MSComm"); }

void SerialControl::setCommPort(int n) {
    if (open_) fail(comPortOpen);
    if (n < 1 || n > 255) fail(comInvalidPropertyValue);
    port_number_ = n;
}

void SerialControl::setSettings(const QString& s) {
    LineSettings ls;
    // Parsed before it is stored: settings_ holds only text that parses, which apply_settings
    // relies on.
    if (!parse_settings(s, ls)) fail(comInvalidPropertyValue);
    settings_ = s.trimmed();
    if (open_ && !vanished_) apply_settings();
}

void SerialControl::setHandshaking(int h) {
    if (h < comNone || h > comRTSXOnXOff) fail(comInvalidPropertyValue);
    handshaking_ = h;
    if (open_ && !vanished_) apply_settings();
}

void SerialControl::apply_settings() {
    LineSettings ls;
    parse_settings(settings_, ls);
    QSerialPort::FlowControl flow = QSerialPort::NoFlowControl;
    // QSerialPort is given a single flow control mode here, so comRTSXOnXOff is set up as hardware
    // control.
    if (handshaking_ == comXOnXoff) flow = QSerialPort::SoftwareControl;
    else if (handshaking_ == comRTS || handshaking_ == comRTSXOnXOff) flow = QSerialPort::HardwareControl;
    const bool ok = port_->setBaudRate(ls.baud) && port_->setParity(ls.parity) &&
                    port_->setDataBits(ls.data) && port_->setStopBits(ls.stop) &&
                    port_->setFlowControl(flow);
    if (!ok) fail(comSetCommStateFailed);
}

namespace {
// Shared by all controls and never lowered by a close; it goes up only once an opening has fully
// succeeded.
uint64_t port_openings = 0;
}  // namespace

uint64_t SerialControl::Port_Openings() { return port_openings; }

// Closing a closed port does nothing, while opening an open one raises. open_ is set only after
// the device is opened, locked and configured, so an opening that fails leaves the control closed.
void SerialControl::setPortOpen(bool open) {
    if (!open) {
        if (open_) release_port();
        return;
    }
    if (open_) fail(comPortAlreadyOpen);
    const QString path = kserial::device_path_for_com(port_number_);
    if (path.isEmpty() || !QFileInfo::exists(path)) fail(comPortInvalid);

    auto* port = new QSerialPort(this);
    port->setPortName(path);
    if (!port->open(QIODevice::ReadWrite)) {
        // Read before the delete, because the error is kept in the port object.
        const auto err = port->error();
        delete port;
        if (err == QSerialPort::DeviceNotFoundError) fail(comPortInvalid);
        if (err == QSerialPort::PermissionError) fail(comPortAlreadyOpen);
        fail(comNoOpen);
    }
    // One user at a time, also against direct opens of the device and other programs.
    if (::flock(port->handle(), LOCK_EX | LOCK_NB) != 0) {
        port->close();
        delete port;
        fail(comPortAlreadyOpen);
    }
    port_ = port;
    // apply_settings works on port_, so the member has to be set before it runs. If it raises, the
    // port is undone here and the same error goes on to the caller.
    try {
        apply_settings();
    } catch (...) {
        port_->close();
        delete port_;
        port_ = nullptr;
        throw;
    }
    // What waited in the device from an earlier use is not part of this session.
    port_->clear(QSerialPort::AllDirections);
    in_buffer_.clear();
    pending_events_ = 0;
    open_ = true;
    ++port_openings;
    vanished_ = false;
    read_failed_ = false;
    device_path_ = path;
    // Connected only after the buffers and flags are reset, so no arrival during the opening is
    // counted as input of this session.
    connect(port_, &QSerialPort::readyRead, this, &SerialControl::on_ready_read);
    connect(port_, &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError e) { on_error(static_cast<int>(e)); });
    watch_.start();
}

void SerialControl::release_port() {
    watch_.stop();
    if (port_) {
        port_->disconnect(this);
        port_->close();
        port_->deleteLater();  // may be inside one of its own signals
        port_ = nullptr;
    }
    // A handler may close the port from inside OnComm; the event loops in on_ready_read and
    // Deliver_Pending test open_ and then stop.
    open_ = false;
    vanished_ = false;
    read_failed_ = false;
    in_buffer_.clear();
    pending_events_ = 0;
    device_path_.clear();
}

int SerialControl::InBufferCount() const {
    if (!open_) fail(comPortNotOpen);
    return static_cast<int>(in_buffer_.size());
}

QByteArray SerialControl::Input() {
    if (!open_) fail(comPortNotOpen);
    if (read_failed_) {
        // Cleared before raising, so the error is reported once and the next call returns the
        // bytes still buffered.
        read_failed_ = false;
        fail(comReadError);
    }
    // With InputLen 1 and three bytes buffered, one is returned and two stay; with InputLen 0 all
    // three are returned.
    const qsizetype n = input_len_ > 0 ? std::min<qsizetype>(input_len_, in_buffer_.size()) : in_buffer_.size();
    QByteArray out = in_buffer_.left(n);
    in_buffer_.remove(0, n);
    return out;
}

void SerialControl::clearInBuffer() { in_buffer_.clear(); }

QByteArray SerialControl::Take_Held_Input() {
    if (!open_) fail(comPortNotOpen);
    QByteArray held = in_buffer_;
    in_buffer_.clear();
    // The bytes are taken here, so the events still owed for them are dropped too.
    pending_events_ = 0;
    if (port_ && !vanished_) {
        held += Drain_Device();
    }
    return held;
}

// Needs a non-null port_. Qt's own buffer is emptied first because its bytes arrived before those
// still in the device, which keeps the input in order.
QByteArray SerialControl::Drain_Device() {
    QByteArray data = port_->readAll();
    // What the device has and Qt has not been told of yet.
    char chunk[512];
    // At most 64 reads of 512 bytes, 32768 in all, so a device that never stops sending cannot
    // hold the caller here.
    for (int guard = 0; guard < 64; ++guard) {
        pollfd p{port_->handle(), POLLIN, 0};
        // A zero timeout only asks whether input is waiting; the read below is reached only when
        // there is some.
        if (::poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN)) break;
        const ssize_t n = ::read(port_->handle(), chunk, sizeof chunk);
        if (n <= 0) break;
        data.append(chunk, static_cast<qsizetype>(n));
    }
    return data;
}

void SerialControl::Deliver_Pending() {
    if (!open_ || !port_ || vanished_) return;
    const QByteArray data = Drain_Device();
    // Events can be owed without new bytes when this is called from within an OnComm handler. They
    // are fired here, and the outer loop then finds none left.
    if (data.isEmpty() && pending_events_ == 0) return;
    in_buffer_ += data;
    if (rthreshold_ <= 0) return;
    if (rthreshold_ == 1) pending_events_ += static_cast<int>(data.size());
    else if (!data.isEmpty() && in_buffer_.size() >= rthreshold_) pending_events_ += 1;
    while (pending_events_ > 0 && open_) {
        --pending_events_;
        fire(comEvReceive);
    }
}

void SerialControl::Output(const QByteArray& bytes) {
    if (!open_) fail(comPortNotOpen);
    if (vanished_ || !port_) fail(comDCB);
    if (bytes.isEmpty()) return;
    // Hand the bytes to the driver at once (as the control does); whatever the driver does not
    // take now is queued in order behind what Qt already holds.
    qsizetype done = 0;
    // Written directly only while Qt holds nothing, or these bytes would overtake the queued ones.
    // If the driver takes 6 of 10 bytes, `done` is 6 and the last 4 go to Qt's queue below.
    if (port_->bytesToWrite() == 0) {
        const ssize_t n = ::write(port_->handle(), bytes.constData(), static_cast<size_t>(bytes.size()));
        if (n < 0) {
            // With EAGAIN or EINTR the driver took nothing: `done` stays 0 and all the bytes are
            // queued.
            if (errno != EAGAIN && errno != EINTR) {
                mark_vanished();
                fail(comDCB);
            }
        } else {
            done = n;
        }
    }
    if (done < bytes.size() && port_->write(bytes.constData() + done, bytes.size() - done) < 0) {
        mark_vanished();
        fail(comDCB);
    }
}

// Adds what Qt has queued to what the driver has not sent yet: 4 bytes in Qt and 6 in the driver
// give 10.
int SerialControl::OutBufferCount() const {
    if (!open_) fail(comPortNotOpen);
    if (vanished_ || !port_) fail(comDCB);
    int queued = 0;
    if (::ioctl(port_->handle(), TIOCOUTQ, &queued) < 0) {
        const_cast<SerialControl*>(this)->mark_vanished();
        fail(comDCB);
    }
    return static_cast<int>(port_->bytesToWrite()) + queued;
}

// Also 0 once the device has vanished, although open_ is still set then.
long SerialControl::CommID() const { return (open_ && port_) ? static_cast<long>(port_->handle()) : 0; }

void SerialControl::on_ready_read() {
    if (!port_) return;
    const QByteArray data = port_->readAll();
    if (data.isEmpty()) return;
    in_buffer_ += data;
    if (rthreshold_ <= 0) return;
    // Three bytes arriving with RThreshold 1 owe three events. With RThreshold 4 and 3 bytes
    // buffered, 2 more make 5 and owe a single event for that arrival.
    if (rthreshold_ == 1) pending_events_ += static_cast<int>(data.size());
    else if (in_buffer_.size() >= rthreshold_) pending_events_ += 1;
    // Handlers may run the event loop (waits); a nested arrival then fires its own events, and
    // this loop goes on with whatever is still pending.
    while (pending_events_ > 0 && open_) {
        // Counted down before firing, so a nested loop started by the handler does not fire the
        // same event again.
        --pending_events_;
        fire(comEvReceive);
    }
}

void SerialControl::fire(int event) {
    // Set before the signal, so that a handler reads the event it is being called for.
    comm_event_ = event;
    emit OnComm();
}

void SerialControl::on_error(int qt_error) {
    const auto e = static_cast<QSerialPort::SerialPortError>(qt_error);
    if (!open_ || vanished_ || !port_) return;
    if (e == QSerialPort::ResourceError || e == QSerialPort::WriteError) {
        mark_vanished();
    } else if (e == QSerialPort::ReadError) {
        // A hung-up device is gone; any other read failure is reported by the next Input.
        pollfd p{port_->handle(), POLLIN, 0};
        const bool hung_up = ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL));
        if (hung_up || !QFileInfo::exists(device_path_)) mark_vanished();
        else read_failed_ = true;
    }
}

void SerialControl::check_device() {
    if (open_ && !vanished_ && !QFileInfo::exists(device_path_)) mark_vanished();
}

// The first test makes repeated calls harmless, so device_removed goes out once per opening. port_
// is null afterwards, and callers must not use it again. Bytes already received stay in
// in_buffer_.
void SerialControl::mark_vanished() {
    if (vanished_) return;
    vanished_ = true;
    watch_.stop();
    if (port_) {
        // Stop the hang-up notifications of the dead descriptor; PortOpen stays True until the
        // program closes the port.
        port_->disconnect(this);
        port_->close();
        port_->deleteLater();
        port_ = nullptr;
    }
    // Emitted last, when the state is settled, because a connected slot may close the port at
    // once.
    emit device_removed(QStringLiteral("COM%1").arg(port_number_));
}
