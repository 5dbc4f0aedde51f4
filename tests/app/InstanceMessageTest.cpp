/*
 * Tests the framing of messages that a later start sends to the running instance: a 4-byte length,
 * one kind byte, then, for OpenDocuments, each path followed by a zero byte. Framed encodes
 * through LInstanceMessageEncode, and Frame builds frames by hand so that malformed bodies can be
 * fed to LInstanceMessageDecode. The decoder answers Complete, Incomplete or Malformed, and the
 * tests check that only a whole, well-formed frame is Complete and that nothing over
 * kInstanceMessageLimit is produced or accepted.
 */
#include "LInstanceMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Framed(const LInstanceMessage& message) {
    std::string framed;
    EXPECT_TRUE(LInstanceMessageEncode(message, framed));
    return framed;
}

// A body with its length in front, as the sender frames it.
std::string Frame(const std::string& body) {
    // The length is written most significant byte first, so a 7-byte body is preceded by the bytes
    // 0, 0, 0, 7.
    const uint32_t n = static_cast<uint32_t>(body.size());
    return std::string{static_cast<char>(n >> 24), static_cast<char>(n >> 16),
                       static_cast<char>(n >> 8), static_cast<char>(n)} +
           body;
}

LInstanceMessage Open(std::vector<std::string> paths) {
    return {LInstanceRequest::OpenDocuments, std::move(paths)};
}

}  // namespace

TEST(InstanceMessage, WhatIsEncodedDecodesAsItWasAndEveryShorterPrefixIsIncomplete) {
    const LInstanceMessage messages[] = {
        {LInstanceRequest::Reopen, {}},
        Open({"/home/ann/box.zel"}),
        Open({"/a b/c.zel", "/d/\xc3\xa9t\xc3\xa9\n.cry", "/e"}),
        Open({std::string(1000, 'x')}),
    };
    for (const LInstanceMessage& message : messages) {
        const std::string framed = Framed(message);
        LInstanceMessage decoded;
        ASSERT_EQ(LInstanceMessageDecode(framed, decoded), LInstanceDecode::Complete);
        EXPECT_EQ(decoded, message);
        // Every cut, from 0 bytes up to one short of the whole, must read as Incomplete, not
        // Malformed, so that a reader can keep waiting for more bytes.
        for (size_t size = 0; size < framed.size(); ++size) {
            ASSERT_EQ(LInstanceMessageDecode(std::string_view(framed).substr(0, size), decoded),
                      LInstanceDecode::Incomplete)
                << size;
        }
    }
    EXPECT_EQ(Framed({LInstanceRequest::Reopen, {}}), Frame("\x01"));
    // Kind 2, then "/a", a zero, "/b", a zero: 7 bytes, given as an explicit length because the
    // literal holds zeros.
    EXPECT_EQ(Framed(Open({"/a", "/b"})), Frame(std::string("\x02/a\0/b\0", 7)));
}

TEST(InstanceMessage, WhatCannotBeSentIsNotEncoded) {
    // Worked: a path of room bytes plus its ending zero makes 4 + 1 + room + 1 =
    // kInstanceMessageLimit + 1 bytes, one too many.
    const size_t room = kInstanceMessageLimit - 4 - 1;  // less the length and the kind
    // Refused: an open with no paths, one with an empty path, one whose path holds a zero byte
    // that would end it early, and one a byte over the limit.
    const LInstanceMessage refused[] = {
        Open({}), Open({"/a", ""}), Open({std::string("/a\0b", 4)}),
        Open({std::string(room, 'x')}),  // its zero byte no longer fits
    };
    for (const LInstanceMessage& message : refused) {
        std::string framed;
        EXPECT_FALSE(LInstanceMessageEncode(message, framed)) << message.paths.size();
    }
    std::string framed;
    // With one byte less the frame is 4 + 1 + (room - 1) + 1 bytes, exactly the limit, so the
    // limit itself is allowed.
    EXPECT_TRUE(LInstanceMessageEncode(Open({std::string(room - 1, 'x')}), framed));
    EXPECT_EQ(framed.size(), kInstanceMessageLimit);
}

// The oversized case carries only its 4 length bytes (0x00100000), yet it must be Malformed rather
// than Incomplete, so the length is checked before any body is awaited.
TEST(InstanceMessage, MalformedOrOversizedInputIsRefused) {
    const struct {
        const char* what;
        std::string received;
    } cases[] = {
        {"zero length", Frame("")},
        {"oversized, judged on its length alone", std::string("\x00\x10\x00\x00", 4)},
        {"largest length", std::string("\xff\xff\xff\xff", 4)},
        {"unknown kind 0", Frame(std::string(1, '\0'))},
        {"unknown kind 3", Frame("\x03")},
        {"unknown kind 255", Frame("\xff/a")},
        {"reopen with more", Frame("\x01/a")},
        {"open without paths", Frame("\x02")},
        {"open, last path not ended", Frame(std::string("\x02/a\0/b", 6))},
        {"open, an empty path", Frame(std::string("\x02/a\0\0", 5))},
        {"bytes after the message", Frame("\x01") + "x"},
    };
    for (const auto& c : cases) {
        LInstanceMessage decoded;
        EXPECT_EQ(LInstanceMessageDecode(c.received, decoded), LInstanceDecode::Malformed)
            << c.what;
    }
}
