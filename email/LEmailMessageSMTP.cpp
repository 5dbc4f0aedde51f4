/*
 * Writes the message in its SMTP DATA form over a connection that is already open.
 * ProcessSendEmailMessage sends the header lines, then either one text part or, when there are
 * attachments, a multipart/mixed body whose first part is the text and whose later parts are files
 * streamed as Base64. Every send passes through ProcessSendBytes with a timeout, and the first
 * result other than Success is returned at once. Progress is 0.2 before the headers and 0.3 before
 * the attachments, which share equal spans up to 0.9.
 */
#include "LEmailMessageSMTP.h"

#include "LEmailBodyLines.h"
#include "LEmailChooseBoundary.h"
#include "LEmailContentType.h"
#include "LEmailDate.h"
#include "LEmailEncodeSubject.h"
#include "LEmailHeaderText.h"
#include "LPath.h"
#include "LProductWebAddress.h"

#include <algorithm>
#include <cstdarg>

namespace {

constexpr unsigned int kSendTimeout = 20000;
constexpr unsigned int kBodySendTimeout = 30000;
constexpr size_t kHeaderFieldLength = 259;
constexpr size_t kMailerLineLength = 2047;

// The format attribute lets the compiler check each call's arguments against its format string.
LProcessResult SendText(LProcessInterface& process, LSSLSocketTCP& connection, const char* format,
                        ...) __attribute__((format(printf, 3, 4)));

LProcessResult SendText(LProcessInterface& process, LSSLSocketTCP& connection, const char* format,
                        ...) {
    LStringLongTemplate<char> text;
    va_list args;
    va_start(args, format);
    // The whole formatted text is built first, then sent in a single ProcessSendBytes call.
    LFormatAppend(text, format, args);
    va_end(args);
    return ProcessSendBytes(process, connection, text.data(), text.size(), kSendTimeout);
}

// A header field's value from user input: at most 259 bytes, without line breaks.
LStringLongTemplate<char> FieldValue(const char* text) {
    // The value is cut before its line breaks are stripped, so the result is shorter than 259
    // bytes when the first 259 bytes held CR or LF.
    return LEmailHeaderText(LStringLongTemplate<char>(text).substr(0, kHeaderFieldLength).c_str());
}

LProcessResult SendHeader(LProcessInterface& process, LSSLSocketTCP& connection,
                          const LEmailSMTPSendData& message, const char* from) {
    LStringLongTemplate<char> subject;
    // The subject is cut and stripped first, so the encoder works on at most 259 raw bytes and
    // then caps its own output at 259.
    LEmailEncodeSubject(subject, FieldValue(message.subject.c_str()).c_str());
    LStringLongTemplate<char> mailer;
    mailer.sprintf("X-Mailer: Zel %s\r\n", s_szProductWebAddress);
    // Caps the mailer line at 2047 bytes, whatever the length of the product web address.
    mailer.resize(std::min(mailer.size(), kMailerLineLength));
    // No empty line ends this block: the Content-Type line written after it, by the text part or
    // the multipart code, carries the blank line that separates headers from body.
    const LStringLongTemplate<char> lines[] = {
        "MIME-Version: 1.0\r\n",
        "From: " + FieldValue(from) + "\r\n",
        "To: " + FieldValue(message.to.c_str()) + "\r\n",
        "Subject: " + subject + "\r\n",
        "Date: " + LEmailDateNow() + "\r\n",
        mailer,
    };
    for (const LStringLongTemplate<char>& line : lines) {
        const LProcessResult sent =
            ProcessSendBytes(process, connection, line.data(), line.size(), kSendTimeout);
        if (sent != LProcessResultSuccess) {
            return sent;
        }
    }
    return LProcessResultSuccess;
}

LProcessResult SendAttachment(LProcessInterface& process, LSSLSocketTCP& connection,
                              const char* boundary, const LStringLongTemplate<char>& path,
                              double base, double span) {
    // The file name goes into both the name and filename parameters, so its line breaks are
    // removed first.
    const LStringLongTemplate<char> name = LEmailHeaderText(LPathGetFileName(path).c_str());
    // The leading CR LF ends the previous part's last line before the boundary delimiter starts.
    const LProcessResult sent =
        SendText(process, connection,
                 "\r\n--%s\r\nContent-Type: %s; name=\"%s\"\r\nContent-Transfer-Encoding: "
                 "base64\r\nContent-Disposition: attachment; filename=\"%s\"\r\n\r\n",
                 boundary, LEmailContentType(path), name.c_str(), name.c_str());
    if (sent != LProcessResultSuccess) {
        return sent;
    }
    // When the file is empty or unreadable, its part headers have still been sent, and the part's
    // body stays empty.
    return ProcessSendEmailDataBase64(process, connection, path.c_str(), base, span);
}

LProcessResult SendMultipart(LProcessInterface& process, LSSLSocketTCP& connection,
                             const LEmailSMTPSendData& message) {
    // The boundary is checked against the body text only.
    const LStringLongTemplate<char> boundary = LEmailChooseBoundary(message.body.c_str());
    LProcessResult sent =
        SendText(process, connection, "Content-Type: multipart/mixed; boundary=%s\r\n\r\n--%s\r\n",
                 boundary.c_str(), boundary.c_str());
    if (sent == LProcessResultSuccess) {
        sent = ProcessSendEmailTextPart(process, connection, message.body.c_str());
    }
    if (sent != LProcessResultSuccess) {
        return sent;
    }
    process.SetProgress(0.3);
    process.SetStatus("Sending Message Attachment(s)", 1);
    // With two attachments, the first runs from 0.3 across 0.3 and the second from 0.6 across 0.3,
    // ending at 0.9.
    const double count = static_cast<double>(message.attachments.size());
    for (size_t j = 0; j < message.attachments.size(); ++j) {
        sent = SendAttachment(process, connection, boundary.c_str(), message.attachments[j],
                              0.3 + static_cast<double>(j) * 0.6 / count, 0.6 / count);
        // After a stop request the message is left unfinished: the caller sees the stop too
        // and never sends the end-of-data line, so nothing more is worth sending.
        if (sent != LProcessResultSuccess || process.IsToStop()) {
            return sent;
        }
    }
    // The closing delimiter ends the multipart body; the end-of-data line is left to the caller.
    return SendText(process, connection, "\r\n--%s--\r\n", boundary.c_str());
}

}  // namespace

LProcessResult ProcessSendEmailBodyLines(LProcessInterface& process, LSSLSocketTCP& connection,
                                         const char* body) {
    // Each line is sent with the longer body timeout, and LEmailForEachBodyLine stops at the first
    // result that is not Success.
    return LEmailForEachBodyLine(body, [&](const LStringLongTemplate<char>& line) {
        return ProcessSendBytes(process, connection, line.data(), line.size(), kBodySendTimeout);
    });
}

LProcessResult ProcessSendEmailTextPart(LProcessInterface& process, LSSLSocketTCP& connection,
                                        const char* body) {
    // The Content-Type line ends with an empty line, which ends the part's headers before the body
    // lines.
    const LProcessResult sent = ProcessSendString(
        process, connection, "Content-Type: text/plain; charset=\"utf-8\"\r\n\r\n", kSendTimeout);
    if (sent != LProcessResultSuccess) {
        return sent;
    }
    return ProcessSendEmailBodyLines(process, connection, body);
}

LProcessResult ProcessSendEmailMessage(LProcessInterface& process, LEmailSMTPSendData& message,
                                       LSSLSocketTCP& connection, const char* from) {
    process.SetProgress(0.2);
    process.SetStatus("Sending Message Text", 1);
    const LProcessResult sent = SendHeader(process, connection, message, from);
    if (sent != LProcessResultSuccess) {
        return sent;
    }
    // Without attachments, the message is a single text/plain body with no boundary.
    if (message.attachments.empty()) {
        return ProcessSendEmailTextPart(process, connection, message.body.c_str());
    }
    return SendMultipart(process, connection, message);
}
