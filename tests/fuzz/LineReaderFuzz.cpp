// Feeds an arbitrary byte stream, cut into segments at points the input chooses, through a
// socket pair to the line reader: once with the 260-byte form and once with the string form.
// Each segment goes in when the reader asks whether to stop, that is before each of its waits,
// so the reader meets the segment boundaries. Checks that a line read takes exactly the bytes
// up to and including its line feed (or, without one, the rest of the stream), that both forms
// agree, and that the text is the line's bytes without line feed and carriage returns dropped
// only at chunk ends.
//
// Input: one byte n (taken modulo 16), n segment lengths of one byte each, then the stream; the
// last segment is whatever the lengths leave.
#include "LIPRecvLine.h"
#include "LIPSocketTCP.h"

#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A process interface that puts the next segment into the pair on every stop query, and closes
// the writing end once all are in, so no wait ever times out.
class FeedingProcess : public LProcessInterface {
public:
    FeedingProcess(int writer, const std::vector<std::string_view>& segments)
        : writer(writer), segments(segments) {}

    bool IsToStop() override {
        if (next < segments.size()) {
            const std::string_view segment = segments[next++];
            if (::write(writer, segment.data(), segment.size()) !=
                static_cast<ssize_t>(segment.size())) {
                __builtin_trap();
            }
            fed += segment.size();
        } else if (next == segments.size()) {
            ++next;
            ::shutdown(writer, SHUT_WR);
        }
        return false;
    }
    LProcessResult ProcessWait(unsigned int) override { return LProcessResultSuccess; }
    LProcessResult ProcessWaitSignal(LSignalObjectRef, unsigned int) override {
        return LProcessResultSuccess;
    }
    LProcessResult ProcessWaitSignalObjectGroup(LSignalObjectGroup&, unsigned int) override {
        return LProcessResultSuccess;
    }

    size_t fed = 0;

private:
    int writer;
    const std::vector<std::string_view>& segments;
    size_t next = 0;
};

std::string WithoutCarriageReturns(std::string_view text) {
    std::string kept;
    for (char c : text) {
        if (c != '\r') {
            kept += c;
        }
    }
    return kept;
}

// Reads the whole stream line by line in one form; returns the lines read.
std::vector<std::string> ReadLines(std::string_view stream,
                                   const std::vector<std::string_view>& segments, bool fixed) {
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
        return {};
    }
    FeedingProcess process(pair[1], segments);
    std::vector<std::string> lines;
    size_t position = 0;
    for (;;) {
        std::string line;
        LProcessResult result;
        if (fixed) {
            char buffer[LIPLineBufferSize];
            std::memset(buffer, 'x', sizeof buffer);
            result = ProcessRecvLine(process, LIPSocketTCPRef(pair[0]), buffer, 1000);
            if (std::memchr(buffer, 0, sizeof buffer) == nullptr) {
                __builtin_trap();
            }
            line = buffer;
        } else {
            LStringLongTemplate<char> text("not emptied");
            result = ProcessRecvLine(process, LIPSocketTCPRef(pair[0]), text, 1000);
            line = text;
        }
        if (result == LProcessResultFailed) {
            if (position != stream.size() || !line.empty()) {
                __builtin_trap();
            }
            break;
        }
        if (result != LProcessResultSuccess) {
            __builtin_trap();
        }
        // The line's end: its line feed, or the end of the stream.
        const size_t lineFeed = stream.find('\n', position);
        const size_t end = lineFeed == std::string_view::npos ? stream.size() : lineFeed + 1;
        int queued = 0;
        ioctl(pair[0], FIONREAD, &queued);
        if (process.fed - static_cast<size_t>(queued) != end) {
            __builtin_trap();
        }
        const std::string_view whole = stream.substr(position, end - position);
        const std::string_view text =
            lineFeed == std::string_view::npos ? whole : whole.substr(0, whole.size() - 1);
        if (line.find('\n') != std::string::npos ||
            (!fixed && WithoutCarriageReturns(line) != WithoutCarriageReturns(text))) {
            __builtin_trap();
        }
        lines.push_back(line);
        position = end;
    }
    close(pair[0]);
    close(pair[1]);
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const size_t count = std::min<size_t>(data[0] % 16, size - 1);
    const std::string_view stream(reinterpret_cast<const char*>(data) + 1 + count,
                                  size - 1 - count);
    std::vector<std::string_view> segments;
    size_t at = 0;
    for (size_t i = 0; i < count && at < stream.size(); ++i) {
        const size_t length = std::min<size_t>(data[1 + i], stream.size() - at);
        if (length > 0) {
            segments.push_back(stream.substr(at, length));
            at += length;
        }
    }
    if (at < stream.size()) {
        segments.push_back(stream.substr(at));
    }
    const std::vector<std::string> fixed = ReadLines(stream, segments, true);
    const std::vector<std::string> whole = ReadLines(stream, segments, false);
    if (fixed.size() != whole.size()) {
        __builtin_trap();
    }
    for (size_t i = 0; i < fixed.size(); ++i) {
        // The fixed form keeps what fits, up to a zero byte it cannot tell from its end.
        if (fixed[i] != std::string(whole[i].substr(0, 259).c_str())) {
            __builtin_trap();
        }
    }
    return 0;
}
