#include "server/ftp_server.h"

#include "support/test_env.h"

#include <QDir>
#include <QFile>

LocalFtpServer::LocalFtpServer(const QStringList& users, const QStringList& slow_users, int rate, bool with_mlsd) {
    root_ = testenv::root() + "/ftp-server";
    log_ = testenv::root() + "/ftp-server.log";
    QDir().mkpath(root_);
    QStringList args{QStringLiteral(KR_SOURCE_DIR "/tests/server/ftp_server.py"), "--root", root_, "--log", log_,
                     "--rate", QString::number(rate)};
    for (const QString& u : users) args << "--user" << u;
    for (const QString& u : slow_users) args << "--slow" << u;
    if (!with_mlsd) args << "--no-mlsd";
    proc_.setProcessChannelMode(QProcess::SeparateChannels);
    proc_.start(QStringLiteral("/usr/bin/python3"), args);
    if (!proc_.waitForStarted(10000)) return;
    QByteArray out;
    while (!out.contains('\n') && proc_.waitForReadyRead(20000)) out += proc_.readAllStandardOutput();
    const QByteArray first = out.left(out.indexOf('\n')).trimmed();
    if (first.startsWith("PORT ")) port_ = first.mid(5).toInt();
}

LocalFtpServer::~LocalFtpServer() {
    if (proc_.state() != QProcess::NotRunning) {
        proc_.kill();
        proc_.waitForFinished(5000);
    }
}

QStringList LocalFtpServer::commands() const {
    QFile f(log_);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}
