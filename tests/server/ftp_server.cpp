/*
 * Runs the Python FTP server as a child process and learns its port from the first line it prints.
 * The arguments are built once and kept; each start adds only the port, so a restart serves the
 * same users and root folder. Received commands are read back from the server's log file.
 */
#include "server/ftp_server.h"

#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QThread>

LocalFtpServer::LocalFtpServer(const QStringList& users, const QStringList& slow_users, int rate, bool with_mlsd) {
    root_ = testenv::root() + "/ftp-server";
    log_ = testenv::root() + "/ftp-server.log";
    QDir().mkpath(root_);
    args_ = QStringList{QStringLiteral(KR_SOURCE_DIR "/tests/server/ftp_server.py"), "--root", root_, "--log", log_,
                        "--rate", QString::number(rate)};
    for (const QString& u : users) args_ << "--user" << u;
    for (const QString& u : slow_users) args_ << "--slow" << u;
    if (!with_mlsd) args_ << "--no-mlsd";
    // Port 0 leaves the choice to the server; port_ stays 0 if no port is announced, which
    // started() reports as false.
    start(0);
}

bool LocalFtpServer::start(int port) {
    proc_.setProcessChannelMode(QProcess::SeparateChannels);
    proc_.start(QStringLiteral("/usr/bin/python3"), args_ + QStringList{"--port", QString::number(port)});
    if (!proc_.waitForStarted(10000)) return false;
    QByteArray out;
    while (!out.contains('\n') && proc_.waitForReadyRead(20000)) out += proc_.readAllStandardOutput();
    const QByteArray first = out.left(out.indexOf('\n')).trimmed();
    if (!first.startsWith("PORT ")) return false;
    port_ = first.mid(5).toInt();
    // A first start takes whatever port was announced, but a restart counts only on the port asked
    // for.
    return port_ > 0 && (port == 0 || port_ == port);
}

LocalFtpServer::~LocalFtpServer() { stop(); }

void LocalFtpServer::stop() {
    if (proc_.state() != QProcess::NotRunning) {
        proc_.kill();
        proc_.waitForFinished(5000);
    }
}

bool LocalFtpServer::restart() {
    stop();
    // The port may stay taken for a moment after the old process went.
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (start(port_)) return true;
        // A failed attempt can leave a live process, which would block the next start on the same
        // QProcess.
        stop();
        QThread::msleep(100);
    }
    return false;
}

QStringList LocalFtpServer::commands() const {
    QFile f(log_);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}
