// The "Email Settings..." and "Send Test Email" commands through the scripted host, against a
// real SMTP server (aiosmtpd) on loopback.

#include "EmailScriptedTest.h"
#include "LCommand.h"
#include "LEmailSettingsAndTest.h"
#include "LEmailSettingsDialog.h"
#include "LSendTestEmail.h"
#include "TestFiles.h"
#include "TestPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

namespace {

using enum LEmailSettingsDialog::Ids;
// Looked up in the test-email dialog's window, which is separate from the settings dialog whose
// ids the enum brings in.
constexpr int kTestAddress = 101;  // the test-email dialog's address field

// A loopback port that refuses connections while it lives: bound, never listening.
class RefusedPort {
public:
    // Binds a TCP socket to loopback with port 0 so the system picks a free port, then reads the
    // chosen port back with getsockname. Since listen is never called, a connection to that port
    // is refused for as long as the socket stays open. If socket, bind or getsockname fails, port
    // stays 0, so tests assert a non-zero port before using it.
    RefusedPort() {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // fd >= 0 covers a failed socket call. The && chain stops at the first failing step, so
        // the port is never read from a half-set address.
        if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            port = ntohs(address.sin_port);
        }
    }
    // Closing frees the port for reuse, so a test keeps the object alive while the host dials it.
    ~RefusedPort() { close(fd); }
    RefusedPort(const RefusedPort&) = delete;
    RefusedPort& operator=(const RefusedPort&) = delete;

    // Zero means the socket could not be set up.
    int port = 0;

private:
    // A default member initializer runs before the constructor body, so the socket already exists
    // when the body binds it.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
};

// Adds a child SMTP peer and its store folder to the scripted fixture. Members are destroyed in
// reverse order, so server goes before store and the peer stops before its folder is removed.
class EmailSettingsCommands : public EmailScriptedTest {
protected:
    // A server that stores what it accepts in store; its address for the host field.
    std::string StartServer() {
        // Without ZEL_TEST_DATA the peer script is looked up relative to the working directory.
        const char* root = std::getenv("ZEL_TEST_DATA");
        server = std::make_unique<TestPeer>(std::vector<std::string>{
            "/usr/bin/python3", std::string(root ? root : ".") + "/email/peers/smtp_server.py",
            "--store", store.Path()});
        // EXPECT rather than ASSERT: a failed start is reported, but the address is still returned
        // and the test's later peer checks fail too.
        EXPECT_TRUE(server->Started());
        return "127.0.0.1:" + std::to_string(server->Port());
    }

    // Picks SMTP with host and the reply address in the open settings dialog and confirms it.
    void ChooseServer(const std::string& address) {
        // This only queues script steps. They run in this order the next time the settings dialog
        // is shown, with OK last so its checks see every field already filled.
        host.Click(kUseSMTPHost)
            .Type(kHost, address)
            .Type(kReplyTo, "me@zel.test")
            .Click(kLCommandOK);
    }

    // The titles of the windows shown and the boxes' captions, in order.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const std::string& line : host.Log()) {
            // rfind at position 0 tests for a prefix. A box line keeps its text up to the first "
            // | ", so "box: Zel | text" becomes "Zel box". Without a " | " the length goes past
            // the end and substr keeps the rest of the line.
            if (line.rfind("window: ", 0) == 0) {
                shown.push_back(line.substr(8));
            } else if (line.rfind("box: ", 0) == 0) {
                shown.push_back(line.substr(5, line.find(" | ") - 5) + " box");
            }
        }
        return shown;
    }

    TestFolder store;
    std::unique_ptr<TestPeer> server;
};

// With sendmail chosen no server test runs, so only the settings window appears and the command
// reports success.
TEST_F(EmailSettingsCommands, SettingsWithSendMailCloseWithoutATest) {
    host.Click(kUseSendMail).Click(kLCommandOK);
    EXPECT_TRUE(EmailSettingsAndTest(nullptr));
    EXPECT_THAT(Shown(), ElementsAre("Email Settings"));
    EXPECT_EQ(Stored(kEmailUseSendMail), "1");
}

// The test against the refused port fails and shows one box naming the address. The settings then
// reopen with the entered host still in place, and escaping that second showing makes the whole
// command return false.
TEST_F(EmailSettingsCommands, AFailedServerTestOpensTheSettingsAgain) {
    RefusedPort refused;
    ASSERT_NE(refused.port, 0);
    const std::string address = "127.0.0.1:" + std::to_string(refused.port);
    ChooseServer(address);
    host.Inspect([&](LWindow& w) {
            EXPECT_EQ(w.GetTitle(), "Email Settings");
            EXPECT_EQ(w.GetItemText(kHost), address);
        })
        .PressEscape();
    EXPECT_FALSE(EmailSettingsAndTest(nullptr)) << "cancelled after the failed test";
    EXPECT_THAT(Shown(), ElementsAre("Email Settings", "Email Send Test", "Email Send Test box",
                                     "Email Settings"));
    ASSERT_EQ(host.MessageBoxes().size(), 1u);
    EXPECT_THAT(host.MessageBoxes()[0].message, ::testing::HasSubstr(address));
}

// A parent window that was never shown stands for a closed preferences window. The settings are
// still saved, but the command stops before any server test.
TEST_F(EmailSettingsCommands, APreferencesWindowGoneMeanwhileEndsTheCommandWithoutATest) {
    RefusedPort refused;
    LWindow page;  // never shown, as a closed preferences window is no longer
    ChooseServer("127.0.0.1:" + std::to_string(refused.port));
    EmailSettingsAndTest(&page);
    EXPECT_THAT(Shown(), ElementsAre("Email Settings"));
    EXPECT_EQ(Stored(kEmailUseSMTPHost), "1");
}

// ReadLine waits for the peer's next report. "closed" shows that a connection was made and ended,
// and the empty store shows that no message was accepted.
TEST_F(EmailSettingsCommands, APassingServerTestEndsTheCommand) {
    ChooseServer(StartServer());
    EXPECT_TRUE(EmailSettingsAndTest(nullptr));
    EXPECT_THAT(Shown(), ElementsAre("Email Settings", "Email Send Test"));
    EXPECT_EQ(server->ReadLine(60000), "closed") << "the server was asked";
    EXPECT_TRUE(std::filesystem::is_empty(store.Path())) << "a test sends no message";
}

TEST_F(EmailSettingsCommands, TestEmailBeforeTheSettingsWereSeenAsksForThemFirst) {
    // Cancelled there: nothing is sent.
    host.PressEscape();
    // Nothing is stored as viewed yet, so the settings come first; escaping them returns
    // LProcessResultStopped before any address is asked for.
    EXPECT_EQ(SendTestEmail(nullptr, "friend@zel.test"), LProcessResultStopped);
    EXPECT_THAT(Shown(), ElementsAre("Email Settings"));

    // Confirmed: the message goes the way just chosen.
    host.Type(kTestAddress, "friend@zel")
        .Click(kLCommandOK)
        .Inspect([](LWindow& w) {
            // "friend@zel" was refused with a tip, so the address dialog is still open here for
            // the second try.
            EXPECT_EQ(w.GetTitle(), "Send Test Email To...");
            EXPECT_FALSE(w.IsEnded());
        })
        .Type(kTestAddress, "friend@zel.test")
        .Click(kLCommandOK);
    // These steps are queued after the address steps because the command asks for the address
    // before the settings, as the expected window order shows.
    ChooseServer(StartServer());
    SendTestEmailCommand(nullptr);
    EXPECT_THAT(Shown(), ElementsAre("Email Settings", "Send Test Email To...", "Email Settings",
                                     "Sending Email"));
    // Exactly one tip, for the refused short address; the second address passed.
    ASSERT_EQ(host.BubbleTips().size(), 1u);
    EXPECT_EQ(host.BubbleTips()[0].id, kTestAddress);
    EXPECT_EQ(host.BubbleTips()[0].text, "Please enter a valid email address.");
    // The peer reports the name of each message it stores, and message1.eml is the first.
    ASSERT_EQ(server->ReadLine(60000), "stored message1.eml");
    const std::string message = ReadAll(store / "message1.eml");
    for (const char* part :
         {"X-Envelope-From: me@zel.test\r\n", "X-Envelope-To: friend@zel.test\r\n",
          "Subject: Test Email\r\n",
          "\r\nThis is a test message from ZEL Encryption Software to test that your email "
          "works.\r\n"}) {
        EXPECT_NE(message.find(part), std::string::npos) << part << message;
    }
    // No "filename=" anywhere in the message means no part of it is named as a file.
    EXPECT_EQ(message.find("filename="), std::string::npos) << "no attachment";
}

// Help adds one URL and leaves the dialog open, so Escape is still needed to end it.
TEST_F(EmailSettingsCommands, TestEmailDialogLayout) {
    host.Inspect([](LWindow& w) {
            EXPECT_EQ(w.Frame().width, 540);
            EXPECT_EQ(w.Frame().height, 92);
            EXPECT_EQ(w.GetItemText(102), "Email:");
            EXPECT_EQ(w.FindControl(102)->rect, (LRect{18, 16, 243, 18}));
            EXPECT_EQ(w.FindControl(kTestAddress)->rect, (LRect{270, 14, 252, 0}));
            EXPECT_EQ(w.FindControl(kLCommandOK)->rect, (LRect{422, 56, 100, 20}));
        })
        .Click(kLCommandHelp)
        .PressEscape();
    // Cancelling at the address dialog ends the command, so the settings are never asked for.
    SendTestEmailCommand(nullptr);
    ASSERT_EQ(host.URLs().size(), 1u);
    EXPECT_THAT(host.URLs()[0], ::testing::EndsWith("/testemail.html"));
    EXPECT_THAT(Shown(), ElementsAre("Send Test Email To..."));
}

}  // namespace
