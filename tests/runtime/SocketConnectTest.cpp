/*
 * Tests the TCP client helpers. Host text is split into a name and a port, names and dotted
 * addresses are resolved, and the Process* calls connect, send and receive under a TestProcess
 * that counts its stop queries and can ask for a stop. Refused connects come from a LoopbackPort
 * that is bound but never listens. Hanging handshakes come from a listener whose accept queue
 * FillBacklog has filled. Connected tests use ConnectedPair, which gives the program's socket and
 * the accepted peer end. One test forks a child with private user and mount namespaces, so a hosts
 * file of its own can replace /etc/hosts.
 */
#include "LIPAddressList.h"
#include "LIPSocketTCP.h"
#include "SocketPeers.h"
#include "TestFiles.h"
#include "TestFolder.h"
#include "TestProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <cstring>
#include <string>

namespace {

TEST(SocketHostText, NameAndPortParts) {
    // At 300 characters the name is longer than the name buffer, and the cases expect it cut to
    // 259.
    const std::string longName(300, 'n');
    struct Case {
        std::string host;
        std::string name;
        uint16_t port;
    } cases[] = {
        {"example:81", "example", 81},
        {"example:", "example", 0},
        {"example", "example", 80},
        {"example:65617", "example", 81},  // only the low 16 bits
        {"example:8x", "example", 8},
        {"a:b:25", "a", 0},
        {":25", "", 25},
        {longName + ":25", longName.substr(0, 259), 25},
        {longName, longName.substr(0, 259), 80},
    };
    // Traces from the cases: 65617 - 65536 = 81; "8x" stops at the first non-digit and gives 8;
    // "example:" gives 0, not the default; with no colon the default 80 is used; in "a:b:25" the
    // text after the first colon starts with 'b', so the port is 0.
    for (const Case& c : cases) {
        char name[LIPHostNameSize];
        // Filling with 'x' first makes a missing terminating zero show up in the comparison.
        std::memset(name, 'x', sizeof name);
        EXPECT_EQ(LIPParseHostPort(c.host.c_str(), name, 80), c.port) << c.host;
        EXPECT_EQ(std::string(name), c.name) << c.host;
    }
}

TEST(SocketResolve, DottedAddressesAndLocalNames) {
    LIPAddressList list;
    // A dotted address resolves to exactly that one address.
    LIPResolveHost("127.0.0.2", list);
    ASSERT_EQ(list.count, 1u);
    EXPECT_EQ(list.addresses[0], inet_addr("127.0.0.2"));

    // /etc/hosts answers this one: no address outside the machine is asked.
    LIPResolveHost("localhost", list);
    ASSERT_GE(list.count, 1u);
    ASSERT_LE(list.count, 4u);
    bool loopback = false;
    for (uint32_t i = 0; i < list.count; ++i) {
        loopback = loopback || list.addresses[i] == htonl(INADDR_LOOPBACK);
    }
    EXPECT_TRUE(loopback);
}

TEST(SocketConnect, ReachesTheNamedPortAndSetsTheSocketUp) {
    LoopbackPort listener(true);
    ASSERT_NE(listener.Port(), 0);
    for (const std::string& host :
         {LoopbackHost(listener.Port()), "localhost:" + std::to_string(listener.Port())}) {
        TestProcess process;
        LIPSocketTCP socket;
        // Both hosts name their port, so the default port 1 is never used.
        ASSERT_EQ(ProcessConnect(process, socket, host.c_str(), 1, 5000), LProcessResultSuccess)
            << host;
        // A successful accept shows that the connection reached this listener.
        const int accepted = accept(listener.Get(), nullptr, nullptr);
        EXPECT_GE(accepted, 0);
        close(accepted);

        EXPECT_TRUE(fcntl(socket.Get(), F_GETFL) & O_NONBLOCK);
        EXPECT_TRUE(fcntl(socket.Get(), F_GETFD) & FD_CLOEXEC);
        int sendBuffer = 0;
        socklen_t length = sizeof sendBuffer;
        getsockopt(socket.Get(), SOL_SOCKET, SO_SNDBUF, &sendBuffer, &length);
        EXPECT_GE(sendBuffer, 32768);  // Linux reports twice what was asked
    }
}

// A refused connect and the all-ones address fail without a single timed-out wait.
TEST(SocketConnect, RefusedAndBroadcastFailAtOnce) {
    LoopbackPort closedPort(false);  // bound, never listening: every connect is refused
    ASSERT_NE(closedPort.Port(), 0);
    for (const std::string& host :
         {LoopbackHost(closedPort.Port()), std::string("255.255.255.255:80")}) {
        TestProcess process;
        LIPSocketTCP socket;
        EXPECT_EQ(ProcessConnect(process, socket, host.c_str(), 80, 60000), LProcessResultFailed)
            << host;
        // Zero stop queries shows that the connect never entered a timed wait.
        EXPECT_EQ(process.stopQueries, 0u) << host;
        EXPECT_FALSE(socket.IsOpen()) << host;
    }
}

// A name with three addresses of which only the last listens: the first two refuse and the
// third connects. Run in a child with a private user and mount namespace, where a hosts file of
// the test's own is mounted over /etc/hosts.
TEST(SocketConnect, TriesEachAddressInTurn) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = inet_addr("127.0.0.4");
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    // sin_port was left at zero, so getsockname reads back the port the kernel chose.
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    TestFolder folder;
    const std::string hosts = folder / "hosts";
    // The resolver keeps the file's order for these (only 127.0.0.1 would be put first).
    WriteAll(hosts, "127.0.0.3 three\n127.0.0.5 three\n127.0.0.4 three\n");
    const std::string host = "three:" + std::to_string(ntohs(address.sin_port));

    // Exit code 77 marks a machine without the namespaces, so the test is skipped rather than
    // failed.
    constexpr int Skip = 77;
    const pid_t child = fork();
    if (child == 0) {
        // MS_PRIVATE on / stops the bind mount from spreading to the parent's namespace; the mount
        // over /etc/hosts then changes what the child's resolver reads.
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 ||
            mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(hosts.c_str(), "/etc/hosts", nullptr, MS_BIND, nullptr) != 0) {
            // _exit leaves the forked child without running exit handlers or flushing the buffers
            // it copied from the parent.
            _exit(Skip);
        }
        LIPAddressList list;
        LIPResolveHost("three", list);
        TestProcess process;
        LIPSocketTCP socket;
        // Checking the list first shows the resolver read the test's file in its order; zero stop
        // queries shows that the two refusals cost no timed wait.
        const bool connected =
            list.count == 3 && list.addresses[2] == inet_addr("127.0.0.4") &&
            ProcessConnect(process, socket, host.c_str(), 80, 60000) == LProcessResultSuccess &&
            process.stopQueries == 0;
        _exit(connected ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The listener is closed only after the child that connects to it has ended.
    close(listener);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == Skip) {
        GTEST_SKIP() << "no private user and mount namespace on this machine";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Against a listener whose queue is full the handshake hangs: a time-out of T makes
// ceil(T / 200) waits, at least one, each followed by one stop query.
TEST(SocketConnect, HangingHandshakeWaitsInSteps) {
    LoopbackPort listener(true, 0);
    // A backlog of 0 lets a few clients fill the queue, so further handshakes hang.
    ASSERT_TRUE(listener.FillBacklog(20000));
    struct Case {
        unsigned int timeout;
        unsigned int waits;
    } cases[] = {{0, 1}, {200, 1}, {201, 2}, {400, 2}};
    for (const Case& c : cases) {
        TestProcess process;
        LIPSocketTCP socket;
        EXPECT_EQ(ProcessConnectAddress(process, socket, listener.Address(), c.timeout),
                  LProcessResultFailed);
        EXPECT_EQ(process.stopQueries, c.waits) << c.timeout;
        EXPECT_FALSE(socket.IsOpen());
    }
}

TEST(SocketConnect, StopEndsAHangingHandshake) {
    LoopbackPort listener(true, 0);
    ASSERT_TRUE(listener.FillBacklog(20000));
    TestProcess process;
    // A stop is asked on the second query, so the connect ends after two waits.
    process.stopWhen = [&] { return process.stopQueries == 2; };
    LIPSocketTCP socket;
    const std::string host = LoopbackHost(listener.Port());
    EXPECT_EQ(ProcessConnect(process, socket, host.c_str(), 80, 60000), LProcessResultStopped);
    EXPECT_EQ(process.stopQueries, 2u);
    EXPECT_FALSE(socket.IsOpen());
}

// A connected pair: the program's socket and the test's accepted end.
struct ConnectedPair {
    // Declared first, the listener is built before the connect in the constructor and destroyed
    // after the other members.
    LoopbackPort listener{true};
    TestProcess process;
    LIPSocketTCP socket;
    int peer = -1;

    // peer stays -1 when the connect fails, and each test asserts on it before use.
    ConnectedPair() {
        if (ProcessConnectAddress(process, socket, listener.Address(), 5000) ==
            LProcessResultSuccess) {
            peer = accept(listener.Get(), nullptr, nullptr);
        }
    }
    ~ConnectedPair() {
        if (peer >= 0) {
            close(peer);
        }
    }
};

TEST(SocketSend, StopsBeforeSendingAndFailsOnAClosedPeerWithoutASignal) {
    ConnectedPair pair;
    ASSERT_GE(pair.peer, 0);
    // With a stop already asked, the send returns Stopped and the peer receives nothing, so the
    // non-blocking recv returns -1.
    pair.process.stop = true;
    EXPECT_EQ(ProcessSendString(pair.process, pair.socket, "never", 5000), LProcessResultStopped);
    char byte;
    EXPECT_EQ(recv(pair.peer, &byte, 1, MSG_DONTWAIT), -1);

    pair.process.stop = false;
    close(pair.peer);
    // Setting peer to -1 keeps the destructor from closing the descriptor a second time.
    pair.peer = -1;
    // The first bytes may still be taken; the peer's reset fails a later send, with no SIGPIPE.
    const std::string block(1 << 20, 'b');
    EXPECT_EQ(ProcessSendBytes(pair.process, pair.socket, block.data(), block.size(), 5000),
              LProcessResultFailed);
    EXPECT_TRUE(pair.socket.IsOpen());  // only the owner closes it
}

TEST(SocketSend, APeerThatDoesNotReadTimesTheSendOut) {
    ConnectedPair pair;
    ASSERT_GE(pair.peer, 0);
    // 16 MiB is far more than the socket buffers hold, so with a time-out of 0 the send fails once
    // they fill.
    const std::string block(16 << 20, 'b');
    EXPECT_EQ(ProcessSendBytes(pair.process, pair.socket, block.data(), block.size(), 0),
              LProcessResultFailed);
}

TEST(SocketReceive, ExactCountsShortPeersAndNoSocket) {
    ConnectedPair pair;
    ASSERT_GE(pair.peer, 0);
    // Starting at 99 shows that the call sets received even when nothing is read.
    size_t received = 99;
    char buffer[16] = {};
    // Asking for zero bytes succeeds even with no socket, and received becomes 0.
    EXPECT_EQ(ProcessRecvBytes(pair.process, LIPSocketTCPRef(-1), buffer, 0, received, 0),
              LProcessResultSuccess);
    EXPECT_EQ(received, 0u);
    EXPECT_EQ(ProcessWaitForRecvReady(pair.process, LIPSocketTCPRef(-1), 5000),
              LProcessResultFailed);

    ASSERT_EQ(send(pair.peer, "0123456789", 10, 0), 10);
    // Exactly 4 of the 10 sent bytes are taken; the other 6 stay queued.
    EXPECT_EQ(ProcessRecvBytes(pair.process, pair.socket, buffer, 4, received, 5000),
              LProcessResultSuccess);
    EXPECT_EQ(std::string(buffer, received), "0123");
    close(pair.peer);
    pair.peer = -1;
    // After the peer closes, 16 bytes are asked but only the 6 queued ones arrive; the call fails
    // yet still reports them in buffer and received.
    EXPECT_EQ(ProcessRecvBytes(pair.process, pair.socket, buffer, sizeof buffer, received, 5000),
              LProcessResultFailed);
    EXPECT_EQ(std::string(buffer, received), "456789");
}

TEST(SocketReceive, SilenceTimesOutInStepsAndAStopEndsTheWait) {
    ConnectedPair pair;
    ASSERT_GE(pair.peer, 0);
    char byte;
    size_t received = 0;
    // A time-out of 0 makes one wait, followed by one stop query.
    EXPECT_EQ(ProcessRecvBytes(pair.process, pair.socket, &byte, 1, received, 0),
              LProcessResultFailed);
    EXPECT_EQ(pair.process.stopQueries, 1u);

    pair.process.stopQueries = 0;
    // A stop is asked on the third query, so the endless-looking 60000 ms wait ends after three
    // steps.
    pair.process.stopWhen = [&] { return pair.process.stopQueries == 3; };
    EXPECT_EQ(ProcessWaitForRecvReady(pair.process, pair.socket, 60000), LProcessResultStopped);
    EXPECT_EQ(pair.process.stopQueries, 3u);
}

}  // namespace
