#pragma once
// One busy loop per core beside the program: child processes that spin until they are killed
// (on destruction, or with this program when it dies first). The program under test then gets
// its turns late, as on a machine loaded by other work.
#include <cerrno>
#include <csignal>
#include <linux/close_range.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace loadtest {

class Busy_Machine {
public:
    Busy_Machine() {
        const long cores = sysconf(_SC_NPROCESSORS_ONLN);
        const pid_t parent = getpid();
        // Each child closes its copy of the pipe's writing end with the rest of its files: the
        // pipe ends (read returns 0) once every child let go of the program's files.
        int let_go[2] = {-1, -1};
        if (pipe(let_go) != 0) return;
        for (long i = 0; i < cores; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                // The child of a program with threads: system calls only, then spin. It holds
                // none of the program's files (a port's lock would outlive the program's close).
                close_range(3, ~0U, 0);
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                if (getppid() != parent) _exit(0);
                volatile unsigned long spin = 0;
                for (;;) spin = spin + 1;
            }
            if (pid > 0) children_.push_back(pid);
        }
        close(let_go[1]);
        char byte = 0;
        for (ssize_t n = 1; n > 0 || (n < 0 && errno == EINTR);) n = read(let_go[0], &byte, 1);
        close(let_go[0]);
    }
    ~Busy_Machine() {
        for (const pid_t pid : children_) kill(pid, SIGKILL);
        for (const pid_t pid : children_) waitpid(pid, nullptr, 0);
    }
    Busy_Machine(const Busy_Machine&) = delete;
    Busy_Machine& operator=(const Busy_Machine&) = delete;

    int loops() const { return static_cast<int>(children_.size()); }

private:
    std::vector<pid_t> children_;
};

}  // namespace loadtest
