/*
 * Tests for the temporary-file helpers. They check where the temporary root comes from and that
 * created file names fill a "0" plus six-character pattern. Created files must be new, empty and
 * readable only by their owner, and created folders must be mode 0700. They also check that
 * LFolderCreateTempBeside uses the root when it shares the output's file system, and otherwise
 * makes a hidden folder next to the output. TempEnvironment objects set ZEL_TMPDIR for each test.
 */
#include "LPath.h"
#include "LTempFiles.h"
#include "TempEnvironment.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>
#include <set>

namespace {

// Returns the whole st_mode, type bits and permissions together, so a check against S_IFREG | 0600
// also fails for a folder or link. A failed stat gives 0, which matches no expected mode.
mode_t ModeOf(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_mode : 0;
}

// Accepts prefix, a literal '0', six characters, then suffix, with no "XXXXXX" template left
// anywhere. With prefix "." and suffix "", ".0aB3xYz" passes (8 characters), while ".0XXXXXX" and
// ".1aB3xYz" fail.
bool IsTempName(const std::string& name, const std::string& prefix, const std::string& suffix) {
    std::string pattern = prefix + "0XXXXXX" + suffix;
    return name.size() == pattern.size() && name.compare(0, prefix.size() + 1, prefix + "0") == 0 &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
           name.find("XXXXXX") == std::string::npos;
}

}  // namespace

TEST(TempFiles, RootIsVarTmpUnlessZelTmpdirNamesAnother) {
    {
        // An empty ZEL_TMPDIR counts as unset, and the root falls back to /var/tmp/ with its
        // trailing slash. A set value comes back exactly as given, with no slash added.
        TempEnvironment root("ZEL_TMPDIR", "");
        EXPECT_EQ(LTempRoot(), "/var/tmp/");
    }
    TempEnvironment root("ZEL_TMPDIR", "/somewhere/else");
    EXPECT_EQ(LTempRoot(), "/somewhere/else");
}

TEST(TempFiles, TempNamesAreNewPrivateEmptyFiles) {
    TestFolder folder;
    std::set<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        // Each call must create a different file; the set below counts three distinct paths.
        std::string path = LFileCreateTempName(folder.Path(), ".zel");
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(LPathGetFolder(path), folder.Path());
        EXPECT_TRUE(IsTempName(LPathGetFileName(path), "", ".zel")) << path;
        EXPECT_EQ(ModeOf(path), S_IFREG | 0600) << "nobody else may read what goes in here";
        EXPECT_EQ(std::filesystem::file_size(path), 0u);
        seen.insert(path);
    }
    EXPECT_EQ(seen.size(), 3u);
    // With no suffix argument the name is the bare pattern.
    EXPECT_TRUE(IsTempName(LPathGetFileName(LFileCreateTempName(folder.Path())), "", ""));
    // A folder that does not exist gives an empty path; the folder is not created.
    EXPECT_EQ(LFileCreateTempName(folder / "missing", ".x"), "");
}

TEST(TempFiles, TempFoldersArePrivateAndLiveUnderTheRoot) {
    TestFolder folder;
    TempEnvironment root("ZEL_TMPDIR", folder.Path());
    LTempFolder made = LFolderCreateTemp();
    ASSERT_TRUE(made.IsSet());
    EXPECT_EQ(LPathGetFolder(made.Path()), folder.Path());
    EXPECT_TRUE(IsTempName(LPathGetFileName(made.Path()), "", ""));
    EXPECT_EQ(ModeOf(made.Path()), S_IFDIR | 0700);
    // A second call in the same process gives a new folder, not the first one again.
    EXPECT_NE(LFolderCreateTemp().Path(), made.Path());

    TempEnvironment missing("ZEL_TMPDIR", folder / "missing");
    // When the root does not exist, no folder is made and the result reports itself unset.
    EXPECT_FALSE(LFolderCreateTemp().IsSet());
}

TEST(TempFiles, FolderBesideTheOutputWhenTheRootIsOnAnotherFileSystem) {
    TestFolder output;
    TestFolder sameSystem;
    {
        TempEnvironment root("ZEL_TMPDIR", sameSystem.Path());
        LTempFolder made = LFolderCreateTempBeside(output / "out.zel");
        EXPECT_EQ(LPathGetFolder(made.Path()), sameSystem.Path()) << "same file system: the root";
    }

    struct stat shm {};
    struct stat here {};
    // Runs only if /dev/shm exists, is writable and has a different st_dev from the output folder.
    // Only then does the beside-the-output branch get taken.
    if (stat("/dev/shm", &shm) != 0 || stat(output.Path().c_str(), &here) != 0 ||
        shm.st_dev == here.st_dev || access("/dev/shm", W_OK) != 0) {
        GTEST_SKIP() << "no second file system to put the root on";
    }
    // The pid in the name keeps parallel runs of this test from colliding.
    std::string otherRoot = "/dev/shm/zeltest-root-" + std::to_string(getpid());
    ASSERT_EQ(mkdir(otherRoot.c_str(), 0700), 0);
    TempEnvironment root("ZEL_TMPDIR", otherRoot);
    TempEnvironment state("XDG_STATE_HOME", sameSystem / "state");
    LTempFolder made = LFolderCreateTempBeside(output / "out.zel");
    // The root goes right after the call; the folder made beside the output is unaffected.
    std::filesystem::remove_all(otherRoot);
    ASSERT_TRUE(made.IsSet());
    EXPECT_EQ(LPathGetFolder(made.Path()), output.Path());
    // The folder beside the output is hidden: a dot comes before the '0' pattern.
    EXPECT_TRUE(IsTempName(LPathGetFileName(made.Path()), ".", "")) << made.Path();
    EXPECT_EQ(ModeOf(made.Path()), S_IFDIR | 0700);
}
