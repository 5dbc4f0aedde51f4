#pragma once

// A network peer for tests: a program the test starts (a Python server, openssl s_server, ...)
// that binds a port of its own choosing on loopback and prints it as its first line. The peer
// runs in its own process group and is killed and reaped when the object goes, on every path.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

class TestPeer {
public:
    // Starts argv; when readPort, waits (at most ms) for the first line of its output and takes
    // it as the port. The rest of its output (with its standard error, when withErrors) stays
    // readable through ReadLine.
    explicit TestPeer(const std::vector<std::string>& argv, bool readPort = true,
                      unsigned int ms = 20000, bool withErrors = false) {
        int pipeFds[2];
        if (pipe2(pipeFds, O_CLOEXEC) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
        if (withErrors) {
            posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
        }
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        std::vector<char*> args;
        for (const std::string& word : argv) {
            args.push_back(const_cast<char*>(word.c_str()));
        }
        args.push_back(nullptr);
        if (posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ) != 0) {
            pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        close(pipeFds[1]);
        out = pipeFds[0];
        if (readPort && pid > 0) {
            const std::string line = ReadLine(ms);
            port = static_cast<unsigned short>(std::strtoul(line.c_str(), nullptr, 10));
        }
    }
    ~TestPeer() { Stop(); }
    TestPeer(const TestPeer&) = delete;
    TestPeer& operator=(const TestPeer&) = delete;

    bool Started() const { return pid > 0 && port != 0; }
    unsigned short Port() const { return port; }
    pid_t Pid() const { return pid; }

    // One line of the peer's output (without its line feed); empty when none came within ms.
    std::string ReadLine(unsigned int ms = 20000) {
        std::string line;
        ReadLine(line, ms);
        return line;
    }

    // The same, false when no whole line came within ms (line then holds what did).
    bool ReadLine(std::string& line, unsigned int ms) {
        line.clear();
        for (char c;;) {
            pollfd entry{out, POLLIN, 0};
            if (out < 0 || poll(&entry, 1, static_cast<int>(ms)) <= 0 || read(out, &c, 1) != 1) {
                return false;
            }
            if (c == '\n') {
                return true;
            }
            line += c;
        }
    }

    // Kills the peer's whole process group and reaps it.
    void Stop() {
        if (pid > 0) {
            kill(-pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
        if (out >= 0) {
            close(out);
            out = -1;
        }
    }

private:
    pid_t pid = -1;
    int out = -1;
    unsigned short port = 0;
};
