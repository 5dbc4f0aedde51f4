#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What a second start hands to the running program, one message a connection, framed with its
// length: 4 bytes of body length (big-endian), then the body: one byte of kind, and for open
// documents every path followed by a zero byte. The receiver answers one byte,
// kInstanceAcknowledged, once it has taken the request; anything else (a close) is a refusal.
enum class LInstanceRequest : unsigned char {
    Reopen = 1,
    OpenDocuments = 2,
};

struct LInstanceMessage {
    LInstanceRequest request = LInstanceRequest::Reopen;
    std::vector<std::string> paths;  // open documents only: at least one, none empty

    bool operator==(const LInstanceMessage&) const = default;
};

// The most a whole framed message may take; the receiver drops a longer one unread.
inline constexpr size_t kInstanceMessageLimit = size_t{1} << 20;
inline constexpr char kInstanceAcknowledged = 0x06;

// The framed bytes of message. False when it cannot be sent as such: over the limit, open
// documents without a path, or a path that is empty or holds a zero byte.
bool LInstanceMessageEncode(const LInstanceMessage& message, std::string& framed);

enum class LInstanceDecode {
    Incomplete,  // a sound beginning: wait for more
    Complete,    // message holds what was sent
    Malformed,   // drop it and close the connection
};

// Reads everything received on one connection so far.
LInstanceDecode LInstanceMessageDecode(std::string_view received, LInstanceMessage& message);
