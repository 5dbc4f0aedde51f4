#include "LChildProcess.h"

#include "LSignalObject.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

extern char** environ;

namespace {

// Everything the child needs between fork and exec, made beforehand: in a process with other
// threads, the child may only make async-signal-safe calls until exec.
struct LaunchPlan {
    std::string program;
    std::vector<char*> argv;
    std::vector<std::string> environment;
    std::vector<char*> envp;
    std::string folder;
    LChildStream input = LChildStream::Inherit;
    LChildStream output = LChildStream::Inherit;
    int inputEnd = -1;   // the child's end of its input pipe
    int outputEnd = -1;  // the child's end of its output pipe
    rlim_t fileSizeLimit = RLIM_INFINITY;
    bool diesWithProgram = true;
    pid_t parent = -1;

    LaunchPlan() = default;
    ~LaunchPlan() { CloseEnds(); }
    LaunchPlan(const LaunchPlan&) = delete;
    LaunchPlan& operator=(const LaunchPlan&) = delete;
    void CloseEnds();
};

// One started command, shared by the thread that keeps it and whoever waits for it. The group
// may be signalled only while reaped is false: until then the pid cannot be reused.
struct ChildRecord {
    std::mutex mutex;
    std::condition_variable changed;
    pid_t pid = -1;
    bool startKnown = false;
    bool started = false;
    bool exited = false;
    bool reaped = false;
    int status = -1;  // no exit code until reaped here
    LSignalObject finished;
};

// The children being kept, by pid. Never destroyed: threads that wait for children (a command
// left running past its time-out) may still use it while the program exits.
std::mutex& registryMutex = *new std::mutex;
std::map<pid_t, std::shared_ptr<ChildRecord>>& registry =
    *new std::map<pid_t, std::shared_ptr<ChildRecord>>;

void CloseIfOpen(int& fd) {
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

void LaunchPlan::CloseEnds() {
    CloseIfOpen(inputEnd);
    CloseIfOpen(outputEnd);
}

bool IsExecutableFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

// The PATH search exec would make, done before fork.
std::string FindProgram(const std::string& name) {
    if (name.find('/') != std::string::npos) {
        return name;
    }
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/bin:/usr/bin";
    size_t start = 0;
    for (;;) {
        size_t end = folders.find(':', start);
        std::string folder = folders.substr(start, end - start);
        std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
        if (IsExecutableFile(candidate)) {
            return candidate;
        }
        if (end == std::string::npos) {
            return {};
        }
        start = end + 1;
    }
}

rlim_t FileSizeLimit(uint64_t wanted) {
    struct rlimit current {};
    if (wanted == 0 || getrlimit(RLIMIT_FSIZE, &current) != 0) {
        return RLIM_INFINITY;
    }
    // A limit only ever lowers what the program may already write.
    const rlim_t limit = static_cast<rlim_t>(wanted);
    return current.rlim_cur != RLIM_INFINITY && current.rlim_cur < limit ? current.rlim_cur : limit;
}

// A pipe whose ends both close on exec; the child's end is made its standard stream by dup2,
// which clears the flag on the copy only.
bool OpenPipe(LChildStream how, bool childReads, int& ours, int& theirs) {
    if (how != LChildStream::Pipe) {
        return true;
    }
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        return false;
    }
    theirs = childReads ? ends[0] : ends[1];
    ours = childReads ? ends[1] : ends[0];
    return true;
}

bool MakePlan(const LChildSpec& spec, LaunchPlan& plan, LChild& child) {
    plan.program = FindProgram(spec.argv[0]);
    if (plan.program.empty()) {
        return false;
    }
    for (const std::string& arg : spec.argv) {
        plan.argv.push_back(const_cast<char*>(arg.c_str()));
    }
    plan.argv.push_back(nullptr);
    for (char** entry = environ; entry && *entry; ++entry) {
        plan.environment.emplace_back(*entry);
    }
    for (std::string& entry : plan.environment) {
        plan.envp.push_back(entry.data());
    }
    plan.envp.push_back(nullptr);
    plan.folder = spec.workingFolder;
    plan.input = spec.input;
    plan.output = spec.output;
    plan.fileSizeLimit = FileSizeLimit(spec.fileSizeLimit);
    plan.diesWithProgram = spec.diesWithProgram;
    plan.parent = getpid();
    return OpenPipe(spec.input, true, child.inputFd, plan.inputEnd) &&
           OpenPipe(spec.output, false, child.outputFd, plan.outputEnd);
}

// --- In the child, between fork and exec: async-signal-safe calls only. ---

[[noreturn]] void FailChild(int reportFd) {
    int error = errno;
    [[maybe_unused]] ssize_t written = write(reportFd, &error, sizeof error);
    _exit(127);
}

// Ignoring a signal discards it if pending: a Ctrl-C that reached the child while it was still
// in our process group must not kill it once its mask is emptied. Then every signal is default.
void ResetSignals() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig) {
        if (sig != SIGKILL && sig != SIGSTOP) {
            sigaction(sig, &ignore, nullptr);
            sigaction(sig, &standard, nullptr);
        }
    }
}

bool ConnectStream(LChildStream how, int end, int target) {
    if (how == LChildStream::Null) {
        int fd = open("/dev/null", target == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (fd < 0 || dup2(fd, target) < 0) {
            return false;
        }
        return fd == target || close(fd) == 0;
    }
    if (how == LChildStream::Pipe) {
        return end == target ? fcntl(end, F_SETFD, 0) == 0 : dup2(end, target) >= 0;
    }
    return true;
}

[[noreturn]] void RunChild(const LaunchPlan& plan, int reportFd) {
    setpgid(0, 0);
    // Ends the child with the thread that keeps it, which lives as long as we do; a parent
    // that died before this line is caught by the check after it.
    if (plan.diesWithProgram &&
        (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != plan.parent)) {
        _exit(127);
    }
    if (plan.fileSizeLimit != RLIM_INFINITY) {
        struct rlimit limit {
            plan.fileSizeLimit, plan.fileSizeLimit
        };
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            FailChild(reportFd);
        }
    }
    ResetSignals();
    if (!ConnectStream(plan.input, plan.inputEnd, STDIN_FILENO) ||
        !ConnectStream(plan.output, plan.outputEnd, STDOUT_FILENO) ||
        (!plan.folder.empty() && chdir(plan.folder.c_str()) != 0)) {
        FailChild(reportFd);
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execve(plan.program.c_str(), plan.argv.data(), plan.envp.data());
    FailChild(reportFd);
}

// --- In the thread that keeps the child. ---

// True when exec succeeded: the report pipe closed on exec without a word.
bool ChildExecuted(int reportEnd) {
    int error = 0;
    ssize_t n;
    do {
        n = read(reportEnd, &error, sizeof error);
    } while (n < 0 && errno == EINTR);
    return n == 0;
}

void Publish(ChildRecord& record, pid_t pid, bool started) {
    std::lock_guard<std::mutex> lock(record.mutex);
    record.pid = pid;
    record.started = started;
    record.startKnown = true;
    record.changed.notify_all();
}

// Waits for the child to end without reaping it: LChildWait reaps, under the record's lock,
// so that a stop never signals a group whose number was given to someone else. A caller that
// waits for the pid itself (waitpid) still can; the thread then just ends.
void WaitForExit(ChildRecord& record, pid_t pid) {
    siginfo_t info{};
    while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    std::lock_guard<std::mutex> lock(record.mutex);
    record.exited = true;
    record.finished.Set();
    record.changed.notify_all();
}

// Runs with every signal blocked (inherited from LChildStart), so the process's signals go to
// other threads and none arrives in the child before it has reset its handling.
void KeepChild(std::shared_ptr<ChildRecord> record, std::unique_ptr<LaunchPlan> plan) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        Publish(*record, -1, false);
        return;
    }
    pid_t pid = fork();
    if (pid == 0) {
        RunChild(*plan, report[1]);
    }
    close(report[1]);
    // Held open here, the child's output pipe would never reach its end for the reader.
    plan->CloseEnds();
    if (pid < 0) {
        close(report[0]);
        Publish(*record, -1, false);
        return;
    }
    // Also here: whichever of us runs first, the group exists before anyone signals it.
    setpgid(pid, pid);
    bool started = ChildExecuted(report[0]);
    close(report[0]);
    if (!started) {
        waitpid(pid, nullptr, 0);
        Publish(*record, -1, false);
        return;
    }
    Publish(*record, pid, true);
    WaitForExit(*record, pid);
}

bool StartKeeper(std::shared_ptr<ChildRecord> record, std::unique_ptr<LaunchPlan> plan) {
    sigset_t all;
    sigfillset(&all);
    sigset_t previous;
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    bool running = true;
    try {
        std::thread(KeepChild, std::move(record), std::move(plan)).detach();
    } catch (const std::system_error&) {
        running = false;
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return running;
}

std::shared_ptr<ChildRecord> FindRecord(pid_t pid) {
    std::lock_guard<std::mutex> lock(registryMutex);
    auto found = registry.find(pid);
    return found == registry.end() ? nullptr : found->second;
}

int ExitCodeOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void KillGroup(ChildRecord& record) {
    std::lock_guard<std::mutex> lock(record.mutex);
    if (!record.reaped) {
        kill(-record.pid, SIGKILL);
    }
}

}  // namespace

bool LChildStart(const LChildSpec& spec, LChild& child) {
    child = LChild{};
    if (spec.argv.empty()) {
        return false;
    }
    auto plan = std::make_unique<LaunchPlan>();
    auto record = std::make_shared<ChildRecord>();
    if (!MakePlan(spec, *plan, child) || !StartKeeper(record, std::move(plan))) {
        CloseIfOpen(child.inputFd);
        CloseIfOpen(child.outputFd);
        return false;
    }
    std::unique_lock<std::mutex> lock(record->mutex);
    record->changed.wait(lock, [&] { return record->startKnown; });
    if (!record->started) {
        lock.unlock();
        CloseIfOpen(child.inputFd);
        CloseIfOpen(child.outputFd);
        return false;
    }
    child.pid = record->pid;
    lock.unlock();
    std::lock_guard<std::mutex> registryLock(registryMutex);
    registry[child.pid] = std::move(record);
    return true;
}

bool LChildWait(pid_t pid, int& exitCode) {
    exitCode = -1;
    std::shared_ptr<ChildRecord> record = FindRecord(pid);
    if (!record) {
        return true;  // never started here, or already waited for
    }
    {
        std::unique_lock<std::mutex> lock(record->mutex);
        record->changed.wait(lock, [&] { return record->exited; });
        if (!record->reaped) {
            while (waitpid(pid, &record->status, 0) < 0 && errno == EINTR) {
            }
            record->reaped = true;
        }
        exitCode = ExitCodeOf(record->status);
    }
    std::lock_guard<std::mutex> lock(registryMutex);
    auto found = registry.find(pid);
    if (found != registry.end() && found->second == record) {
        registry.erase(found);
    }
    return true;
}

LProcessResult ProcessWaitChild(LProcessInterface& process, pid_t pid, int& exitCode) {
    exitCode = -1;
    std::shared_ptr<ChildRecord> record = FindRecord(pid);
    if (!record) {
        return LProcessResultFailed;
    }
    while (!record->finished.IsSet()) {
        if (process.ProcessWaitSignal(record->finished.Ref(), 200) == LProcessResultStopped) {
            KillGroup(*record);
            LChildWait(pid, exitCode);
            exitCode = -1;
            return LProcessResultStopped;
        }
    }
    LChildWait(pid, exitCode);
    return exitCode == 0 ? LProcessResultSuccess : LProcessResultFailed;
}

void LChildKill(pid_t pid) {
    std::shared_ptr<ChildRecord> record = FindRecord(pid);
    if (record) {
        KillGroup(*record);
    }
}

LProcessResult ProcessRunChild(LProcessInterface& process, const LChildSpec& spec, int& exitCode) {
    exitCode = -1;
    LChild child;
    if (!LChildStart(spec, child)) {
        return LProcessResultFailed;
    }
    return ProcessWaitChild(process, child.pid, exitCode);
}

std::vector<std::string> LShellArgv(const char* command) {
    return {"/bin/sh", "-c", command ? command : ""};
}
