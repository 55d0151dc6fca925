#pragma once
// Direct, blocking access to a serial port over POSIX termios: open with fixed settings
// (19200 baud, 8 data bits, no parity, 1 stop bit, raw), write character by character under
// hardware flow control, read one character, raise or drop DTR, purge, close. Every operation
// reports failure by returning True and putting a message in its text argument.
//
// The class also keeps the serial control's port handle (Comm_Handle_HWnd), stored at every
// connection attempt. A handle stored that way is borrowed: CloseCommErr forgets it without
// closing it, so the serial control's port is never closed behind its back. Only a handle
// opened by OpenCommErr is closed by this class.
//
// Devices without modem control lines (a pseudo-terminal): DSR and CTS count as on, and raising
// or dropping DTR does nothing.
#include <QString>
#include <functional>

class clsCommAPI {
public:
    clsCommAPI();
    ~clsCommAPI();

    bool OpenCommErr(int port, QString& error_text);
    void DtrOn(QString& error_text);
    void DtrOff(QString& error_text);
    bool WriteCommErr(const QString& data, QString& error_text);
    QString ReadCommChar(QString& error_text);
    bool CloseCommErr(QString& error_text);
    long Comm_Handle_HWnd() const { return handle_; }
    void set_Comm_Handle_HWnd(long handle);
    void Purge_COMM();

    QString Port_Name;  // "COM" + the number given to the last open
    bool Handle_Is_Owned() const { return owned_; }

    // Tests: replaces the reading of the modem lines (TIOCM_* bits); return false for "cannot
    // be read". nullptr restores the device's own lines.
    static void set_modem_status_for_tests(std::function<bool(int fd, int& bits)> fn);

private:
    bool Set_Port_Parameters(QString& error_text);
    bool Wake_Device(QString& error_text);
    bool Wait_CTS(QString& error_text);
    bool Modem_Status(int& bits);

    long handle_ = 0;
    bool owned_ = false;
};

clsCommAPI& CommAPI();
