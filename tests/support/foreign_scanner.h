#pragma once
// Another scanning program on a shared network folder, as a separate process: it keeps the
// folder's scanner file "KRX_scanner.dat" beating under its own identity (another computer's)
// until it is killed, as a program that dies does.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testenv {

class Foreign_Scanner {
public:
    // `temp`: the network Temp folder; the file beats every `beat_ms`.
    Foreign_Scanner(const QString& temp, int beat_ms, const QByteArray& identity = "OTHER-PC;4242;f00d")
        : file_(QFile::encodeName(QDir(temp).filePath("KRX_scanner.dat"))), identity_(identity) {
        const QByteArray temp_name = file_ + ".other";
        const pid_t child = ::fork();
        if (child == 0) {
            // Plain system calls only in the child, which ends with the test program.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() == 1) ::_exit(0);
            for (long beat = 1;; ++beat) {
                const QByteArray content = identity_ + "\r\n" + QByteArray::number(static_cast<qlonglong>(beat)) + "\r\n";
                const int fd = ::open(temp_name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
                if (fd >= 0) {
                    (void)!::write(fd, content.constData(), static_cast<size_t>(content.size()));
                    ::close(fd);
                    ::rename(temp_name.constData(), file_.constData());
                }
                ::usleep(static_cast<useconds_t>(beat_ms) * 1000);
            }
        }
        pid_ = child;
        // Its first beat is on disk before the test goes on.
        for (int i = 0; i < 2000 && !QFile::exists(QString::fromLocal8Bit(file_)); ++i) ::usleep(1000);
    }
    ~Foreign_Scanner() { kill(); }
    Foreign_Scanner(const Foreign_Scanner&) = delete;
    Foreign_Scanner& operator=(const Foreign_Scanner&) = delete;

    bool started() const { return pid_ > 0; }
    // The program dies: its file stays, and stops beating.
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    QByteArray identity() const { return identity_; }

private:
    QByteArray file_;
    QByteArray identity_;
    pid_t pid_ = -1;
};

}  // namespace testenv
