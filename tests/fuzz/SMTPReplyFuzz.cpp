// Feeds arbitrary bytes to the SMTP reply readers through a socket pair, cut into segments at
// points the input chooses: the first byte picks the reader, the second seeds the cuts. The
// next segment is written only when the reader has taken everything before it, so each segment
// is one receive; after the last one the peer closes.
#include "LSMTPReply.h"

#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cstdint>
#include <cstring>

namespace {

class Feed : public LProcessInterface {
public:
    Feed(const uint8_t* bytes, size_t count, uint8_t seed, int reader, int writer)
        : data(bytes), size(count), state(seed | 1u), readEnd(reader), peer(writer) {}

    bool IsToStop() override {
        int unread = 0;
        ioctl(readEnd, FIONREAD, &unread);
        if (unread != 0 || peer < 0) {
            return false;
        }
        if (offset == size) {
            close(peer);
            peer = -1;
            return false;
        }
        const size_t length = NextLength(size - offset);
        if (write(peer, data + offset, length) != static_cast<ssize_t>(length)) {
            __builtin_trap();
        }
        offset += length;
        return false;
    }
    LProcessResult ProcessWait(unsigned int) override { return LProcessResultSuccess; }
    LProcessResult ProcessWaitSignal(LSignalObjectRef, unsigned int) override {
        return LProcessResultSuccess;
    }
    LProcessResult ProcessWaitSignalObjectGroup(LSignalObjectGroup&, unsigned int) override {
        return LProcessResultSuccess;
    }
    ~Feed() override {
        if (peer >= 0) {
            close(peer);
        }
    }

private:
    // Mostly short segments, now and then one longer than a receive block.
    size_t NextLength(size_t left) {
        state = state * 1103515245u + 12345u;
        const uint32_t pick = state >> 16;
        const size_t length = (pick & 7) == 0 ? 1 + pick % 700 : 1 + pick % 16;
        return length < left ? length : left;
    }

    const uint8_t* data;
    size_t size;
    size_t offset = 0;
    uint32_t state;
    int readEnd;
    int peer;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair) != 0) {
        return 0;
    }
    LSSLSocketTCP connection;
    connection.socket.Reset(pair[0]);
    Feed feed(data + 2, size - 2, data[1], pair[0], pair[1]);
    int code = -1;
    if ((data[0] & 1) == 0) {
        char text[LSMTPReplyTextSize + 8];
        std::memset(text, 'z', sizeof text);
        if (ProcessRecvSMTPReply(feed, connection, code, text) == LProcessResultSuccess &&
            (code < 0 || code > 999999999)) {
            __builtin_trap();
        }
        const void* end = std::memchr(text, 0, LSMTPReplyTextSize);
        if (end == nullptr || std::strpbrk(text, "\r\n") != nullptr) {
            __builtin_trap();
        }
    } else {
        bool startTLS = false;
        if (ProcessRecvEHLOReply(feed, connection, startTLS, code) == LProcessResultSuccess &&
            (code < 0 || code > 999999999)) {
            __builtin_trap();
        }
    }
    return 0;
}
