/*
 * Checks the message the sender writes during DATA, over a socket pair rather than a server.
 * Received hands one end to the code under test and collects, on a thread, every byte that reaches
 * the other end until that end closes. Message builds the send data, and WithoutDate removes the
 * one Date line, which changes with the clock, so the rest can be compared byte for byte. The
 * tests cover the message form for the shared cases, progress reports, header fields, cutting and
 * dot-doubling of body lines, Base64 of login bytes, a stop, a closed peer, and a round trip
 * through a Python mail parser.
 */
#include "LEmailMessageSMTP.h"
#include "MessageCases.h"
#include "ParsedMessage.h"
#include "TestFiles.h"
#include "TestFolder.h"
#include "TestProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <functional>
#include <regex>
#include <thread>

namespace {

// What a run sends over a connection whose other end a thread reads to its end, as a server
// would between DATA and the end-of-data line.
std::string Received(const std::function<LProcessResult(LSSLSocketTCP&)>& run,
                     LProcessResult& result) {
    // ends[0] goes to the connection under test and ends[1] to the reader thread. If socketpair
    // fails, run is never called, result keeps the caller's value, and the returned text matches
    // no expected message, so the test fails visibly.
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        return "socketpair failed";
    }
    // Only the writing end is non-blocking, so a write that finds the buffer full returns at once.
    // The reader's end stays blocking, so its read waits for data.
    fcntl(ends[0], F_SETFL, O_NONBLOCK);
    std::string text;
    // The thread alone writes text until join, so the caller can read it safely after join
    // returns.
    std::thread reader([&text, end = ends[1]] {
        char chunk[65536];
        // The loop ends when read returns 0, which means every holder of the other end has closed
        // it, or when read returns -1.
        for (ssize_t n; (n = read(end, chunk, sizeof chunk)) > 0;) {
            text.append(chunk, static_cast<size_t>(n));
        }
        close(end);
    });
    {
        // The connection lives only in this block, so it is gone before the join below. The
        // reader's loop ends only once nothing holds ends[0] open, so the join would wait forever
        // if the connection outlived it.
        LSSLSocketTCP connection;
        connection.socket.Reset(ends[0]);
        result = run(connection);
    }
    reader.join();
    return text;
}

// Attachments are added in the order of files. The progress and stop tests rely on this order to
// know which file goes out first.
LEmailSMTPSendData Message(const std::string& subject, const std::string& body,
                           const std::vector<std::string>& files) {
    LEmailSMTPSendData message;
    message.to = kMessageTo;
    message.from = "not@used.test";  // the caller passes the sender it gave MAIL FROM
    message.subject = subject;
    message.body = body;
    for (const std::string& file : files) {
        message.attachments.Add(file);
    }
    return message;
}

// The message without its Date line, which must have the Date form.
std::string WithoutDate(const std::string& message) {
    // The pattern is compiled once, because it is static. It needs a day and month name, a year
    // 20xx, seconds up to 6x (which allows a leap second), a signed four-digit offset, and CR LF.
    static const std::regex date(
        "Date: (Sun|Mon|Tue|Wed|Thu|Fri|Sat), [0-3][0-9] "
        "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) 20[0-9]{2} "
        "[0-2][0-9]:[0-5][0-9]:[0-6][0-9] [+-][0-9]{4}\r\n");
    std::smatch found;
    // A missing Date line is recorded as a non-fatal failure. The message comes back whole, so the
    // comparison that follows also shows the difference.
    if (!std::regex_search(message, found, date)) {
        ADD_FAILURE() << "no Date line";
        return message;
    }
    // Only the first match is removed. The text around it is joined with nothing in between.
    return found.prefix().str() + found.suffix().str();
}

TEST(EmailMessageSMTP, MessageFormByteForByte) {
    for (const MessageCase& c : MessageCases()) {
        SCOPED_TRACE(c.label);
        // Each case gets a fresh folder for its attachment files, so files from one case never
        // appear in the next.
        TestFolder files;
        LEmailSMTPSendData message =
            Message(c.subject, c.body, WriteAttachments(files, c.attachments));
        TestProcess process;
        // This starts as Failed so that a run which never happens cannot pass the first check.
        LProcessResult result = LProcessResultFailed;
        const std::string sent = Received(
            [&](LSSLSocketTCP& connection) {
                return ProcessSendEmailMessage(process, message, connection, kMessageFrom);
            },
            result);
        EXPECT_EQ(result, LProcessResultSuccess);
        // The expected header has no Date line, so the offset of its X-Mailer line is the offset
        // at which the sent Date line must start.
        const std::string header = SmtpHeader(c.smtpSubject);
        // The Date line comes right after the Subject line.
        EXPECT_EQ(sent.find("Date: "), header.find("X-Mailer: "));
        EXPECT_EQ(WithoutDate(sent), header + c.smtpRest);
        EXPECT_TRUE(process.errors.empty());
        // The attachment status is expected only when the case has attachments. Only the status
        // list at index 1 is compared.
        const std::vector<std::string> statuses =
            c.attachments.empty()
                ? std::vector<std::string>{"Sending Message Text"}
                : std::vector<std::string>{"Sending Message Text", "Sending Message Attachment(s)"};
        EXPECT_EQ(process.statuses[1], statuses);
    }
}

TEST(EmailMessageSMTP, ProgressFromTextToTheLastAttachment) {
    TestFolder files;
    // Message only records the paths; the files are written just below, before the send reads
    // them.
    LEmailSMTPSendData message = Message("s", "b", {files / "one", files / "two"});
    // 114 bytes are two 57-byte Base64 input lines and 57 bytes are one, so each file ends exactly
    // on a line.
    WriteAll(files / "one", std::string(114, 'x'));
    WriteAll(files / "two", std::string(57, 'y'));
    TestProcess process;
    LProcessResult result;
    Received(
        [&](LSSLSocketTCP& connection) {
            return ProcessSendEmailMessage(process, message, connection, kMessageFrom);
        },
        result);
    ASSERT_EQ(result, LProcessResultSuccess);
    // Five reports, compared exactly as doubles. The third value, 0.3 + 57 * 0.3 / 114 = 0.45,
    // lies halfway between 0.3 and 0.6, which is 57 of the first file's 114 bytes.
    const std::vector<double> expected = {0.2, 0.3, 0.3 + 57 * 0.3 / 114, 0.6, 0.9};
    ASSERT_EQ(process.progress.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_DOUBLE_EQ(process.progress[i], expected[i]);
    }
}

// From, To and Subject are cut to 259 bytes and lose their line breaks: user input can neither
// end a header line nor start one.
TEST(EmailMessageSMTP, HeaderFieldsCutAndWithoutLineBreaks) {
    LEmailSMTPSendData message = Message("Hi\r\nBcc: spy@else.test", "Body", {});
    message.to = "you@there.test\nX-Evil: 1";
    // This sender is 300 bytes long, so the From line shows the cut to 259.
    const std::string from = std::string(300, 'f');
    TestProcess process;
    LProcessResult result;
    const std::string sent = Received(
        [&](LSSLSocketTCP& connection) {
            return ProcessSendEmailMessage(process, message, connection, from.c_str());
        },
        result);
    ASSERT_EQ(result, LProcessResultSuccess);
    // With no attachments the message is a single text/plain part. The body follows the blank line
    // as given, with no trailing CR LF added.
    EXPECT_EQ(WithoutDate(sent), "MIME-Version: 1.0\r\nFrom: " + std::string(259, 'f') +
                                     "\r\nTo: you@there.testX-Evil: 1\r\nSubject: HiBcc: "
                                     "spy@else.test\r\nX-Mailer: Zel "
                                     "https://www.qorsoftware.example/zel\r\nContent-Type: "
                                     "text/plain; charset=\"utf-8\"\r\n\r\nBody");
}

TEST(EmailMessageSMTP, BodyLinesAroundTheLongestLine) {
    const std::string a700(700, 'a');
    const std::string b701(701, 'b');
    std::string spaceFirst(701, 'c');
    spaceFirst[0] = ' ';  // a space at position 0 is no place to cut
    // Each 700-byte limit counts from the previous cut. The first piece ends with the space at
    // 699. The second runs from 700 through the space at 1000, 301 bytes. The rest is shorter than
    // 700 and stays whole before its CR LF.
    std::string spaceAt699(1500, 'd');
    spaceAt699[699] = ' ';
    spaceAt699[1000] = ' ';
    // Each case gives a body and the exact bytes expected on the wire. A line that starts with a
    // dot after a cut gets a second dot. Only CR LF counts as a line end.
    const struct {
        const char* label;
        std::string body;
        std::string sent;
    } cases[] = {
        {"700 stays whole", a700 + "\r\nend", a700 + "\r\nend"},
        {"701 without space cut at 700", b701, std::string(700, 'b') + "\r\nb"},
        {"space at 0 ignored", spaceFirst, spaceFirst.substr(0, 700) + "\r\nc"},
        {"rest cut again", spaceAt699 + "\r\n",
         spaceAt699.substr(0, 700) + "\r\n" + spaceAt699.substr(700, 301) + "\r\n" +
             spaceAt699.substr(1001) + "\r\n"},
        {"rest of a cut line doubled dot", std::string(700, 'e') + ".f",
         std::string(700, 'e') + "\r\n..f"},
        {"empty lines and trailing CR LF", "\r\n\r\nx\r\n", "\r\n\r\nx\r\n"},
        {"lone CR and LF are not line ends", ".a\rb\nc", "..a\rb\nc"},
        {"empty body", "", ""},
    };
    for (const auto& c : cases) {
        TestProcess process;
        LProcessResult result;
        const std::string sent = Received(
            [&](LSSLSocketTCP& connection) {
                // Only the body is sent here, so the expected bytes have no header.
                return ProcessSendEmailBodyLines(process, connection, c.body.c_str());
            },
            result);
        EXPECT_EQ(result, LProcessResultSuccess) << c.label;
        EXPECT_EQ(sent, c.sent) << c.label;
    }
}

TEST(EmailMessageSMTP, BytesAsBase64LinesForTheLogin) {
    const std::string login(100, 'u');
    LProcessResult result;
    TestProcess process;
    const std::string sent = Received(
        [&](LSSLSocketTCP& connection) {
            // 17 bytes are five whole 3-byte groups and one byte left over, which gives 24
            // characters ending in one '='.
            return ProcessSendEmailStringBase64(process, connection, "user@example.test", 17);
        },
        result);
    EXPECT_EQ(result, LProcessResultSuccess);
    EXPECT_EQ(sent, "dXNlckBleGFtcGxlLnRlc3Q=\r\n");
    // 100 bytes are 57 for a full 76-character line plus 43 bytes. Those 43 are 14 whole groups,
    // 56 characters, and one byte left over, which is the final four characters with two '='.
    const std::string twoLines = Received(
        [&](LSSLSocketTCP& connection) {
            return ProcessSendEmailStringBase64(process, connection, login.data(), login.size());
        },
        result);
    std::string groups19;
    for (int i = 0; i < 19; ++i) {
        groups19 += "dXV1";  // "uuu"
    }
    EXPECT_EQ(twoLines, groups19 + "\r\n" + groups19.substr(0, 56) + "dQ==\r\n");
}

TEST(EmailMessageSMTP, StopDuringAnAttachmentLeavesTheMessageUnfinished) {
    TestFolder files;
    // A 1 MiB file becomes more than 1.3 MiB in Base64, so the size check below can tell that
    // sending ended early.
    WriteAll(files / "big.zel", std::string(1 << 20, 'z'));
    WriteAll(files / "next.zel", "next");
    LEmailSMTPSendData message = Message("s", "b", {files / "big.zel", files / "next.zel"});
    TestProcess process;
    // Stops once a tenth of the attachment is out.
    process.stopWhen = [&] { return !process.progress.empty() && process.progress.back() > 0.36; };
    LProcessResult result;
    const std::string sent = Received(
        [&](LSSLSocketTCP& connection) {
            return ProcessSendEmailMessage(process, message, connection, kMessageFrom);
        },
        result);
    // Success when the stop was seen between two blocks, Stopped when a send saw it first.
    EXPECT_NE(result, LProcessResultFailed);
    // The stop flag must have been set by stopWhen, whichever of the two results came back.
    EXPECT_TRUE(process.stop);
    // Less than 512 KiB on the wire shows the rest of the big file was never sent.
    EXPECT_LT(sent.size(), size_t{1} << 19);
    // The second attachment's name never appears, and neither does the closing boundary, so the
    // message was left open.
    EXPECT_EQ(sent.find("next.zel"), std::string::npos);
    EXPECT_EQ(sent.find("--" + kBoundary0 + "--"), std::string::npos);
}

TEST(EmailMessageSMTP, ClosedConnectionFailsTheMessage) {
    TestFolder files;
    WriteAll(files / "big.zel", std::string(1 << 20, 'z'));
    LEmailSMTPSendData message = Message("s", "b", {files / "big.zel"});
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    // The peer end is closed before anything is sent, so writes on ends[0] cannot reach anyone.
    close(ends[1]);
    LSSLSocketTCP connection;
    connection.socket.Reset(ends[0]);
    TestProcess process;
    EXPECT_EQ(ProcessSendEmailMessage(process, message, connection, kMessageFrom),
              LProcessResultFailed);
    // The failure is reported only through the result; no error text is recorded.
    EXPECT_TRUE(process.errors.empty());
}

TEST(EmailMessageSMTP, MailReaderGetsBodyAndAttachmentsBack) {
    TestFolder folder;
    const RoundTripFiles files(folder);
    // The non-ASCII subject makes the header take its encoded form, and the body's CR LF pairs
    // must survive parsing.
    LEmailSMTPSendData message = Message("Grüße", "Hello\r\nsecond line\r\n", files.paths);
    TestProcess process;
    LProcessResult result;
    const std::string sent = Received(
        [&](LSSLSocketTCP& connection) {
            return ProcessSendEmailMessage(process, message, connection, kMessageFrom);
        },
        result);
    ASSERT_EQ(result, LProcessResultSuccess);
    const ParsedMessage parsed = ParseWithPython(sent);
    ASSERT_TRUE(parsed.parsed);
    EXPECT_EQ(parsed.body, message.body);
    // Names and contents are compared in the order the attachments were added.
    EXPECT_EQ(parsed.names, files.names);
    EXPECT_EQ(parsed.parts, files.contents);
}

}  // namespace
