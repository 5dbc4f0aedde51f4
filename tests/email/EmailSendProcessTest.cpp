// The send process picks its way from the email settings: the sendmail tool, the configured
// server (with the account and TLS it names), or the recipients' own mail exchangers.

#include "LEmailSendProcess.h"
#include "LEmailSettings.h"
#include "LUserSettings.h"
#include "SMTPTestPeers.h"
#include "SendMailStandIn.h"
#include "TempEnvironment.h"
#include "TestAuthority.h"
#include "TestDNSServer.h"
#include "TestFiles.h"
#include "TestNetNamespace.h"
#include "TestProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The account the test server demands when an authority is present. The same name and password are
// stored in the email settings, the password through the encrypted setter.
constexpr char kUser[] = "tester";
constexpr char kPassword[] = "secret word";

// A private settings store, the record of one message with one attachment, and its run.
class EmailSendProcessTest : public testing::Test {
protected:
    // Writes one key of the email section of the user settings, which live under the settings
    // folder because config points XDG_CONFIG_HOME there.
    void Set(const char* key, const std::string& value) {
        LUserSettingSet(kEmailSection, key, value);
    }

    // The first-use defaults are taken before the test's own settings, as they are once the
    // user has saved any.
    void SetUpRecord(const std::string& to) {
        // The attachment file is written first, so the path given to SetupEmailSendProcess names
        // an existing file.
        WriteAll(files / "notes.txt", "the notes\n");
        SetupEmailSendProcess(record, to.c_str(), "Encrypted files", "Hello,\r\nattached.\r\n",
                              (files / "notes.txt").c_str());
    }

    // Runs the record through TestProcess, which gathers the errors and statuses that the later
    // checks read.
    LProcessResult Send() { return Process(process, record); }

    // Empty when nothing failed, so it can be streamed after any assertion.
    std::string Error() const { return process.errors.empty() ? "" : process.errors.front(); }

    // A server for the stored messages in store; with an account, it takes mail only after a
    // login, and the login only over TLS.
    std::unique_ptr<TestPeer> StartServer(const TestFolder& store, const char* port = "0") {
        // With the default port "0" the choice is left to the server, and the tests read the real
        // port back through Port().
        std::vector<std::string> argv = {"/usr/bin/python3", PeerScript("smtp_server.py"),
                                         "--store",          store.Path(),
                                         "--port",           port};
        // Only the TLS test makes an authority. Without one the server takes mail with no login,
        // as the direct-delivery exchanger does.
        if (authority) {
            argv.insert(
                argv.end(),
                {"--user", kUser, "--password", kPassword, "--cert", authority->Path("server.pem"),
                 "--key", authority->Path("server.key"), "--require-tls", "--require-auth"});
        }
        auto server = std::make_unique<TestPeer>(argv);
        // EXPECT rather than ASSERT, because gtest's fatal assertions may only be used in
        // functions returning void.
        EXPECT_TRUE(server->Started());
        return server;
    }

    // Members are built in declaration order, and config needs the settings folder's path, so
    // settings must come before it.
    TestFolder settings;
    TempEnvironment config{"XDG_CONFIG_HOME", settings.Path()};
    TestFolder files;
    std::unique_ptr<TestAuthority> authority;
    // Kept in the fixture so tests can read its fields, such as from, after the send.
    LEmailSendProcess record;
    TestProcess process;
};

TEST_F(EmailSendProcessTest, SendMailChosenWhateverTheServerSettingsSay) {
    SendMailStandIn sendmail;
    SetUpRecord("friend@zel.test");
    Set(kEmailUseSendMail, "1");
    Set(kEmailUseSMTPHost, "1");
    Set(kEmailSMTPHost, "127.0.0.1:1");
    Set(kEmailReplyTo, "me@zel.test");
    // Built again now that the test's own settings are stored.
    SetUpRecord("friend@zel.test");

    ASSERT_EQ(Send(), LProcessResultSuccess) << Error();
    EXPECT_EQ(sendmail.Arguments(), "-f\nme@zel.test\n-oi\n-t\n");
    const std::string input = sendmail.Input();
    EXPECT_NE(input.find("To: friend@zel.test\n"), std::string::npos) << input;
    EXPECT_NE(input.find("Subject: Encrypted files\n"), std::string::npos) << input;
    EXPECT_NE(input.find("filename=\"notes.txt\""), std::string::npos) << input;
    // Checked for emptiness first, so front() is never called on an empty list.
    ASSERT_FALSE(process.statuses[0].empty());
    EXPECT_EQ(process.statuses[0].front(), "To: friend@zel.test");
    ASSERT_FALSE(process.statuses[1].empty());
    EXPECT_EQ(process.statuses[1].front(), "Preparing message");
}

TEST_F(EmailSendProcessTest, ConfiguredServerUsesTheAccountOnlyWhenAuthenticationIsOn) {
    authority = std::make_unique<TestAuthority>();
    ASSERT_TRUE(authority->Made());
    // Points the TLS trust store at the test authority's certificate, so that a server certificate
    // from this authority is accepted.
    TempEnvironment trust("SSL_CERT_FILE", authority->Path("ca.pem"));
    struct {
        const char* name;
        const char* authOn;
        const char* storedPassword;
        LProcessResult result;
    } const cases[] = {
        {"the right password", "1", kPassword, LProcessResultSuccess},
        {"authentication off: no login", "0", kPassword, LProcessResultFailed},
    };
    // With authentication off the client sends no login, and the server, started with
    // --require-auth, refuses the mail. The send then fails and the store stays empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store and server for each case, so the first message stored is always
        // message1.eml.
        TestFolder store;
        auto server = StartServer(store);
        SetUpRecord("friend@zel.test");
        Set(kEmailSMTPHost, "localhost:" + std::to_string(server->Port()));
        Set(kEmailSMTPAuthOn, c.authOn);
        Set(kEmailSMTPUserName, kUser);
        LUserSettingSetEncrypted(kEmailSection, kEmailSMTPPassword, c.storedPassword);
        Set(kEmailUseSSL, "1");
        Set(kEmailSendDirect, "0");
        Set(kEmailReplyTo, "me@zel.test");
        SetUpRecord("friend@zel.test");
        // Cleared so that Error() reports only this case's failure.
        process.errors.clear();

        ASSERT_EQ(Send(), c.result) << Error();
        if (c.result == LProcessResultSuccess) {
            // Waits for the server to report the stored file, so the file is read only after it
            // has been written.
            ASSERT_EQ(server->ReadLine(60000), "stored message1.eml");
            const std::string stored = ReadAll(store / "message1.eml");
            // The SMTP form uses CRLF line ends and carries the attachment base64-encoded after a
            // blank line, unlike the LF lines given to sendmail.
            for (const char* part : {"X-Envelope-From: me@zel.test\r\n", "To: friend@zel.test\r\n",
                                     "Subject: Encrypted files\r\n", "\r\nHello,\r\nattached.\r\n",
                                     "filename=\"notes.txt\"\r\n\r\ndGhlIG5vdGVzCg==\r\n"}) {
                EXPECT_NE(stored.find(part), std::string::npos) << part << stored;
            }
        } else {
            EXPECT_FALSE(Error().empty());
            EXPECT_TRUE(std::filesystem::is_empty(store.Path()));
        }
    }
}

// Inside a private network: the recipient's domain has its exchanger on 127.0.0.1:25.
class EmailSendDirectTest : public EmailSendProcessTest {
protected:
    bool Enter() {
        if (!TestNetNamespaceEnter()) {
            return false;
        }
        dns = std::make_unique<TestDNSServer>(std::vector<std::string>{
            TestDNS::MX("far.test", "mx.far.test", 10), TestDNS::A("mx.far.test", "127.0.0.1")});
        EXPECT_TRUE(dns->Started()) << dns->Log();
        exchanger = StartServer(exchangerStore, "25");
        return dns->Started() && exchanger->Started();
    }

    // Waits for the exchanger's report of its first stored message.
    bool Delivered() { return exchanger->ReadLine(60000) == "stored message1.eml"; }

    std::unique_ptr<TestDNSServer> dns;
    TestFolder exchangerStore;
    std::unique_ptr<TestPeer> exchanger;
};

TEST_F(EmailSendDirectTest, NothingSavedSendsDirectlyWithTheSystemDefaults) {
    if (!Enter()) {
        return;
    }
    SetUpRecord("friend@far.test");
    ASSERT_EQ(Send(), LProcessResultSuccess) << Error();
    EXPECT_TRUE(Delivered());
    // The send stores the first-use defaults, marks them as set, and leaves the From address
    // empty.
    EXPECT_TRUE(LUserSettingGet(kEmailSection, kEmailDefaultsSet, false));
    EXPECT_EQ(record.from, "");
}

TEST_F(EmailSendDirectTest, WithoutAServerEveryMessageGoesToTheExchanger) {
    if (!Enter()) {
        return;
    }
    // A configured server, with an account, that must not be used.
    TestFolder serverStore;
    auto server = StartServer(serverStore);
    SetUpRecord("friend@far.test");
    // The server is running and fully configured, so only the use-server setting being off keeps
    // mail away from it; its empty store shows this.
    Set(kEmailUseSMTPHost, "0");
    Set(kEmailSendDirect, "0");
    Set(kEmailSMTPHost, "127.0.0.1:" + std::to_string(server->Port()));
    Set(kEmailSMTPAuthOn, "1");
    Set(kEmailSMTPUserName, kUser);
    Set(kEmailUseSSL, "1");
    Set(kEmailReplyTo, "me@zel.test");
    SetUpRecord("friend@far.test");

    ASSERT_EQ(Send(), LProcessResultSuccess) << Error();
    EXPECT_TRUE(Delivered());
    EXPECT_TRUE(std::filesystem::is_empty(serverStore.Path()));
}

TEST_F(EmailSendDirectTest, AnUnreachableServerFallsBackOnlyWhenSendDirectAllows) {
    if (!Enter()) {
        return;
    }
    // Refused: a port nobody listens on inside the private network.
    SetUpRecord("friend@far.test");
    Set(kEmailSMTPHost, "127.0.0.1:26");
    // With send-direct off, the refused server ends the send as failed.
    Set(kEmailSendDirect, "0");
    ASSERT_EQ(Send(), LProcessResultFailed);
    EXPECT_FALSE(Error().empty());

    Set(kEmailSendDirect, "");  // unset: allowed
    // The same record is sent again and now falls back to the far.test exchanger.
    ASSERT_EQ(Send(), LProcessResultSuccess) << Error();
    EXPECT_TRUE(Delivered());
}

}  // namespace
