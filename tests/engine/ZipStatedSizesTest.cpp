/*
 * Tests LZipReadStatedSizes, which reads an archive's central directory and fills an
 * LZipStatedSizes with the sum of the entries' stated sizes, the largest one and the entry count.
 * MakeHostileZip can state a size that differs from the stored content, so every expected figure
 * follows the stated sizes, not the bytes actually held. The second test takes one good archive
 * and damages it in one place per case; the reader must return false each time.
 */
#include "HostileZip.h"
#include "LZipStatedSizes.h"
#include "TestFiles.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The figures a case expects: total is the sum of stated sizes, largest is the biggest of them,
// and entries counts every entry, folders included (the "d/" entry counts as one).
struct Expected {
    uint64_t total;
    uint64_t largest;
    uint64_t entries;
};

}  // namespace

// The 60000-byte comment after the end record must not stop the reader from finding that record
// and the directory it points to.
TEST(ZipStatedSizes, TheCentralDirectoryIsReadWhateverFollowsIt) {
    TestFolder folder;
    const std::string archive = folder / "a.zip";
    struct Case {
        const char* what;
        std::vector<HostileEntry> entries;
        std::string comment;
        Expected expected;
    } cases[] = {
        {"no entries", {}, "", {0, 0, 0}},
        {"files and a folder",
         {{"a", ZipZeros(1000)}, {"d/", ZipText("")}, {"d/b", ZipText("hello")}},
         "",
         {1005, 1000, 3}},
        {"a long comment", {{"a", ZipText("xyz")}}, std::string(60000, 'P'), {3, 3, 1}},
        {"a zip64 size",
         {{"a", ZipText("x"), false, uint64_t{1} << 60}, {"b", ZipText("yy")}},
         "",
         {(uint64_t{1} << 60) + 2, uint64_t{1} << 60, 2}},
    };
    // Each case overwrites the same archive path. In "a zip64 size", a holds one byte but states
    // 2^60, and b holds two, so total is 2^60 + 2 and largest is 2^60.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(MakeHostileZip(archive, c.entries, c.comment));
        LZipStatedSizes sizes;
        ASSERT_TRUE(LZipReadStatedSizes(archive, sizes));
        EXPECT_EQ(sizes.total, c.expected.total);
        EXPECT_EQ(sizes.largest, c.expected.largest);
        EXPECT_EQ(sizes.entries, c.expected.entries);
    }
}

// Whatever is cut or forged, the reader says no rather than read past what is there.
TEST(ZipStatedSizes, DamagedArchivesAreRefused) {
    TestFolder folder;
    const std::string good = folder / "good.zip";
    ASSERT_TRUE(MakeHostileZip(good, {{"a", ZipText("alpha")}, {"b", ZipText("beta")}}));
    const std::string bytes = ReadAll(good);
    // The end record is the last 22 bytes; it tells where the directory starts.
    const size_t end = bytes.size() - 22;
    // Only the low two bytes of the four-byte offset are read; this archive holds two short
    // entries, so its directory starts well below 65536 and the high bytes are zero.
    const size_t directory = static_cast<unsigned char>(bytes[end + 16]) |
                             static_cast<size_t>(static_cast<unsigned char>(bytes[end + 17])) << 8;
    // Each damaged case copies the good bytes and overwrites a few at one place, so only that one
    // field is wrong.
    auto patched = [&](size_t at, const std::string& with) {
        std::string copy = bytes;
        copy.replace(at, with.size(), with);
        return copy;
    };
    struct Case {
        const char* what;
        std::string content;
    } cases[] = {
        {"empty", ""},
        {"text", "not an archive at all"},
        {"no end record", bytes.substr(0, end)},
        {"a record without its signature", patched(directory, "XX")},
        {"a name beyond the directory", patched(directory + 28, "\xff\xff")},
        {"directory size beyond the file", patched(end + 12, std::string("\xff\xff\xff\x0f", 4))},
        {"directory offset beyond the file", patched(end + 16, std::string("\xff\xff\xff\x0f", 4))},
        {"marked for zip64 without its records", patched(end + 16, std::string(4, '\xff'))},
    };
    const std::string archive = folder / "damaged.zip";
    // A fresh LZipStatedSizes for each case keeps figures from an earlier case out of the check.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(archive, c.content);
        LZipStatedSizes sizes;
        EXPECT_FALSE(LZipReadStatedSizes(archive, sizes));
    }
}
