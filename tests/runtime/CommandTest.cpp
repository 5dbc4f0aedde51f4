#include "LChildProcess.h"
#include "LCommandOutputReader.h"
#include "LFileDescriptor.h"
#include "LOpenURL.h"
#include "LProcessInterfaceSilent.h"
#include "LRunCommand.h"
#include "LRunCommandProcess.h"
#include "TestEvents.h"
#include "TestFiles.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// The value of one "Name:\t..." line of /proc/<pid>/status.
std::string StatusField(pid_t pid, const std::string& name) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(name + ":", 0) == 0) {
            return line.substr(line.find_first_not_of(" \t", name.size() + 1));
        }
    }
    return {};
}

std::string ReadOutput(LCommandOutputReader& reader) {
    std::string text;
    char chunk[7];  // small on purpose: output arrives over several reads
    for (size_t n; (n = reader.Read(chunk, sizeof chunk)) > 0;) {
        text.append(chunk, n);
    }
    return text;
}

// A process interface whose stop request arrives from another thread, as a Cancel press
// would, once a file appears: the command under test makes it when it has got that far.
class StopWhenFileAppears : public LProcessInterfaceSilent {
public:
    explicit StopWhenFileAppears(const std::string& path)
        : watcher([this, path] {
              WaitForPath(path, 60000);
              stop.Set();
          }) {}
    ~StopWhenFileAppears() override { watcher.join(); }
    bool IsToStop() override { return stop.IsSet(); }
    LProcessResult ProcessWaitSignal(LSignalObjectRef signal, unsigned int ms) override {
        LSignalObjectGroup group;
        group.Add(signal);
        group.Add(stop.Ref());
        if (group.Wait(ms) <= 0) {
            return LProcessResultFailed;
        }
        return stop.IsSet() ? LProcessResultStopped : LProcessResultSuccess;
    }

private:
    LSignalObject stop;
    std::thread watcher;
};

// A shell command that says it started, waits until the test lets it go, then says it ran. It
// waits reading a named pipe, which Release fills and keeps open, so the line is there however
// late the command comes to read it.
struct HeldCommand {
    TestFolder folder;
    std::string started = folder / "started";
    std::string go = folder / "go";
    std::string ran = folder / "ran";
    std::string text = "touch '" + started + "'; read line < '" + go + "'; touch '" + ran + "'";
    LFileDescriptor released;

    HeldCommand() { mkfifo(go.c_str(), 0600); }
    void Release() {
        released.Reset(open(go.c_str(), O_RDWR | O_CLOEXEC));
        [[maybe_unused]] ssize_t written = write(released.Get(), "go\n", 3);
    }
};

}  // namespace

TEST(RunCommand, TrueOnlyForExitStatusZero) {
    struct Case {
        const char* command;
        bool expected;
    } cases[] = {
        {"exit 0", true},
        {"exit 1", false},
        {"exit 255", false},
        {"kill -KILL $$", false},
        {"/nonexistent/tool", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LRunCommand(c.command), c.expected) << c.command;
    }
}

TEST(RunCommand, ArgvFormReportsExitStatusesAndStartFailures) {
    EXPECT_EQ(LRunCommandArgvExitCode({"/bin/sh", "-c", "exit 7"}), 7);
    EXPECT_EQ(LRunCommandArgvExitCode({"/bin/sh", "-c", "kill -TERM $$"}), -1);
    EXPECT_EQ(LRunCommandArgvExitCode({"/nonexistent/tool"}), -1);
    EXPECT_EQ(LRunCommandArgvExitCode({}), -1);
    EXPECT_TRUE(LRunCommandArgv({"true"}));  // looked up on PATH
}

TEST(RunCommand, ArgvFormPassesHostileNamesAsPlainArguments) {
    TestFolder folder;
    const std::string name = "it's \"$HOME\" `touch pwned` & $(touch pwned2); -rf *";
    const std::string source = folder / "source";
    std::ofstream(source) << "payload";

    ASSERT_TRUE(LRunCommandArgv({"cp", "--", source, name}, folder.Path()));
    EXPECT_EQ(ReadAll(folder / name), "payload");
    EXPECT_NE(access((folder / "pwned").c_str(), F_OK), 0);
    EXPECT_NE(access((folder / "pwned2").c_str(), F_OK), 0);
}

TEST(RunCommand, ArgvFormRunsInTheWorkingFolderAndKeepsOurs) {
    TestFolder folder;
    char before[4096];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    ASSERT_TRUE(LRunCommandArgv({"touch", "made-here"}, folder.Path()));
    EXPECT_EQ(access((folder / "made-here").c_str(), F_OK), 0);
    char after[4096];
    ASSERT_NE(getcwd(after, sizeof after), nullptr);
    EXPECT_STREQ(before, after);
    EXPECT_FALSE(LRunCommandArgv({"true"}, folder / "missing"));
}

TEST(RunCommand, ChildRunsInItsOwnProcessGroup) {
    LCommandOutputReader reader;
    ASSERT_TRUE(reader.Open({"/bin/sh", "-c", "ps -o pgid= -p $$"}));
    long childGroup = std::atol(ReadOutput(reader).c_str());
    EXPECT_GT(childGroup, 0);
    EXPECT_NE(childGroup, static_cast<long>(getpgrp()));
}

TEST(ChildProcess, StartsWithDefaultSignalsAndAnEmptyMask) {
    // What we ignore or block must not reach a tool: an ignored SIGPIPE would keep a writer
    // going into a closed pipe, a blocked SIGTERM would keep it alive on a stop.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous {};
    sigaction(SIGPIPE, &ignore, &previous);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGTERM);
    sigset_t oldMask;
    pthread_sigmask(SIG_BLOCK, &blocked, &oldMask);

    LChildSpec spec{{"cat"}, {}};
    spec.input = LChildStream::Pipe;
    spec.output = LChildStream::Null;
    LChild child;
    bool started = LChildStart(spec, child);
    sigaction(SIGPIPE, &previous, nullptr);
    pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
    ASSERT_TRUE(started);

    EXPECT_EQ(getpgid(child.pid), child.pid);
    // The C library keeps signals 32 and 33 for itself: no program can change them, so whatever
    // state the test runner inherited stays.
    constexpr uint64_t kLibraryOwned = (uint64_t{1} << 31) | (uint64_t{1} << 32);
    EXPECT_EQ(std::stoull(StatusField(child.pid, "SigIgn"), nullptr, 16) & ~kLibraryOwned, 0u);
    EXPECT_EQ(StatusField(child.pid, "SigBlk"), "0000000000000000");
    close(child.inputFd);
    int exitCode = -1;
    EXPECT_TRUE(LChildWait(child.pid, exitCode));
    EXPECT_EQ(exitCode, 0);
}

TEST(ChildProcess, FileSizeLimitStopsAWriter) {
    TestFolder folder;
    const std::string target = folder / "big";
    LChildSpec spec{{"/bin/sh", "-c", "head -c 1000000 /dev/zero > \"$0\"", target}, {}};
    spec.fileSizeLimit = 65536;
    LProcessInterfaceSilent silent;
    int exitCode = 0;
    EXPECT_EQ(ProcessRunChild(silent, spec, exitCode), LProcessResultFailed);
    EXPECT_NE(exitCode, 0);
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_LE(info.st_size, 65536);

    spec.fileSizeLimit = 0;
    EXPECT_EQ(ProcessRunChild(silent, spec, exitCode), LProcessResultSuccess);
    EXPECT_EQ(ReadAll(target).size(), 1000000u);
}

TEST(ChildProcess, StopEndsTheWholeProcessGroup) {
    // The command's own child writes its number once it runs; the stop comes on that event.
    TestFolder folder;
    const std::string pidFile = folder / "pid";
    StopWhenFileAppears process(pidFile);
    // The command's child blocks opening a named pipe nobody will write: it runs until killed.
    const std::string never = folder / "never";
    ASSERT_EQ(mkfifo(never.c_str(), 0600), 0);
    LChildSpec spec{{"/bin/sh", "-c",
                     "cat \"$1\" >/dev/null & echo $! > \"$0.tmp\"; mv \"$0.tmp\" \"$0\"; wait",
                     pidFile, never},
                    {}};
    int exitCode = 0;
    EXPECT_EQ(ProcessRunChild(process, spec, exitCode), LProcessResultStopped);
    EXPECT_EQ(exitCode, -1);
    pid_t grandchild = static_cast<pid_t>(std::atol(ReadAll(pidFile).c_str()));
    ASSERT_GT(grandchild, 0);
    EXPECT_TRUE(WaitForProcessEnd(grandchild, 10000)) << "the command's child runs on";
}

TEST(ChildProcess, EndsWhenTheProgramIsKilled) {
    // A helper process starts the command and is killed with SIGKILL, as kill -9 would end us:
    // nothing of ours is left to stop the command, so the kernel must.
    TestFolder folder;
    const std::string never = folder / "never";
    ASSERT_EQ(mkfifo(never.c_str(), 0600), 0);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    pid_t helper = fork();
    ASSERT_GE(helper, 0);
    if (helper == 0) {
        close(ends[0]);
        LChild child;
        // Blocks opening a named pipe nobody will write: it runs until killed.
        pid_t pid = LChildStart(LChildSpec{{"cat", never}, {}}, child) ? child.pid : -1;
        [[maybe_unused]] ssize_t written = write(ends[1], &pid, sizeof pid);
        for (;;) {
            pause();
        }
    }
    close(ends[1]);
    pid_t command = -1;
    ssize_t got = read(ends[0], &command, sizeof command);
    close(ends[0]);
    kill(helper, SIGKILL);
    waitpid(helper, nullptr, 0);
    ASSERT_EQ(got, static_cast<ssize_t>(sizeof command));
    ASSERT_GT(command, 0);
    EXPECT_TRUE(WaitForProcessEnd(command, 10000)) << "the command outlived the program";
}

TEST(CommandOutputReader, CollectsEverythingThenCloses) {
    LCommandOutputReader reader;
    ASSERT_TRUE(reader.Open("printf 'first line\\nsecond line\\n'; exit 4"));
    EXPECT_EQ(ReadOutput(reader), "first line\nsecond line\n");
    EXPECT_EQ(reader.Close(), 4);
    char c;
    EXPECT_EQ(reader.Read(&c, 1), 0u);  // a closed reader stays closed
}

TEST(CommandOutputReader, SilentCommandGivesZeroOnFirstRead) {
    LCommandOutputReader reader;
    ASSERT_TRUE(reader.Open("true"));
    char buffer[64];
    EXPECT_EQ(reader.Read(buffer, sizeof buffer), 0u);
}

TEST(CommandOutputReader, ArgvFormReadsTheOutputOfANameWithQuotes) {
    TestFolder folder;
    const std::string name = folder / "a \"quoted\" $name";
    std::ofstream(name) << "inside";
    LCommandOutputReader reader;
    ASSERT_TRUE(reader.Open({"cat", name}));
    EXPECT_EQ(ReadOutput(reader), "inside");
}

TEST(CommandOutputReader, PipeIsNotInheritedByOtherCommands) {
    LCommandOutputReader reader;
    ASSERT_TRUE(reader.Open("echo done"));
    // A second command started meanwhile, running until we close its input, must not hold
    // the first one's pipe open.
    LChildSpec spec{{"cat"}, {}};
    spec.input = LChildStream::Pipe;
    spec.output = LChildStream::Null;
    LChild other;
    ASSERT_TRUE(LChildStart(spec, other));
    EXPECT_EQ(ReadOutput(reader), "done\n");
    close(other.inputFd);
    int exitCode = -1;
    LChildWait(other.pid, exitCode);
}

TEST(RunCommandProcess, ReturnsTheExitCodeOfAFinishedCommand) {
    LProcessInterfaceSilent silent;
    int exitCode = 99;
    EXPECT_EQ(ProcessRunCommandLineProcessWithExitCode(silent, "exit 3", 7200000, exitCode),
              LProcessResultSuccess);
    EXPECT_EQ(exitCode, 3);
}

TEST(RunCommandProcess, TimeOutZeroOnlyStartsTheCommand) {
    HeldCommand command;
    LProcessInterfaceSilent silent;
    int exitCode = 99;
    EXPECT_EQ(ProcessRunCommandLineProcessWithExitCode(silent, command.text.c_str(), 0, exitCode),
              LProcessResultSuccess);
    EXPECT_EQ(exitCode, -1);
    EXPECT_NE(access(command.ran.c_str(), F_OK), 0) << "it waited for the command";
    command.Release();
    EXPECT_TRUE(WaitForPath(command.ran, 10000)) << "the command did not run on";
}

TEST(RunCommandProcess, StopDuringTheWaitReturnsAtOnceAndTheCommandRunsOn) {
    HeldCommand command;
    StopWhenFileAppears process(command.started);
    int exitCode = 99;
    EXPECT_EQ(ProcessRunCommandLineProcessWithExitCode(process, command.text.c_str(), 0xFFFFFFFFu,
                                                       exitCode),
              LProcessResultStopped);
    EXPECT_EQ(exitCode, -1);
    EXPECT_NE(access(command.ran.c_str(), F_OK), 0) << "it waited for the command";
    command.Release();
    EXPECT_TRUE(WaitForPath(command.ran, 10000)) << "the command was killed";
}

TEST(RunCommandProcess, TimeOutIsAFailure) {
    HeldCommand command;
    LProcessInterfaceSilent silent;
    int exitCode = 99;
    EXPECT_EQ(ProcessRunCommandLineProcessWithExitCode(silent, command.text.c_str(), 50, exitCode),
              LProcessResultFailed);
    EXPECT_EQ(exitCode, -1);
    command.Release();
}

TEST(RunCommandProcess, KilledCommandKeepsExitCodeMinusOne) {
    LProcessInterfaceSilent silent;
    int exitCode = 99;
    EXPECT_EQ(ProcessRunCommandLineProcessWithExitCode(silent, "kill -KILL $$", 5000, exitCode),
              LProcessResultSuccess);
    EXPECT_EQ(exitCode, -1);
}

TEST(OpenURL, HandsTheURLToTheDesktopOpenerUnchanged) {
    TestFolder folder;
    const std::string opener = folder / "xdg-open";
    const std::string record = folder / "opened";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << record << ".tmp' && mv '"
                          << record << ".tmp' '" << record << "'\n";
    chmod(opener.c_str(), 0755);
    const char* oldPath = std::getenv("PATH");
    std::string savedPath = oldPath ? oldPath : "";
    setenv("PATH", (folder.Path() + ":" + savedPath).c_str(), 1);

    LOpenURL("file:///home/me/My Help/index.html");
    bool opened = WaitForPath(record, 5000);
    setenv("PATH", savedPath.c_str(), 1);
    ASSERT_TRUE(opened);
    EXPECT_EQ(ReadAll(record), "file:///home/me/My Help/index.html");
}
