/*
 * Tests how files are chosen and grouped for packing and how they are stored in a zip archive.
 * LCompressionIsPacked decides whether a path is packed, LCompressionGroupAdd groups files under a
 * working folder, and LZipArchivePath gives the name stored below that folder. The packing tests
 * build an LProcessZipFileAdd or an LCryptData, run it against a ZipRecorder, then compare unzip's
 * sorted listing of the archive with the statuses, errors and progress values that were recorded.
 * Batch limits divide the files among several zip runs, and a stop request is honoured only
 * between those runs.
 */
#include "LCompressionArchive.h"
#include "LCompressionClassify.h"
#include "LCompressionPack.h"
#include "LFileStatus.h"
#include "LZipCommand.h"
#include "LZipFileAddProcess.h"
#include "TestFolder.h"
#include "ZipSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Creates any missing parent folders first, so a nested name such as "ann/Docs/x.txt" can be
// written in a single call.
void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Copies the map into a vector in its own iteration order, so the test checks the order the groups
// come out in as well as their contents.
std::vector<std::pair<std::string, std::string>> Groups(const LMap<std::string, std::string>& m) {
    return {m.begin(), m.end()};
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

}  // namespace

TEST(ZipClassify, ExtensionAgainstTheIgnoreList) {
    struct Case {
        const char* path;
        bool compress;
        const char* list;
        bool packed;
    } cases[] = {
        {"/Users/ann/a.ZIP", true, ".zip .jpg ", false},  // lowered before the search
        {"/Users/ann/b.txt", true, ".zip .jpg ", true},
        {"/Users/ann/README", true, ".zip .jpg ", false},  // no extension is always found
        {"/Users/ann/c.jp", true, ".zip .jpg ", false},    // found inside .jpg
        {"/Users/ann/d.txt", true, "", true},
        {"/Users/ann/README", true, "", false},
        {"/Users/ann/b.txt", false, "", false},
        {"/Users/a.zip/e", true, ".zip ", false},   // only the last component counts
        {"/Users/ann/f.TXT", true, ".TXT ", true},  // the list is not lowered
        // Names the zip tools would change are stored as themselves, the folders' too.
        {"/Users/ann/new\nline.txt", true, "", false},
        {"/Users/ann/back\\slash.txt", true, "", false},
        {"/Users/ann/bad\xff\xfe"
         "bytes.txt",
         true, "", false},
        {"/Users/ann/over\xc0\xaflong.txt", true, "", false},
        {"/Users/ann/tab\t.txt", true, "", false},
        {"/Users/ann/esc\x1b[2K.txt", true, "", false},
        {"/Users/ann/del\x7f.txt", true, "", false},
        {"/Users/a\nn/plain.txt", true, "", false},
        {"/Users/ann/caf\xc3\xa9 \xe4\xb8\xad.txt", true, "", true},
        {"/Users/ann/c1\xc2\x85.txt", true, "", true},  // valid UTF-8 goes through
    };
    // A false compress flag means not packed even when the list is empty, as the b.txt case with
    // false shows.
    for (const Case& c : cases) {
        EXPECT_EQ(LCompressionIsPacked(c.path, c.compress, c.list), c.packed) << c.path;
    }
}

TEST(ZipClassify, GroupsGetTheCommonFolderOfTheirFiles) {
    struct Case {
        std::vector<std::string> files;
        Pairs groups;
    } cases[] = {
        {{"/Users/ann/docs/a.txt"}, {{"/Users", "/Users/ann/docs"}}},
        {{"/Users/ann/docs/a.txt", "/Users/ann/docs/b.txt"}, {{"/Users", "/Users/ann/"}}},
        {{"/Users/ann/docs/a.txt", "/Users/ann/pics/b.txt"}, {{"/Users", "/Users/ann/"}}},
        {{"/a.txt"}, {{"/a.txt", "/"}}},
        // The key added last comes first.
        {{"/Users/ann/a.txt", "/Volumes/Disk/b.txt", "/Users/bob/c.txt"},
         {{"/Volumes", "/Volumes/Disk"}, {"/Users", "/Users/"}}},
    };
    for (const Case& c : cases) {
        LMap<std::string, std::string> groups;
        for (const std::string& file : c.files) {
            // Files are added one at a time in list order; the expected groups show that the key
            // is the top-level folder and that the value is the folder the files are stored below.
            LCompressionGroupAdd(groups, file);
        }
        EXPECT_EQ(Groups(groups), c.groups) << c.files.front();
    }
    // The folder test works by whole path components: "/home2/a" starts with the text "/home" but
    // is not inside "/home".
    EXPECT_TRUE(LCompressionInGroup("/home/a", "/home"));
    EXPECT_FALSE(LCompressionInGroup("/home2/a", "/home"));
}

TEST(ZipCommand, PathInsideTheArchive) {
    struct Case {
        const char* entry;
        const char* folder;
        const char* stored;
    } cases[] = {
        {"/Users/ann/docs/a.txt", "/Users/ann/", "docs/a.txt"},
        {"/Users/ann/docs/a.txt", "/Users/ann/docs", "a.txt"},
        {"/a.txt", "/", "a.txt"},
        {"/Users/bob/b.txt", "/Users/ann", "../bob/b.txt"},
    };
    // An entry outside the folder is stored with a leading "../", as in the bob case.
    for (const Case& c : cases) {
        EXPECT_EQ(LZipArchivePath(c.entry, c.folder), c.stored) << c.entry;
    }
}

class ZipPack : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test starts with an empty archive, made in a new private temporary folder.
        archive = LCompressionPrepareArchive(archiveFolder);
        ASSERT_FALSE(archive.empty());
    }
    TestFolder source;
    TestFolder restored;
    LTempFolder archiveFolder;
    std::string archive;
    ZipRecorder process;
};

TEST_F(ZipPack, TheEmptyArchiveIsPrivate) {
    // An archive with no entries is a single 22-byte end record: the signature followed by twenty
    // zero bytes.
    EXPECT_EQ(Read(archive), std::string("PK\5\6", 4) + std::string(20, '\0'));
    struct stat status {};
    ASSERT_EQ(stat(archiveFolder.Path().c_str(), &status), 0);
    // Only the owner may enter the folder or read the archive; the mask drops the file-type bits
    // from st_mode.
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    ASSERT_EQ(stat(archive.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    std::string folder = archiveFolder.Path();
    // Reset must remove the folder together with the archive inside it.
    archiveFolder.Reset();
    EXPECT_FALSE(LFileExists(folder));
}

// The groups' working folders decide the stored names; files are added in
// reverse list order, one progress step each.
TEST_F(ZipPack, ByGroupsStoresPathsBelowTheWorkingFolder) {
    LCryptData data;
    data.zipPath = archive;
    for (const char* name : {"docs/a.txt", "docs/b.txt", "pics/c.txt"}) {
        Write(source / name, name);
        data.zipFiles.push_back(source / name);
        LCompressionGroupAdd(data.zipGroups, source / name);
    }
    ASSERT_EQ(LCompressionPackByGroups(process, data), LProcessResultSuccess);
    EXPECT_THAT(ZipNames(archive), ElementsAre("docs/a.txt", "docs/b.txt", "pics/c.txt"));
    EXPECT_THAT(process.status0, ElementsAre("c.txt", "b.txt", "a.txt"));
    // One leading 0.0 and then one value before each file, at files done divided by three, so
    // progress stops at 2/3 and never shows 1.
    EXPECT_THAT(process.progress, ElementsAre(0.0, 0.0, 1.0 / 3, 2.0 / 3));
}

// Packing by chosen item: a file inside a chosen folder keeps the folder's name,
// a chosen file is stored by its name.
TEST_F(ZipPack, ByItemStoresPathsBelowTheChosenItem) {
    LCryptData data;
    data.zipPath = archive;
    Write(source / "ann/Docs/x.txt", "x");
    Write(source / "ann/b.txt", "b");
    data.items = {source / "ann/Docs", source / "ann/b.txt"};
    data.zipFiles = {source / "ann/Docs/x.txt", source / "ann/b.txt"};
    ASSERT_EQ(LCompressionPackByItem(process, data), LProcessResultSuccess);
    EXPECT_THAT(ZipNames(archive), ElementsAre("Docs/x.txt", "b.txt"));
}

TEST_F(ZipPack, AMissingFileFailsWithItsPath) {
    // The fields are the archive, the folder that stored names are taken below, the entries and
    // the batch limits; empty braces leave the limits at their defaults.
    LProcessZipFileAdd add{archive, source.Path(), {{source / "gone.txt"}}, {}};
    EXPECT_EQ(Process(process, add), LProcessResultFailed);
    EXPECT_THAT(process.errors,
                ElementsAre("File does not exist: \"" + source / "gone.txt" + "\""));
}

// zip says only that a run failed; the file it could not add is found and named, the files
// before it are added, and the ones after it are not.
TEST_F(ZipPack, AFileZipCannotAddIsNamedAmongItsBatch) {
    struct Case {
        const char* name;
        // A case whose file cannot be made here, such as when bind fails or the test runs as root,
        // is skipped rather than failed.
        std::function<bool(const std::string&)> make;  // false: cannot be made here
    } cases[] = {
        {"socket", [](const std::string& path) { return MakeSocket(path); }},
        {"secret.txt",
         [](const std::string& path) {
             Write(path, "s");
             // Mode 0 makes the file unreadable to everyone except root, so zip can open it only
             // when the test runs as root.
             return geteuid() != 0 && chmod(path.c_str(), 0) == 0;  // root reads every file
         }},
    };
    for (const Case& c : cases) {
        TestFolder folder;
        if (!c.make(folder / c.name)) {
            continue;
        }
        Write(folder / "a.txt", "a");
        Write(folder / "c.txt", "c");
        LTempFolder otherFolder;
        std::string other = LCompressionPrepareArchive(otherFolder);
        ZipRecorder recorder;
        LProcessZipFileAdd add{other, folder.Path(), {}, {}};
        // The file zip cannot add sits between two good files, so one batch holds all three and
        // the test shows which of them land in the archive.
        for (const char* name : {"a.txt", c.name, "c.txt"}) {
            add.entries.AddTail({folder / name});
        }
        EXPECT_EQ(Process(recorder, add), LProcessResultFailed) << c.name;
        EXPECT_THAT(recorder.errors, ElementsAre("File could not be added to Zip file: \"" +
                                                 folder / c.name + "\""));
        // a.txt was added before the failing file and stays; c.txt, which comes after it, is never
        // added.
        EXPECT_THAT(ZipNames(other), ElementsAre("a.txt")) << c.name;
        // The statuses show that packing got as far as the failing file and never reached c.txt.
        EXPECT_THAT(recorder.status0, ElementsAre("a.txt", c.name));
    }
}

// A stop is seen between zip runs: what the running batch adds stays, nothing after it.
TEST_F(ZipPack, AStopEndsBetweenBatches) {
    struct Case {
        LZipBatchLimits limits;
        std::vector<std::string> added;
    } cases[] = {
        {{2, 1 << 20}, {"a.txt", "b.txt"}},
        {{1000, 2 * (5 + 1 + sizeof(char*))}, {"a.txt", "b.txt"}},  // two names' worth
        {{1, 1 << 20}, {"a.txt"}},
    };
    for (const Case& c : cases) {
        LTempFolder otherFolder;
        std::string other = LCompressionPrepareArchive(otherFolder);
        LProcessZipFileAdd add{other, source.Path(), {}, c.limits};
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
            Write(source / name, name);
            add.entries.AddTail({source / name});
        }
        ZipRecorder recorder;
        // The stop turns on as soon as a.txt's status is shown, yet the batch that is running
        // still finishes, so a.txt and b.txt stay when the batch holds two files and only a.txt
        // stays when it holds one.
        recorder.stopOn = "a.txt";
        EXPECT_EQ(Process(recorder, add), LProcessResultStopped);
        EXPECT_THAT(recorder.errors, IsEmpty());
        EXPECT_EQ(ZipNames(other), c.added) << c.limits.files;
    }
}

// Many batches give the same archive, each file named and the progress moving per file.
TEST_F(ZipPack, BatchesReportEveryFile) {
    // Two files per batch makes three zip runs for five files: two, two and then one.
    LProcessZipFileAdd add{archive, source.Path(), {}, {2, 1 << 20}};
    std::vector<std::string> names = {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"};
    for (const std::string& name : names) {
        Write(source / name, name);
        add.entries.AddTail({source / name});
    }
    ASSERT_EQ(Process(process, add), LProcessResultSuccess);
    EXPECT_EQ(ZipNames(archive), names);
    EXPECT_EQ(process.status0, names);
    // The same pattern as in the group packing test: a leading 0.0, then one value per file at
    // files done divided by five.
    EXPECT_THAT(process.progress, ElementsAre(0.0, 0.0, 0.2, 0.4, 0.6, 0.8));
}

// Names that a shell or the tools' own pattern matching would change go in and
// come out as they are.
TEST_F(ZipPack, OddNamesArePackedAndRestoredAsThemselves) {
    // Each name has a character that a shell, zip's wildcards or a dash-option parser would read
    // specially.
    std::vector<std::string> names = {"-x.txt", "*", "[1]", "say \"hi\"", "$HOME"};
    LProcessZipFileAdd add{archive, source.Path(), {}, {}};
    for (const std::string& name : names) {
        Write(source / name, "content of " + name);
        add.entries.AddTail({source / name});
    }
    ASSERT_EQ(Process(process, add), LProcessResultSuccess)
        << ::testing::PrintToString(process.errors);
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(ZipNames(archive), sorted);
    // Extracting the archive again shows that each name maps back to the same file with the same
    // contents.
    ASSERT_TRUE(LZipExtractCommand(archive, restored / "all"));
    for (const std::string& name : names) {
        EXPECT_EQ(Read(restored / ("all/" + name)), "content of " + name);
    }
}

// Files under two top-level folders go into one archive in two steps, each with its own
// working folder.
TEST_F(ZipPack, TwoTopLevelFoldersArePackedInTwoSteps) {
    // A folder under /var/tmp has a different top-level folder from the test source, which gives
    // it a group key of its own.
    std::string pattern = "/var/tmp/zeltest-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    LTempFolder other(pattern);
    // If the two keys were the same, the files would share a group, and the test would no longer
    // cover packing in two steps.
    ASSERT_NE(LCompressionGroupKey(source.Path()), LCompressionGroupKey(other.Path()));
    LCryptData data;
    data.zipPath = archive;
    for (const std::string& file : {source / "a/x.txt", other.Path() + "/b/y.txt"}) {
        Write(file, "x");
        data.zipFiles.push_back(file);
        LCompressionGroupAdd(data.zipGroups, file);
    }
    ASSERT_EQ(data.zipGroups.GetCount(), 2u);
    ASSERT_EQ(LCompressionPackByGroups(process, data), LProcessResultSuccess);
    // Each group holds a single file, so its working folder is that file's own folder, and a/x.txt
    // and b/y.txt are stored by their bare names.
    EXPECT_THAT(ZipNames(archive), ElementsAre("x.txt", "y.txt"));
    // Each step starts its progress afresh.
    EXPECT_THAT(process.progress, ElementsAre(0.0, 0.0, 0.0, 0.0));
}
