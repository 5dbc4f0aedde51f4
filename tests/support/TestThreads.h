#pragma once

#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

// The kernel's id of the calling thread, for WaitUntilBlocked.
inline pid_t TestThreadId() {
    return static_cast<pid_t>(syscall(SYS_gettid));
}

// Waits until the thread (of this process) is blocked in the kernel, as it is inside a wait,
// a read or a sleep: the event another thread acts on when it must act while the first one
// waits, rather than after a guessed time. False after ten seconds without it.
inline bool WaitUntilBlocked(pid_t thread) {
    const std::string path = "/proc/self/task/" + std::to_string(thread) + "/stat";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream stat(path);
        std::string text;
        std::getline(stat, text);
        const size_t close = text.rfind(')');
        if (close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'S') {
            return true;
        }
        std::this_thread::yield();
    }
    return false;
}
