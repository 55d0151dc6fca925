#pragma once
// The serial communications control of the configuration window (`comKRX`): an MSComm-like
// surface over QSerialPort. One receive event (OnComm) per received character, a one-character
// Input, the output buffer count, CommEvent, and MSComm's error numbers, raised as vb::VbError
// with the source "MSComm".
//
// COM n is a device path: $KESTRELON_PORTS (comma-separated, COM1 first) or else the system's
// serial ports in a stable order (see port_map.h). When the device vanishes while the port is
// open, PortOpen stays True (as with a pulled USB adapter) but every operation raises 8021 until
// the program closes the port; device_removed() is emitted once.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

class QSerialPort;

class SerialControl : public QObject {
    Q_OBJECT
public:
    // CommEvent values: communication events and error events (above 1000).
    enum CommEvents : int {
        comEvSend = 1,
        comEvReceive = 2,
        comEvCTS = 3,
        comEvDSR = 4,
        comEvCD = 5,
        comEvRing = 6,
        comEvEOF = 7,
        comEventBreak = 1001,
        comEventFrame = 1004,
        comEventOverrun = 1006,
        comEventRxOver = 1008,
        comEventRxParity = 1009,
        comEventTxFull = 1010,
        comEventDCB = 1011,
    };
    // Error numbers raised by the control (as the VB control numbers them).
    enum Errors : int {
        comInvalidPropertyValue = 380,   // bad Settings text, CommPort out of 1..255, ...
        comPortOpen = 8000,              // operation not valid while the port is opened
        comPortInvalid = 8002,           // invalid port number (no device for COM n)
        comPortAlreadyOpen = 8005,       // port already open (here, or held by another program)
        comNoOpen = 8012,                // the device could not be opened
        comSetCommStateFailed = 8015,    // could not set the line settings
        comPortNotOpen = 8018,           // operation valid only when the port is open
        comReadError = 8020,             // error reading the device
        comDCB = 8021,                   // internal error: the device is gone or failed
    };
    enum Handshake : int { comNone = 0, comXOnXoff = 1, comRTS = 2, comRTSXOnXOff = 3 };

    explicit SerialControl(QObject* parent = nullptr);
    ~SerialControl() override;

    // Port number 1..255; setting it while the port is open raises 8000.
    int CommPort() const { return port_number_; }
    void setCommPort(int n);

    // Opening maps COM n to its device path and applies Settings; closing discards both buffers.
    bool PortOpen() const { return open_; }
    void setPortOpen(bool open);
    // How many times any serial control of the program opened a port: a module read on one
    // opening may not be the one behind the next.
    static uint64_t Port_Openings();

    // "baud,parity,data,stop", e.g. "57600,N,8,1" (the default).
    QString Settings() const { return settings_; }
    void setSettings(const QString& s);

    int RThreshold() const { return rthreshold_; }
    void setRThreshold(int n) { rthreshold_ = n < 0 ? 0 : n; }
    int InputLen() const { return input_len_; }
    void setInputLen(int n) { input_len_ = n < 0 ? 0 : n; }
    int Handshaking() const { return handshaking_; }
    void setHandshaking(int h);

    // Received bytes not yet read by Input. Raises 8018 when closed.
    int InBufferCount() const;
    // Takes InputLen bytes (all when 0) from the receive buffer. Raises 8018 when closed, 8020
    // once after the device reported a read error.
    QByteArray Input();
    // Writes the bytes to the device at once. Raises 8018 when closed, 8021 when the device fails.
    void Output(const QByteArray& bytes);
    // Bytes handed over but not yet sent on the line. Raises 8018 / 8021 as Output.
    int OutBufferCount() const;
    void clearInBuffer();
    // Takes every received byte not read yet, those the device holds included, without raising
    // receive events (what an earlier exchange left behind). Raises 8018 when closed.
    QByteArray Take_Held_Input();
    // Looks at the port now: what the device holds that Qt has not delivered yet is read and its
    // receive events raised here, before this returns (a program that could not run while a
    // reply came finds it past the reply's time-out, without turning the window loop).
    void Deliver_Pending();

    // The event that raised the last OnComm.
    int CommEvent() const { return comm_event_; }
    // The port handle (file descriptor) while open, else 0.
    long CommID() const;

    // Where COM n of the last open lives; empty when closed.
    QString device_path() const { return device_path_; }
    bool vanished() const { return vanished_; }

signals:
    // Raised once per received character (RThreshold 1) with CommEvent 2, and for error events.
    void OnComm();
    // The device of the open port disappeared (unplugged); name is "COM" + number.
    void device_removed(const QString& name);

private:
    // What Qt holds of the device's input and what the device has that Qt was not told of yet.
    QByteArray Drain_Device();
    void on_ready_read();
    void on_error(int qt_error);
    void check_device();
    void mark_vanished();
    void apply_settings();
    void fire(int event);
    void release_port();
    [[noreturn]] void fail(int number) const;

    QSerialPort* port_ = nullptr;
    QTimer watch_;
    int port_number_ = 1;
    bool open_ = false;
    bool vanished_ = false;
    bool read_failed_ = false;  // the device reported a read error: the next Input raises 8020
    QString settings_ = QStringLiteral("57600,N,8,1");
    QString device_path_;
    int rthreshold_ = 0;
    int input_len_ = 0;
    int handshaking_ = comNone;
    int comm_event_ = 0;
    QByteArray in_buffer_;
    int pending_events_ = 0;
};
