/*
 * Frames and unframes the single message a second start sends: a 4-byte big-endian body length, a
 * kind byte, and for OpenDocuments zero-terminated paths. Encode checks the size limit as it
 * appends each path. Decode is called on everything received so far and says whether to wait, act
 * or drop, judging the length before the whole body has arrived.
 */
#include "LInstanceMessage.h"

#include <cstdint>
#include <utility>

namespace {

constexpr size_t kLengthSize = 4;

bool DecodePaths(std::string_view list, std::vector<std::string>& paths) {
    // The list must end with a zero byte, so the last path is terminated too; an empty list is
    // refused, which demands at least one path.
    if (list.empty() || list.back() != '\0') {
        return false;
    }
    while (!list.empty()) {
        const size_t end = list.find('\0');
        // An empty path, from two zeros in a row or a zero right after the kind byte, is
        // malformed.
        if (end == 0) {
            return false;
        }
        paths.emplace_back(list.substr(0, end));
        list.remove_prefix(end + 1);
    }
    return true;
}

}  // namespace

bool LInstanceMessageEncode(const LInstanceMessage& message, std::string& framed) {
    std::string body(1, static_cast<char>(message.request));
    if (message.request == LInstanceRequest::OpenDocuments) {
        if (message.paths.empty()) {
            return false;
        }
        for (const std::string& path : message.paths) {
            if (path.empty() || path.find('\0') != std::string::npos) {
                return false;
            }
            body += path;
            body += '\0';
            // Checked after each path, so an oversized message fails as soon as it passes the
            // limit.
            if (kLengthSize + body.size() > kInstanceMessageLimit) {
                return false;
            }
        }
    }
    // The cast cannot truncate, since the body stays under kInstanceMessageLimit.
    const uint32_t length = static_cast<uint32_t>(body.size());
    framed.clear();
    // Most significant byte first: a body of 258 bytes gives 00 00 01 02.
    for (int shift = 24; shift >= 0; shift -= 8) {
        framed += static_cast<char>((length >> shift) & 0xFF);
    }
    framed += body;
    return true;
}

LInstanceDecode LInstanceMessageDecode(std::string_view received, LInstanceMessage& message) {
    if (received.size() < kLengthSize) {
        return LInstanceDecode::Incomplete;
    }
    uint32_t length = 0;
    for (size_t i = 0; i < kLengthSize; ++i) {
        // Going through unsigned char keeps bytes above 0x7F from sign-extending into the length.
        length = (length << 8) | static_cast<unsigned char>(received[i]);
    }
    // Judged on the length alone, before the body arrives: nothing waits for a megabyte.
    if (length == 0 || length > kInstanceMessageLimit - kLengthSize) {
        return LInstanceDecode::Malformed;
    }
    if (received.size() < kLengthSize + length) {
        return LInstanceDecode::Incomplete;
    }
    if (received.size() > kLengthSize + length) {
        return LInstanceDecode::Malformed;  // one message a connection
    }
    const std::string_view body = received.substr(kLengthSize);
    LInstanceMessage decoded;
    // Any byte is cast first, and the switch's default refuses kinds other than Reopen and
    // OpenDocuments.
    decoded.request = static_cast<LInstanceRequest>(body.front());
    switch (decoded.request) {
        case LInstanceRequest::Reopen:
            if (body.size() != 1) {
                return LInstanceDecode::Malformed;
            }
            break;
        case LInstanceRequest::OpenDocuments:
            if (!DecodePaths(body.substr(1), decoded.paths)) {
                return LInstanceDecode::Malformed;
            }
            break;
        default:
            return LInstanceDecode::Malformed;
    }
    // message is written only on Complete, so a malformed input leaves the caller's message as it
    // was.
    message = std::move(decoded);
    return LInstanceDecode::Complete;
}
