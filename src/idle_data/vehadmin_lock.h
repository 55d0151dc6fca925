#pragma once
// The writer's lock on the vehicle administration file. In visualisation mode the file is the
// copy in the shared network folder, which more than one program may update; every
// read-modify-write of the file holds a lock file beside it ("<file>.lock") so that one
// program's update is never overwritten by another's that read the file before it. The file
// itself is always replaced atomically (temporary name, then rename), so readers need no lock.
#include <QLockFile>
#include <QString>
#include <memory>

namespace vehadmin_lock {

// How long a writer waits for the lock, and after how long a lock file left by a program that
// died (or by another computer) counts as stale. Tests may shorten the wait.
int& wait_ms();
constexpr int Stale_After_Ms = 30000;

// The lock file of `file`.
QString lock_path(const QString& file);

// Holds the lock of `file` from construction to destruction (when it was obtained).
class Guard {
public:
    explicit Guard(const QString& file);
    ~Guard();
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    bool locked() const { return locked_; }
    // Not locked because another writer holds the lock (else: the folder cannot be written).
    bool held_by_other() const { return held_by_other_; }

private:
    std::unique_ptr<QLockFile> lock_;
    bool locked_ = false;
    bool held_by_other_ = false;
};

}  // namespace vehadmin_lock
