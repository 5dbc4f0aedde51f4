// The connection before any TLS: real sockets on the loopback address against a Python peer.

#include "LSSLSocketTCP.h"
#include "TestPeer.h"
#include "TestProcess.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Greets, answers one "ping" line with "pong", then closes.
const char* const kPingPeer = R"(
import socket, sys
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen(1)
print(s.getsockname()[1], flush=True)
c, _ = s.accept()
c.sendall(b"hello\n")
data = b""
while not data.endswith(b"\n"):
    data += c.recv(100)
print(data.decode().strip(), flush=True)
c.sendall(b"pong\n")
c.close()
)";

// Builds an IPv4 address for 127.0.0.1. htons and htonl put the port and address in network byte
// order, so port 5000 is stored as the bytes 0x13 0x88.
sockaddr_in Loopback(unsigned short port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Receives until count bytes came or a receive gives something other than Success.
LProcessResult RecvText(LProcessInterface& process, LSSLSocketTCP& connection, size_t count,
                        std::string& text) {
    // Starts empty, so after a failure text holds only what arrived before it.
    text.clear();
    char buffer[64];
    while (text.size() < count) {
        size_t received = 0;
        const LProcessResult result =
            ProcessRecvSome(process, connection, buffer,
                            std::min(sizeof buffer, count - text.size()), received, 20000);
        // The first result other than Success, such as Failed or Stopped, is passed back
        // unchanged.
        if (result != LProcessResultSuccess) {
            return result;
        }
        text.append(buffer, received);
    }
    return LProcessResultSuccess;
}

TEST(SSLSocketPlain, TalksBothWaysAndClosesWhenThePeerGoes) {
    TestPeer peer({"/usr/bin/python3", "-u", "-c", kPingPeer});
    ASSERT_TRUE(peer.Started());
    TestProcess process;
    LSSLSocketTCP connection;
    ASSERT_EQ(ProcessConnectAddress(process, connection, Loopback(peer.Port()), 20000),
              LProcessResultSuccess);
    // Null ssl and context after connecting show a plain TCP connection with no TLS set up.
    EXPECT_EQ(connection.ssl, nullptr);
    EXPECT_EQ(connection.context, nullptr);

    std::string text;
    ASSERT_EQ(RecvText(process, connection, 6, text), LProcessResultSuccess);
    EXPECT_EQ(text, "hello\n");
    ASSERT_EQ(ProcessSendString(process, connection, "ping\n", 20000), LProcessResultSuccess);
    // The peer prints the line it received with the newline stripped.
    EXPECT_EQ(peer.ReadLine(), "ping");
    ASSERT_EQ(RecvText(process, connection, 5, text), LProcessResultSuccess);
    EXPECT_EQ(text, "pong\n");

    char byte;
    // received starts at 7 to show that a failing receive still sets it to 0. The peer closed
    // after pong, so this read fails and closes the socket.
    size_t received = 7;
    EXPECT_EQ(ProcessRecvSome(process, connection, &byte, 1, received, 20000),
              LProcessResultFailed);
    EXPECT_EQ(received, 0u);
    EXPECT_FALSE(connection.socket.IsOpen());
    // Closed stays closed: the operations fail without touching a descriptor.
    EXPECT_EQ(ProcessRecvSome(process, connection, &byte, 1, received, 20000),
              LProcessResultFailed);
    EXPECT_EQ(ProcessWaitForRecvReady(process, connection, 20000), LProcessResultFailed);
    EXPECT_EQ(GetBytesAvailable(connection), 0u);
}

TEST(SSLSocketPlain, ReceivesNoMoreThanAskedAndNothingForSizeZero) {
    TestPeer peer({"/usr/bin/python3", "-u", "-c", kPingPeer});
    ASSERT_TRUE(peer.Started());
    TestProcess process;
    LSSLSocketTCP connection;
    ASSERT_EQ(ProcessConnectAddress(process, connection, Loopback(peer.Port()), 20000),
              LProcessResultSuccess);
    char buffer[16] = {};
    // received starts at 9 to show that a zero-size receive succeeds and still sets it to 0.
    size_t received = 9;
    EXPECT_EQ(ProcessRecvSome(process, connection, buffer, 0, received, 20000),
              LProcessResultSuccess);
    EXPECT_EQ(received, 0u);
    // Waiting first lets the greeting arrive, so after 2 of its 6 bytes are taken, 4 remain
    // available.
    ASSERT_EQ(ProcessWaitForRecvReady(process, connection, 20000), LProcessResultSuccess);
    ASSERT_EQ(ProcessRecvSome(process, connection, buffer, 2, received, 20000),
              LProcessResultSuccess);
    EXPECT_EQ(std::string(buffer, received), "he");
    EXPECT_EQ(GetBytesAvailable(connection), 4u);
    std::string rest;
    ASSERT_EQ(RecvText(process, connection, 4, rest), LProcessResultSuccess);
    EXPECT_EQ(rest, "llo\n");
}

TEST(SSLSocketPlain, AddressListTriesEachAddressUntilOneConnects) {
    TestPeer peer({"/usr/bin/python3", "-u", "-c", kPingPeer});
    ASSERT_TRUE(peer.Started());
    TestProcess process;
    LSSLSocketTCP connection;
    LIPAddressList list;
    list.port = peer.Port();
    // Before any address is filled in, connecting fails and leaves the socket closed.
    EXPECT_EQ(ProcessConnectAddressList(process, connection, list, 20000), LProcessResultFailed);
    EXPECT_FALSE(connection.socket.IsOpen());

    // 255.255.255.255 never connects; 127.0.0.2 reaches a port nobody listens on there.
    list.count = 3;
    // Addresses are stored in network byte order: inet_addr already returns it, htonl converts the
    // loopback constant, and INADDR_NONE has all bits set, so order does not matter for it. Only
    // the third address connects.
    list.addresses[0] = INADDR_NONE;
    list.addresses[1] = inet_addr("127.0.0.2");
    list.addresses[2] = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(ProcessConnectAddressList(process, connection, list, 20000), LProcessResultSuccess);
    std::string text;
    ASSERT_EQ(RecvText(process, connection, 6, text), LProcessResultSuccess);
    EXPECT_EQ(text, "hello\n");
}

TEST(SSLSocketPlain, StopRequestEndsWaitsAndSends) {
    TestPeer peer({"/usr/bin/python3", "-u", "-c", kPingPeer});
    ASSERT_TRUE(peer.Started());
    TestProcess process;
    LSSLSocketTCP connection;
    ASSERT_EQ(ProcessConnectAddress(process, connection, Loopback(peer.Port()), 20000),
              LProcessResultSuccess);
    // With stop set before any I/O, every operation returns Stopped, yet the connection stays open
    // until Release closes it.
    process.stop = true;
    EXPECT_EQ(ProcessSendString(process, connection, "ping\n", 20000), LProcessResultStopped);
    EXPECT_EQ(ProcessWaitForRecvReady(process, connection, 20000), LProcessResultStopped);
    char buffer[8];
    size_t received = 0;
    EXPECT_EQ(ProcessRecvSome(process, connection, buffer, sizeof buffer, received, 20000),
              LProcessResultStopped);
    EXPECT_TRUE(connection.socket.IsOpen());
    Release(connection);
    EXPECT_FALSE(connection.socket.IsOpen());
}

}  // namespace
