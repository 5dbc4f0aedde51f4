#pragma once

// Waits on events the kernel reports, for tests that must act once something has happened:
// a file appearing, a process ending. Each gives up after ms milliseconds, a bound for a
// broken program, never the pace of a working one.

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>

// Milliseconds left until deadline, for poll.
inline int TestEventMillisecondsLeft(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// True once path exists: made or renamed into its folder, which must exist.
inline bool WaitForPath(const std::string& path, unsigned int ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (watch < 0 || inotify_add_watch(watch, folder.c_str(), IN_CREATE | IN_MOVED_TO) < 0) {
        if (watch >= 0) {
            close(watch);
        }
        return access(path.c_str(), F_OK) == 0;
    }
    // Looked at after the watch is set, so an arrival in between is not missed.
    bool found = access(path.c_str(), F_OK) == 0;
    while (!found) {
        pollfd event{watch, POLLIN, 0};
        if (poll(&event, 1, TestEventMillisecondsLeft(deadline)) <= 0) {
            break;
        }
        char drain[4096];
        while (read(watch, drain, sizeof drain) > 0) {
        }
        found = access(path.c_str(), F_OK) == 0;
    }
    close(watch);
    return found;
}

// True once the process has ended (a zombie nobody reaped counts as ended).
inline bool WaitForProcessEnd(pid_t pid, unsigned int ms) {
    const int handle = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (handle < 0) {
        return errno == ESRCH;
    }
    pollfd ended{handle, POLLIN, 0};
    const bool done = poll(&ended, 1, static_cast<int>(ms)) > 0;
    close(handle);
    return done;
}
