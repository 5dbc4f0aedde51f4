// The SMTP client against a scripted peer, for exact sequences a stock server does not make.
// The peer checks every line the client sends against its script and then records anything
// more until the client closes, so a case shows both what was said and that nothing followed.

#include "EmailSMTPVerifyProcess.h"
#include "LEmailSMTPSend.h"
#include "LLocalHostName.h"
#include "SMTPTestPeers.h"
#include "TestNetNamespace.h"
#include "TestProcess.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// "{hello}" in a step stands for how this computer introduces itself.
std::vector<std::string> Steps(std::vector<std::string> steps) {
    // Every step is checked; in each, only the first "{hello}" is replaced, and 7 is the length of
    // "{hello}".
    char hello[LTextBufferSize];
    LGetLocalHostName(hello);
    for (std::string& step : steps) {
        const size_t at = step.find("{hello}");
        if (at != std::string::npos) {
            step.replace(at, 7, hello);
        }
    }
    return steps;
}

// The peer's script, its lines received, and what it recorded after the script.
struct Conversation {
    std::vector<std::string> script;
    std::vector<std::string> transcript;
};

// Port "0" is the default. The steps follow as arguments: '>' lines for the peer to send, '<'
// lines it expects from the client, and "message" and "tls-fail" for the message and a failed
// handshake.
std::unique_ptr<TestPeer> StartPeer(const std::vector<std::string>& script,
                                    const std::string& port = "0") {
    std::vector<std::string> argv = {"/usr/bin/python3", PeerScript("scripted_peer.py"), "--port",
                                     port};
    argv.insert(argv.end(), script.begin(), script.end());
    return std::make_unique<TestPeer>(argv);
}

// The lines the script expects, as the peer prints them, then "closed".
std::vector<std::string> Expected(const std::vector<std::string>& script,
                                  std::vector<std::string> after = {}) {
    // The peer prints each expected '<' line as "< " plus its text, and the two keywords as
    // bracketed words. '>' lines print nothing, so they add no line here.
    std::vector<std::string> lines;
    for (const std::string& step : script) {
        if (step[0] == '<') {
            lines.push_back("< " + step.substr(1));
        } else if (step == "tls-fail") {
            lines.push_back("< [tls]");
        } else if (step == "message") {
            lines.push_back("< [message]");
        }
    }
    lines.insert(lines.end(), after.begin(), after.end());
    lines.push_back("closed");
    return lines;
}

// The shared ending: DATA accepted, the message taken, QUIT answered.
const std::vector<std::string> Delivery = {"<DATA",      ">354 go on", "message",
                                           ">250 taken", "<QUIT",      ">221 bye"};

std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// A case's defaults describe a send with no login that succeeds. A null error means the error list
// is not checked.
struct DialogueCase {
    const char* name;
    std::vector<std::string> script;
    bool useSSL = false;
    const char* user = "";
    const char* from = "a@zel.test";
    const char* to = "b@zel.test";
    LProcessResult result = LProcessResultSuccess;
    const char* error = nullptr;
};

void PrintTo(const DialogueCase& c, std::ostream* out) {
    *out << c.name;
}

const DialogueCase dialogueCases[] = {
    {.name = "a reply in two segments",
     .script = Join({{">220 hi", "<HELO {hello}", ">250-first", ">250 last",
                      "<MAIL FROM:<a@zel.test>", ">250 ok", "<RCPT TO:<b@zel.test>", ">250 ok"},
                     Delivery})},
    {.name = "a greeting of three characters",
     .script = Join({{">220", "<HELO {hello}", ">250 ok", "<MAIL FROM:<a@zel.test>", ">250 ok",
                      "<RCPT TO:<b@zel.test>", ">251 will forward"},
                     Delivery})},
    {.name = "AUTH LOGIN answered 503 then accepted after a second EHLO",
     .script = Join(
         {{">220 hi", "<EHLO {hello}", ">250 AUTH LOGIN", "<AUTH LOGIN", ">503 say hello first",
           "<EHLO {hello}", ">250 AUTH LOGIN", "<AUTH LOGIN", ">334 VXNlcm5hbWU6",
           "<dXNlcg==", ">334 UGFzc3dvcmQ6", "<cGFzcyB3b3Jk", ">235 welcome",
           "<MAIL FROM:<a@zel.test>", ">250 ok", "<RCPT TO:<b@zel.test>", ">250 ok"},
          Delivery}),
     .user = "user"},
    {.name = "STARTTLS looked for in the whole EHLO reply; refused, the dialogue goes on",
     .script = Join({{">220 hi", "<EHLO {hello}", ">250-smtp.test", ">250-STARTTLS",
                      ">250-X" + std::string(600, 'x'), ">250 AUTH LOGIN", "<STARTTLS",
                      ">454 not now", "<AUTH LOGIN", ">504 unknown", "<MAIL FROM:<a@zel.test>",
                      ">250 ok", "<RCPT TO:<b@zel.test>", ">250 ok"},
                     Delivery}),
     .useSSL = true,
     .user = "user"},
    {.name = "without a user HELO is said and STARTTLS never asked for",
     .script = Join({{">220 hi", "<HELO {hello}", ">250-STARTTLS", ">250 ok",
                      "<MAIL FROM:<a@zel.test>", ">250 ok", "<RCPT TO:<b@zel.test>", ">250 ok"},
                     Delivery}),
     .useSSL = true},
    {.name = "a handshake that fails after 220 closes and sends nothing",
     .script = {">220 hi", "<EHLO {hello}", ">250-smtp.test", ">250 STARTTLS", "<STARTTLS",
                ">220 go ahead", "tls-fail"},
     .useSSL = true,
     .user = "user",
     .result = LProcessResultFailed},
    {.name = "line breaks in the sender and recipients never reach a command",
     .script = {">220 hi", "<HELO {hello}", ">250 ok", "<MAIL FROM:<a@zel.testRCPT TO:<x@y>>",
                ">250 ok", "<RCPT TO:<b@zel.test>", ">550 no", "<RCPT TO:<c@zel.testDATA>",
                ">550 no"},
     .from = "a@zel.test\r\nRCPT TO:<x@y>",
     .to = " b@zel.test ,, c@zel.test\r\nDATA",
     .result = LProcessResultFailed,
     .error = "Error while trying to send email. Email address may be wrong or your SMTP server "
              "may require a username or password. Please check address again and see Email "
              "Settings."},
    {.name = "a greeting other than 220",
     .script = {">554 go away"},
     .result = LProcessResultFailed,
     .error = "Mail server not responding"},
    {.name = "HELO refused",
     .script = {">220 hi", "<HELO {hello}", ">501 who"},
     .result = LProcessResultFailed,
     .error = "Mail host server error (HELO not accepted)"},
    {.name = "sender refused",
     .script = {">220 hi", "<HELO {hello}", ">250 ok", "<MAIL FROM:<a@zel.test>", ">553 no"},
     .result = LProcessResultFailed,
     .error = "Mail host server error (MAIL FROM not accepted). Please check your Email "
              "Settings."},
    {.name = "DATA refused",
     .script = {">220 hi", "<HELO {hello}", ">250 ok", "<MAIL FROM:<a@zel.test>", ">250 ok",
                "<RCPT TO:<b@zel.test>", ">250 ok", "<DATA", ">451 later"},
     .result = LProcessResultFailed,
     .error = "Mail host server error (DATA not accepted)"},
};

class Dialogue : public testing::TestWithParam<DialogueCase> {};

TEST_P(Dialogue, WithTheConfiguredServer) {
    const DialogueCase& c = GetParam();
    // Steps is applied once, so the peer's script and the expected transcript share the same local
    // host name.
    const std::vector<std::string> script = Steps(c.script);
    auto peer = StartPeer(script);
    ASSERT_TRUE(peer->Started());
    LEmailSMTPSendData message;
    message.host = ("127.0.0.1:" + std::to_string(peer->Port())).c_str();
    message.from = c.from;
    message.to = c.to;
    message.subject = "s";
    message.body = "text";
    message.user = c.user;
    // The password contains a space, so its Base64 form in the scripts shows that the whole value
    // is encoded.
    message.password = "pass word";
    message.useSSL = c.useSSL;
    TestProcess process;

    EXPECT_EQ(ProcessSendEmailSMTP(process, message), c.result);
    // The error is compared only for cases that name one.
    if (c.error) {
        EXPECT_EQ(process.errors, std::vector<std::string>{c.error});
    }
    // The transcript must match the script line for line and then end, which shows the client sent
    // nothing after the script.
    EXPECT_EQ(ReadLinesUntil(*peer, "closed"), Expected(script));
}

INSTANTIATE_TEST_SUITE_P(Cases, Dialogue, testing::ValuesIn(dialogueCases),
                         [](const testing::TestParamInfo<DialogueCase>& caseInfo) {
                             std::string name;
                             for (const char* c = caseInfo.param.name; *c; ++c) {
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

TEST(Dialogue, AFailedHandshakeSaysWhyAndThatNothingWasSent) {
    const std::vector<std::string> script = Steps(
        {">220 hi", "<EHLO {hello}", ">250 STARTTLS", "<STARTTLS", ">220 go ahead", "tls-fail"});
    // The same failed handshake is run through the settings test and through a send, and each must
    // give the same single error.
    for (const bool settingsTest : {false, true}) {
        SCOPED_TRACE(settingsTest ? "settings test" : "send");
        auto peer = StartPeer(script);
        ASSERT_TRUE(peer->Started());
        const std::string host = "127.0.0.1:" + std::to_string(peer->Port());
        TestProcess process;
        LProcessResult result;
        if (settingsTest) {
            EmailSMTPVerifyProcess test;
            test.host = host.c_str();
            test.user = "user";
            test.useSSL = true;
            result = Process(process, test);
        } else {
            LEmailSMTPSendData message;
            message.host = host.c_str();
            message.to = "b@zel.test";
            message.user = "user";
            message.useSSL = true;
            result = ProcessSendEmailSMTP(process, message);
        }
        EXPECT_EQ(result, LProcessResultFailed);
        ASSERT_EQ(process.errors.size(), 1u);
        const std::string& error = process.errors[0];
        // rfind at position 0 checks that the error starts with this text. The host is named
        // without its port, and the reason between the parentheses is not compared.
        EXPECT_EQ(error.rfind("The secure connection to the mail server \"127.0.0.1\" failed (", 0),
                  0u)
            << error;
        EXPECT_NE(error.find("). Nothing was sent."), std::string::npos) << error;
        EXPECT_EQ(ReadLinesUntil(*peer, "closed"), Expected(script));
    }
}

TEST(Dialogue, EndOfDataRefusals) {
    struct {
        const char* reply;
        const char* error;
    } const cases[] = {
        {"550 not here",
         "The recipient's email server does not allow email to be received in "
         "this manner.  Please use an SMTP account for sending email to this "
         "address."},
        {"554 no",
         "The recipient's email server rejected this email because of an unspecified "
         "reason.  Try using an SMTP account for sending email to this address."},
        {"452 full", "Mail host server error (data terminator not accepted)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        std::vector<std::string> script =
            Steps({">220 hi", "<HELO {hello}", ">250 ok", "<MAIL FROM:<Zel@127.0.0.1>", ">250 ok",
                   "<RCPT TO:<b@zel.test>", ">250 ok", "<DATA", ">354 go on", "message",
                   std::string(">") + c.reply});
        auto peer = StartPeer(script);
        ASSERT_TRUE(peer->Started());
        LEmailSMTPSendData message;
        message.host = ("127.0.0.1:" + std::to_string(peer->Port())).c_str();
        message.to = "b@zel.test";
        TestProcess process;
        EXPECT_EQ(ProcessSendEmailSMTP(process, message), LProcessResultFailed);
        EXPECT_EQ(process.errors, std::vector<std::string>{c.error});
        EXPECT_EQ(ReadLinesUntil(*peer, "closed"), Expected(script));
    }
}

TEST(Dialogue, SettingsTestWithoutFromAsksForZelAtTheHostWithoutItsPort) {
    // With no sender set, the settings test uses one address for both MAIL FROM and RCPT TO, takes
    // the host without its port, and says QUIT instead of DATA.
    const std::vector<std::string> script =
        Steps({">220 hi", "<HELO {hello}", ">250 ok", "<MAIL FROM:<Zel@127.0.0.1>", ">250 ok",
               "<RCPT TO:<Zel@127.0.0.1>", ">250 ok", "<QUIT", ">221 bye"});
    auto peer = StartPeer(script);
    ASSERT_TRUE(peer->Started());
    EmailSMTPVerifyProcess test;
    test.host = ("127.0.0.1:" + std::to_string(peer->Port())).c_str();
    TestProcess process;

    EXPECT_EQ(Process(process, test), LProcessResultSuccess);
    EXPECT_EQ(ReadLinesUntil(*peer, "closed"), Expected(script));
}

// A stop while a reply is awaited ends the run quietly, the connection closed.
TEST(Dialogue, AStopWhileWaitingForAReplyStopsWithoutAWord) {
    struct {
        const char* name;
        std::vector<std::string> script;
    } const cases[] = {
        {"greeting", {}},
        {"reply to MAIL FROM", {">220 hi", "<HELO {hello}", ">250 ok", "<MAIL FROM:<a@zel.test>"}},
    };
    for (const auto& c : cases) {
        for (const bool settingsTest : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (settingsTest ? " in the settings test" : ""));
            const std::vector<std::string> script = Steps(c.script);
            auto peer = StartPeer(script);
            ASSERT_TRUE(peer->Started());
            const std::string host = "127.0.0.1:" + std::to_string(peer->Port());
            TestProcess process;
            // Once the last scripted line has arrived, the run can only be waiting.
            const std::string last = script.empty() ? "" : "< " + script.back().substr(1);
            bool seen = last.empty();
            process.stopWhen = [&] {
                seen = seen || peer->ReadLine(0) == last;
                // seen stays true once set. The stop is asked for only after more than two stop
                // queries, so the run is already waiting for the reply.
                return seen && process.stopQueries > 2;
            };
            LProcessResult result;
            if (settingsTest) {
                EmailSMTPVerifyProcess test;
                test.host = host.c_str();
                test.from = "a@zel.test";
                result = Process(process, test);
            } else {
                LEmailSMTPSendData message;
                message.host = host.c_str();
                message.from = "a@zel.test";
                message.to = "b@zel.test";
                result = ProcessSendEmailSMTP(process, message);
            }
            EXPECT_EQ(result, LProcessResultStopped);
            EXPECT_TRUE(process.errors.empty());
            // The peer sees the connection closed with no further line.
            EXPECT_EQ(peer->ReadLine(), "closed");
        }
    }
}

TEST(Dialogue, NoRecipients) {
    LEmailSMTPSendData message;
    // No recipients are given, so the run fails before anything is sent; this port is never used.
    message.host = "127.0.0.1:1";
    TestProcess process;
    EXPECT_EQ(ProcessSendEmailSMTP(process, message), LProcessResultFailed);
    EXPECT_EQ(process.errors, std::vector<std::string>{"No recipients listed to receive email."});
}

// Port 587 and port 25 of a loopback address belong to the test only in a private network.
TEST(ServerPorts, Port587RefusedThen25Accepted) {
    if (!TestNetNamespaceEnter()) {
        return;
    }
    // The host has no port. Nothing listens on 587 in the private network, so this script, served
    // on port 25, can be reached only after 587 is refused.
    const std::vector<std::string> send =
        Steps({">220 hi", "<HELO {hello}", ">250 ok", "<MAIL FROM:<a@zel.test>", ">250 ok",
               "<RCPT TO:<b@zel.test>", ">250 ok", "<DATA", ">354 go on", "message", ">250 taken",
               "<QUIT", ">221 bye"});
    auto peer = StartPeer(send, "25");
    ASSERT_TRUE(peer->Started());
    LEmailSMTPSendData message;
    message.host = "127.0.0.1";
    message.from = "a@zel.test";
    message.to = "b@zel.test";
    TestProcess process;
    EXPECT_EQ(ProcessSendEmailSMTP(process, message), LProcessResultSuccess);
    EXPECT_EQ(ReadLinesUntil(*peer, "closed"), Expected(send));

    const std::vector<std::string> test =
        Steps({">220 hi", "<HELO {hello}", ">250 ok", "<MAIL FROM:<a@zel.test>", ">250 ok",
               "<RCPT TO:<a@zel.test>", ">250 ok", "<QUIT", ">221 bye"});
    // The same process is used for the settings test, which must reach port 25 the same way.
    peer = StartPeer(test, "25");
    ASSERT_TRUE(peer->Started());
    EmailSMTPVerifyProcess settings;
    settings.host = "127.0.0.1";
    settings.from = "a@zel.test";
    EXPECT_EQ(Process(process, settings), LProcessResultSuccess);
    EXPECT_EQ(ReadLinesUntil(*peer, "closed"), Expected(test));
}

TEST(ServerPorts, AnExplicitPortThatRefusesIsNotRetriedOn25) {
    if (!TestNetNamespaceEnter()) {
        return;
    }
    // A listener on port 25 that never answers. Being non-blocking, accept returns at once below,
    // and it returns a connection only if one was made.
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(25);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    LEmailSMTPSendData message;
    // The explicit port 465 has no listener, so it is refused.
    message.host = "127.0.0.1:465";
    message.to = "b@zel.test";
    TestProcess process;

    EXPECT_EQ(ProcessSendEmailSMTP(process, message), LProcessResultFailed);
    EXPECT_EQ(process.errors,
              std::vector<std::string>{"Unable to connect to mail server \"127.0.0.1:465\"."});
    // accept finds no pending connection, so no connection was made on port 25.
    EXPECT_LT(accept(listener, nullptr, nullptr), 0) << "port 25 was tried";
    close(listener);
}

// Without the TLS library, a server's STARTTLS offer is passed over and the mail goes out as
// it would without the setting. The library is hidden in the test's own mount namespace before
// the program first looks for it.
TEST(WithoutTLSLibrary, TheOfferIsPassedOver) {
    if (!TestNetNamespaceEnter()) {
        return;
    }
    // Binding /dev/null over the TLS library makes every attempt to load it fail; the bind holds
    // only in the test's own mount namespace.
    ASSERT_EQ(
        mount("/dev/null", "/usr/lib/x86_64-linux-gnu/libssl.so.3", nullptr, MS_BIND, nullptr), 0)
        << std::strerror(errno);
    // The server offers STARTTLS and useSSL is set, yet the expected lines go straight to AUTH
    // LOGIN with no STARTTLS.
    const std::vector<std::string> script = Steps(Join(
        {{">220 hi", "<EHLO {hello}", ">250-STARTTLS", ">250 AUTH LOGIN", "<AUTH LOGIN",
          ">334 VXNlcm5hbWU6", "<dXNlcg==", ">334 UGFzc3dvcmQ6", "<cGFzcyB3b3Jk", ">235 welcome",
          "<MAIL FROM:<a@zel.test>", ">250 ok", "<RCPT TO:<b@zel.test>", ">250 ok"},
         Delivery}));
    auto peer = StartPeer(script);
    ASSERT_TRUE(peer->Started());
    LEmailSMTPSendData message;
    message.host = ("127.0.0.1:" + std::to_string(peer->Port())).c_str();
    message.from = "a@zel.test";
    message.to = "b@zel.test";
    message.user = "user";
    message.password = "pass word";
    message.useSSL = true;
    TestProcess process;

    EXPECT_EQ(ProcessSendEmailSMTP(process, message), LProcessResultSuccess);
    EXPECT_EQ(ReadLinesUntil(*peer, "closed"), Expected(script));
}

}  // namespace
