// SPDX-License-Identifier: MIT
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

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

// Hides /proc from the child behind an empty file system, in a mount
// namespace of its own: a file made without a name (O_TMPFILE) cannot then be
// linked into its folder through /proc/self/fd, and a writer falls back to
// named temporary files, as on a file system without nameless files. Only
// the superuser may do this; false for anyone else.
inline bool hideProc() {
    return ::unshare(CLONE_NEWNS) == 0 &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("none", "/proc", "tmpfs", 0, nullptr) == 0;
}

// Kills a child that runs `work` over and over after `setup`, each time a
// little later into its run (the first within a millisecond), and calls
// `afterKill` with the attempt's number once the child is gone: `times`
// kills, and more while `hit` is false (no kill has yet found what the test
// looks for), up to ten times as many, later and later: on a loaded machine
// one run of `work` takes many times as long, and the first moments all fall
// into its first steps. False when `setup` failed in a child; nothing more
// is tried then.
inline bool killWhileWorking(
    int times, const std::function<bool()>& setup, const std::function<void()>& work,
    const std::function<void(int)>& afterKill,
    const std::function<bool()>& hit = [] { return true; }) {
    for (int attempt = 0; attempt < times || (!hit() && attempt < 10 * times); ++attempt) {
        const pid_t child = ::fork();
        if (child == 0) {
            if (!setup()) {
                ::_exit(1);
            }
            for (;;) {
                work();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(300 + 500 * attempt));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (WIFEXITED(status)) {
            return false;
        }
        afterKill(attempt);
    }
    return true;
}

// Kills a child that runs `work` once after `setup` just before its n-th
// system call in `work`, for n = 1, 2, ... until `work` ends before its n-th
// call: a kill at every moment at which the child can be seen from outside.
// `afterKill(n)` is called once the child of kill n is gone. Returns the
// number of kills, or -1 when a child could not be traced or `setup` failed.
inline int killAtEverySystemCall(const std::function<bool()>& setup,
                                 const std::function<void()>& work,
                                 const std::function<void(int)>& afterKill) {
    for (int n = 1;; ++n) {
        const pid_t child = ::fork();
        if (child == 0) {
            if (!setup() || ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) {
                ::_exit(1);
            }
            ::raise(SIGSTOP);
            work();
            ::_exit(0);
        }
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFSTOPPED(status) ||
            ::ptrace(PTRACE_SETOPTIONS, child, nullptr,
                     PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        int calls = 0;
        bool entering = true;
        int pass = 0;  // a signal the child got, handed on
        for (;;) {
            if (::ptrace(PTRACE_SYSCALL, child, nullptr, pass) != 0 ||
                ::waitpid(child, &status, 0) != child) {
                return -1;
            }
            pass = 0;
            if (WIFEXITED(status) || WIFSIGNALED(status)) {
                return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? n - 1 : -1;
            }
            if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
                pass = WSTOPSIG(status);
                continue;
            }
            if (entering && ++calls == n) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                break;
            }
            entering = !entering;
        }
        afterKill(n);
    }
}
