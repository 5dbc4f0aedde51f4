// TLS over the connection against a real `openssl s_server`, with certificates from an
// authority the test makes; and what happens when the libraries are missing.

#include "LSSLAPI.h"
#include "LSSLSocketTCP.h"
#include "LSSLStartTLS.h"
#include "TestAuthority.h"
#include "TestPeer.h"
#include "TestProcess.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Accepts connections, says so for each, and never sends anything.
const char* const kSilentPeer = R"(
import socket
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen(4)
print(s.getsockname()[1], flush=True)
held = []
while True:
    held.append(s.accept()[0])
    print("accepted", flush=True)
)";

sockaddr_in Loopback(unsigned short port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// `openssl s_server` for one connection: it sends back every line it receives reversed, and
// ends the connection (with a close notification) on a line "CLOSE".
class TLSServer {
public:
    // protocol, when given, is the one protocol version the server speaks ("-tls1_2").
    TLSServer(const TestAuthority& authority, const std::string& name,
              const char* protocol = nullptr)
        : peer(Command(authority, name, protocol), false) {
        // It prints "ACCEPT 127.0.0.1:PORT" once it listens, after a line or two of its own.
        for (int line = 0; line < 10 && port == 0; ++line) {
            const std::string text = peer.ReadLine();
            if (text.rfind("ACCEPT ", 0) == 0) {
                port = static_cast<unsigned short>(
                    std::strtoul(text.substr(text.rfind(':') + 1).c_str(), nullptr, 10));
            }
        }
    }

    unsigned short port = 0;
    TestPeer peer;

private:
    static std::vector<std::string> Command(const TestAuthority& authority, const std::string& name,
                                            const char* protocol) {
        // Its reports of each connection go to stderr: kept out of the test's output.
        std::vector<std::string> command = {
            "sh",          "-c",       "exec \"$0\" \"$@\" 2>/dev/null",
            "openssl",     "s_server", "-accept",
            "127.0.0.1:0", "-naccept", "1",
            "-rev",        "-cert"};
        command.push_back(authority.Path(name + ".pem"));
        command.push_back("-key");
        command.push_back(authority.Path(name + ".key"));
        if (protocol) {
            command.push_back(protocol);
        }
        return command;
    }
};

// Receives until the text ends with a line feed or a receive gives something else than Success.
LProcessResult RecvLine(LProcessInterface& process, LSSLSocketTCP& connection, std::string& line) {
    line.clear();
    char buffer[64];
    while (line.empty() || line.back() != '\n') {
        size_t received = 0;
        const LProcessResult result =
            ProcessRecvSome(process, connection, buffer, sizeof buffer, received, 20000);
        if (result != LProcessResultSuccess) {
            return result;
        }
        line.append(buffer, received);
    }
    return LProcessResultSuccess;
}

class SSLStartTLS : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        authority = new TestAuthority;
        authority->UseForVerification();
    }
    static void TearDownTestSuite() {
        delete authority;
        authority = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(authority->Made()); }

    static TestAuthority* authority;
    TestProcess process;
};

TestAuthority* SSLStartTLS::authority = nullptr;

TEST_F(SSLStartTLS, VerifiedServerCarriesDataBothWays) {
    // The host text names what the certificate must be for; a port after it is not part of it.
    // TLS 1.2 too, whose handshake takes the client one more exchange.
    struct Case {
        const char* host;
        const char* protocol;
    };
    for (const Case& test :
         {Case{"localhost", nullptr}, Case{"127.0.0.1", nullptr}, Case{"localhost:25", nullptr},
          Case{"localhost", "-tls1_2"}, Case{"127.0.0.1", "-tls1_2"}}) {
        const char* host = test.host;
        SCOPED_TRACE(std::string(host) + (test.protocol ? test.protocol : ""));
        TLSServer server(*authority, "server", test.protocol);
        ASSERT_NE(server.port, 0);
        LSSLSocketTCP connection;
        ASSERT_EQ(ProcessConnectAddress(process, connection, Loopback(server.port), 20000),
                  LProcessResultSuccess);
        LStringLongTemplate<char> why;
        ASSERT_TRUE(StartTLS(process, connection, host, &why)) << why;
        EXPECT_NE(connection.ssl, nullptr);
        EXPECT_NE(connection.context, nullptr);

        // Longer than one receive buffer, so part of the answer waits inside the library.
        const std::string line(300, 'a');
        ASSERT_EQ(ProcessSendString(process, connection, (line + "bc\n").c_str(), 20000),
                  LProcessResultSuccess);
        std::string answer;
        ASSERT_EQ(RecvLine(process, connection, answer), LProcessResultSuccess);
        EXPECT_EQ(answer, "cb" + line + "\n");

        // The server's close notification ends the connection here too.
        ASSERT_EQ(ProcessSendString(process, connection, "CLOSE\n", 20000), LProcessResultSuccess);
        char byte;
        size_t received = 1;
        EXPECT_EQ(ProcessRecvSome(process, connection, &byte, 1, received, 20000),
                  LProcessResultFailed);
        EXPECT_EQ(received, 0u);
        EXPECT_FALSE(connection.socket.IsOpen());
        EXPECT_EQ(connection.ssl, nullptr);
        EXPECT_NE(connection.context, nullptr);
        Release(connection);
        EXPECT_EQ(connection.context, nullptr);
    }
}

// Python's TLS server, which reports the name the client sent as SNI ("-" for none), answers
// one line reversed, and reports how the client ended: with a close notification or without.
const char* const kNamePeer = R"(
import socket, ssl, sys
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[1], sys.argv[2])
names = []
context.sni_callback = lambda connection, name, c: names.append(name)
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen(1)
print(s.getsockname()[1], flush=True)
c = context.wrap_socket(s.accept()[0], server_side=True, suppress_ragged_eofs=False)
print(next((name for name in names if name), "-"), flush=True)
line = b""
while not line.endswith(b"\n"):
    line += c.recv(100)
c.sendall(line[-2::-1] + b"\n")
try:
    print("notified" if c.recv(100) == b"" else "more", flush=True)
except ssl.SSLEOFError:
    print("cut off", flush=True)
)";

// SNI names hosts only: a host name is sent without its port, an address is not sent. Closing
// says so to the server.
TEST_F(SSLStartTLS, NamesTheServerAndClosesWithANotification) {
    struct Case {
        const char* host;
        const char* sent;
    };
    for (const Case& test : {Case{"localhost", "localhost"}, Case{"localhost:587", "localhost"},
                             Case{"127.0.0.1", "-"}}) {
        SCOPED_TRACE(test.host);
        TestPeer peer({"/usr/bin/python3", "-u", "-c", kNamePeer, authority->Path("server.pem"),
                       authority->Path("server.key")});
        ASSERT_TRUE(peer.Started());
        LSSLSocketTCP connection;
        ASSERT_EQ(ProcessConnectAddress(process, connection, Loopback(peer.Port()), 20000),
                  LProcessResultSuccess);
        LStringLongTemplate<char> why;
        ASSERT_TRUE(StartTLS(process, connection, test.host, &why)) << why;
        EXPECT_EQ(peer.ReadLine(), test.sent);
        ASSERT_EQ(ProcessSendString(process, connection, "abc\n", 20000), LProcessResultSuccess);
        std::string answer;
        ASSERT_EQ(RecvLine(process, connection, answer), LProcessResultSuccess);
        EXPECT_EQ(answer, "cba\n");
        Disconnect(connection);
        EXPECT_EQ(peer.ReadLine(), "notified");
        EXPECT_EQ(connection.ssl, nullptr);
        EXPECT_NE(connection.context, nullptr);
    }
}

// A TLS server that sends only the first bytes of a record, so the library has to wait for the
// rest; it sends the rest once the client has said something.
const char* const kHalfRecordPeer = R"(
import socket, ssl, sys
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[1], sys.argv[2])
context.num_tickets = 0  # nothing after the handshake but the record cut in two
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen(1)
print(s.getsockname()[1], flush=True)
c = s.accept()[0]
incoming, outgoing = ssl.MemoryBIO(), ssl.MemoryBIO()
tls = context.wrap_bio(incoming, outgoing, server_side=True)
def exchange():
    c.sendall(outgoing.read())
    data = c.recv(65536)
    if not data:
        sys.exit()
    incoming.write(data)
while True:
    try:
        tls.do_handshake()
        break
    except ssl.SSLWantReadError:
        exchange()
c.sendall(outgoing.read())
tls.write(b"hello\n")
record = outgoing.read()
c.sendall(record[:3])
print("half sent", flush=True)
while True:
    try:
        tls.read()
        break
    except ssl.SSLWantReadError:
        exchange()
c.sendall(record[3:])
print("all sent", flush=True)
c.recv(100)
)";

// A record that never completes ends the receive at the caller's time-out, or at a stop
// request, and the connection stays usable.
TEST_F(SSLStartTLS, AnUnfinishedRecordEndsAtTheTimeOut) {
    TestPeer peer({"/usr/bin/python3", "-u", "-c", kHalfRecordPeer, authority->Path("server.pem"),
                   authority->Path("server.key")});
    ASSERT_TRUE(peer.Started());
    LSSLSocketTCP connection;
    ASSERT_EQ(ProcessConnectAddress(process, connection, Loopback(peer.Port()), 20000),
              LProcessResultSuccess);
    ASSERT_TRUE(StartTLS(process, connection, "localhost"));
    ASSERT_EQ(peer.ReadLine(), "half sent");
    process.stopQueries = 0;
    char buffer[16];
    size_t received = 1;
    // One query before the first wait for data, then one before each of the five short waits
    // that 1000 ms allow.
    EXPECT_EQ(ProcessRecvSome(process, connection, buffer, sizeof buffer, received, 1000),
              LProcessResultFailed);
    EXPECT_EQ(process.stopQueries, 6u);
    EXPECT_EQ(received, 0u);
    EXPECT_NE(connection.ssl, nullptr);

    process.stopQueries = 0;
    process.stopWhen = [this] { return process.stopQueries >= 3; };
    EXPECT_EQ(ProcessRecvSome(process, connection, buffer, sizeof buffer, received, 60000),
              LProcessResultStopped);
    EXPECT_EQ(process.stopQueries, 3u);

    process.stop = false;
    process.stopWhen = nullptr;
    ASSERT_EQ(ProcessSendString(process, connection, "more\n", 20000), LProcessResultSuccess);
    std::string answer;
    ASSERT_EQ(RecvLine(process, connection, answer), LProcessResultSuccess);
    EXPECT_EQ(answer, "hello\n");
    EXPECT_EQ(peer.ReadLine(), "all sent");
}

// A TLS server for bulk sends: "take" reads the given number of bytes, checks that byte i is
// i % 251, and reports what it got; "ignore" reports that it is ready and never reads.
const char* const kBulkPeer = R"(
import socket, ssl, sys, threading
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[1], sys.argv[2])
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen(1)
print(s.getsockname()[1], flush=True)
c = context.wrap_socket(s.accept()[0], server_side=True)
if sys.argv[3] == "ignore":
    print("ready", flush=True)
    threading.Event().wait()
wanted, got = int(sys.argv[4]), 0
while got < wanted:
    data = c.recv(65536)
    if not data:
        break
    if any(byte != (got + i) % 251 for i, byte in enumerate(data)):
        print("wrong bytes", flush=True)
        sys.exit()
    got += len(data)
print("took", got, flush=True)
)";

std::string Pattern(size_t size) {
    std::string bytes(size, 0);
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>(i % 251);
    }
    return bytes;
}

// Far more than the socket buffers hold, so the library has to wait for the peer to take some
// and then write the same piece again.
TEST_F(SSLStartTLS, ALargeSendCrossesWhole) {
    const std::string bytes = Pattern(4 << 20);
    TestPeer peer({"/usr/bin/python3", "-u", "-c", kBulkPeer, authority->Path("server.pem"),
                   authority->Path("server.key"), "take", std::to_string(bytes.size())});
    ASSERT_TRUE(peer.Started());
    LSSLSocketTCP connection;
    ASSERT_EQ(ProcessConnectAddress(process, connection, Loopback(peer.Port()), 20000),
              LProcessResultSuccess);
    ASSERT_TRUE(StartTLS(process, connection, "localhost"));
    ASSERT_EQ(ProcessSendBytes(process, connection, bytes.data(), bytes.size(), 20000),
              LProcessResultSuccess);
    EXPECT_EQ(peer.ReadLine(), "took " + std::to_string(bytes.size()));
}

// A peer that takes nothing: the send ends at its time-out, or at a stop request.
TEST_F(SSLStartTLS, ASendThePeerNeverTakesEnds) {
    const std::string bytes = Pattern(4 << 20);
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stop" : "time-out");
        TestPeer peer({"/usr/bin/python3", "-u", "-c", kBulkPeer, authority->Path("server.pem"),
                       authority->Path("server.key"), "ignore"});
        ASSERT_TRUE(peer.Started());
        LSSLSocketTCP connection;
        ASSERT_EQ(ProcessConnectAddress(process, connection, Loopback(peer.Port()), 20000),
                  LProcessResultSuccess);
        ASSERT_TRUE(StartTLS(process, connection, "localhost"));
        ASSERT_EQ(peer.ReadLine(), "ready");
        process.stop = false;
        process.stopQueries = 0;
        // Stopped at the third query, when the buffers are full and the send is waiting.
        process.stopWhen = [this, stop] { return stop && process.stopQueries >= 3; };
        EXPECT_EQ(
            ProcessSendBytes(process, connection, bytes.data(), bytes.size(), stop ? 600000 : 1000),
            stop ? LProcessResultStopped : LProcessResultFailed);
    }
}

// The library writes with write(), not send(MSG_NOSIGNAL): a server that has gone must give
// Failed, not SIGPIPE, which would end this test program.
TEST_F(SSLStartTLS, SendingToAServerThatHasGoneFails) {
    TLSServer server(*authority, "server");
    ASSERT_NE(server.port, 0);
    LSSLSocketTCP connection;
    ASSERT_EQ(ProcessConnectAddress(process, connection, Loopback(server.port), 20000),
              LProcessResultSuccess);
    ASSERT_TRUE(StartTLS(process, connection, "localhost"));
    server.peer.Stop();
    // The first writes may still reach the socket's buffer; the reset ends them soon after.
    const std::string block(4096, 'x');
    LProcessResult result = LProcessResultSuccess;
    for (int attempt = 0; attempt < 1000 && result == LProcessResultSuccess; ++attempt) {
        result = ProcessSendString(process, connection, block.c_str(), 20000);
    }
    EXPECT_EQ(result, LProcessResultFailed);
    Release(connection);
    EXPECT_FALSE(connection.socket.IsOpen());
}

TEST_F(SSLStartTLS, RefusesACertificateThatDoesNotProveTheServer) {
    struct Case {
        const char* certificate;
        const char* host;
        const char* reason;
    };
    const Case cases[] = {
        {"other", "localhost", "the server's certificate is for another name: hostname mismatch"},
        {"other", "127.0.0.1", "the server's certificate is for another name: IP address mismatch"},
        {"server", "127.0.0.2",
         "the server's certificate is for another name: IP address mismatch"},
        {"server", "mail.localhost",
         "the server's certificate is for another name: hostname mismatch"},
        {"self", "localhost", "the server's certificate is not trusted: self-signed certificate"},
        // No name to check the certificate against: no TLS.
        {"server", "", "the secure connection could not be set up"},
        {"server", ":25", "the secure connection could not be set up"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.certificate) + " as " + test.host);
        TLSServer server(*authority, test.certificate);
        ASSERT_NE(server.port, 0);
        LSSLSocketTCP connection;
        ASSERT_EQ(ProcessConnectAddress(process, connection, Loopback(server.port), 20000),
                  LProcessResultSuccess);
        LStringLongTemplate<char> why;
        EXPECT_FALSE(StartTLS(process, connection, test.host, &why));
        EXPECT_EQ(why, test.reason);
        EXPECT_EQ(connection.ssl, nullptr);
        EXPECT_EQ(connection.context, nullptr);
        // Nothing is sent in TLS any more; the caller closes the plain socket.
        EXPECT_TRUE(connection.socket.IsOpen());
        Disconnect(connection);
        EXPECT_FALSE(connection.socket.IsOpen());
    }
}

TEST_F(SSLStartTLS, APeerThatNeverAnswersEndsAtTheBound) {
    TestPeer peer({"/usr/bin/python3", "-u", "-c", kSilentPeer});
    ASSERT_TRUE(peer.Started());
    LSSLSocketTCP connection;
    ASSERT_EQ(ProcessConnectAddress(process, connection, Loopback(peer.Port()), 20000),
              LProcessResultSuccess);
    ASSERT_EQ(peer.ReadLine(), "accepted");
    LStringLongTemplate<char> why;
    EXPECT_FALSE(StartTLS(process, connection, "localhost", &why));
    EXPECT_EQ(why, "the server did not answer in time");
    // One stop query before each of the short waits that make up the bound.
    EXPECT_EQ(process.stopQueries, LSSLHandshakeTimeout / LIPWaitStep);
    EXPECT_EQ(connection.ssl, nullptr);
    EXPECT_EQ(connection.context, nullptr);
}

TEST_F(SSLStartTLS, AStopRequestEndsTheHandshake) {
    TestPeer peer({"/usr/bin/python3", "-u", "-c", kSilentPeer});
    ASSERT_TRUE(peer.Started());
    LSSLSocketTCP connection;
    ASSERT_EQ(ProcessConnectAddress(process, connection, Loopback(peer.Port()), 20000),
              LProcessResultSuccess);
    process.stopWhen = [this] { return process.stopQueries >= 3; };
    LStringLongTemplate<char> why;
    EXPECT_FALSE(StartTLS(process, connection, "localhost", &why));
    EXPECT_EQ(why, "the secure connection was stopped");
    EXPECT_EQ(process.stopQueries, 3u);
    EXPECT_EQ(connection.ssl, nullptr);
    EXPECT_EQ(connection.context, nullptr);
}

TEST_F(SSLStartTLS, ANewHandshakeAfterReconnectingReplacesTheOldObjects) {
    TLSServer first(*authority, "server");
    TLSServer second(*authority, "server");
    ASSERT_NE(first.port, 0);
    ASSERT_NE(second.port, 0);
    LSSLSocketTCP connection;
    ASSERT_EQ(ProcessConnectAddress(process, connection, Loopback(first.port), 20000),
              LProcessResultSuccess);
    ASSERT_TRUE(StartTLS(process, connection, "localhost"));
    // Connecting again closes TLS and the socket; the context stays until it is replaced.
    ASSERT_EQ(ProcessConnectAddress(process, connection, Loopback(second.port), 20000),
              LProcessResultSuccess);
    EXPECT_EQ(connection.ssl, nullptr);
    EXPECT_NE(connection.context, nullptr);
    ASSERT_TRUE(StartTLS(process, connection, "localhost"));
    ASSERT_EQ(ProcessSendString(process, connection, "xyz\n", 20000), LProcessResultSuccess);
    std::string answer;
    ASSERT_EQ(RecvLine(process, connection, answer), LProcessResultSuccess);
    EXPECT_EQ(answer, "zyx\n");
    // Without a socket, StartTLS still lets the old objects go.
    Disconnect(connection);
    EXPECT_FALSE(StartTLS(process, connection, "localhost"));
    EXPECT_EQ(connection.context, nullptr);
}

// A table whose libraries do not load, or only one of them: the wrappers call nothing.
TEST_F(SSLStartTLS, MissingLibrariesGiveNeutralValuesAndNoTLS) {
    LSSLAPI missing("libzel-no-such-crypto.so.3", "libzel-no-such-ssl.so.3");
    EXPECT_EQ(missing.GetCryptoImage(), nullptr);
    EXPECT_EQ(missing.GetSSLImage(), nullptr);
    for (int entry = 0; entry < static_cast<int>(LSSLEntry::Count); ++entry) {
        EXPECT_FALSE(missing.Has(static_cast<LSSLEntry>(entry))) << entry;
    }
    // Any pointer will do: nothing is called through it.
    auto* ssl = reinterpret_cast<ssl_st*>(&missing);
    auto* context = reinterpret_cast<ssl_ctx_st*>(&missing);
    char buffer[4];
    EXPECT_EQ(missing.OPENSSL_init_ssl(0), 0);
    EXPECT_EQ(missing.TLS_client_method(), nullptr);
    EXPECT_EQ(missing.SSL_CTX_new(nullptr), nullptr);
    missing.SSL_CTX_set_verify(context, LSSLVerifyPeer);
    EXPECT_EQ(missing.SSL_CTX_set_default_verify_paths(context), 0);
    missing.SSL_CTX_free(context);
    EXPECT_EQ(missing.SSL_new(context), nullptr);
    missing.SSL_free(ssl);
    EXPECT_EQ(missing.SSL_set_fd(ssl, 0), 0);
    missing.SSL_set_connect_state(ssl);
    EXPECT_EQ(missing.SSL_set1_host(ssl, "localhost"), 0);
    EXPECT_EQ(missing.SSL_ctrl(ssl, LSSLCtrlSetHostName, LSSLNameTypeHost, buffer), 0);
    EXPECT_EQ(missing.SSL_get0_param(ssl), nullptr);
    EXPECT_EQ(missing.SSL_connect(ssl), -1);
    EXPECT_EQ(missing.SSL_get_error(ssl, -1), 0);
    EXPECT_NE(missing.SSL_get_verify_result(ssl), LSSLVerifyOK);
    EXPECT_EQ(missing.SSL_read(ssl, buffer, sizeof buffer), -1);
    EXPECT_EQ(missing.SSL_write(ssl, buffer, sizeof buffer), -1);
    EXPECT_EQ(missing.SSL_pending(ssl), 0);
    EXPECT_EQ(missing.SSL_shutdown(ssl), -1);
    EXPECT_EQ(missing.X509_VERIFY_PARAM_set1_ip_asc(nullptr, "127.0.0.1"), 0);
    EXPECT_EQ(missing.X509_verify_cert_error_string(18), nullptr);
    missing.ERR_clear_error();
    EXPECT_FALSE(LSSLLibraryInit(missing));

    // libssl alone loads libcrypto behind the table's back, but the table's own libcrypto
    // entries stay missing, and without them there is no TLS at all.
    LSSLAPI sslOnly("libzel-no-such-crypto.so.3", "libssl.so.3");
    LSSLAPI cryptoOnly("libcrypto.so.3", "libzel-no-such-ssl.so.3");
    EXPECT_TRUE(sslOnly.Has(LSSLEntry::SSL_connect));
    EXPECT_FALSE(sslOnly.Has(LSSLEntry::X509_VERIFY_PARAM_set1_ip_asc));
    TestPeer peer({"/usr/bin/python3", "-u", "-c", kSilentPeer});
    ASSERT_TRUE(peer.Started());
    for (LSSLAPI* api : {&missing, &sslOnly, &cryptoOnly}) {
        LSSLSocketTCP connection;
        ASSERT_EQ(ProcessConnectAddress(process, connection, Loopback(peer.Port()), 20000),
                  LProcessResultSuccess);
        LStringLongTemplate<char> why;
        EXPECT_FALSE(StartTLS(*api, process, connection, "localhost", &why));
        EXPECT_NE(why.find("could not be set up"), std::string::npos) << why;
        EXPECT_EQ(connection.ssl, nullptr);
        EXPECT_EQ(connection.context, nullptr);
        EXPECT_TRUE(connection.socket.IsOpen());
    }
    EXPECT_EQ(process.stopQueries, 0u);
}

TEST(SSLAPI, LooksEachNameUpInItsOwnLibraryOnce) {
    LSSLAPI& api = LSSLAPIGet();
    ASSERT_NE(api.GetSSLImage(), nullptr);
    ASSERT_NE(api.GetCryptoImage(), nullptr);
    void* function = &api;
    EXPECT_TRUE(LSslearyAPIDllLoad(api, "SSL_new", function));
    EXPECT_NE(function, nullptr);
    EXPECT_EQ(api.Find(LSSLEntry::SSL_new), function);
    EXPECT_TRUE(LLibearyAPIDllLoad(api, "X509_verify_cert_error_string", function));
    EXPECT_FALSE(LSslearyAPIDllLoad(api, "SSL_no_such_entry", function));
    EXPECT_EQ(function, nullptr);
    EXPECT_FALSE(LDLLLoadFunction(nullptr, "SSL_new", function));
    EXPECT_TRUE(LSSLLibraryInit());
    EXPECT_TRUE(LSSLLibraryInit());
    EXPECT_STREQ(api.X509_verify_cert_error_string(18), "self-signed certificate");
}

}  // namespace
