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
    TLSServer(const TestAuthority& authority, const std::string& name)
        : peer({"openssl", "s_server", "-accept", "127.0.0.1:0", "-naccept", "1", "-rev", "-cert",
                authority.Path(name + ".pem"), "-key", authority.Path(name + ".key")},
               false) {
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
    for (const char* host : {"localhost", "127.0.0.1", "localhost:25"}) {
        SCOPED_TRACE(host);
        TLSServer server(*authority, "server");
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

TEST_F(SSLStartTLS, RefusesACertificateThatDoesNotProveTheServer) {
    struct Case {
        const char* certificate;
        const char* host;
        const char* reason;
    };
    const Case cases[] = {
        {"other", "localhost", "the server's certificate is for another name"},
        {"other", "127.0.0.1", "the server's certificate is for another name"},
        {"server", "127.0.0.2", "the server's certificate is for another name"},
        {"server", "mail.localhost", "the server's certificate is for another name"},
        {"self", "localhost", "the server's certificate is not trusted"},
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
        EXPECT_EQ(why.rfind(test.reason, 0), 0u) << why;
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
