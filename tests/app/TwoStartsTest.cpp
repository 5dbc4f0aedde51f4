// The real program started twice on a real X display (Xvfb, started here): the second start
// hands its document to the first and ends, a start with command words runs on its own, and
// SIGTERM ends a windowed program through its quit sequence.
#include "LUserSettings.h"

#include "PrivateSettings.h"
#include "TempEnvironment.h"
#include "TestEvents.h"
#include "TestFolder.h"
#include "TestPeer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// A bound for a broken program, never the pace of a working one.
constexpr unsigned int kBoundMs = 60000;

// One run of zel in a session of its own, in folder, with this process's environment: its
// standard output readable line by line, its standard error kept in a file for the record.
class ZelRun {
public:
    ZelRun(const std::vector<std::string>& words, const std::string& folder) {
        int pipeFds[2];
        if (pipe2(pipeFds, O_CLOEXEC) != 0) {
            return;
        }
        errors = folder + "/zel-stderr-" + std::to_string(++runs);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT, 0600);
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
        std::vector<std::string> argv{ZEL_PROGRAM};
        argv.insert(argv.end(), words.begin(), words.end());
        std::vector<char*> args;
        for (std::string& word : argv) {
            args.push_back(word.data());
        }
        args.push_back(nullptr);
        if (posix_spawn(&pid, args[0], &actions, &attributes, args.data(), environ) != 0) {
            pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        close(pipeFds[1]);
        out = pipeFds[0];
    }
    ~ZelRun() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (out >= 0) {
            close(out);
        }
    }
    ZelRun(const ZelRun&) = delete;
    ZelRun& operator=(const ZelRun&) = delete;

    bool Started() const { return pid > 0; }
    void Signal(int number) const { kill(pid, number); }

    // The next line of standard output; empty when none came in time.
    std::string ReadLine() {
        std::string line;
        for (char c;;) {
            pollfd entry{out, POLLIN, 0};
            if (poll(&entry, 1, static_cast<int>(kBoundMs)) <= 0 || read(out, &c, 1) != 1 ||
                c == '\n') {
                return line;
            }
            line += c;
        }
    }

    // The exit status, 1000 + the signal for a program a signal ended outright; nothing when it
    // did not end in time.
    std::optional<int> Wait() {
        int status = 0;
        if (pid <= 0 || !WaitForProcessEnd(pid, kBoundMs) || waitpid(pid, &status, 0) != pid) {
            return std::nullopt;
        }
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    }

    // What it wrote on standard error, for a failure's message.
    std::string Errors() const {
        std::ifstream in(errors);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    static inline int runs = 0;
    pid_t pid = -1;
    int out = -1;
    std::string errors;
};

std::string Contents(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(TwoStarts, ALaterStartHandsItsDocumentToTheRunningWindowAndCommandWordsRunOnTheirOwn) {
    // Xvfb says the display it chose once it is ready for clients.
    TestPeer xvfb({"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "800x600x24"},
                  false, kBoundMs);
    const std::string number = xvfb.ReadLine(kBoundMs);
    ASSERT_FALSE(number.empty()) << "Xvfb (package xvfb) did not start";

    TestFolder work;
    TestFolder runtime;
    ASSERT_EQ(chmod(runtime.Path().c_str(), 0700), 0);
    PrivateSettings settings;
    ASSERT_EQ(mkdir((work / "data").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((work / "tmp").c_str(), 0700), 0);
    TempEnvironment data("XDG_DATA_HOME", work / "data");
    TempEnvironment temporary("ZEL_TMPDIR", work / "tmp");
    TempEnvironment runtimeDir("XDG_RUNTIME_DIR", runtime.Path());
    TempEnvironment display("DISPLAY", ":" + number);
    TempEnvironment wayland("WAYLAND_DISPLAY", std::nullopt);
    TempEnvironment platform("QT_QPA_PLATFORM", "xcb");

    std::ofstream(work / "a.txt") << "alpha";
    {
        TempEnvironment terminal("ZEL_UI", "terminal");
        ZelRun encrypt({"-encrypt", "a.txt", "-destination", "box", "-password", "pw"},
                       work.Path());
        ASSERT_EQ(encrypt.Wait(), 0) << encrypt.Errors();
    }
    ASSERT_EQ(unlink((work / "a.txt").c_str()), 0);
    // The document is decrypted beside itself with the password given, so the first program's
    // decrypt flow asks nothing and its result is a file to wait for.
    LUserSettingSet("Crypto", "OutputLocationType", 1);
    TempEnvironment password("ZEL_PASSWORD", "pw");
    TempEnvironment ui("ZEL_UI", std::nullopt);

    ZelRun first({}, work.Path());
    const std::string socket = runtime / ("zel-_" + number + ".socket");
    ASSERT_TRUE(WaitForPath(socket, kBoundMs)) << first.Errors();

    ZelRun second({"box.zel"}, work.Path());
    EXPECT_EQ(second.Wait(), 0) << second.Errors();
    ASSERT_TRUE(WaitForPath(work / "a.txt", kBoundMs)) << first.Errors();
    EXPECT_EQ(Contents(work / "a.txt"), "alpha");

    ZelRun version({"-version"}, work.Path());
    EXPECT_EQ(version.ReadLine(), "2.16") << version.Errors();
    version.Signal(SIGTERM);
    EXPECT_EQ(version.Wait(), 128 + SIGTERM) << version.Errors();

    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(), 128 + SIGTERM) << first.Errors();
    EXPECT_NE(access(socket.c_str(), F_OK), 0);  // the channel went with the program
}
