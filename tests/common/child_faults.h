#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

// Faults that the tests make in a forked child, so that the test runner
// itself keeps its rights and limits. The tests run as root (CI) or as an
// ordinary user; for root, permission bits stop nothing and no disk is full
// on demand.

// Runs `body` in a forked child after `setup`; true when the child exited
// normally and both returned true.
inline bool runInChild(const std::function<bool()>& setup, const std::function<bool()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(setup() && body() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// Gives up the superuser's rights for the user "nobody", so that permission
// bits count; a no-op for other users.
inline bool dropPrivileges() {
    if (::geteuid() != 0) {
        return true;
    }
    const passwd* nobody = ::getpwnam("nobody");
    return nobody != nullptr && ::setgroups(0, nullptr) == 0 && ::setgid(nobody->pw_gid) == 0 &&
           ::setuid(nobody->pw_uid) == 0;
}

// No file may grow past `bytes`: a larger write fails part way, as on a full
// disk (with "File too large" in place of "No space left on device"; the
// signal that would end the process is ignored so the write itself fails).
inline bool limitFileSize(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}
