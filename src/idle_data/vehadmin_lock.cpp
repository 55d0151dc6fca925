#include "idle_data/vehadmin_lock.h"

#include "platform/globals.h"

#include <QDir>
#include <QFileInfo>

namespace vehadmin_lock {

namespace {
constexpr int Default_Wait_Ms = 5000;
int g_wait_ms = Default_Wait_Ms;
const GlobalReset reset_wait([] { g_wait_ms = Default_Wait_Ms; });
}  // namespace

int& wait_ms() { return g_wait_ms; }

QString lock_path(const QString& file) { return file + QStringLiteral(".lock"); }

Guard::Guard(const QString& file) {
    if (file.isEmpty() || !QFileInfo(QFileInfo(file).path()).isDir()) return;
    lock_ = std::make_unique<QLockFile>(lock_path(file));
    lock_->setStaleLockTime(Stale_After_Ms);
    locked_ = lock_->tryLock(g_wait_ms);
    held_by_other_ = !locked_ && lock_->error() == QLockFile::LockFailedError;
}

Guard::~Guard() {
    if (locked_) lock_->unlock();
}

}  // namespace vehadmin_lock
