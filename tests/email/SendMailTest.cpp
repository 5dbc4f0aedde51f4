#include "LEmailSendProcessSendMail.h"
#include "MessageCases.h"
#include "ParsedMessage.h"
#include "SendMailStandIn.h"
#include "TempEnvironment.h"
#include "TestFiles.h"
#include "TestFolder.h"
#include "TestProcess.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>

namespace {

// The one error each failure case expects, whether the tool exits non-zero, stops reading its
// input, or cannot be found on PATH.
const char kCannotRun[] =
    "Unable to run the unix \"sendmail\" tool to send the email. We suggest you try selecting the "
    "SMTP email option using Email Settings.";

// Fills a message from a case with the shared sender and recipient, adding the attachment paths in
// the order given.
LEmailSendProcessSendMail Message(const MessageCase& c, const std::vector<std::string>& files) {
    LEmailSendProcessSendMail message;
    message.to = kMessageTo;
    message.from = kMessageFrom;
    message.subject = c.subject;
    message.body = c.body;
    for (const std::string& file : files) {
        message.attachments.Add(file);
    }
    return message;
}

TEST(EmailSendMail, MessageFormByteForByte) {
    for (const MessageCase& c : MessageCases()) {
        SCOPED_TRACE(c.label);
        SendMailStandIn sendmail;
        TestFolder files;
        LEmailSendProcessSendMail message = Message(c, WriteAttachments(files, c.attachments));
        TestProcess process;
        ASSERT_EQ(Process(process, message), LProcessResultSuccess);
        EXPECT_EQ(sendmail.Input(), SendMailHeader(c.subject) + c.sendMailRest);
        EXPECT_EQ(sendmail.Arguments(), "-f\nme@here.test\n-oi\n-t\n");
        EXPECT_TRUE(process.errors.empty());
        EXPECT_EQ(process.statuses[0], std::vector<std::string>{"Sending Email"});
        EXPECT_EQ(process.statuses[1], std::vector<std::string>{kMessageTo});
    }
}

TEST(EmailSendMail, ProgressAcrossTheAttachments) {
    SendMailStandIn sendmail;
    TestFolder files;
    MessageCase c{};
    c.attachments = {{"one", std::string(114, 'x')}, {"two", std::string(57, 'y')}};
    LEmailSendProcessSendMail message = Message(c, WriteAttachments(files, c.attachments));
    TestProcess process;
    ASSERT_EQ(Process(process, message), LProcessResultSuccess);
    // The expected values give each attachment an equal 0.3 share starting at 0.3: 0.45 after 57
    // of the first attachment's 114 bytes, 0.6 at its end, and 0.9 once the 57-byte second one is
    // done.
    const std::vector<double> expected = {0.3 + 57 * 0.3 / 114, 0.3 + 0.3, 0.6 + 0.3};
    ASSERT_EQ(process.progress.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_DOUBLE_EQ(process.progress[i], expected[i]);
    }
}

// No shell sees the sender, and no line break of user input reaches the headers.
TEST(EmailSendMail, UserTextStaysInItsPlace) {
    SendMailStandIn sendmail;
    TestFolder scratch;
    LEmailSendProcessSendMail message;
    // If a shell expanded the sender, the $(...) or backtick part would create "made" or "made2";
    // their absence shows the text reached the tool as a plain argument.
    message.from = "$(touch " + scratch / "made" + ")`touch " + scratch / "made2" + "`";
    message.to = "you@there.test\r\nBcc: spy@else.test";
    message.subject = "Hi\nX-Evil: 1";
    message.body = "Body";
    TestProcess process;
    ASSERT_EQ(Process(process, message), LProcessResultSuccess);
    EXPECT_EQ(sendmail.Arguments(), "-f\n" + message.from + "\n-oi\n-t\n");
    EXPECT_FALSE(std::filesystem::exists(scratch / "made"));
    EXPECT_FALSE(std::filesystem::exists(scratch / "made2"));
    // The carriage returns and line feeds are dropped, so the would-be Bcc and X-Evil lines are
    // joined to the To and Subject lines rather than starting headers of their own.
    EXPECT_EQ(sendmail.Input(), "Mime-Version: 1.0\nFrom: " + message.from +
                                    "\nTo: you@there.testBcc: spy@else.test\nSubject: HiX-Evil: "
                                    "1\nContent-Type: text/plain; charset=\"utf-8\"\n\nBody");
}

TEST(EmailSendMail, ToolThatCannotDeliverFailsTheRun) {
    TestFolder empty;
    struct {
        const char* label;
        int status;
        bool reads;
    } cases[] = {{"exits 75", 75, true}, {"stops reading", 0, false}, {"missing", -1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<SendMailStandIn> sendmail;
        std::unique_ptr<TempEnvironment> path;
        if (c.status >= 0) {
            sendmail = std::make_unique<SendMailStandIn>(c.status, c.reads);
        } else {
            path = std::make_unique<TempEnvironment>("PATH", empty.Path());
        }
        // Large enough that a tool that reads nothing leaves the writer facing a closed pipe.
        TestFolder files;
        WriteAll(files / "big.zel", std::string(1 << 20, 'z'));
        LEmailSendProcessSendMail message;
        message.to = kMessageTo;
        message.body = "Body";
        message.attachments.Add(files / "big.zel");
        TestProcess process;
        EXPECT_EQ(Process(process, message), LProcessResultFailed);
        EXPECT_EQ(process.errors, std::vector<std::string>{kCannotRun});
        sigset_t pending;
        sigpending(&pending);
        // After the run SIGPIPE must be neither pending nor blocked, so writing into a pipe the
        // tool has closed leaves the signal state as it was.
        EXPECT_FALSE(sigismember(&pending, SIGPIPE));
        sigset_t mask;
        pthread_sigmask(SIG_SETMASK, nullptr, &mask);
        EXPECT_FALSE(sigismember(&mask, SIGPIPE));
    }
}

TEST(EmailSendMail, StopDuringAnAttachmentKillsTheToolBeforeTheMessageEnds) {
    SendMailStandIn sendmail;
    TestFolder files;
    WriteAll(files / "big.zel", std::string(8 << 20, 'z'));
    LEmailSendProcessSendMail message;
    message.to = kMessageTo;
    message.from = kMessageFrom;
    message.body = "Body";
    message.attachments.Add(files / "big.zel");
    TestProcess process;
    const std::string reading = sendmail.Marker("reading");
    process.stopWhen = [&] { return access(reading.c_str(), F_OK) == 0; };
    EXPECT_EQ(Process(process, message), LProcessResultStopped);
    EXPECT_TRUE(process.errors.empty());
    EXPECT_FALSE(sendmail.Finished());
    const std::string input = sendmail.Input();
    EXPECT_LT(input.size(), size_t{8} << 20);
    // Less input than the attachment alone and no closing boundary show that the tool was ended
    // before the message was complete.
    EXPECT_EQ(input.find("--" + kBoundary0 + "--"), std::string::npos);
}

}  // namespace

namespace {

TEST(EmailSendMail, MailReaderGetsBodyAndAttachmentsBack) {
    SendMailStandIn sendmail;
    TestFolder folder;
    const RoundTripFiles files(folder);
    LEmailSendProcessSendMail message;
    message.to = kMessageTo;
    message.from = kMessageFrom;
    message.subject = "Grüße";
    message.body = "Hello\r\nsecond line\r\n";
    for (const std::string& path : files.paths) {
        message.attachments.Add(path);
    }
    TestProcess process;
    ASSERT_EQ(Process(process, message), LProcessResultSuccess);
    // The body's CRLF line ends come back unchanged, and the attachment names and contents match
    // the written files in order.
    const ParsedMessage parsed = ParseWithPython(sendmail.Input());
    ASSERT_TRUE(parsed.parsed);
    EXPECT_EQ(parsed.body, message.body);
    EXPECT_EQ(parsed.names, files.names);
    EXPECT_EQ(parsed.parts, files.contents);
}

}  // namespace
