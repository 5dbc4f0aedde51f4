// The reply readers over a real socket pair, the peer's bytes arriving in exactly the segments
// a case gives: the next segment is written only once the reader has taken everything before it
// and asks whether to stop before its next wait.

#include "LSMTPReply.h"
#include "TestProcess.h"

#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

// Paces the peer through stopWhen. Each time the reader asks whether to stop and has already taken
// every byte written, the next segment is written; after the last one the peer end is closed when
// closeAtEnd is set. stopWhen always answers false, so the feed never stops a run by itself.
class SegmentFeed {
public:
    explicit SegmentFeed(std::vector<std::string> parts) : segments(std::move(parts)) {
        int pair[2];
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, pair), 0);
        connection.socket.Reset(pair[0]);
        peer = pair[1];
        process.stopWhen = [this] {
            int unread = 0;
            // FIONREAD gives how many bytes are waiting unread in the connection's receive buffer.
            ioctl(connection.socket.Get(), FIONREAD, &unread);
            if (unread == 0 && next < segments.size()) {
                const std::string& segment = segments[next++];
                EXPECT_EQ(write(peer, segment.data(), segment.size()),
                          static_cast<ssize_t>(segment.size()));
            } else if (unread == 0 && closeAtEnd && peer >= 0) {
                close(peer);
                peer = -1;
            }
            return false;
        };
    }
    // The peer end is closed only if the feed has not already closed it, in which case peer is -1.
    ~SegmentFeed() {
        if (peer >= 0) {
            close(peer);
        }
    }
    // Bytes the reader left unread after the reply.
    size_t Unread() {
        int unread = 0;
        ioctl(connection.socket.Get(), FIONREAD, &unread);
        return static_cast<size_t>(unread);
    }

    std::vector<std::string> segments;
    // Index of the next segment to write; it equals segments.size() once all have been written.
    size_t next = 0;
    bool closeAtEnd = true;
    int peer = -1;
    LSSLSocketTCP connection;
    TestProcess process;
};

// One reply. text is what the reply-text buffer must hold afterwards, and startTLS is what the
// EHLO reader must report.
struct ReplyCase {
    const char* name;
    std::vector<std::string> segments;
    int code;
    std::string text;  // what the capture holds
    bool startTLS;
};

// gtest prints only the case name when it reports a failing parameter.
void PrintTo(const ReplyCase& c, std::ostream* out) {
    *out << c.name;
}

const std::string LongLine(600, 'x');

const ReplyCase replyCases[] = {
    {"one line", {"250 OK\r\n"}, 250, "", false},
    {"continuation lines in two segments", {"250-first\r\n", "250 last\r\n"}, 250, "", false},
    {"a greeting of three characters", {"220\r\n"}, 220, "", false},
    {"three characters and a bare line feed", {"220\n"}, 220, "", false},
    {"a segment ending inside the code", {"25", "0-a\r\n2", "51 b\r\n"}, 251, "", false},
    {"a continuation mark split from its code", {"250", "-a\r\n354 go\r\n"}, 354, "", false},
    {"a line longer than a block", {"250-" + LongLine + "\r\n", "550 no\r\n"}, 550, "", false},
    {"a line without a number", {"hello\r\n"}, 0, "", false},
    {"the reason after the first colon",
     {"550 5.1.1 <a@b.test>: Recipient address rejected\r\n"},
     550,
     " Recipient address rejected",
     false},
    {"each segment's first colon starts its own capture",
     {"550-a: first\r\n", "550 b: second\r\n"},
     550,
     " first second",
     false},
    {"the capture keeps 259 characters",
     {"550 x:" + std::string(300, 'r') + "\r\n"},
     550,
     std::string(259, 'r'),
     false},
    {"STARTTLS in an early line of the EHLO reply",
     {"250-smtp.test\r\n250-STARTTLS\r\n", "250-" + LongLine + "\r\n", "250 OK\r\n"},
     250,
     "",
     true},
    {"STARTTLS split across segments", {"250-START", "TLS\r\n250 OK\r\n"}, 250, "", true},
    {"STARTTLS after a false start", {"250-SSTARTSTARTTLS\r\n250 OK\r\n"}, 250, "", true},
    {"no STARTTLS", {"250-smtp.test\r\n250-STARTLS\r\n250 AUTH LOGIN\r\n"}, 250, "", false},
};

class ReplyReaders : public testing::TestWithParam<ReplyCase> {};

// Each case runs twice, with a fresh feed each time: once through the plain reply reader and once
// through the EHLO reader.
TEST_P(ReplyReaders, CodeCaptureAndOffer) {
    const ReplyCase& c = GetParam();
    {
        SegmentFeed feed(c.segments);
        int code = -1;
        char text[LSMTPReplyTextSize];
        ASSERT_EQ(ProcessRecvSMTPReply(feed.process, feed.connection, code, text),
                  LProcessResultSuccess);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(std::string(text), c.text);
        // All segments were written only if the reader kept reading until the segment that holds
        // the final line.
        EXPECT_EQ(feed.next, feed.segments.size()) << "the reply ended before its last line";
    }
    {
        SegmentFeed feed(c.segments);
        int code = -1;
        // The flag starts as the opposite of the expected value, so the reader must set it either
        // way.
        bool startTLS = !c.startTLS;
        ASSERT_EQ(ProcessRecvEHLOReply(feed.process, feed.connection, startTLS, code),
                  LProcessResultSuccess);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(startTLS, c.startTLS);
    }
}

// Test names may hold only letters, digits and '_', so every other character of a case name
// becomes '_'.
INSTANTIATE_TEST_SUITE_P(Cases, ReplyReaders, testing::ValuesIn(replyCases),
                         [](const testing::TestParamInfo<ReplyCase>& caseInfo) {
                             std::string name;
                             for (const char* c = caseInfo.param.name; *c; ++c) {
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

TEST(ReplyReaders, BytesAfterTheReplyInItsBlockAreDropped) {
    // Two replies in one segment; only the first is wanted.
    SegmentFeed feed({"250 OK\r\n354 next\r\n"});
    int code = 0;
    ASSERT_EQ(ProcessRecvSMTPReply(feed.process, feed.connection, code), LProcessResultSuccess);
    EXPECT_EQ(code, 250);
    // No bytes are left in the socket, so the second reply was read along with the first and not
    // kept.
    EXPECT_EQ(feed.Unread(), 0u);
}

TEST(ReplyReaders, AClosedConnectionFailsAndAStopStops) {
    {
        // Only a continuation line arrives before the peer closes, so the reply never ends.
        SegmentFeed feed({"250-first\r\n"});
        int code = 0;
        bool startTLS = false;
        EXPECT_EQ(ProcessRecvEHLOReply(feed.process, feed.connection, startTLS, code),
                  LProcessResultFailed);
    }
    {
        SegmentFeed feed({"250-first\r\n"});
        feed.closeAtEnd = false;
        auto feedNext = feed.process.stopWhen;
        // The replacement no longer writes segments, so the original pacing function is kept and
        // called once below to write the only segment. The stop comes once that segment has been
        // written and read.
        feed.process.stopWhen = [&] { return feed.next == 1 && feed.Unread() == 0; };
        feedNext();
        int code = 0;
        EXPECT_EQ(ProcessRecvSMTPReply(feed.process, feed.connection, code), LProcessResultStopped);
    }
}

}  // namespace
