/*
 * Tests for the UTF-8 helpers: encoding code points, decoding that stops at the first bad
 * sequence, bounded copies that never split a character, and escaping for display. Each output
 * starts with leftover content ("old" or 'x' bytes), so the tests also show the helpers replace
 * what was there rather than append to it.
 */
#include "LUTF8.h"

#include <gtest/gtest.h>

#include <string>

TEST(UTF8, EncodesOneToFourBytesAndReplacesNonCharacters) {
    // Each valid pair sits at the two edges of one encoded length, from one to four bytes. A value
    // above U+10FFFF, a surrogate or the all-ones value becomes the same three replacement bytes.
    // The rest is still encoded, and the call returns false.
    const struct Case {
        std::u32string codePoints;
        std::string expected;
        bool allCharacters;
    } cases[] = {
        {U"", "", true},
        {U"A\u007F", "A\x7F", true},
        {U"\u0080\u07FF", "\xC2\x80\xDF\xBF", true},
        {U"\u0800\uFFFF", "\xE0\xA0\x80\xEF\xBF\xBF", true},
        {U"\U00010000\U0010FFFF", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", true},
        {{U'a', 0x110000, U'b'},
         "a\xEF\xBF\xBD"
         "b",
         false},
        {{0xD800}, "\xEF\xBF\xBD", false},
        {{0xFFFFFFFF}, "\xEF\xBF\xBD", false},
    };
    for (const Case& c : cases) {
        std::string text = "old";
        EXPECT_EQ(LUTF8Encode(c.codePoints, text), c.allCharacters) << c.expected;
        EXPECT_EQ(text, c.expected);
    }
}

TEST(UTF8, DecodingEndsAtTheFirstInvalidSequence) {
    // bytesRead counts only the complete, valid sequences before the first failure, and codePoints
    // holds what they decoded. Overlong forms, surrogates, values above U+10FFFF, five-byte leads,
    // cut-off sequences and a lead followed by a non-continuation all fail at their lead byte. A
    // zero byte is an ordinary character.
    const struct Case {
        const char* name;
        std::string text;
        std::u32string expected;
        bool valid;
        size_t bytesRead;
    } cases[] = {
        {"ASCII", "abc", U"abc", true, 3},
        {"every length", "a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80", U"a\u00FC\u20AC\U0001F600", true,
         10},
        {"empty", "", U"", true, 0},
        {"stray continuation",
         "ab\x80"
         "c",
         U"ab", false, 2},
        {"overlong two bytes", "a\xC0\xAF", U"a", false, 1},
        {"overlong three bytes", "\xE0\x80\xAF", U"", false, 0},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", U"", false, 0},
        {"surrogate", "x\xED\xA0\x80", U"x", false, 1},
        {"above U+10FFFF", "\xF4\x90\x80\x80", U"", false, 0},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", U"", false, 0},
        {"cut short", "ok\xE2\x82", U"ok", false, 2},
        {"missing continuation",
         "\xC3"
         "A",
         U"", false, 0},
        {"zero byte is a character", std::string("a\0b", 3), std::u32string(U"a\0b", 3), true, 3},
    };
    for (const Case& c : cases) {
        std::u32string codePoints = U"old";
        const LUTF8DecodeResult result = LUTF8Decode(c.text, codePoints);
        EXPECT_EQ(result.valid, c.valid) << c.name;
        EXPECT_EQ(result.bytesRead, c.bytesRead) << c.name;
        EXPECT_EQ(codePoints, c.expected) << c.name;
    }
}

TEST(UTF8, BoundedCopyNeverSplitsASequence) {
    // size counts the terminator, so at most size - 1 bytes are copied, and a character that does
    // not fit whole is dropped. For "a\xC3\xBC" with size 3 there is room for 2 bytes, and 'a'
    // plus the two-byte character needs 3, so only "a" is copied. Five- and six-byte leads take
    // their length from the lead byte. A null text copies nothing.
    const struct Case {
        const char* text;
        size_t size;
        std::string expected;
    } cases[] = {
        {"abc", 10, "abc"},
        {"abc", 3, "ab"},
        {"a\xC3\xBC", 3, "a"},  // the two-byte character needs room for its zero too
        {"a\xC3\xBC", 4, "a\xC3\xBC"},
        {"\xE2\x82\xAC\xE2\x82\xAC", 6, "\xE2\x82\xAC"},
        {"\xF0\x9F\x98\x80", 4, ""},
        {"\xFC\x84\x80\x80\x80\x80z", 7, "\xFC\x84\x80\x80\x80\x80"},  // six-byte lead
        {"\xF8\x88\x80\x80\x80z", 6, "\xF8\x88\x80\x80\x80"},          // five-byte lead
        {"ab\xE2", 10, "ab\xE2"},  // cut short by the text's end: nothing past it is read
        {"\x80\x80", 2, "\x80"},   // a continuation byte alone counts as one
        {nullptr, 5, ""},
        {"abc", 1, ""},
    };
    for (const Case& c : cases) {
        char buffer[16];
        // The 'x' fill makes a missing terminator show in std::string(buffer).
        std::fill(std::begin(buffer), std::end(buffer), 'x');
        EXPECT_EQ(LUTF8CopyBounded(buffer, c.size, c.text), c.expected.size()) << c.expected;
        EXPECT_EQ(std::string(buffer), c.expected);
    }
    char untouched = 'x';
    // Size 0 leaves no room even for the terminator, so nothing may be written.
    EXPECT_EQ(LUTF8CopyBounded(&untouched, 0, "abc"), 0u);
    EXPECT_EQ(untouched, 'x');
}

TEST(UTF8, ACutCopyIsStillValidUTF8) {
    std::string text;
    // Mixing two-, three- and four-byte characters means some size cuts inside each kind of
    // sequence.
    for (int i = 0; i < 200; ++i) {
        text += "\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80";  // 9 bytes: two, three and four
    }
    for (size_t size = 1; size <= 300; ++size) {
        char buffer[300];
        const size_t copied = LUTF8CopyBounded(buffer, size, text.c_str());
        std::u32string codePoints;
        EXPECT_TRUE(LUTF8Decode(std::string_view(buffer, copied), codePoints).valid) << size;
        // copied is at most 3 below the size - 1 limit, the most a dropped four-byte character can
        // leave. For example, size 4 copies only the first two-byte character, 2 bytes.
        EXPECT_GT(copied + 4, size - 1) << size;  // cut at most one sequence short
    }
}

TEST(UTF8, DisplayFormEscapesControlsAndStrayBytes) {
    // Valid printable UTF-8, multi-byte included, passes through unchanged. Every control byte,
    // including tab, newline, DEL and NUL, becomes \xHH in lowercase hex. So does every byte of an
    // invalid or cut sequence, and the encoded control in the "csi" case is escaped byte by byte.
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"plain name.txt", "plain name.txt"},
        {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},
        {"a\x1b[2K\rb", "a\\x1b[2K\\x0db"},
        {"bell\x07 tab\t nl\n del\x7f", "bell\\x07 tab\\x09 nl\\x0a del\\x7f"},
        {"csi\xc2\x9b"
         "1m",
         "csi\\xc2\\x9b1m"},
        {"bad\xff\xfe"
         "bytes",
         "bad\\xff\\xfebytes"},
        {"cut\xe2\x82", "cut\\xe2\\x82"},
        {std::string("nul\0x", 5), "nul\\x00x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LUTF8EscapeForDisplay(c.text), c.shown) << c.shown;
    }
}
