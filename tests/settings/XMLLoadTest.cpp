/*
 * Tests for LXMLElement::Load. A readable file replaces the element's children with its parsed
 * tree, and Load returns true even when error describes a parse fault. A missing or unopenable
 * file returns false with a message and leaves the existing children alone. While another open
 * file holds an exclusive flock, Load pauses and retries, then reads anyway.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>

#include "LFileDescriptor.h"
#include "LXMLElement.h"
#include "TestFiles.h"
#include "TestFolder.h"
#include "XMLTreeText.h"

namespace {

TEST(XMLLoad, ReadsAFileAndReportsItsParseError) {
    TestFolder folder;
    WriteAll(folder / "s.xml", "<Settings>\n\t<Key value=\"3\"/>\n</Setting>\n<x/>");
    LXMLElement document;
    std::string error;
    EXPECT_TRUE(document.Load(folder / "s.xml", error));
    // Whitespace text between elements is kept as quoted children. The wrong closing tag still
    // ends Settings, and parsing goes on to x.
    EXPECT_EQ(XMLTreeText(document), "Settings[\"\\n\t\" Key{value=3} \"\\n\"] \"\\n\" x");
    EXPECT_EQ(error,
              "Ln 3, Col 11: Element <Settings> should be terminated with </Settings>, was "
              "with Setting. Check you have terminated your element properly.");
}

TEST(XMLLoad, EmptyFileGivesNoChildrenAndNoError) {
    TestFolder folder;
    WriteAll(folder / "empty.xml", "");
    LXMLElement document;
    // A successful Load clears this child; the error, set to "x" below, comes back empty.
    document.GetOrAddChild("old");
    std::string error = "x";
    EXPECT_TRUE(document.Load(folder / "empty.xml", error));
    EXPECT_TRUE(document.children.empty());
    EXPECT_EQ(error, "");
}

TEST(XMLLoad, FileErrorsLeaveTheChildren) {
    TestFolder folder;
    const std::string missing = folder / "missing.xml";
    // The 300-character path makes the message too long, so it comes back cut to its first 259
    // characters.
    const std::string longMissing = folder / std::string(300, 'm');
    struct {
        std::string path;
        std::string error;
    } const cases[] = {
        {missing, "File does not exist: " + missing},
        {longMissing, ("File does not exist: " + longMissing).substr(0, 259)},
        {folder.Path(), "Cannot open xml file: " + folder.Path()},
    };
    for (const auto& c : cases) {
        LXMLElement document;
        document.GetOrAddChild("kept");
        std::string error;
        EXPECT_FALSE(document.Load(c.path, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(XMLTreeText(document), "kept");
    }
}

TEST(XMLLoad, UnreadableFileCannotBeOpened) {
    // Root ignores permission bits, so chmod 0 would not stop the read.
    if (geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    TestFolder folder;
    WriteAll(folder / "locked.xml", "<a/>");
    chmod((folder / "locked.xml").c_str(), 0);
    LXMLElement document;
    std::string error;
    EXPECT_FALSE(document.Load(folder / "locked.xml", error));
    EXPECT_EQ(error, "Cannot open xml file: " + (folder / "locked.xml"));
}

TEST(XMLLoad, ReadsAnywayAfterWaitingForAnExclusiveLock) {
    TestFolder folder;
    WriteAll(folder / "busy.xml", "<a/>");
    // flock locks belong to the open file, so a second open in this process conflicts too.
    LFileDescriptor holder(::open((folder / "busy.xml").c_str(), O_RDONLY));
    ASSERT_EQ(flock(holder.Get(), LOCK_EX | LOCK_NB), 0);
    LXMLElement document;
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(document.Load(folder / "busy.xml", error));
    // The lock is never released, so Load must give up waiting and read. The lower bound is the
    // sum of the pauses: 32 + 64 + 128 + 256 + 512 = 992 ms.
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(XMLTreeText(document), "a");
    // The pauses 32, 64, 128, 256 and 512 ms come first.
    EXPECT_GE(waited, std::chrono::milliseconds(992));
}

}  // namespace
