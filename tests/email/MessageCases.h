/*
 * Holds fixed messages with the exact text expected in two forms. The sendmail form uses LF header
 * lines; the SMTP form uses CRLF line ends, a Subject encoded when it is not ASCII, doubled
 * leading dots, and long lines cut. The small builders each return one piece of a form: the
 * header, the opening of a multipart body, or the head of one attachment part. MessageCases joins
 * these pieces, with the base64 text and closing boundary, into each case's expected rest.
 * WriteAttachments puts a case's attachments into a folder as files and returns their paths.
 */
#pragma once

// Fixed messages and the exact bytes each form of the message makes of them.

#include "TestFiles.h"
#include "TestFolder.h"

#include <string>
#include <vector>

// One attachment: its file name and raw contents, which may be empty or hold zero bytes.
struct MessageAttachment {
    std::string name;
    std::string bytes;
};

struct MessageCase {
    const char* label;
    std::string subject;
    std::string body;
    std::vector<MessageAttachment> attachments;
    std::string sendMailRest;  // the sendmail form after its header lines
    std::string smtpSubject;   // the Subject value of the SMTP form
    std::string smtpRest;      // the SMTP form after its header block
};

// Sender, recipients and the two boundaries shared by both forms. A case uses kBoundary1 when its
// body holds kBoundary0.
inline const char* const kMessageFrom = "me@here.test";
inline const char* const kMessageTo = "you@there.test, other@there.test";
inline const std::string kBoundary0 = "gc0p4Jq0M2Yt08jU534c0";
inline const std::string kBoundary1 = "gc0p4Jq0M2Yt08jU534c1";

// LF line ends, with the subject placed as given and ending the header.
inline std::string SendMailHeader(const std::string& subject) {
    return "Mime-Version: 1.0\nFrom: me@here.test\nTo: you@there.test, "
           "other@there.test\nSubject: " +
           subject + "\n";
}

// The Date line is left out: it is the local time now, checked on its own.
inline std::string SmtpHeader(const std::string& subject) {
    return "MIME-Version: 1.0\r\nFrom: me@here.test\r\nTo: you@there.test, "
           "other@there.test\r\nSubject: " +
           subject + "\r\nX-Mailer: Zel https://www.qorsoftware.example/zel\r\n";
}

inline std::string SendMailOpen(const std::string& boundary, const std::string& body) {
    return "Content-Type: multipart/mixed; boundary=" + boundary + "\n\n--" + boundary +
           "\nContent-Type: text/plain; charset=\"utf-8\"\n\n" + body;
}

// A sendmail part always says application/octet-stream, while SmtpPart takes the type as an
// argument. The name appears twice, in name= and in filename=.
inline std::string SendMailPart(const std::string& boundary, const std::string& name) {
    return "\n--" + boundary + "\nContent-Type: application/octet-stream; name=\"" + name +
           "\"\nContent-Transfer-Encoding: base64\nContent-Disposition: attachment; filename=\"" +
           name + "\"\n\n";
}

inline std::string SmtpOpen(const std::string& boundary, const std::string& body) {
    return "Content-Type: multipart/mixed; boundary=" + boundary + "\r\n\r\n--" + boundary +
           "\r\nContent-Type: text/plain; charset=\"utf-8\"\r\n\r\n" + body;
}

// The type is audio/mpeg for the MP3 case, whose upper-case extension still picks it, and
// application/octet-stream otherwise.
inline std::string SmtpPart(const std::string& boundary, const std::string& type,
                            const std::string& name) {
    return "\r\n--" + boundary + "\r\nContent-Type: " + type + "; name=\"" + name +
           "\"\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment; "
           "filename=\"" +
           name + "\"\r\n\r\n";
}

// A line of 800 characters whose only spaces are at positions 100 and 650.
inline std::string LongLine() {
    std::string line(800, 'x');
    line[100] = ' ';
    line[650] = ' ';
    return line;
}

inline std::vector<MessageCase> MessageCases() {
    const std::string octet = "application/octet-stream";
    const std::string plain = "Content-Type: text/plain; charset=\"utf-8\"";
    const std::string b0 = kBoundary0;
    // 57 zero bytes encode to exactly 76 'A's, one full base64 line (57 × 4 / 3 = 76), so the 58th
    // byte adds a second line, AA==.
    const std::string a76(76, 'A');
    // "abc" (3 bytes) encodes to four characters with no padding, and "hello" (5 bytes) to eight
    // ending in one '='. An empty attachment gets no encoded line before the next boundary. In the
    // long-line case the SMTP form breaks after the space at 650: 651 characters, then CRLF, then
    // the other 149. Leading dots are doubled only in the SMTP form; the sendmail rest keeps the
    // body as given.
    return {
        {"NoAttachment",
         "Hello",
         "Hello\r\nWorld\r\n",
         {},
         plain + "\n\nHello\r\nWorld\r\n",
         "Hello",
         plain + "\r\n\r\nHello\r\nWorld\r\n"},
        {"OneAttachment",
         "Hello",
         "See the file.",
         {{"a.zel", "abc"}},
         SendMailOpen(b0, "See the file.") + SendMailPart(b0, "a.zel") + "YWJj\r\n\n--" + b0 +
             "--\n",
         "Hello",
         SmtpOpen(b0, "See the file.") + SmtpPart(b0, octet, "a.zel") + "YWJj\r\n\r\n--" + b0 +
             "--\r\n"},
        {"TwoAttachmentsOneEmpty",
         "Hello",
         "Two files.\r\n",
         {{"x.txt", "hello"}, {"empty.dat", ""}},
         SendMailOpen(b0, "Two files.\r\n") + SendMailPart(b0, "x.txt") + "aGVsbG8=\r\n" +
             SendMailPart(b0, "empty.dat") + "\n--" + b0 + "--\n",
         "Hello",
         SmtpOpen(b0, "Two files.\r\n") + SmtpPart(b0, octet, "x.txt") + "aGVsbG8=\r\n" +
             SmtpPart(b0, octet, "empty.dat") + "\r\n--" + b0 + "--\r\n"},
        {"Mp3ByExtension",
         "Hello",
         "Listen.",
         {{"song.MP3", "ID3"}},
         SendMailOpen(b0, "Listen.") + SendMailPart(b0, "song.MP3") + "SUQz\r\n\n--" + b0 + "--\n",
         "Hello",
         SmtpOpen(b0, "Listen.") + SmtpPart(b0, "audio/mpeg", "song.MP3") + "SUQz\r\n\r\n--" + b0 +
             "--\r\n"},
        {"BodyHoldsFirstBoundary",
         "Hello",
         "Quoting gc0p4Jq0M2Yt08jU534c0 here.",
         {{"a.zel", "abc"}},
         SendMailOpen(kBoundary1, "Quoting gc0p4Jq0M2Yt08jU534c0 here.") +
             SendMailPart(kBoundary1, "a.zel") + "YWJj\r\n\n--" + kBoundary1 + "--\n",
         "Hello",
         SmtpOpen(kBoundary1, "Quoting gc0p4Jq0M2Yt08jU534c0 here.") +
             SmtpPart(kBoundary1, octet, "a.zel") + "YWJj\r\n\r\n--" + kBoundary1 + "--\r\n"},
        {"Utf8Subject",
         "Grüße",
         "Hi",
         {},
         plain + "\n\nHi",
         "=?utf-8?q?Gr=C3=BC=C3=9Fe?=",
         plain + "\r\n\r\nHi"},
        {"LongLineCutAfterLastSpace",
         "Hello",
         LongLine(),
         {},
         plain + "\n\n" + LongLine(),
         "Hello",
         plain + "\r\n\r\n" + LongLine().substr(0, 651) + "\r\n" + LongLine().substr(651)},
        {"LeadingDotsDoubled",
         "Hello",
         ".hidden\r\n.\r\nend",
         {},
         plain + "\n\n.hidden\r\n.\r\nend",
         "Hello",
         plain + "\r\n\r\n..hidden\r\n..\r\nend"},
        {"Attachment57Bytes",
         "Hello",
         "",
         {{"z57.bin", std::string(57, '\0')}},
         SendMailOpen(b0, "") + SendMailPart(b0, "z57.bin") + a76 + "\r\n\n--" + b0 + "--\n",
         "Hello",
         SmtpOpen(b0, "") + SmtpPart(b0, octet, "z57.bin") + a76 + "\r\n\r\n--" + b0 + "--\r\n"},
        {"Attachment58Bytes",
         "Hello",
         "",
         {{"z58.bin", std::string(58, '\0')}},
         SendMailOpen(b0, "") + SendMailPart(b0, "z58.bin") + a76 + "\r\nAA==\r\n\n--" + b0 +
             "--\n",
         "Hello",
         SmtpOpen(b0, "") + SmtpPart(b0, octet, "z58.bin") + a76 + "\r\nAA==\r\n\r\n--" + b0 +
             "--\r\n"},
    };
}

// The case's attachments as files in folder, by path, in order.
inline std::vector<std::string> WriteAttachments(const TestFolder& folder,
                                                 const std::vector<MessageAttachment>& files) {
    std::vector<std::string> paths;
    // Each path is the folder joined with the file name, and paths come back in the case's order,
    // so the i-th path matches the i-th attachment.
    for (const MessageAttachment& file : files) {
        paths.push_back(folder / file.name);
        WriteAll(paths.back(), file.bytes);
    }
    return paths;
}
