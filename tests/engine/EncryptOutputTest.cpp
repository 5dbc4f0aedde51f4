/*
 * Tests LEncryptMoveIntoPlace, which puts a finished container at its target path. One case moves
 * a file from a fresh /dev/shm folder into a test folder and checks content, mode and what is left
 * on both sides. The other gives a target whose folder is missing and checks that the call fails
 * and keeps the source.
 */
#include "EncryptFixture.h"
#include "LEncryptOutput.h"

#include <sys/stat.h>
#include <filesystem>

// The rename into place meets another file system: the file is copied beside
// the target, synced and renamed over it, keeping its mode.
TEST(EncryptPlaceOutput, CopiesAcrossFileSystems) {
    std::string pattern = "/dev/shm/zeltest-XXXXXX";
    if (!std::filesystem::is_directory("/dev/shm") || mkdtemp(pattern.data()) == nullptr) {
        GTEST_SKIP() << "no /dev/shm";
    }
    const std::string source = pattern + "/crypto";
    TestFolder target;
    WriteText(source, std::string(3 << 20, 'z'));
    chmod(source.c_str(), 0640);
    WriteText(target / "box.zel", "older");

    bool moved = LEncryptMoveIntoPlace(source, target / "box.zel");
    // Read before the cleanup below, which removes the source's folder either way; the cleanup
    // comes before any ASSERT so a failure still clears /dev/shm.
    bool sourceLeft = std::filesystem::exists(source);
    std::filesystem::remove_all(pattern);
    ASSERT_TRUE(moved);
    EXPECT_FALSE(sourceLeft);
    EXPECT_EQ(ReadBytes(target / "box.zel"), std::vector<unsigned char>(3 << 20, 'z'));
    EXPECT_THAT(FolderNames(target.Path()), ::testing::ElementsAre("box.zel"));
    struct stat status {};
    ASSERT_EQ(stat((target / "box.zel").c_str(), &status), 0);
    // The 0640 set on the source must reach the target; masking with 07777 drops the file-type
    // bits of st_mode.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST(EncryptPlaceOutput, FailsWithoutATargetFolder) {
    TestFolder folder;
    WriteText(folder / "crypto", "x");
    EXPECT_FALSE(LEncryptMoveIntoPlace(folder / "crypto", folder / "missing/box.zel"));
    EXPECT_TRUE(std::filesystem::exists(folder / "crypto"));
}
