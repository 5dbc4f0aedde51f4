// Command lines and the domain of an address.

#include "LEmailAddressDomain.h"
#include "LSMTPCommand.h"
#include "TestProcess.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace {

// What the command sender put on the wire.
std::string SentLine(const char* prefix, const char* argument, const char* suffix) {
    // One call's whole command line fits in the socket buffer, so a single read of up to 1024
    // bytes takes everything that was sent.
    int pair[2];
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, pair), 0);
    LSSLSocketTCP connection;
    // The connection keeps pair[0]; pair[1] is closed here after the read.
    connection.socket.Reset(pair[0]);
    TestProcess process;
    EXPECT_EQ(ProcessSendEmailSMTPSend(process, connection, prefix, argument, suffix),
              LProcessResultSuccess);
    char bytes[1024];
    const ssize_t count = read(pair[1], bytes, sizeof bytes);
    close(pair[1]);
    return count > 0 ? std::string(bytes, static_cast<size_t>(count)) : std::string();
}

TEST(SMTPCommand, JoinsDropsLineBreaksOfTheArgumentAndCutsItToKeepTheLineEnd) {
    EXPECT_EQ(SentLine("MAIL FROM:<", "a@b.test", ">\r\n"), "MAIL FROM:<a@b.test>\r\n");
    // Line breaks are removed from the argument only, so "\r\nDATA\r\nX" cannot start a new
    // command and ends up inside the same line.
    EXPECT_EQ(SentLine("RCPT TO:<", "a@b.test>\r\nDATA\r\nX", ">\r\n"),
              "RCPT TO:<a@b.test>DATAX>\r\n");
    const std::string longAddress(300, 'a');
    // "RCPT TO:<" is 9 bytes and ">\r\n" is 3, so an argument cut to 247 keeps the whole line at
    // 259 bytes with its line end intact.
    EXPECT_EQ(SentLine("RCPT TO:<", longAddress.c_str(), ">\r\n"),
              "RCPT TO:<" + std::string(247, 'a') + ">\r\n");
}

TEST(SMTPCommand, DomainIsWhatFollowsTheLastAt) {
    struct {
        const char* address;
        bool found;
        const char* domain;
    } const cases[] = {
        {"user@example.test", true, "example.test"},
        {"\"a@b\"@c.test", true, "c.test"},
        {"user@mail.test:2525", true, "mail.test:2525"},
        {"user@", false, ""},
        {"no-at-sign", false, ""},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        // The buffer starts as "stale" so each case shows that the domain is also emptied when no
        // domain is found.
        char domain[LTextBufferSize] = "stale";
        EXPECT_EQ(GetServerFromEmailAddress(c.address, domain), c.found) << c.address;
        EXPECT_STREQ(domain, c.domain) << c.address;
    }
    char domain[LTextBufferSize];
    const std::string longDomain = "u@" + std::string(400, 'd');
    EXPECT_TRUE(GetServerFromEmailAddress(longDomain.c_str(), domain));
    // A 400-byte domain is cut to 259 bytes and still counts as found.
    EXPECT_EQ(std::string(domain), std::string(259, 'd'));
}

}  // namespace
