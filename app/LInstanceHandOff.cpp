/*
 * Hands this start's request to a running program. The documents become an OpenDocuments message,
 * while an empty list stays Reopen. The message is framed by LInstanceMessageEncode, sent over a
 * socket from LInstanceConnect, and confirmed by one acknowledgment byte. Every failing step
 * returns false instead of raising an error.
 */
#include "LInstanceHandOff.h"

#include "LCommandPaths.h"
#include "LInstanceConnect.h"
#include "LInstanceMessage.h"
#include "LInstancePlace.h"

#include <sys/socket.h>

namespace {

// A bound for a running program that stopped answering, never the pace of one that answers.
constexpr unsigned int kAnswerBoundMs = 10000;

bool SendAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL: a program that went away is a refusal, not a SIGPIPE.
        const ssize_t count = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        // A zero return counts as a failure too, so the loop cannot spin; a send timeout shows as
        // -1.
        if (count <= 0) {
            return false;
        }
        sent += static_cast<size_t>(count);
    }
    return true;
}

}  // namespace

bool LInstanceHandOffTo(const std::string& socketPath, const std::vector<std::string>& documents) {
    LInstanceMessage message;
    if (!documents.empty()) {
        message.request = LInstanceRequest::OpenDocuments;
        for (const std::string& document : documents) {
            // Paths are made absolute here because the receiver drops relative ones.
            message.paths.push_back(LCommandAbsolutePath(document));
        }
    }
    std::string framed;
    // Encoding fails before any connection for a message over the limit or a path with a zero
    // byte.
    if (!LInstanceMessageEncode(message, framed)) {
        return false;
    }
    LFileDescriptor connection;
    if (LInstanceConnect(socketPath, kAnswerBoundMs, connection) !=
            LInstanceConnectResult::Connected ||
        !SendAll(connection.Get(), framed)) {
        return false;
    }
    char answer = 0;
    // Only the single byte kInstanceAcknowledged counts; a close returns 0 and a timeout -1, both
    // false.
    return recv(connection.Get(), &answer, 1, 0) == 1 && answer == kInstanceAcknowledged;
}

bool LInstanceHandOff(const std::vector<std::string>& documents) {
    const LInstancePlace place = LInstancePlaceFind();
    // An empty socket path means no place for a channel, and nothing is tried.
    return !place.socketPath.empty() && LInstanceHandOffTo(place.socketPath, documents);
}
