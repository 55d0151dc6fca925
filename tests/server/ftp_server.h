#pragma once
// A real local FTP server for the tests (tests/server/ftp_server.py over python3-pyftpdlib):
// 127.0.0.1, a free port, virtual users with their home folders under the test's own root.
#include <QProcess>
#include <QString>
#include <QStringList>

class LocalFtpServer {
public:
    // users: "name:password:home"; slow users have their data transfers throttled to `rate`
    // bytes a second. Without MLSD the server lists by LIST only.
    explicit LocalFtpServer(const QStringList& users, const QStringList& slow_users = {}, int rate = 1000,
                            bool with_mlsd = true);
    ~LocalFtpServer();
    bool started() const { return port_ > 0; }
    int port() const { return port_; }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
    // The server's root folder (homes are folders below it).
    QString root() const { return root_; }
    QString home(const QString& home_name) const { return root_ + "/" + home_name; }
    // Command lines the server received (PASS masked by the server).
    QStringList commands() const;
    // The server goes away (killed: its connections drop) and comes back on the same port with
    // the same users and files. restart() is true when it listens again.
    void stop();
    bool restart();
    bool running() const { return proc_.state() != QProcess::NotRunning; }

private:
    bool start(int port);
    QProcess proc_;
    QString root_, log_;
    QStringList args_;
    int port_ = 0;
};
