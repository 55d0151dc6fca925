#include "idle_data/vehadmin_lock.h"

#include "platform/globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace vehadmin_lock {

namespace {
constexpr int Default_Wait_Ms = 5000;
int g_wait_ms = Default_Wait_Ms;
const GlobalReset reset_wait([] { g_wait_ms = Default_Wait_Ms; });

// A lock file is a few short lines that the lock reads whole. Anything else under its name (a
// link, a pipe that would block the read for good, a padded file) is no writer's lock: it goes.
void remove_foreign_lock(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st{};
    if (::lstat(name.constData(), &st) != 0) return;
    if (!S_ISREG(st.st_mode) || st.st_size > 64 * 1024) ::unlink(name.constData());
}
}  // namespace

int& wait_ms() { return g_wait_ms; }

QString lock_path(const QString& file) { return file + QStringLiteral(".lock"); }

Guard::Guard(const QString& file) {
    if (file.isEmpty() || !QFileInfo(QFileInfo(file).path()).isDir()) return;
    remove_foreign_lock(lock_path(file));
    lock_ = std::make_unique<QLockFile>(lock_path(file));
    lock_->setStaleLockTime(Stale_After_Ms);
    locked_ = lock_->tryLock(g_wait_ms);
    held_by_other_ = !locked_ && lock_->error() == QLockFile::LockFailedError;
}

Guard::~Guard() {
    if (locked_) lock_->unlock();
}

}  // namespace vehadmin_lock
