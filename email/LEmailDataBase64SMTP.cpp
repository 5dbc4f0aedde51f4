#include "LEmailBase64Lines.h"
#include "LEmailFileBase64.h"
#include "LEmailMessageSMTP.h"

namespace {

constexpr unsigned int kLineSendTimeout = 20000;

}  // namespace

LProcessResult ProcessSendEmailStringBase64(LProcessInterface& process, LSSLSocketTCP& connection,
                                            const void* bytes, size_t length) {
    for (const LStringLongTemplate<char>& line : LEmailBase64Lines(bytes, length)) {
        const LProcessResult sent =
            ProcessSendBytes(process, connection, line.data(), line.size(), kLineSendTimeout);
        if (sent != LProcessResultSuccess) {
            return sent;
        }
    }
    return LProcessResultSuccess;
}

LProcessResult ProcessSendEmailDataBase64(LProcessInterface& process, LSSLSocketTCP& connection,
                                          const char* path, double base, double span) {
    LProcessResult sendResult;
    const LEmailFileEnd end = LEmailStreamFile(
        process, path, base, span,
        [&](const unsigned char* bytes, size_t length) {
            return ProcessSendEmailStringBase64(process, connection, bytes, length);
        },
        sendResult);
    // An empty or unreadable file leaves its part empty; after a stop request the caller sees
    // the stop and never sends the end-of-data line.
    return end == LEmailFileEnd::SendFailed ? sendResult : LProcessResultSuccess;
}
