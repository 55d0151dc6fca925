/*
 * Drives one serial line with blocking calls that share handle_, where 0 means no port, and
 * owned_, which decides whether a close reaches the system. Opening locks the device, applies the
 * line settings and reads the modem lines once as a test. Each write or read first wakes the
 * device, pulsing DTR until DSR is on, and a write then waits for CTS before every byte. A call
 * can therefore last from milliseconds to many seconds.
 */
#include "link/clsCommAPI.h"

#include "platform/clock.h"
#include "platform/serial/port_map.h"
#include "platform/singleton.h"
#include "platform/textcodec.h"
#include "shell/modTime.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Used as a sum: one poll for a single byte, in either direction, waits at most 110 ms.
constexpr int kPer_Byte_Timeout_Ms = 10;
constexpr int kTotal_Timeout_Ms = 100;
// Looks are 100 ms apart, so one byte waits about 50 s for CTS before the write fails.
constexpr int kCTS_Polls = 500;

std::function<bool(int, int&)>& modem_override() {
    static std::function<bool(int, int&)> fn;
    return fn;
}

// These two errors mean the descriptor has no modem lines; any other one is a real failure.
bool no_modem_lines(int err) { return err == ENOTTY || err == EINVAL; }

}  // namespace

clsCommAPI::clsCommAPI() = default;

clsCommAPI::~clsCommAPI() {
    if (owned_ && handle_ > 0) ::close(static_cast<int>(handle_));
}

void clsCommAPI::set_modem_status_for_tests(std::function<bool(int, int&)> fn) { modem_override() = std::move(fn); }

void clsCommAPI::set_Comm_Handle_HWnd(long handle) {
    // A handle of our own must not leak when the serial control's handle replaces it.
    if (owned_ && handle_ > 0 && handle_ != handle) ::close(static_cast<int>(handle_));
    // Storing the handle already held closes nothing but still gives up its ownership.
    handle_ = handle;
    owned_ = false;
}

bool clsCommAPI::Modem_Status(int& bits) {
    const int fd = static_cast<int>(handle_);
    if (modem_override()) return modem_override()(fd, bits);
    if (::ioctl(fd, TIOCMGET, &bits) == 0) return true;
    if (no_modem_lines(errno)) {
        // With DSR and CTS reported on, Wake_Device and Wait_CTS pass at their first look.
        bits = TIOCM_DSR | TIOCM_CTS | TIOCM_CD;
        return true;
    }
    return false;
}

bool clsCommAPI::OpenCommErr(int port, QString& error_text) {
    error_text.clear();
    Port_Name = "COM" + QString::number(port);
    // A call that finds a handle only lets go of it and reports failure; the caller must call
    // again to open the new port.
    if (handle_ != 0) {
        error_text = Port_Name + " is Already Open - Closing it";
        QString ignored;
        CloseCommErr(ignored);
        return true;
    }
    const QString path = kserial::device_path_for_com(port);
    int fd = -1;
    // O_NONBLOCK keeps the open from waiting for a carrier and stays set afterwards, so poll does
    // the waiting for reads and writes.
    if (!path.isEmpty()) fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    // Not shared: refuse a device that another user holds (the serial control included), and
    // hold it so.
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        fd = -1;
    }
    if (fd < 0) {
        error_text = "Error opening " + Port_Name;
        handle_ = 0;
        return true;
    }
    // Stored before the settings are applied, because Set_Port_Parameters works on handle_. If it
    // fails, the port stays open and owned, and still has to be closed.
    handle_ = fd;
    owned_ = true;
    QString why;
    if (Set_Port_Parameters(why)) {
        error_text = "OpenComm: " + why;
        return true;
    }
    return false;
}

bool clsCommAPI::Set_Port_Parameters(QString& error_text) {
    const int fd = static_cast<int>(handle_);
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) {
        error_text = "Error Getting " + Port_Name + " parameters";
        return true;
    }
    // "baud=19200 parity=N data=8 stop=1", binary.
    cfmakeraw(&tio);
    // CRTSCTS is off because Wait_CTS checks the line in software before each byte.
    tio.c_cflag &= ~(PARENB | CSTOPB | CSIZE | CRTSCTS);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    // With both at zero, a read returns at once with whatever is there, even nothing.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (::cfsetispeed(&tio, B19200) != 0 || ::cfsetospeed(&tio, B19200) != 0) {
        error_text = "Error Setting Com State";
        return true;
    }
    if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
        error_text = "Error setting " + Port_Name + " parameters";
        return true;
    }
    // Queue sizes and time-outs are kept by this class (reads and writes wait with poll).
    ::tcflush(fd, TCIOFLUSH);
    // Only whether the lines can be read matters here; the bits themselves are not used.
    int bits = 0;
    if (!Modem_Status(bits)) {
        error_text = "Failed GetCommModemStatus()";
        return true;
    }
    return false;
}

void clsCommAPI::DtrOn(QString& error_text) {
    error_text.clear();
    int bit = TIOCM_DTR;
    if (handle_ == 0 || (::ioctl(static_cast<int>(handle_), TIOCMBIS, &bit) != 0 && !no_modem_lines(errno)))
        error_text = "Failed EscapeCommFunction() SETDTR";
}

void clsCommAPI::DtrOff(QString& error_text) {
    error_text.clear();
    int bit = TIOCM_DTR;
    if (handle_ == 0 || (::ioctl(static_cast<int>(handle_), TIOCMBIC, &bit) != 0 && !no_modem_lines(errno)))
        error_text = "Failed EscapeCommFunction() CLRDTR";
}

// Looks at DSR up to four times with three DTR pulses between, so a silent device fails after
// about 3.3 s (3 x 1100 ms).
bool clsCommAPI::Wake_Device(QString& error_text) {
    error_text.clear();
    if (handle_ == 0) {
        error_text = "Printer is NOT Open";
        return true;
    }
    for (int check = 1;; ++check) {
        int bits = 0;
        if (!Modem_Status(bits)) {
            error_text = "Failed GetCommModemStatus()";
            return true;
        }
        if (bits & TIOCM_DSR) return false;
        if (check == 4) {
            error_text = "Failed To Wake Printer";
            return true;
        }
        QString ignored;
        DtrOff(ignored);
        modTime::Wait_Milliseconds(100);
        DtrOn(ignored);
        modTime::Wait_Milliseconds(1000);
    }
}

bool clsCommAPI::Wait_CTS(QString& error_text) {
    for (int poll_count = 0; poll_count < kCTS_Polls; ++poll_count) {
        int bits = 0;
        if (!Modem_Status(bits)) {
            error_text = "Failed GetCommModemStatus";
            return true;
        }
        if (bits & TIOCM_CTS) return false;
        modTime::Wait_Milliseconds(100);
    }
    error_text = "Write Comm: CTS Failure";
    return true;
}

bool clsCommAPI::WriteCommErr(const QString& data, QString& error_text) {
    QString why;
    if (Wake_Device(why)) {
        error_text = "WriteComm: " + why;
        return true;
    }
    error_text.clear();
    const QByteArray bytes = textcodec::to_ansi(data);
    // Text that encodes to no bytes counts as a failed write.
    if (bytes.isEmpty()) {
        error_text = "WriteComm: Error Writing to Comm";
        return true;
    }
    const int fd = static_cast<int>(handle_);
    for (char c : bytes) {
        // A failure partway leaves the earlier bytes sent; nothing tells the caller how many.
        if (Wait_CTS(error_text)) return true;
        pollfd p{fd, POLLOUT, 0};
        const int ready = ::poll(&p, 1, kPer_Byte_Timeout_Ms + kTotal_Timeout_Ms);
        const ssize_t n = ready > 0 ? ::write(fd, &c, 1) : -1;
        if (n < 0) {
            error_text = "WriteComm: Error Writing to Comm";
            return true;
        }
        if (n != 1) {
            error_text = "WriteComm: Error Bytes written incorrect";
            return true;
        }
    }
    return false;
}

// An empty result with an empty error_text means no character was read in time; a message is set
// only when the wake fails.
QString clsCommAPI::ReadCommChar(QString& error_text) {
    QString why;
    if (Wake_Device(why)) {
        error_text = "Read Comm: " + why;
        return {};
    }
    error_text.clear();
    modTime::Wait_Milliseconds(10);
    const int fd = static_cast<int>(handle_);
    pollfd p{fd, POLLIN, 0};
    char c = 0;
    if (::poll(&p, 1, kPer_Byte_Timeout_Ms + kTotal_Timeout_Ms) > 0 && ::read(fd, &c, 1) == 1)
        return textcodec::from_ansi(QByteArray(1, c));
    return {};
}

bool clsCommAPI::CloseCommErr(QString& error_text) {
    error_text.clear();
    if (handle_ == 0) return false;
    const long h = handle_;
    const bool owned = owned_;
    // Cleared before the close, so a failing close cannot lead to a second one on the same
    // descriptor.
    handle_ = 0;
    owned_ = false;
    if (owned && ::close(static_cast<int>(h)) != 0) {
        error_text = "Error Closing Comm";
        return true;
    }
    return false;
}

// Discards unread input and unsent output, on a borrowed handle as well.
void clsCommAPI::Purge_COMM() {
    if (handle_ == 0) return;
    const int fd = static_cast<int>(handle_);
    ::tcflush(fd, TCIFLUSH);  // receive buffer
    ::tcflush(fd, TCOFLUSH);  // transmit buffer
    // Pending reads and writes: none outlive their call here.
}

clsCommAPI& CommAPI() { return Singleton<clsCommAPI>::get(); }
