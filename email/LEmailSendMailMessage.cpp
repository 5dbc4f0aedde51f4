/*
 * Writes a message to a sendmail tool through a buffered pipe: the header lines, an optional
 * multipart wrapper, the text body in one write, and each attachment as Base64 streamed from its
 * file. LEmailSendMailWrite does nothing once the pipe's state is no longer Success, so the code
 * writes on and checks pipe.state only after each attachment and at the final flush. The result is
 * that flush's state, unless a stop request or a failed write ended an attachment.
 */
#include "LEmailSendMailMessage.h"

#include "LEmailBase64Lines.h"
#include "LEmailChooseBoundary.h"
#include "LEmailFileBase64.h"
#include "LEmailHeaderText.h"
#include "LPath.h"

#include <cstdarg>

namespace {

constexpr size_t kFromLength = 259;

// The format attribute lets the compiler check each call's arguments against its format string.
void WriteText(LEmailSendMailPipe& pipe, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

void WriteText(LEmailSendMailPipe& pipe, const char* format, ...) {
    LStringLongTemplate<char> text;
    va_list args;
    va_start(args, format);
    LFormatAppend(text, format, args);
    va_end(args);
    LEmailSendMailWrite(pipe, text);
}

}  // namespace

// Always returns Success; a failed write shows only in pipe.state, which the callers read.
LProcessResult ProcessSendEmailStringSendMailBase64(LProcessInterface& /*process*/,
                                                    LEmailSendMailPipe& pipe, const void* bytes,
                                                    size_t length) {
    for (const LStringLongTemplate<char>& line : LEmailBase64Lines(bytes, length)) {
        LEmailSendMailWrite(pipe, line);
    }
    return LProcessResultSuccess;
}

LProcessResult ProcessSendEmailSendMailDataBase64(LProcessInterface& process,
                                                  LEmailSendMailPipe& pipe, const char* path,
                                                  double base, double span) {
    LProcessResult sendResult;
    const LEmailFileEnd end = LEmailStreamFile(
        process, path, base, span,
        [&](const unsigned char* bytes, size_t length) {
            // The lambda returns the pipe's state, so a write failure during a block ends the
            // stream as SendFailed.
            ProcessSendEmailStringSendMailBase64(process, pipe, bytes, length);
            return pipe.state;
        },
        sendResult);
    switch (end) {
        case LEmailFileEnd::Complete:
            return LProcessResultSuccess;
        case LEmailFileEnd::Stopped:
            return LProcessResultStopped;
        case LEmailFileEnd::SendFailed:
            return sendResult;
        // An unreadable file becomes Failed; the caller passes it over while pipe.state is still
        // Success.
        case LEmailFileEnd::Unreadable:
            break;
    }
    return LProcessResultFailed;
}

LProcessResult ProcessWriteEmailSendMailMessage(LProcessInterface& process,
                                                const LEmailSendProcessSendMail& message,
                                                LEmailSendMailPipe& pipe) {
    // Only From is cut to 259 bytes here; To and Subject are written whole, without their line
    // breaks.
    const LStringLongTemplate<char> from =
        LEmailHeaderText(message.from.substr(0, kFromLength).c_str());
    WriteText(pipe, "Mime-Version: 1.0\nFrom: %s\nTo: %s\nSubject: %s\n", from.c_str(),
              LEmailHeaderText(message.to.c_str()).c_str(),
              LEmailHeaderText(message.subject.c_str()).c_str());
    const size_t count = message.attachments.size();
    const LStringLongTemplate<char> boundary = LEmailChooseBoundary(message.body.c_str());
    if (count != 0) {
        WriteText(pipe, "Content-Type: multipart/mixed; boundary=%s\n\n--%s\n", boundary.c_str(),
                  boundary.c_str());
    }
    // The body is written in one piece, without line splitting or dot-stuffing and without a
    // trailing line break; the next part starts with its own LF.
    WriteText(pipe, "Content-Type: text/plain; charset=\"utf-8\"\n\n%s", message.body.c_str());
    for (size_t j = 0; j < count; ++j) {
        const LStringLongTemplate<char> name =
            LEmailHeaderText(LPathGetFileName(message.attachments[j]).c_str());
        WriteText(pipe,
                  "\n--%s\nContent-Type: application/octet-stream; name=\"%s\"\n"
                  "Content-Transfer-Encoding: base64\nContent-Disposition: attachment; "
                  "filename=\"%s\"\n\n",
                  boundary.c_str(), name.c_str(), name.c_str());
        // For example, three attachments get bases 0.3, 0.5 and 0.7, each with a span of 0.2.
        const double share = static_cast<double>(count);
        const LProcessResult sent = ProcessSendEmailSendMailDataBase64(
            process, pipe, message.attachments[j].c_str(),
            0.3 + static_cast<double>(j) * 0.6 / share, 0.6 / share);
        // An empty or unreadable file is passed over: its part stays empty.
        if (sent == LProcessResultStopped || pipe.state != LProcessResultSuccess) {
            // A stop takes precedence over the pipe's state; otherwise, the pipe's failed state is
            // returned.
            return sent == LProcessResultStopped ? sent : pipe.state;
        }
    }
    // The closing delimiter is written only when a multipart wrapper was opened.
    if (count != 0) {
        WriteText(pipe, "\n--%s--\n", boundary.c_str());
    }
    // The flush writes whatever is still gathered and returns the pipe's final state.
    return LEmailSendMailFlush(pipe);
}
