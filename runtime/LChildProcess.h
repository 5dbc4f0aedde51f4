#pragma once

#include "LProcessInterface.h"

#include <sys/types.h>
#include <cstdint>
#include <string>
#include <vector>

// What a started command's standard input or output is connected to.
enum class LChildStream { Inherit, Null, Pipe };

struct LChildSpec {
    // argv[0] is a path, or a name looked up on PATH. Each element reaches the command as one
    // argument, exactly as given: no shell ever sees it.
    std::vector<std::string> argv;
    // Where the command runs; empty keeps the program's own current folder. Ours never changes.
    std::string workingFolder;
    LChildStream input = LChildStream::Inherit;
    LChildStream output = LChildStream::Inherit;
    // The largest file the command may write, in bytes; 0 leaves the program's own limit, and
    // a limit only ever lowers it. A tool fed untrusted input cannot fill the disk past it: a
    // write beyond it kills the tool.
    uint64_t fileSizeLimit = 0;
    // Killed when the program dies, so no tool runs on half-done after a crash or kill -9.
    // Off only for what the user should keep, such as a browser opened on a help page.
    bool diesWithProgram = true;
};

// A running command. The pipes exist when the LChildSpec asked for them.
struct LChild {
    pid_t pid = -1;
    int inputFd = -1;   // write end of the command's standard input
    int outputFd = -1;  // read end of the command's standard output
};

// Starts the command in a process group of its own, so that a Ctrl-C meant for us does not
// kill it halfway, with default signal handling and an empty signal mask. A thread of ours
// keeps it until it ends (see LChildSpec::diesWithProgram). False when it could not be
// started.
bool LChildStart(const LChildSpec& spec, LChild& child);

// Waits for the command to end. False when the wait itself failed (other than for a child
// that is already gone); exitCode is its exit status, or -1 when a signal ended it.
bool LChildWait(pid_t pid, int& exitCode);

// Waits for a started command to end while asking process whether to stop. On a stop request
// the command's whole process group is ended and Stopped returned; Success when it exited with
// status 0, Failed otherwise. exitCode as for LChildWait.
LProcessResult ProcessWaitChild(LProcessInterface& process, pid_t pid, int& exitCode);

// Ends a started command's whole process group at once, unless it was already waited for.
void LChildKill(pid_t pid);

// Starts the command and waits for it as ProcessWaitChild does.
LProcessResult ProcessRunChild(LProcessInterface& process, const LChildSpec& spec, int& exitCode);

// The shell form of a command text, for the few fixed commands that are given as text.
std::vector<std::string> LShellArgv(const char* command);
