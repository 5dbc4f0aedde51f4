#pragma once

// A private network for one test: its own user, network, mount and process namespaces, made
// without privileges. Inside, the loopback device is up (all of 127.0.0.0/8, any port, 25 and
// 53 included, belongs to the test), /etc/resolv.conf names 127.0.0.1 only, and nothing the
// test does reaches the machine's network. Usage, as the first statement of a test:
//
//   TEST(Delivery, ReachesTheExchanger) {
//       if (!TestNetNamespaceEnter()) {
//           return;  // outside: the test ran inside, its result is reported here
//       }
//       TestDNSServer dns({TestDNS::MX("a.test", "mx.a.test", 10),
//                          TestDNS::A("mx.a.test", "127.0.0.2")});
//       ASSERT_TRUE(dns.Started()) << dns.Log();
//       ... a server on 127.0.0.2:25, the code under test resolving "a.test" ...
//   }
//
// Outside, TestNetNamespaceEnter runs this same test program again, filtered to the current
// test, inside fresh namespaces, and fails the test when that run fails (its output goes to
// the same place as the caller's); the test skips itself, with the reason, where the machine
// allows no user namespaces. When the run inside ends, every process it started ends with it
// (peers included, even after a crash: the namespace has its own process numbers, and their
// first process waits for the test only). Files go to the folder TestNetNamespaceFolder()
// names, below /tmp, removed afterwards. TestDNSServer.h serves names there.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

// Set in the environment of the run inside, to the namespace's folder below /tmp.
inline constexpr const char* TestNetNamespaceVariable = "ZEL_TEST_NET_NAMESPACE";

inline std::string TestNetNamespaceFolder() {
    const char* folder = std::getenv(TestNetNamespaceVariable);
    return folder ? folder : "";
}

// The steps of entering, as the child reports a failed one to the caller.
enum class TestNetNamespaceStep : int { Unshare, IdentityMap, Mounts, Loopback, Start };

struct TestNetNamespaceFailure {
    TestNetNamespaceStep step;
    int error;
};

// Everything the child needs, prepared before fork: after it only system calls are made.
struct TestNetNamespacePlan {
    std::string uidMap;
    std::string gidMap;
    std::vector<std::pair<std::string, std::string>> binds;  // a private file, what it hides
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    std::vector<char*> argv;
    std::vector<char*> envp;
};

inline void TestNetNamespaceReport(int pipe, TestNetNamespaceStep step) {
    const TestNetNamespaceFailure failure{step, errno};
    [[maybe_unused]] const ssize_t written = write(pipe, &failure, sizeof failure);
    _exit(120);
}

inline bool TestNetNamespaceWriteFile(const char* path, const std::string& text) {
    const int file = open(path, O_WRONLY | O_CLOEXEC);
    if (file < 0) {
        return false;
    }
    const bool written = write(file, text.data(), text.size()) == ssize_t(text.size());
    close(file);
    return written;
}

inline bool TestNetNamespaceLoopbackUp() {
    const int control = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (control < 0) {
        return false;
    }
    ifreq request{};
    std::strcpy(request.ifr_name, "lo");
    bool up = ioctl(control, SIOCGIFFLAGS, &request) == 0;
    request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
    up = up && ioctl(control, SIOCSIFFLAGS, &request) == 0;
    close(control);
    return up;
}

// Waits for child and gives its exit code, or 128 plus the signal that ended it.
inline int TestNetNamespaceWait(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The first process of the new process namespace: starts the test program and reaps every
// orphan until it ends; its own end then ends whatever else still runs inside.
[[noreturn]] inline void TestNetNamespaceInit(int pipe, TestNetNamespacePlan& plan) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const pid_t test = fork();
    if (test == 0) {
        execve("/proc/self/exe", plan.argv.data(), plan.envp.data());
        TestNetNamespaceReport(pipe, TestNetNamespaceStep::Start);
    }
    int status = 0;
    for (pid_t ended; (ended = wait(&status)) != test;) {
        if (ended < 0 && errno != EINTR) {
            _exit(121);
        }
    }
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
}

[[noreturn]] inline void TestNetNamespaceChild(int pipe, TestNetNamespacePlan& plan) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (unshare(CLONE_NEWUSER | CLONE_NEWNET | CLONE_NEWNS | CLONE_NEWPID) != 0) {
        TestNetNamespaceReport(pipe, TestNetNamespaceStep::Unshare);
    }
    if (!TestNetNamespaceWriteFile("/proc/self/setgroups", "deny") ||
        !TestNetNamespaceWriteFile("/proc/self/uid_map", plan.uidMap) ||
        !TestNetNamespaceWriteFile("/proc/self/gid_map", plan.gidMap)) {
        TestNetNamespaceReport(pipe, TestNetNamespaceStep::IdentityMap);
    }
    // Private mounts first, so the files are replaced for this namespace only.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        TestNetNamespaceReport(pipe, TestNetNamespaceStep::Mounts);
    }
    for (const auto& [source, target] : plan.binds) {
        if (mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            TestNetNamespaceReport(pipe, TestNetNamespaceStep::Mounts);
        }
    }
    if (!TestNetNamespaceLoopbackUp()) {
        TestNetNamespaceReport(pipe, TestNetNamespaceStep::Loopback);
    }
    const pid_t init = fork();
    if (init == 0) {
        TestNetNamespaceInit(pipe, plan);
    }
    _exit(init < 0 ? 122 : TestNetNamespaceWait(init));
}

inline TestNetNamespacePlan TestNetNamespacePrepare(const std::string& folder) {
    TestNetNamespacePlan plan;
    plan.uidMap = "0 " + std::to_string(getuid()) + " 1";
    plan.gidMap = "0 " + std::to_string(getgid()) + " 1";
    // Names are looked up in a private hosts file, then asked of 127.0.0.1; never of a cache
    // daemon or a resolver service outside, whose sockets a network namespace does not hide.
    const std::pair<const char*, const char*> files[] = {
        {"/etc/resolv.conf", "nameserver 127.0.0.1\n"},
        {"/etc/hosts", "127.0.0.1 localhost\n"},
        {"/etc/nsswitch.conf", "passwd: files\ngroup: files\nhosts: files dns\n"},
        {"/var/run/nscd/socket", ""},
    };
    for (const auto& [target, text] : files) {
        const std::string source = folder + "/" + std::filesystem::path(target).filename().string();
        std::ofstream(source) << text;
        // The resolver file is always replaced: without it the resolver would ask itself.
        if (access(target, F_OK) == 0 || std::string(target) == "/etc/resolv.conf") {
            plan.binds.emplace_back(source, target);
        }
    }
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    plan.arguments = {
        "test", std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name()};
    for (char** variable = environ; *variable; ++variable) {
        plan.environment.emplace_back(*variable);
    }
    plan.environment.push_back(std::string(TestNetNamespaceVariable) + "=" + folder);
    for (std::string& argument : plan.arguments) {
        plan.argv.push_back(argument.data());
    }
    plan.argv.push_back(nullptr);
    for (std::string& variable : plan.environment) {
        plan.envp.push_back(variable.data());
    }
    plan.envp.push_back(nullptr);
    return plan;
}

// Runs the current test inside and reports its result.
inline void TestNetNamespaceRun() {
    char folderTemplate[] = "/tmp/zel-netns-XXXXXX";
    if (!mkdtemp(folderTemplate)) {
        ADD_FAILURE() << "no folder for the private network: " << std::strerror(errno);
        return;
    }
    const std::string folder = folderTemplate;
    TestNetNamespacePlan plan = TestNetNamespacePrepare(folder);
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe: " << std::strerror(errno);
        return;
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        TestNetNamespaceChild(report[1], plan);
    }
    close(report[1]);
    const int code = child < 0 ? -1 : TestNetNamespaceWait(child);
    TestNetNamespaceFailure failure{};
    const bool failed = read(report[0], &failure, sizeof failure) == sizeof failure;
    close(report[0]);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    static const char* const stepNames[] = {"unshare", "user and group maps", "mounts", "loopback",
                                            "start"};
    if (failed && failure.step <= TestNetNamespaceStep::IdentityMap) {
        GTEST_SKIP() << "this machine allows no user namespaces (" << stepNames[int(failure.step)]
                     << ": " << std::strerror(failure.error) << ")";
    } else if (failed) {
        ADD_FAILURE() << "no private network: " << stepNames[int(failure.step)] << ": "
                      << std::strerror(failure.error);
    } else {
        EXPECT_EQ(code, 0) << "the test failed inside its private network (output above)";
    }
}

// True inside the private network, where the test goes on; outside, runs the test there.
inline bool TestNetNamespaceEnter() {
    if (!TestNetNamespaceFolder().empty()) {
        return true;
    }
    TestNetNamespaceRun();
    return false;
}
