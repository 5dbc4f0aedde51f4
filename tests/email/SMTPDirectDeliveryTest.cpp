// Direct delivery inside a private network: dnsmasq names each domain's mail exchanger, and a
// real server listens on port 25 of each exchanger's address.

#include "LEmailSMTPSend.h"
#include "SMTPTestPeers.h"
#include "TestDNSServer.h"
#include "TestFolder.h"
#include "TestNetNamespace.h"
#include "TestProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// An exchanger: a server on port 25 of address, keeping what it receives in its own folder. It
// knows an account, which a client delivering directly must never try to log in with.
struct Exchanger {
    // store is declared before server, so it is built first and its Path() exists when the
    // server's command line is made.
    explicit Exchanger(const std::string& address)
        : server({"/usr/bin/python3", PeerScript("smtp_server.py"), "--store", store.Path(),
                  "--address", address, "--port", "25", "--user", "tester", "--password",
                  "right"}) {}

    TestFolder store;
    TestPeer server;
};

class DirectDelivery : public testing::Test {
protected:
    // False outside the private network, where the test ran inside and is reported.
    bool Enter() {
        if (!TestNetNamespaceEnter()) {
            return false;
        }
        // Each domain's MX points to its own loopback address, so each recipient's mail can reach
        // only its own exchanger.
        dns = std::make_unique<TestDNSServer>(std::vector<std::string>{
            TestDNS::MX("a.test", "mx.a.test", 10), TestDNS::A("mx.a.test", "127.0.0.2"),
            TestDNS::MX("b.test", "mx.b.test", 10), TestDNS::A("mx.b.test", "127.0.0.3")});
        EXPECT_TRUE(dns->Started()) << dns->Log();
        a = std::make_unique<Exchanger>("127.0.0.2");
        b = std::make_unique<Exchanger>("127.0.0.3");
        EXPECT_TRUE(a->server.Started() && b->server.Started());
        // The test goes on only when the DNS server and both exchangers have started; the EXPECTs
        // above have already recorded any that did not.
        return dns->Started() && a->server.Started() && b->server.Started();
    }

    LEmailSMTPSendData Message(const char* to) {
        LEmailSMTPSendData message;
        message.to = to;
        message.from = "sender@zel.test";
        message.subject = "Encrypted files";
        message.body = "Hello";
        return message;
    }

    // What an exchanger received: one message, its To header and envelope recipients.
    void ExpectOneMessageFor(Exchanger& exchanger, const std::string& recipient) {
        // Exactly one stored message, then the server's closed line. A second message or a missing
        // close fails here.
        EXPECT_EQ(ReadLinesUntil(exchanger.server, "closed"),
                  (std::vector<std::string>{"stored message1.eml", "closed"}));
        const std::vector<std::string> stored =
            ReadStoredMessage(exchanger.store / "message1.eml", exchanger.store / "none");
        // The stored message is read back as five entries; only the To header at index 1 and the
        // envelope recipients at index 3 are checked.
        ASSERT_EQ(stored.size(), 5u);
        EXPECT_EQ(stored[1], recipient) << "To header";
        EXPECT_EQ(stored[3], recipient) << "envelope recipients";
    }

    std::unique_ptr<TestDNSServer> dns;
    std::unique_ptr<Exchanger> a;
    std::unique_ptr<Exchanger> b;
    TestProcess process;
};

TEST_F(DirectDelivery, EachRecipientReceivesAMessageNamingOnlyThem) {
    if (!Enter()) {
        return;
    }
    LEmailSMTPSendData message = Message("one@a.test, two@b.test");

    EXPECT_EQ(ProcessSendEmailSMTP(process, message), LProcessResultSuccess);
    EXPECT_TRUE(process.errors.empty());
    // Each exchanger has the other recipient in neither its To header nor its envelope.
    ExpectOneMessageFor(*a, "one@a.test");
    ExpectOneMessageFor(*b, "two@b.test");
    // The first status names the whole To list, then one status follows for each recipient, in
    // list order.
    EXPECT_EQ(process.statuses[0], (std::vector<std::string>{"To: one@a.test, two@b.test",
                                                             "To: one@a.test", "To: two@b.test"}));
}

TEST_F(DirectDelivery, AfterAnUnreachableServerWhenAllowedWithoutLoggingIn) {
    if (!Enter()) {
        return;
    }
    LEmailSMTPSendData message = Message("one@a.test");
    // Nothing listens on this address, so only the fallback to direct delivery can succeed.
    message.host = "127.0.0.9:2525";
    message.directFallback = true;
    message.user = "tester";
    // The exchanger knows "tester" with another password, so a login attempt would be refused.
    // Success therefore shows that the direct path sent no login.
    message.password = "meant for the configured server";

    EXPECT_EQ(ProcessSendEmailSMTP(process, message), LProcessResultSuccess);
    ExpectOneMessageFor(*a, "one@a.test");
}

TEST_F(DirectDelivery, FailuresNameTheServers) {
    if (!Enter()) {
        return;
    }
    struct {
        const char* to;
        const char* host;
        const char* error;
    } const cases[] = {
        {"one@nowhere.test", "", "Unable to connect to mail server \"nowhere.test\"."},
        {"one@nowhere.test", "127.0.0.9:2525",
         "Unable to connect to either mail server \"127.0.0.9:2525\" or the mail server at "
         "\"nowhere.test\"."},
        {"no-domain", "", "Invalid email address to send to"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to + std::string(" via ") + c.host);
        LEmailSMTPSendData message = Message(c.to);
        message.host = c.host;
        message.directFallback = true;
        // Each case gets its own process, so its error list holds only that case's error.
        TestProcess run;
        EXPECT_EQ(ProcessSendEmailSMTP(run, message), LProcessResultFailed);
        EXPECT_EQ(run.errors, std::vector<std::string>{c.error});
    }
}

}  // namespace
