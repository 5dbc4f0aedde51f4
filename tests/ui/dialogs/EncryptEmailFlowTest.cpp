/*
 * These tests drive the encrypt-e-mail flow end to end through a scripted UI host. A local SMTP
 * peer script writes each received message into a mailbox folder, and the program's own decryption
 * unpacks the attached container so its files can be checked. Each test scripts the compose
 * dialog, the password window and any progress windows. It then runs either EncryptEmailFlow or
 * LEncryptEmailLoop and checks the host's window log, the messages shown, the mailbox and the temp
 * folder. SilentPort and ServeFrom point the flow at ports that never answer or refuse
 * connections, so the failure and stop paths can be tested.
 */
#include "EmailDialogTest.h"
#include "FileSizeLimit.h"
#include "LDecryptProcess.h"
#include "LEncryptEmailFlow.h"
#include "LProcessInterfaceSilent.h"
#include "ParsedMessage.h"
#include "TestFiles.h"
#include "TestPeer.h"

#include <netinet/in.h>
#include <sys/socket.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using enum LEncryptEmailDialog::Ids;
// Control ids of the password window's two fields, which ScriptPassword fills with the same text
// so the confirmation matches.
constexpr int kPassword = 102, kConfirm = 104;

// A loopback port that takes connections into its queue and never answers them.
class SilentPort {
public:
    // The address is zero-initialised, so its port is 0 and bind lets the kernel pick a free
    // loopback port; getsockname then reads the chosen port back.
    SilentPort() : fd(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        // With a listening socket that never calls accept, a client's connection completes in the
        // queue but gets no greeting, so a send waits until it is stopped.
        listen(fd, 8);
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    // The fd is -1 when a test closed it early to make the port refuse connections, and then there
    // is nothing to close here.
    ~SilentPort() {
        if (fd >= 0) {
            close(fd);
        }
    }
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;

    int fd;
    unsigned short port = 0;
};

}  // namespace

class EmailFlow : public EmailDialogTest {
protected:
    void SetUp() override {
        // Every test needs the SMTP peer running, and ServeFrom points the e-mail settings at its
        // port before any script runs.
        ASSERT_TRUE(server.Started());
        ServeFrom(server.Port());
    }

    static void ServeFrom(unsigned short port) {
        LUserSettingSet("Email", "DefaultsSet", true);
        LUserSettingSet("Email", "UseSMTPHost", true);
        LUserSettingSet("Email", "SendDirect", false);
        LUserSettingSet("Email", "MailSMTPHost", "127.0.0.1:" + std::to_string(port));
    }

    void ScriptDialog(const std::string& to, const std::string& body) {
        host.Type(kTo, to).Type(kSubject, "Quarterly").Type(kBody, body).Click(kLCommandOK);
    }

    void ScriptPassword() { host.Type(kPassword, "pw").Type(kConfirm, "pw").Click(kLCommandOK); }

    // Names of the files the SMTP peer stored. An empty list means nothing was sent.
    std::vector<std::string> Mailbox() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(mailbox.Path())) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    // The container's files, restored with the program's own decryption into a fresh folder.
    Tree Decrypted(const std::string& container) {
        // The container goes into its own folder so the decrypted output never mixes with the
        // sender's temp files.
        WriteAll(restored / "email.zel", container);
        LCryptData job;
        job.containerPath = restored / "email.zel";
        job.password = "pw";
        job.destination = restored / "out";
        job.quiet = 1;
        std::filesystem::create_directories(job.destination);
        LDecryptProcess run{&job};
        LProcessInterfaceSilent silent;
        // A decryption failure prints the job's error text alongside the failed expectation.
        EXPECT_EQ(Process(silent, run), LProcessResultSuccess) << job.errorText;
        return Snapshot(job.destination);
    }

    TestFolder mailbox;
    TestFolder restored;
    TestPeer server{{"/usr/bin/python3",
                     std::string(std::getenv("ZEL_TEST_DATA")) + "/email/peers/smtp_server.py",
                     "--store", mailbox.Path()}};
};

// The temp folder already holds a message0.txt that belongs to someone else. The flow must number
// its message text 1 and leave that file in place. One file is passed in directly and one is added
// through the dialog, so both reach the container.
TEST_F(EmailFlow, MailsTheNoticeWithOneContainerHoldingTheMessageAndTheFiles) {
    std::string binary;
    // 20000 bytes that are not text, so the check shows the container carries binary data
    // unchanged.
    for (int i = 0; i < 20000; ++i) {
        binary += static_cast<char>(i * 131);
    }
    WriteAll(files / "report.txt", "The report.\n");
    WriteAll(files / "data.bin", binary);
    // Someone else's message text keeps its number.
    WriteAll(temp / "message0.txt", "taken");
    host.Click(kAdd).Choose({files / "data.bin"});
    ScriptDialog("x@y.test", "Hello,\r\nsee the files.");
    ScriptPassword();
    EncryptEmailFlow(nullptr, {files / "report.txt"});

    EXPECT_THAT(
        host.Log(),
        ElementsAre("window: Encrypt E-mail", "chooser: Select file(s)", "window: Enter Password",
                    "window: Encrypting E-mail attachment", "window: Sending E-mail message"));
    ASSERT_THAT(Mailbox(), ElementsAre("message1.eml"));
    const ParsedMessage message = ParseWithPython(ReadAll(mailbox / "message1.eml"));
    ASSERT_TRUE(message.parsed);
    // The body is trimmed of trailing CR/LF before comparing, so line endings added in transport
    // don't matter.
    EXPECT_EQ(message.body.substr(0, message.body.find_last_not_of("\r\n") + 1),
              kLEncryptedEmailNotice);
    ASSERT_THAT(message.names, ElementsAre("email.zel"));
    const Tree tree = Decrypted(message.parts[0]);
    // Three entries: the two files plus the message text file.
    EXPECT_EQ(tree.size(), 3u);
    EXPECT_EQ(tree.at("report.txt"), "file:The report.\n");
    EXPECT_EQ(tree.at("data.bin"), "file:" + binary);
    EXPECT_EQ(tree.at("message1.txt"),
              "file:\xFF"
              "From:Use account from your email client\r\n"
              "To:x@y.test\r\n"
              "Subject:Quarterly\r\n\r\n"
              "Hello,\r\nsee the files.\r\n\r\n"
              "Attached files:\r\nreport.txt\r\ndata.bin\r\n");
    // Nothing of the pass is left: no message text, copy, container or folder.
    EXPECT_THAT(TempNames(), ElementsAre("message0.txt"));
}

TEST_F(EmailFlow, CancellingThePasswordDeletesTheMessageTextAndShowsTheDialogAgain) {
    ScriptDialog("x@y.test", "Text");
    // Cancelling the password window must delete the message text at once and show the compose
    // dialog again with its fields kept. The second cancel closes that dialog and ends the loop.
    host.Click(kLCommandCancel)
        .Inspect([this](LWindow& w) {
            EXPECT_THAT(TempNames(), IsEmpty());
            EXPECT_EQ(w.GetItemText(kTo), "x@y.test");
            EXPECT_EQ(w.GetItemText(kBody), "Text");
        })
        .Click(kLCommandCancel);
    LEncryptEmailDialog dialog({});
    EXPECT_EQ(LEncryptEmailLoop(nullptr, dialog, nullptr), LEncryptEmailEnd::Cancelled);
    EXPECT_THAT(Mailbox(), IsEmpty());
    EXPECT_THAT(TempNames(), IsEmpty());
}

// Worked numbers: 60000 bytes fits under the 61000 limit, but 60000/8192 rounds up to 8 blocks,
// which is 65536 bytes, so writing the container fails.
TEST_F(EmailFlow, AFailedEncryptionIsReportedAndNothingIsSent) {
    // The copy fits, the container (whole blocks of 8192 bytes) does not.
    WriteAll(files / "big.bin", std::string(60000, 'b'));
    LEncryptEmailDialog dialog({files / "big.bin"});
    ScriptDialog("x@y.test", "Text");
    ScriptPassword();
    // After the failure the dialog shows again with the temp folder already empty; the cancel
    // there ends the loop.
    host.Inspect([this](LWindow&) { EXPECT_THAT(TempNames(), IsEmpty()); }).Click(kLCommandCancel);
    {
        // The limit lives only in this block, so the later checks run without it.
        FileSizeLimit limit(61000);
        EXPECT_EQ(LEncryptEmailLoop(nullptr, dialog, nullptr), LEncryptEmailEnd::Failed);
    }
    EXPECT_THAT(Messages(), ElementsAre("Encryption aborted due to errors. Could not write "
                                        "encrypted file."));
    EXPECT_THAT(Mailbox(), IsEmpty());
    EXPECT_THAT(TempNames(), IsEmpty());
}

TEST_F(EmailFlow, StoppedRunsReturnToTheDialogAndLeaveNothing) {
    // One pass stops the encrypting progress window and the other stops the sending one. The
    // silent port keeps the send waiting long enough to be stopped.
    for (const char* title : {"Encrypting E-mail attachment", "Sending E-mail message"}) {
        SCOPED_TRACE(title);
        SilentPort silent;
        ServeFrom(silent.port);
        host.stopIn = title;
        WriteAll(files / "a.txt", "a");
        LEncryptEmailDialog dialog({files / "a.txt"});
        ScriptDialog("x@y.test", "Text");
        ScriptPassword();
        host.Inspect([](LWindow& w) { EXPECT_EQ(w.GetItemText(kTo), "x@y.test"); })
            .Click(kLCommandCancel);
        // A stop counts as a cancel: no error message is shown and the temp folder is emptied.
        EXPECT_EQ(LEncryptEmailLoop(nullptr, dialog, nullptr), LEncryptEmailEnd::Cancelled);
        EXPECT_THAT(host.Log(), ::testing::Contains(std::string("window: ") + title));
        EXPECT_THAT(Messages(), IsEmpty());
        EXPECT_THAT(TempNames(), IsEmpty());
    }
}

// The command job passed in receives the password, so a second pass reuses it without showing the
// password window again.
TEST_F(EmailFlow, TheCommandsJobKeepsThePasswordForEveryPass) {
    WriteAll(files / "a.txt", "a");
    LEncryptEmailDialog dialog({files / "a.txt"});
    LCryptData command;
    // The first pass fails (nobody listens on the port), the second is sent; the password is
    // asked once.
    SilentPort refusing;
    // Closing the listener makes the port refuse connections, so the first send fails at once.
    close(refusing.fd);
    refusing.fd = -1;
    ServeFrom(refusing.port);
    ScriptDialog("x@y.test", "Text");
    ScriptPassword();
    // This runs when the dialog reappears after the failed pass. It points the settings at the
    // real peer before OK starts the second pass.
    host.Inspect([&](LWindow&) {
            ServeFrom(server.Port());
            EXPECT_THAT(TempNames(), IsEmpty());
        })
        .Click(kLCommandOK);
    EXPECT_EQ(LEncryptEmailLoop(nullptr, dialog, &command), LEncryptEmailEnd::Sent);
    EXPECT_EQ(std::string(command.password), "pw");
    EXPECT_THAT(Messages(), ElementsAre(::testing::HasSubstr("Unable to connect"),
                                        "Encryption aborted due to errors.\nPlease check email "
                                        "client installation and/or email settings."));
    ASSERT_THAT(Mailbox(), ElementsAre("message1.eml"));
    const ParsedMessage message = ParseWithPython(ReadAll(mailbox / "message1.eml"));
    ASSERT_THAT(message.names, ElementsAre("email.zel"));
    const Tree tree = Decrypted(message.parts[0]);
    EXPECT_EQ(tree.at("a.txt"), "file:a");
    // The first pass's message text was deleted, so the second pass takes number 0 again.
    EXPECT_EQ(tree.count("message0.txt"), 1u);
    EXPECT_THAT(TempNames(), IsEmpty());
}

// One file is listed twice, and a different file shares its name. The clash is reported before the
// password is asked, the dialog returns, and the cancel there ends the loop as Failed.
TEST_F(EmailFlow, AttachmentsThatWouldOverwriteEachOtherAreRefusedBeforeThePassword) {
    std::filesystem::create_directories(files / "other");
    WriteAll(files / "a.txt", "a");
    WriteAll(files / "other/a.txt", "other a");
    LEncryptEmailDialog dialog({files / "a.txt", files / "a.txt", files / "other/a.txt"});
    ScriptDialog("x@y.test", "Text");
    host.Click(kLCommandCancel);
    EXPECT_EQ(LEncryptEmailLoop(nullptr, dialog, nullptr), LEncryptEmailEnd::Failed);
    EXPECT_THAT(Messages(), ElementsAre("Two attachments have the same name: a.txt."));
    EXPECT_THAT(host.Log(), ElementsAre("window: Encrypt E-mail",
                                        "box: ZEL Encryption Software | "
                                        "Two attachments have the same name: a.txt.",
                                        "window: Encrypt E-mail"));
    EXPECT_THAT(Mailbox(), IsEmpty());
    EXPECT_THAT(TempNames(), IsEmpty());
}

// The same path listed twice is a duplicate, not a clash, so it is sent once. The container holds
// two entries: a.txt and the message text.
TEST_F(EmailFlow, AnAttachmentListedTwiceIsSentOnce) {
    WriteAll(files / "a.txt", "a");
    LEncryptEmailDialog dialog({files / "a.txt", files / "a.txt"});
    ScriptDialog("x@y.test", "Text");
    ScriptPassword();
    EXPECT_EQ(LEncryptEmailLoop(nullptr, dialog, nullptr), LEncryptEmailEnd::Sent);
    ASSERT_THAT(Mailbox(), ElementsAre("message1.eml"));
    const ParsedMessage message = ParseWithPython(ReadAll(mailbox / "message1.eml"));
    ASSERT_THAT(message.names, ElementsAre("email.zel"));
    const Tree tree = Decrypted(message.parts[0]);
    EXPECT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree.at("a.txt"), "file:a");
}
