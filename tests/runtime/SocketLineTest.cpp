#include "LFixedLengthStringWriterTemplate.h"
#include "LIPRecvLine.h"
#include "LIPSocketTCP.h"
#include "SocketPeers.h"
#include "TestPeer.h"
#include "TestProcess.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

TEST(SocketLineChunk, EndsAfterTheFirstLineFeedAndDropsItsEnding) {
    struct Case {
        std::string seen;
        size_t take;
        size_t keep;
        bool complete;
    } cases[] = {
        {"abc\n", 4, 3, true},
        {"abc\r\n", 5, 3, true},
        {"abc\r\r\n", 6, 4, true},  // one carriage return goes, not two
        {"abc\r", 4, 3, false},     // a CR LF split in two leaves nothing
        {"\n", 1, 0, true},
        {"\r\n", 2, 0, true},
        {"\r", 1, 0, false},
        {"a\rb", 3, 3, false},       // a carriage return inside a chunk stays
        {"ab\nnext\n", 3, 2, true},  // never past the line's end
        {"a\0b\n"s, 4, 3, true},     // a zero byte ends nothing
        {"abc", 3, 3, false},
    };
    for (const Case& c : cases) {
        const LIPLineChunk chunk = LIPLineChunkOf(c.seen.data(), c.seen.size());
        EXPECT_EQ(chunk.take, c.take) << c.seen;
        EXPECT_EQ(chunk.keep, c.keep) << c.seen;
        EXPECT_EQ(chunk.complete, c.complete) << c.seen;
    }
}

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

std::string Send(const std::string& bytes) {
    return "send:" + Hex(bytes);
}

// The line peer playing actions, and the program's connection to it.
struct LinePeer {
    std::unique_ptr<TestPeer> peer;
    TestProcess process;
    LIPSocketTCP socket;

    explicit LinePeer(const std::vector<std::string>& actions)
        : peer(std::make_unique<TestPeer>(PeerCommand("line_peer.py", actions))) {
        if (peer->Started()) {
            const std::string host = LoopbackHost(peer->Port());
            ProcessConnect(process, socket, host.c_str(), 0, 20000);
        }
        process.stopQueries = 0;
    }
    bool Connected() const { return peer->Started() && socket.IsOpen(); }

    // Blocks (at most 20 s, the bound of a broken peer) until the peer's bytes have arrived.
    bool WaitForBytes() const {
        pollfd entry{socket.Get(), POLLIN, 0};
        return poll(&entry, 1, 20000) == 1;
    }

    // One line in the chosen form; the fixed form's text ends at its terminating zero.
    LProcessResult Read(bool fixed, std::string& line, unsigned int timeout = 20000) {
        if (fixed) {
            char buffer[LIPLineBufferSize];
            const LProcessResult result = ProcessRecvLine(process, socket, buffer, timeout);
            line = buffer;
            return result;
        }
        LStringLongTemplate<char> text("left from before");
        const LProcessResult result = ProcessRecvLine(process, socket, text, timeout);
        line = text;
        return result;
    }
};

// What the fixed form keeps of a line the string form reads whole.
std::string FixedFormOf(const std::string& line) {
    return std::string(line.substr(0, 259).c_str());
}

// Each stream is read line by line in both forms until the peer's close fails a read.
TEST(SocketLineReader, LinesOfAStreamInBothForms) {
    const std::string longLine(300, 'A');
    const std::string edge(47, 'x');  // the 48-byte look ends on what follows
    struct Case {
        const char* what;
        std::vector<std::string> segments;
        std::vector<std::string> lines;
    } cases[] = {
        {"a long line, then the next", {longLine + "\nnext\r\n"}, {longLine, "next"}},
        {"closing mid-line", {"abc"}, {"abc"}},
        {"empty lines", {"\r\n\n\r\nz\n"}, {"", "", "", "z"}},
        {"a carriage return inside a chunk", {"a\rb\r\n"}, {"a\rb"}},
        {"a zero byte", {"a\0b\r\nc\n"s}, {"a\0b"s, "c"}},
        {"CR LF across the 48-byte look", {edge + "\r\nnext\n"}, {edge, "next"}},
        {"a lone CR ending a 48-byte look", {edge + "\ry\n"}, {edge + "y"}},
    };
    for (const Case& c : cases) {
        for (const bool fixed : {true, false}) {
            std::vector<std::string> actions;
            for (const std::string& segment : c.segments) {
                actions.push_back(Send(segment));
            }
            actions.push_back("close");
            LinePeer peer(actions);
            ASSERT_TRUE(peer.Connected()) << c.what;
            std::string line;
            for (const std::string& expected : c.lines) {
                EXPECT_EQ(peer.Read(fixed, line), LProcessResultSuccess) << c.what;
                EXPECT_EQ(line, fixed ? FixedFormOf(expected) : expected) << c.what;
            }
            EXPECT_EQ(peer.Read(fixed, line), LProcessResultFailed) << c.what;
            EXPECT_EQ(line, "") << c.what;
        }
    }
}

// 'abc' CR arrives alone; the peer sends the line feed only once the reader, having taken the
// first chunk, asks about stopping before its second wait.
TEST(SocketLineReader, CarriageReturnAndLineFeedInTwoSegments) {
    for (const bool fixed : {true, false}) {
        LinePeer peer({Send("abc\r"), "wait", Send("\n"), Send("tail\n"), "close"});
        ASSERT_TRUE(peer.Connected());
        ASSERT_TRUE(peer.WaitForBytes());
        peer.process.stopWhen = [&peer] {
            if (peer.process.stopQueries == 2) {
                send(peer.socket.Get(), "go", 1, MSG_NOSIGNAL);
            }
            return false;
        };
        std::string line;
        EXPECT_EQ(peer.Read(fixed, line), LProcessResultSuccess);
        EXPECT_EQ(line, "abc");
        EXPECT_GE(peer.process.stopQueries, 2u);
        EXPECT_EQ(peer.Read(fixed, line), LProcessResultSuccess);
        EXPECT_EQ(line, "tail");
    }
}

// Header lines and then the raw bytes behind them, on one socket: nothing is read ahead.
TEST(SocketLineReader, RawBytesFollowTheLines) {
    std::string raw;
    for (int i = 0; i < 300; ++i) {
        raw += static_cast<char>(i * 7);
    }
    const std::string header = "Status: ok\r\n" + std::string(60, 'h') + "\r\n\r\n";
    LinePeer peer({Send(header + raw), "close"});
    ASSERT_TRUE(peer.Connected());
    std::string line;
    for (const std::string& expected : {"Status: ok"s, std::string(60, 'h'), ""s}) {
        EXPECT_EQ(peer.Read(false, line), LProcessResultSuccess);
        EXPECT_EQ(line, expected);
    }
    std::string body(raw.size(), 0);
    size_t received = 0;
    EXPECT_EQ(
        ProcessRecvBytes(peer.process, peer.socket, body.data(), body.size(), received, 20000),
        LProcessResultSuccess);
    EXPECT_EQ(body, raw);
}

// A peer that sends part of a line and then nothing: a stop keeps the part; a time-out after
// the first chunk is the end of the line; a time-out before any byte fails.
TEST(SocketLineReader, StopsAndTimeOutsMidLine) {
    for (const bool fixed : {true, false}) {
        LinePeer stopped({Send("abc"), "wait"});
        ASSERT_TRUE(stopped.Connected());
        ASSERT_TRUE(stopped.WaitForBytes());
        stopped.process.stopWhen = [&stopped] { return stopped.process.stopQueries == 3; };
        std::string line;
        EXPECT_EQ(stopped.Read(fixed, line, 60000), LProcessResultStopped);
        EXPECT_EQ(line, "abc");

        LinePeer silent({Send("abc"), "wait"});
        ASSERT_TRUE(silent.Connected());
        ASSERT_TRUE(silent.WaitForBytes());
        EXPECT_EQ(silent.Read(fixed, line, 0), LProcessResultSuccess);
        EXPECT_EQ(line, "abc");
        EXPECT_EQ(silent.Read(fixed, line, 0), LProcessResultFailed);
        EXPECT_EQ(line, "");
    }
}

TEST(SocketLineReader, FixedWriterKeepsWhatFitsOfEveryChunk) {
    LinePeer peer({Send(std::string(100, 'q') + "\n"), "close"});
    ASSERT_TRUE(peer.Connected());
    char buffer[11];
    LFixedLengthStringWriterTemplate<char> writer(buffer, 10);
    EXPECT_EQ(ProcessRecvLineToWriter(peer.process, peer.socket, writer, 20000),
              LProcessResultSuccess);
    EXPECT_EQ(std::string(buffer), std::string(10, 'q'));
    std::string line;
    EXPECT_EQ(peer.Read(false, line), LProcessResultFailed);  // the rest of the line went too
}

}  // namespace
