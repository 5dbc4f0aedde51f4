#include "FileSizeLimit.h"
#include "HostileZip.h"
#include "LRunCommand.h"
#include "LScriptedHost.h"
#include "LZipCommand.h"
#include "LZipExtract.h"
#include "TestFiles.h"
#include "TestFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

class ZipExtract : public ::testing::Test {
protected:
    ZipExtract() : scope(host) { fs::create_directories(destination); }

    void MakeArchive(const std::vector<HostileEntry>& entries) {
        ASSERT_TRUE(MakeHostileZip(archive, entries));
    }

    void MakeTextArchive(const std::vector<std::pair<std::string, std::string>>& entries) {
        std::vector<HostileEntry> files;
        for (const auto& [name, text] : entries) {
            files.push_back({name, ZipText(text)});
        }
        MakeArchive(files);
    }

    // Extracts, checking that nothing outside the destination changed and that no private
    // folder was left in it, whatever the outcome.
    bool Extract() {
        const Tree before = Outside();
        const bool finished = LZipExtract(nullptr, archive, destination, leftOut);
        EXPECT_EQ(Outside(), before);
        for (const auto& [name, kind] : Snapshot(destination)) {
            EXPECT_FALSE(name.starts_with(".0")) << name << " was left in the destination";
        }
        return finished;
    }

    // Everything in the test folder but the destination.
    Tree Outside() const {
        Tree tree = Snapshot(folder.Path());
        std::erase_if(tree, [](const auto& item) {
            return item.first == "dest" || item.first.starts_with("dest/");
        });
        return tree;
    }

    std::string Dest(const std::string& name) const { return destination + "/" + name; }

    TestFolder folder;
    std::string archive = folder.Path() + "/crypted.zip";
    std::string destination = folder.Path() + "/dest";
    std::string outside = folder.Path() + "/outside";
    std::vector<std::string> leftOut;
    LScriptedHost host;
    LUIHostScope scope;
};

}  // namespace

TEST_F(ZipExtract, EntriesLandInTheDestinationInArchiveOrder) {
    MakeTextArchive({{"a.txt", "alpha"}, {"sub/-b[1]*.txt", "beta"}});
    EXPECT_THAT(LZipEntryNames(archive), ElementsAre("a.txt", "sub/-b[1]*.txt"));
    EXPECT_TRUE(Extract());
    EXPECT_EQ(ReadAll(Dest("a.txt")), "alpha");
    EXPECT_EQ(ReadAll(Dest("sub/-b[1]*.txt")), "beta");
    EXPECT_THAT(leftOut, IsEmpty());
    EXPECT_THAT(host.MessageBoxes(), IsEmpty());
}

// What is reported as not extracted is exactly what is missing from the destination: an
// absolute name loses its one leading '/', as a container's folder names do.
TEST_F(ZipExtract, NamesThatLeaveTheDestinationAreSkippedAndReported) {
    MakeTextArchive({{"../evil.txt", "x"},
                     {"a/../../evil2.txt", "x"},
                     {"//abs2.txt", "x"},
                     {"/abs.txt", "absolute"},
                     {"ok.txt", "fine"}});
    EXPECT_TRUE(Extract());
    EXPECT_EQ(Snapshot(destination), (Tree{{"abs.txt", "file:absolute"}, {"ok.txt", "file:fine"}}));
    EXPECT_THAT(leftOut,
                ElementsAre(HasSubstr("\"../evil.txt\""), HasSubstr("\"a/../../evil2.txt\""),
                            HasSubstr("\"//abs2.txt\"")));
    EXPECT_THAT(leftOut, Contains(HasSubstr("outside the destination")));
}

// A link is never gone through, whoever made it: one the user has, one a container restored
// just before (with a name that unzip's patterns and a text check read differently), or one
// the archive itself holds. The links themselves are kept as links.
TEST_F(ZipExtract, NothingIsWrittenThroughALink) {
    struct Case {
        const char* what;
        std::vector<HostileEntry> entries;
        std::string linkInDestination;
        std::string reported;
        std::string reason;
    } cases[] = {
        {"the user's link",
         {{"linked/c.txt", ZipText("through")}},
         "linked",
         "linked/c.txt",
         "symbolic link"},
        {"a restored link and a decoy name",
         {{"l\\/victim.txt", ZipText("through")}},
         "l",
         "l\\/victim.txt",
         "symbolic link"},
        // unzip itself refuses to go through the link it made.
        {"a link in the archive",
         {{"lnk", ZipText(outside), true}, {"lnk/through.txt", ZipText("through")}},
         "",
         "lnk/through.txt",
         "unzip could not extract it"},
        {"a link in the archive and a decoy name",
         {{"lnk", ZipText(outside), true}, {"lnk\\/through.txt", ZipText("through")}},
         "",
         "lnk\\/through.txt",
         "symbolic link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(destination);
        fs::create_directories(destination);
        fs::create_directories(outside);
        fs::remove(archive);
        leftOut.clear();
        const std::string link = c.linkInDestination.empty() ? "lnk" : c.linkInDestination;
        if (!c.linkInDestination.empty()) {
            fs::create_directory_symlink(outside, Dest(link));
        }
        MakeArchive(c.entries);
        EXPECT_TRUE(Extract());
        EXPECT_TRUE(fs::is_empty(outside));
        EXPECT_TRUE(fs::is_symlink(Dest(link)));
        EXPECT_THAT(leftOut,
                    ElementsAre(AllOf(HasSubstr("\"" + c.reported + "\" was not extracted"),
                                      HasSubstr(c.reason))));
    }
}

TEST_F(ZipExtract, ExistingTargetsAreAskedAbout) {
    MakeTextArchive({{"a.txt", "new a"}, {"b.txt", "new b"}, {"c.txt", "new c"}});
    WriteAll(Dest("a.txt"), "old a");
    WriteAll(Dest("b.txt"), "old b");
    // Skip with the tick: b is skipped without a second question, c does not exist.
    host.Answer(1, true);
    EXPECT_TRUE(Extract());
    ASSERT_EQ(host.MessageBoxes().size(), 1u);
    const LMessageBoxRequest& box = host.MessageBoxes()[0];
    EXPECT_EQ(box.caption, "File Exists");
    EXPECT_EQ(box.message, "File \"a.txt\" already exists.  Click 'Overwrite' to overwrite it.");
    EXPECT_EQ(box.buttons, (std::vector<std::string>{"Overwrite", "Skip", "Cancel"}));
    EXPECT_EQ(ReadAll(Dest("a.txt")), "old a");
    EXPECT_EQ(ReadAll(Dest("b.txt")), "old b");
    EXPECT_EQ(ReadAll(Dest("c.txt")), "new c");
}

// A name that unzip's patterns would match to the skipped file has a target of its own.
TEST_F(ZipExtract, ADecoyNameDoesNotReplaceASkippedFile) {
    MakeTextArchive({{"important.txt", "new"}, {"important\\.txt", "decoy"}});
    WriteAll(Dest("important.txt"), "old");
    host.Answer(1);
    EXPECT_TRUE(Extract());
    EXPECT_EQ(host.MessageBoxes().size(), 1u);
    EXPECT_EQ(ReadAll(Dest("important.txt")), "old");
    EXPECT_THAT(leftOut, IsEmpty());
}

TEST_F(ZipExtract, OverwriteReplacesALinkItselfAndCancelEnds) {
    MakeTextArchive({{"a.txt", "new a"}, {"b.txt", "new b"}, {"c.txt", "new c"}});
    const std::string victim = folder.Path() + "/victim";
    WriteAll(victim, "keep");
    fs::create_symlink(victim, Dest("a.txt"));
    WriteAll(Dest("b.txt"), "old b");
    host.Answer(0).Answer(2);
    EXPECT_FALSE(Extract());
    EXPECT_FALSE(fs::is_symlink(Dest("a.txt")));
    EXPECT_EQ(ReadAll(Dest("a.txt")), "new a");
    EXPECT_EQ(ReadAll(victim), "keep");
    EXPECT_EQ(ReadAll(Dest("b.txt")), "old b");
    EXPECT_FALSE(fs::exists(Dest("c.txt")));
}

// The file to be overwritten is replaced only by a complete new one.
TEST_F(ZipExtract, AFullDiskLeavesTheOldFile) {
    MakeArchive({{"a.txt", ZipZeros(256 * 1024)}, {"b.txt", ZipText("new b")}});
    WriteAll(Dest("a.txt"), "old a");
    host.Answer(0, true);
    {
        FileSizeLimit limit(64 * 1024);
        EXPECT_TRUE(Extract());
    }
    EXPECT_EQ(Snapshot(destination), (Tree{{"a.txt", "file:old a"}}));
    EXPECT_THAT(leftOut, ElementsAre(HasSubstr("were not extracted")));
}

TEST_F(ZipExtract, StatedSizesBeyondTheFreeSpaceAreRefusedBeforeAnythingIsWritten) {
    MakeArchive({{"a.txt", ZipText("small"), false, uint64_t{1} << 60}, {"b.txt", ZipText("b")}});
    EXPECT_TRUE(Extract());
    EXPECT_TRUE(fs::is_empty(destination));
    EXPECT_THAT(leftOut, ElementsAre(AllOf(HasSubstr("were not extracted"),
                                           HasSubstr("bytes are free in \"" + destination))));
}

// A file larger than the largest stated entry is stopped by the file-size cap, many files
// each within it by the running total; either way nothing is put in place.
TEST_F(ZipExtract, SizesThatLieStopTheExtraction) {
    const size_t mebibyte = 1024 * 1024;
    struct Case {
        const char* what;
        std::vector<HostileEntry> entries;
    } cases[] = {
        {"one file", {{"a.txt", ZipZeros(16 * mebibyte), false, 100}}},
        {"the total",
         {{"a.txt", ZipZeros(mebibyte)},
          {"b.txt", ZipZeros(mebibyte), false, 10},
          {"c.txt", ZipZeros(mebibyte), false, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(archive);
        leftOut.clear();
        MakeArchive(c.entries);
        EXPECT_TRUE(Extract());
        EXPECT_TRUE(fs::is_empty(destination));
        EXPECT_THAT(leftOut, ElementsAre(HasSubstr("were not extracted")));
    }
}

// The archive of a run that packed nothing is empty; nothing to extract is no fault, an
// archive that cannot be read is one.
TEST_F(ZipExtract, EmptyAndUnreadableArchives) {
    struct Case {
        const char* what;
        bool zip;
        std::string content;
        bool reported;
    } cases[] = {
        {"an empty file", false, "", false},
        {"a zip without entries", true, "", false},
        {"not a zip", false, "PK but no more", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        leftOut.clear();
        if (c.zip) {
            MakeArchive({});
        } else {
            WriteAll(archive, c.content);
        }
        EXPECT_TRUE(Extract());
        EXPECT_TRUE(fs::is_empty(destination));
        if (c.reported) {
            EXPECT_THAT(leftOut, ElementsAre(HasSubstr("could not be read as a zip archive")));
        } else {
            EXPECT_THAT(leftOut, IsEmpty());
        }
    }
}
