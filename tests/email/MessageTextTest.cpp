/*
 * Checks the pieces a message's text is built from, mostly as tables of inputs and exact outputs
 * run in a loop. It covers the boundary chosen against the body, subject encoding and its cut to
 * 259 bytes, the date text for a given local time and offset and for the current time under
 * several TZ values, content type by extension, header text without line breaks, and Base64 cut
 * into CR LF lines.
 */
#include "LBase64.h"
#include "LEmailBase64Lines.h"
#include "LEmailChooseBoundary.h"
#include "LEmailContentType.h"
#include "LEmailDate.h"
#include "LEmailEncodeSubject.h"
#include "LEmailHeaderText.h"
#include "TempEnvironment.h"

#include <gtest/gtest.h>

#include <ctime>
#include <regex>
#include <string>

namespace {

TEST(EmailBoundary, FirstCandidateMissingFromTheBody) {
    // Every numbered candidate from 0 to 99 appears in this text, each followed by a space.
    std::string all;
    for (int i = 0; i < 100; ++i) {
        all += "gc0p4Jq0M2Yt08jU534c" + std::to_string(i) + " ";
    }
    const struct {
        std::string body;
        const char* boundary;
    } cases[] = {
        {"", "gc0p4Jq0M2Yt08jU534c0"},
        {"plain text", "gc0p4Jq0M2Yt08jU534c0"},
        {"see gc0p4Jq0M2Yt08jU534c0 here", "gc0p4Jq0M2Yt08jU534c1"},
        {"gc0p4Jq0M2Yt08jU534c1 gc0p4Jq0M2Yt08jU534c0", "gc0p4Jq0M2Yt08jU534c2"},
        {all, "gc0p4Jq0M2Yt08jU534c99"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LEmailChooseBoundary(c.body.c_str()), c.boundary) << c.body.substr(0, 60);
    }
}

TEST(EmailSubject, EncodedOnlyWithBytesOfEightBits) {
    const struct {
        std::string subject;
        std::string encoded;
    } cases[] = {
        {"Hello", "Hello"},
        {"What? a_b=c", "What? a_b=c"},
        {"Grüße", "=?utf-8?q?Gr=C3=BC=C3=9Fe?="},
        {"Grüße aus Köln", "=?utf-8?q?Gr=C3=BC=C3=9Fe=20aus=20K=C3=B6ln?="},
        {"ü?_=\t~", "=?utf-8?q?=C3=BC=3F=5F=3D=09~?="},
        // 259 characters at most: the closing "?=" is the first to go, then the text.
        {"ü" + std::string(242, 'a'), "=?utf-8?q?=C3=BC" + std::string(242, 'a') + "?"},
        {"ü" + std::string(300, 'a'), "=?utf-8?q?=C3=BC" + std::string(243, 'a')},
        {std::string(300, 'a'), std::string(259, 'a')},
    };
    for (const auto& c : cases) {
        // The output starts out non-empty, so a match shows the result replaces what was there
        // rather than adding to it.
        LStringLongTemplate<char> encoded("left over");
        LEmailEncodeSubject(encoded, c.subject.c_str());
        EXPECT_EQ(encoded, c.encoded) << c.subject.substr(0, 20);
    }
}

// Only the date, weekday and time fields are set. The weekday comes from the caller, not from the
// date, so each case chooses the name it expects.
std::tm LocalTime(int year, int month, int day, int weekday, int hour, int minute, int second) {
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_wday = weekday;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

TEST(EmailDate, NamesZeroPaddingAndSignedOffset) {
    const struct {
        std::tm local;
        // The offset is in seconds east of UTC; -(3 * 3600 + 30 * 60) prints as -0330. The last
        // case also shows that a second value of 60 is printed as given.
        long offset;
        const char* text;
    } cases[] = {
        {LocalTime(2013, 3, 5, 2, 14, 3, 9), 11 * 3600, "Tue, 05 Mar 2013 14:03:09 +1100"},
        {LocalTime(2026, 12, 13, 0, 3, 4, 5), 0, "Sun, 13 Dec 2026 03:04:05 +0000"},
        {LocalTime(2001, 1, 1, 1, 0, 0, 0), -(3 * 3600 + 30 * 60),
         "Mon, 01 Jan 2001 00:00:00 -0330"},
        {LocalTime(2030, 7, 31, 6, 23, 59, 60), 5 * 3600 + 45 * 60,
         "Sat, 31 Jul 2030 23:59:60 +0545"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LEmailDateText(c.local, c.offset), c.text);
    }
}

TEST(EmailDate, NowCarriesTheLocalZonesOffset) {
    const std::regex form(
        "(Sun|Mon|Tue|Wed|Thu|Fri|Sat), [0-3][0-9] "
        "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) 20[0-9]{2} "
        "[0-2][0-9]:[0-5][0-9]:[0-6][0-9] [+-][0-9]{4}");
    const struct {
        const char* zone;
        const char* offset;
    } cases[] = {{"UTC0", "+0000"}, {"XYZ-5:45", "+0545"}, {"ABC3:30", "-0330"}};
    for (const auto& c : cases) {
        TempEnvironment zone("TZ", std::string(c.zone));
        // tzset makes the C library read TZ again after TempEnvironment has changed it.
        tzset();
        const std::string date = LEmailDateNow();
        EXPECT_TRUE(std::regex_match(date, form)) << date;
        // The last five characters of the date are the signed offset.
        EXPECT_EQ(date.substr(date.size() - 5), c.offset) << c.zone;
    }
    // This runs after the loop's TempEnvironment objects are gone, so the library rereads TZ as it
    // is then instead of keeping the last test zone.
    tzset();
}

TEST(EmailContentType, ByExtensionWhateverItsCase) {
    const struct {
        const char* path;
        const char* type;
    } cases[] = {
        {"/music/song.MP3", "audio/mpeg"},
        {"a.mp3", "audio/mpeg"},
        {"/voice/note.Wav", "audio/wav"},
        {"b.wav", "audio/wav"},
        {"/x/secret.zel", "application/octet-stream"},
        {"song.mp3.zel", "application/octet-stream"},
        {"/music.mp3/readme", "application/octet-stream"},
        {"mp3", "application/octet-stream"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(LEmailContentType(c.path), c.type) << c.path;
    }
}

TEST(EmailHeaderText, LineBreaksRemovedEverythingElseKept) {
    // CR and LF are removed wherever they occur; everything else stays, including tab, quotes and
    // UTF-8. A null pointer gives an empty string.
    EXPECT_EQ(LEmailHeaderText("a@b.test\r\nBcc: x@y.test\rz\n"), "a@b.testBcc: x@y.testz");
    EXPECT_EQ(LEmailHeaderText("Grüße \t\"q\""), "Grüße \t\"q\"");
    EXPECT_EQ(LEmailHeaderText(nullptr), "");
}

TEST(EmailBase64Lines, AtMost76CharactersEachWithCRLF) {
    std::string bytes;
    for (int i = 0; i < 120; ++i) {
        // The multiplier 37 spreads the 120 bytes over values with and without the high bit.
        bytes += static_cast<char>(i * 37);
    }
    const struct {
        size_t length;
        std::vector<size_t> lineLengths;
    } cases[] = {{0, {}}, {1, {4}}, {57, {76}}, {58, {76, 4}}, {120, {76, 76, 8}}};
    for (const auto& c : cases) {
        const auto lines = LEmailBase64Lines(bytes.data(), c.length);
        ASSERT_EQ(lines.size(), c.lineLengths.size()) << c.length;
        LStringLongTemplate<char> joined;
        for (size_t i = 0; i < lines.size(); ++i) {
            // Each line's length includes its CR LF, hence the + 2.
            EXPECT_EQ(lines[i].size(), c.lineLengths[i] + 2);
            EXPECT_EQ(lines[i].substr(lines[i].size() - 2), "\r\n");
            joined += lines[i];
        }
        LSizedArray<unsigned char> decoded;
        // Decoding the joined lines must give back exactly the prefix that was encoded.
        LBase64Decode(joined, decoded);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(decoded.GetData()), decoded.GetSize()),
                  bytes.substr(0, c.length));
    }
}

}  // namespace
