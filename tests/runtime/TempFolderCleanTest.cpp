/*
 * Tests for LTempFolderRemoveStale, which removes temporary folders of runs that have ended and
 * keeps those whose run still holds the lock file kTempFolderLockName. OtherRun forks a child that
 * makes and holds such a folder. Kill ends the child with SIGKILL, so nothing of that run cleans
 * up. Folders under the ZEL_TMPDIR root are found by scanning it. Hidden folders beside outputs,
 * and folders taken in charge, are found through the list that LTempFolderListRead returns. The
 * fixture points ZEL_TMPDIR and XDG_STATE_HOME at fresh test folders.
 */
#include "LFileStatus.h"
#include "LTempFiles.h"
#include "LTempFolderClean.h"
#include "LTempFolderList.h"
#include "LTempFolderLock.h"
#include "TempEnvironment.h"
#include "TestFiles.h"
#include "TestFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

// Another run of the program: a child process that makes a temporary folder, puts a file in a
// subfolder of it and reports the folder's path, then waits until it is killed.
class OtherRun {
public:
    // The child calls make, writes sub/part, sends the path plus a newline down the pipe, then
    // pauses forever. The parent reads byte by byte up to the newline, so the constructor returns
    // only once the folder and its contents exist. If pipe fails, pid stays -1 and Path is empty.
    explicit OtherRun(const std::function<LTempFolder()>& make) {
        int ends[2];
        if (pipe(ends) != 0) {
            return;
        }
        pid = fork();
        if (pid == 0) {
            close(ends[0]);
            LTempFolder folder = make();
            // A file inside a subfolder means removal has to recurse rather than just unlink the
            // folder.
            WriteAll(folder.Path() + "/sub/part", "half done");
            std::string line = folder.Path() + "\n";
            if (write(ends[1], line.data(), line.size()) < 0) {
                // _exit leaves the child without running the atexit handlers and test teardown it
                // inherited from the parent.
                _exit(1);
            }
            for (;;) {
                // The child must stay alive to keep holding the lock; only Kill ends it.
                pause();
            }
        }
        close(ends[1]);
        // The path arrives once the folder is made and locked: the event the test waits for.
        char c = 0;
        // Reading also stops at end of file, which comes if the child dies before writing.
        while (read(ends[0], &c, 1) == 1 && c != '\n') {
            path += c;
        }
        close(ends[0]);
    }
    // Destruction kills the child, so no test leaves a process behind.
    ~OtherRun() { Kill(); }
    OtherRun(const OtherRun&) = delete;
    OtherRun& operator=(const OtherRun&) = delete;

    const std::string& Path() const { return path; }

    // The run ends at once, as after kill -9: nothing of it cleans up.
    void Kill() {
        // pid is reset so that a later Kill, or the destructor after an explicit Kill, does
        // nothing. waitpid makes sure the child has exited before the test goes on.
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }

private:
    pid_t pid = -1;
    std::string path;
};

// A folder as a killed run leaves it: the name, the lock file nobody holds, some contents.
void MakeStale(const std::string& path) {
    // An empty lock file that no process holds makes this look like a stale folder.
    // create_directories also creates path itself.
    std::filesystem::create_directories(path + "/sub");
    WriteAll(path + "/" + kTempFolderLockName, "");
    WriteAll(path + "/sub/part", "x");
}

class TempFolderCleanTest : public ::testing::Test {
protected:
    TestFolder root;
    TestFolder state;
    TestFolder outputs;
    // Members initialise in declaration order, so the folders exist before the variables name
    // them.
    TempEnvironment rootVariable{"ZEL_TMPDIR", root.Path()};
    TempEnvironment stateVariable{"XDG_STATE_HOME", state.Path()};
};

}  // namespace

TEST_F(TempFolderCleanTest, FoldersOfKilledRunsGoThoseOfLiveRunsStay) {
    // Five runs: two under the root, two hidden beside the outputs, and one whose folder the
    // caller made itself and handed to LTempFolderTakeCharge.
    OtherRun killed([] { return LFolderCreateTemp(); });
    OtherRun alive([] { return LFolderCreateTemp(); });
    OtherRun killedBeside([&] { return LFolderCreateTempHidden(outputs.Path()); });
    OtherRun aliveBeside([&] { return LFolderCreateTempHidden(outputs.Path()); });
    OtherRun killedOwnMade([&] {
        // The name fits the hidden pattern the cleaner accepts: a dot, '0' and six characters.
        // Names off that pattern are left alone, as the tests below show.
        mkdir((outputs / ".0OwnMd1").c_str(), 0700);
        return LTempFolderTakeCharge(outputs / ".0OwnMd1");
    });
    for (const OtherRun* run : {&killed, &alive, &killedBeside, &aliveBeside, &killedOwnMade}) {
        ASSERT_TRUE(LFileExists(run->Path() + "/sub/part"));
    }
    // Only the beside and taken-in-charge folders are listed, in creation order. Folders under the
    // root are not in the list, since they are found by scanning.
    EXPECT_THAT(LTempFolderListRead(),
                ElementsAre(killedBeside.Path(), aliveBeside.Path(), killedOwnMade.Path()));
    killed.Kill();
    killedBeside.Kill();
    killedOwnMade.Kill();

    // The three killed runs lose their folders, contents included. The two live runs keep theirs
    // because their locks are still held.
    LTempFolderRemoveStale();
    EXPECT_FALSE(LFileExists(killed.Path()));
    EXPECT_FALSE(LFileExists(killedBeside.Path()));
    EXPECT_FALSE(LFileExists(killedOwnMade.Path()));
    EXPECT_TRUE(LFileExists(alive.Path() + "/sub/part")) << "its run still holds the lock";
    EXPECT_TRUE(LFileExists(aliveBeside.Path() + "/sub/part"));
    // Lines for removed folders are dropped from the list.
    EXPECT_THAT(LTempFolderListRead(), ElementsAre(aliveBeside.Path()));

    alive.Kill();
    aliveBeside.Kill();
    LTempFolderRemoveStale();
    // Once every run is killed, a second pass leaves both places and the list empty.
    EXPECT_TRUE(std::filesystem::is_empty(root.Path()));
    EXPECT_TRUE(std::filesystem::is_empty(outputs.Path()));
    EXPECT_THAT(LTempFolderListRead(), ElementsAre());
}

TEST_F(TempFolderCleanTest, ARunRemovesItsOwnFolderAndItsLine) {
    std::string path;
    {
        LTempFolder folder = LFolderCreateTempHidden(outputs.Path());
        path = folder.Path();
        EXPECT_TRUE(LFileExists(path + "/" + kTempFolderLockName));
        // The lock is held by this same process, and the pass must still treat it as held.
        LTempFolderRemoveStale();
        EXPECT_TRUE(LFolderExists(path)) << "the lock is held by this run";
    }
    // Destroying the LTempFolder removes both the folder and its list line.
    EXPECT_FALSE(LFileExists(path));
    EXPECT_THAT(LTempFolderListRead(), ElementsAre());

    // A folder the caller kept is no longer a temporary one: no start removes it.
    std::string kept = LFolderCreateTemp().Release();
    LTempFolderRemoveStale();
    EXPECT_TRUE(LFolderExists(kept));
    EXPECT_FALSE(LFileExists(kept + "/" + kTempFolderLockName));
}

// Whatever is not plainly a stale folder of this user's runs is never touched.
TEST_F(TempFolderCleanTest, LeavesAloneWhatIsNotAFolderOfItsOwn) {
    const std::string stale = outputs / "target";
    MakeStale(stale);
    const std::string lockTarget = outputs / "lock";
    WriteAll(lockTarget, "");
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    // Each case is one reason to keep an entry: a symlink to a stale folder, a name with a prefix
    // before the '0', a name one character too long, a folder with no lock file, a lock file that
    // is a symlink, and a plain file with a valid name. 0Stale1 beside them proves the pass did
    // run.
    const std::vector<Case> cases = {
        {"0Linked", [&](const std::string& p) { symlink(stale.c_str(), p.c_str()); }},
        {"zel-0abcdef", MakeStale},
        {"0abcdefg", MakeStale},
        {"0NoLock", [](const std::string& p) { std::filesystem::create_directories(p + "/s"); }},
        {"0LinkLk",
         [&](const std::string& p) {
             std::filesystem::create_directory(p);
             // The link points at a regular file, so following it would find what looks like a
             // lock file.
             symlink(lockTarget.c_str(), (p + "/" + kTempFolderLockName).c_str());
         }},
        {"0AFile1", [](const std::string& p) { WriteAll(p, "x"); }},
    };
    for (const Case& c : cases) {
        c.make(root / c.name);
    }
    MakeStale(root / "0Stale1");

    LTempFolderRemoveStale();
    EXPECT_FALSE(LFileExists(root / "0Stale1")) << "the one stale folder goes";
    for (const Case& c : cases) {
        EXPECT_TRUE(LFileExists(root / c.name)) << c.name;
    }
    EXPECT_TRUE(LFileExists(stale + "/sub/part")) << "a link is never followed";
    EXPECT_TRUE(LFileExists(lockTarget));
}

TEST_F(TempFolderCleanTest, ListedLinksAndGarbageLinesAreNotFollowed) {
    const std::string stale = outputs / "target";
    MakeStale(stale);
    MakeStale(outputs / ".0Stale1");
    symlink(stale.c_str(), (outputs / ".0Linked").c_str());
    MakeStale(outputs / "notours");
    // The list holds a relative path, a folder name off the pattern, an empty line, a symlink, one
    // real stale folder, and a last line that is too short and has no newline.
    WriteAll(LTempFolderListPath(), "relative/.0abcdef\n" + (outputs / "notours") + "\n\n" +
                                        (outputs / ".0Linked") + "\n" + (outputs / ".0Stale1") +
                                        "\n" + (outputs / ".0Ab"));
    ASSERT_TRUE(LTempFolderListAdd(outputs / ".0Added1"));
    // Reading keeps only absolute lines with a pattern name. The symlink is still listed, because
    // reading does not look at what is at the path.
    EXPECT_THAT(LTempFolderListRead(),
                ElementsAre(outputs / ".0Linked", outputs / ".0Stale1", outputs / ".0Added1"))
        << "a line cut short stays a line of its own";

    LTempFolderRemoveStale();
    EXPECT_FALSE(LFileExists(outputs / ".0Stale1"));
    EXPECT_TRUE(LFileExists(stale + "/sub/part"));
    EXPECT_TRUE(LFileExists(outputs / ".0Linked"));
    EXPECT_TRUE(LFileExists(outputs / "notours/sub/part"));
    // The link and the off-pattern lines leave the list while staying on disk. .0Added1 never
    // existed, so its line goes too.
    EXPECT_EQ(ReadAll(LTempFolderListPath()), "") << "nothing left worth another look";
}

TEST_F(TempFolderCleanTest, AnotherUsersFolderIsLeftAlone) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "making a folder of another user needs root";
    }
    // Theirs through and through, and theirs with a lock file that looks like this user's.
    MakeStale(root / "0Theirs");
    MakeStale(root / "0TopOnl");
    for (const char* path : {"0Theirs", "0Theirs/sub", "0Theirs/sub/part", "0TopOnl"}) {
        // 65534 differs from root's id 0, so each chowned folder top belongs to another user.
        // 0TopOnl keeps this user's sub, part and lock file, so owner checks must look at the
        // folder itself.
        ASSERT_EQ(chown((root / path).c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(chown((root / "0Theirs/" + kTempFolderLockName).c_str(), 65534, 65534), 0);
    // Both folders stay, even though nobody holds either lock.
    LTempFolderRemoveStale();
    EXPECT_TRUE(LFileExists(root / "0Theirs/sub/part"));
    EXPECT_TRUE(LFileExists(root / "0TopOnl/sub/part"));
}
