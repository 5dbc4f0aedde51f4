// The SMTP client against a real server (aiosmtpd) on loopback: STARTTLS with a certificate of a
// test authority, AUTH LOGIN, refused recipients, a stop during the upload, the settings test.

#include "EmailSMTPVerifyProcess.h"
#include "LEmailSMTPSend.h"
#include "SMTPTestPeers.h"
#include "TestAuthority.h"
#include "TestFiles.h"
#include "TestProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// Runs the SMTP sender and the settings check against a Python SMTP server that each test starts
// as a child process, with the fixture first making a test certificate authority the one used for
// verification. StartServer turns ServerOptions into the script's command line and records the
// port in host. Message and Settings point their host field at that string, so a test starts the
// server before building its request. After a run, ServerEvents and ReadStored show what the
// server did and kept, and the tests compare these with the errors, statuses and progress the
// TestProcess collected.
constexpr char User[] = "tester";
constexpr char Password[] = "secret word";

// tls passes the test certificate and key to the server, requireTLS adds the flag that makes it
// demand encryption before login, and each refused address is rejected as a recipient.
struct ServerOptions {
    bool tls = true;
    bool requireTLS = false;
    std::vector<std::string> refused;
};

class SMTPServer : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // certificate to verify the server against.
    void SetUp() override {
        ASSERT_TRUE(authority.Made()) << "openssl could not make the test authority";
        authority.UseForVerification();
    }
    // Clears SSL_CERT_FILE so the variable does not carry over into later tests in the same
    // process.
    void TearDown() override { unsetenv("SSL_CERT_FILE"); }

    // Each refused address adds its own --refuse pair, so two addresses add four arguments. host
    // becomes "localhost:" plus the port the peer reported, e.g. port 40123 gives localhost:40123.
    void StartServer(const ServerOptions& options) {
        std::vector<std::string> argv = {"/usr/bin/python3", PeerScript("smtp_server.py"),
                                         "--store",          store.Path(),
                                         "--user",           User,
                                         "--password",       Password};
        if (options.tls) {
            argv.insert(argv.end(), {"--cert", authority.Path("server.pem"), "--key",
                                     authority.Path("server.key")});
        }
        if (options.requireTLS) {
            argv.push_back("--require-tls");
        }
        for (const std::string& address : options.refused) {
            argv.insert(argv.end(), {"--refuse", address});
        }
        server = std::make_unique<TestPeer>(argv);
        ASSERT_TRUE(server->Started());
        host = "localhost:" + std::to_string(server->Port());
    }

    // host points into the fixture's host string, so this is called after StartServer and in the
    // same loop pass as it.
    LEmailSMTPSendData Message(const std::string& to) {
        LEmailSMTPSendData message;
        message.to = to.c_str();
        message.from = "sender@zel.test";
        message.subject = "Encrypted files";
        message.body = "Hello,\r\nthe files are attached.\r\n";
        message.host = host.c_str();
        message.user = User;
        message.password = Password;
        message.useSSL = true;
        return message;
    }

    // Uses the same server and credentials as Message, with a sender address but no recipient,
    // subject or attachment.
    EmailSMTPVerifyProcess Settings() {
        EmailSMTPVerifyProcess test;
        test.host = host.c_str();
        test.user = User;
        test.password = Password;
        test.from = "sender@zel.test";
        test.useSSL = true;
        return test;
    }

    // What the server printed up to the end of the connection: "stored ..." lines, "closed".
    std::vector<std::string> ServerEvents() { return ReadLinesUntil(*server, "closed"); }

    // Tests index the result: entry 1 is the To header as typed and entry 3 the envelope
    // recipients.
    std::vector<std::string> ReadStored(const std::string& name, const std::string& attachment) {
        return ReadStoredMessage(store / name, attachment);
    }

    TestAuthority authority;
    TestFolder store;
    TestFolder files;
    std::unique_ptr<TestPeer> server;
    std::string host;
    TestProcess process;
};

// The fixed seed makes every call with the same size return the same bytes, and each 32-bit draw
// is narrowed to one char.
std::string RandomBytes(size_t size) {
    std::mt19937 generator(20261213);
    std::string bytes(size, 0);
    for (char& byte : bytes) {
        byte = static_cast<char>(generator());
    }
    return bytes;
}

// requireTLS means login is only accepted after STARTTLS, so success here covers the whole TLS and
// AUTH LOGIN path with a 5,242,880-byte attachment.
TEST_F(SMTPServer, AFiveMegabyteAttachmentArrivesIntactOverTLSWithLogin) {
    StartServer({.tls = true, .requireTLS = true, .refused = {}});
    const std::string content = RandomBytes(5 * 1024 * 1024);
    WriteAll(files / "big.bin", content);
    LEmailSMTPSendData message = Message("friend@zel.test");
    message.attachments.push_back((files / "big.bin").c_str());

    ASSERT_EQ(ProcessSendEmailSMTP(process, message), LProcessResultSuccess)
        << (process.errors.empty() ? "" : process.errors[0]);
    EXPECT_TRUE(process.errors.empty());
    EXPECT_EQ(ServerEvents(), (std::vector<std::string>{"stored message1.eml", "closed"}));
    const std::vector<std::string> stored = ReadStored("message1.eml", files / "received.bin");
    // The CRLF line ends of the body come back from the reader as literal backslash-n sequences.
    EXPECT_EQ(stored,
              (std::vector<std::string>{"sender@zel.test", "friend@zel.test", "Encrypted files",
                                        "friend@zel.test", "Hello,\\nthe files are attached.\\n"}));
    // Comparing with == inside EXPECT_TRUE prints only the short message on a mismatch instead of
    // two 5 MB strings.
    EXPECT_TRUE(ReadAll(files / "received.bin") == content) << "the attachment changed on its way";

    EXPECT_EQ(process.statuses[0], std::vector<std::string>{"To: friend@zel.test"});
    ASSERT_FALSE(process.statuses[1].empty());
    EXPECT_EQ(process.statuses[1].front(), "Connecting to server");
    EXPECT_EQ(process.statuses[1].back(), "Email sent");
    ASSERT_FALSE(process.progress.empty());
    EXPECT_EQ(process.progress.front(), 0.0);
    // Both ends are compared exactly, so the run must report 0.0 first and 0.95, not 1.0, last.
    EXPECT_EQ(process.progress.back(), 0.95);
}

TEST_F(SMTPServer, LoginAcceptedOrRefusedAndTLSRequiredBeforeLogin) {
    struct {
        const char* name;
        ServerOptions server;
        bool useSSL;
        const char* password;
        LProcessResult result;
        const char* error;
    } const cases[] = {
        {"right password",
         {.tls = true, .requireTLS = true, .refused = {}},
         true,
         Password,
         LProcessResultSuccess,
         nullptr},
        {"wrong password",
         {.tls = true, .requireTLS = true, .refused = {}},
         true,
         "guess",
         LProcessResultFailed,
         "Email authentication username or password not accepted"},
        {"login without TLS",
         {.tls = true, .requireTLS = true, .refused = {}},
         false,
         Password,
         LProcessResultFailed,
         "Encryption required for requested Email server. Please check your Email Settings."},
        {"server without TLS",
         {.tls = false, .requireTLS = false, .refused = {}},
         true,
         Password,
         LProcessResultSuccess,
         nullptr},
    };
    // Each case gets its own server and TestProcess. The server is reset and message1.eml removed
    // at the end of the pass, so the next case starts with no peer and an empty store.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartServer(c.server);
        LEmailSMTPSendData message = Message("friend@zel.test");
        message.useSSL = c.useSSL;
        message.password = c.password;
        TestProcess run;
        EXPECT_EQ(ProcessSendEmailSMTP(run, message), c.result);
        // A failing case must store nothing: the server reports only that the connection closed.
        if (c.error) {
            EXPECT_EQ(run.errors, std::vector<std::string>{c.error});
            EXPECT_EQ(ServerEvents(), std::vector<std::string>{"closed"});
        } else {
            EXPECT_TRUE(run.errors.empty()) << run.errors[0];
            EXPECT_EQ(ServerEvents(), (std::vector<std::string>{"stored message1.eml", "closed"}));
        }
        server.reset();
        std::filesystem::remove(store / "message1.eml");
    }
}

TEST_F(SMTPServer, ARefusedRecipientDoesNotStopTheOthers) {
    StartServer({.refused = {"gone@zel.test"}});
    LEmailSMTPSendData message = Message("gone@zel.test, friend@zel.test");

    // With one of two recipients refused, the send still goes on to the other.
    ASSERT_EQ(ProcessSendEmailSMTP(process, message), LProcessResultSuccess);
    EXPECT_EQ(ServerEvents(), (std::vector<std::string>{"stored message1.eml", "closed"}));
    const std::vector<std::string> stored = ReadStored("message1.eml", files / "none.bin");
    EXPECT_EQ(stored[3], "friend@zel.test") << "envelope recipients";
    EXPECT_EQ(stored[1], "gone@zel.test, friend@zel.test") << "the To header as typed";
}

TEST_F(SMTPServer, AllRecipientsRefused) {
    StartServer({.refused = {"gone@zel.test"}});
    LEmailSMTPSendData message = Message("gone@zel.test");

    // When no recipient is accepted, the send fails with the general address message and nothing
    // is stored.
    EXPECT_EQ(ProcessSendEmailSMTP(process, message), LProcessResultFailed);
    EXPECT_EQ(process.errors,
              std::vector<std::string>{
                  "Error while trying to send email. Email address may be wrong or your SMTP "
                  "server may require a username or password. Please check address again and "
                  "see Email Settings."});
    EXPECT_EQ(ServerEvents(), std::vector<std::string>{"closed"});
}

TEST_F(SMTPServer, AStopDuringTheUploadSendsNoEndOfDataAndNothingIsKept) {
    StartServer({});
    WriteAll(files / "big.bin", RandomBytes(2 * 1024 * 1024));
    LEmailSMTPSendData message = Message("friend@zel.test");
    message.attachments.push_back((files / "big.bin").c_str());
    // The stop condition reads the progress collected so far through this, so it turns true once a
    // value above 0.5 has been reported.
    process.stopWhen = [this] {
        return !process.progress.empty() && process.progress.back() > 0.5;
    };

    // A stop is not an error, so errors stays empty, and the unfinished message leaves no file in
    // the store.
    EXPECT_EQ(ProcessSendEmailSMTP(process, message), LProcessResultStopped);
    EXPECT_TRUE(process.errors.empty());
    EXPECT_EQ(ServerEvents(), std::vector<std::string>{"closed"});
    EXPECT_FALSE(std::filesystem::exists(store / "message1.eml"));
}

TEST_F(SMTPServer, SettingsTestSucceeds) {
    StartServer({.tls = true, .requireTLS = true, .refused = {}});
    EmailSMTPVerifyProcess test = Settings();

    // The check logs in and sends test commands but stores no message, and its progress runs 0,
    // 0.3, 0.6, 0.95.
    EXPECT_EQ(Process(process, test), LProcessResultSuccess);
    EXPECT_TRUE(process.errors.empty());
    EXPECT_EQ(process.progress, (std::vector<double>{0, 0.3, 0.6, 0.95}));
    EXPECT_EQ(process.statuses[0], std::vector<std::string>{"Checking SMTP Settings"});
    EXPECT_EQ(
        process.statuses[1],
        (std::vector<std::string>{"Connecting to server", "Connected to server",
                                  "Sending test commands to server", "Disconnecting from server"}));
    EXPECT_EQ(ServerEvents(), std::vector<std::string>{"closed"}) << "no message is sent";
}

TEST_F(SMTPServer, SettingsTestQuotesTheServersReason) {
    // Refusing the sender address makes the check fail, and the error puts the server's reply text
    // in brackets between CRLF-separated parts.
    StartServer({.tls = true, .requireTLS = true, .refused = {"sender@zel.test"}});
    EmailSMTPVerifyProcess test = Settings();

    EXPECT_EQ(Process(process, test), LProcessResultFailed);
    EXPECT_EQ(process.errors,
              std::vector<std::string>{
                  "Error while trying to send email:\r\n[Recipient address rejected]\r\n\r\nEmail "
                  "address may be wrong or your SMTP server may require a username or "
                  "password.\r\nPlease check address again and see Email Settings."});
}

TEST_F(SMTPServer, SettingsTestWithAWrongPassword) {
    StartServer({.tls = true, .requireTLS = true, .refused = {}});
    EmailSMTPVerifyProcess test = Settings();
    test.password = "guess";

    // A wrong password gives the same authentication message as a failed send.
    EXPECT_EQ(Process(process, test), LProcessResultFailed);
    EXPECT_EQ(process.errors,
              std::vector<std::string>{"Email authentication username or password not accepted"});
}

}  // namespace
