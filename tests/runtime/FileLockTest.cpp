/*
 * Tests advisory file locking with retries: a pure schedule of pauses, a lock call that retries on
 * that schedule, and open helpers that take a lock. A LockHolder child process takes a flock on
 * the file and keeps it until the test closes a pipe. The conflict therefore comes from another
 * process and another open file. The timing tests bound the elapsed time from both sides, showing
 * that the retry ran through its pauses and then ended.
 */
#include "LFileDescriptor.h"
#include "LFileIO.h"
#include "LFileLock.h"
#include "LTiming.h"
#include "TestFiles.h"
#include "TestFolder.h"
#include "TestThreads.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <thread>

namespace {

// Another process that holds an advisory lock on a file until it is told to let go.
class LockHolder {
public:
    // The child reports on one pipe whether its flock succeeded, then blocks reading the other.
    // Closing the parent's write end gives it end of file, so it exits and the kernel drops its
    // lock.
    LockHolder(const std::string& path, int operation) {
        int ready[2];
        int release[2];
        if (pipe(ready) != 0 || pipe(release) != 0) {
            return;
        }
        pid = fork();
        if (pid == 0) {
            close(ready[0]);
            close(release[1]);
            int fd = open(path.c_str(), O_RDWR | O_CREAT, 0666);
            char byte = (fd >= 0 && flock(fd, operation) == 0) ? 'y' : 'n';
            (void)!write(ready[1], &byte, 1);
            (void)!read(release[0], &byte, 1);  // returns when the parent closes its end
            _exit(0);
        }
        close(ready[1]);
        close(release[0]);
        char byte = 'n';
        // If the child dies before writing, read returns 0 and locked stays false, so the tests'
        // ASSERT stops them before they time a lock that was never held.
        locked = read(ready[0], &byte, 1) == 1 && byte == 'y';
        close(ready[0]);
        releaseFd = release[1];
    }
    ~LockHolder() {
        // Release must come first, or waitpid would wait for a child still blocked on the release
        // pipe.
        Release();
        if (pid > 0) {
            waitpid(pid, nullptr, 0);
        }
    }
    void Release() {
        if (releaseFd >= 0) {
            close(releaseFd);
            releaseFd = -1;
        }
    }
    bool Locked() const { return locked; }

private:
    pid_t pid = -1;
    int releaseFd = -1;
    bool locked = false;
};

}  // namespace

TEST(FileLock, PausesDoubleFromAThirtySecondAndStopBeforeTheLimit) {
    struct Case {
        unsigned int ms;
        std::vector<unsigned int> pauses;
    } cases[] = {
        {100, {4, 8, 16, 32, 64}},
        {1000, {32, 64, 128, 256, 512}},
        {200, {7, 14, 28, 56, 112}},
        {31, {1, 2, 4, 8, 16}},
        {1, {}},
        {0, {}},
    };
    // The table shows the first pause is ms / 32 rounded up, and each next one doubles while it
    // stays below ms. For 200: 6.25 gives 7, then 14, 28, 56 and 112, and 224 would reach the
    // limit. For 1, the first pause of 1 is already not below it, so there is none.
    for (const Case& c : cases) {
        EXPECT_EQ(LFileLockPauses(c.ms), c.pauses) << c.ms;
    }
    // From the largest limit the first pause is 0x8000000, and doubling ends at 0x80000000, the
    // last value below the limit.
    EXPECT_EQ(LFileLockPauses(0xFFFFFFFFu).back(), 0x80000000u) << "no overflow near the top";
}

TEST(FileLock, GivesUpAfterThePausesWhileAnotherProcessHoldsTheLock) {
    TestFolder folder;
    std::string path = folder / "locked";
    WriteAll(path, "data");
    LockHolder holder(path, LOCK_EX);
    ASSERT_TRUE(holder.Locked());

    LFileDescriptor fd(LFileOpenRead(path));
    unsigned int start = GetTickCount();
    EXPECT_FALSE(LFileLockWithRetry(fd.Get(), LOCK_SH, 100));
    unsigned int elapsed = GetTickCount() - start;
    // The five pauses for 100 ms add up to 124 ms, so a shorter time means the call gave up early.
    EXPECT_GE(elapsed, 4u + 8 + 16 + 32 + 64);
    EXPECT_LT(elapsed, 1000u) << "one more doubling would be 128 ms, not a wait for ever";
}

TEST(FileLock, TakesTheLockOnceTheOtherProcessLetsGo) {
    TestFolder folder;
    std::string path = folder / "locked";
    WriteAll(path, "data");
    LockHolder holder(path, LOCK_EX);
    ASSERT_TRUE(holder.Locked());
    // Let go once the locker has failed and waits to try again.
    std::thread releaser([&holder, locker = TestThreadId()] {
        // The id is taken on the test thread, so the lock is let go only once LFileLockWithRetry
        // itself blocks between tries.
        WaitUntilBlocked(locker);
        holder.Release();
    });
    LFileDescriptor fd(LFileOpenRead(path));
    EXPECT_TRUE(LFileLockWithRetry(fd.Get(), LOCK_EX, 2000));
    releaser.join();
}

TEST(FileLock, SharedLocksDoNotExcludeEachOtherAndOtherErrorsEndAtOnce) {
    TestFolder folder;
    std::string path = folder / "shared";
    WriteAll(path, "data");
    LockHolder holder(path, LOCK_SH);
    ASSERT_TRUE(holder.Locked());
    LFileDescriptor fd(LFileOpenRead(path));
    EXPECT_TRUE(LFileLockWithRetry(fd.Get(), LOCK_SH, 100));

    unsigned int start = GetTickCount();
    EXPECT_FALSE(LFileLockWithRetry(-1, LOCK_SH, 100000));
    EXPECT_LT(GetTickCount() - start, 1000u) << "a bad descriptor is not worth waiting for";
}

TEST(FileLock, LockedOpensReturnTheDescriptorEvenWithoutTheLock) {
    TestFolder folder;
    std::string path = folder / "busy";
    WriteAll(path, "old content");
    LockHolder holder(path, LOCK_EX);
    ASSERT_TRUE(holder.Locked());

    // With only 20 ms of retries against a lock held throughout, the open still gives a
    // descriptor, and all 11 bytes read back.
    LFileDescriptor reader(LFileOpenReadLocked(path, 20));
    ASSERT_TRUE(reader.IsOpen());
    char buffer[32] = {};
    EXPECT_EQ(LFileRead(reader.Get(), buffer, sizeof buffer), 11u);

    LFileDescriptor writer(LFileOpenWriteLocked(path, 20));
    ASSERT_TRUE(writer.IsOpen());
    struct stat status {};
    ASSERT_EQ(fstat(writer.Get(), &status), 0);
    EXPECT_EQ(status.st_size, 0) << "emptied";

    EXPECT_EQ(LFileOpenReadLocked(folder / "missing", 20), -1);
}

TEST(FileLock, WriteLockedCreatesAMissingFileWithTheUsualMode) {
    TestFolder folder;
    std::string path = folder / "new";
    // 0666 less the 022 of the umask gives 0644. The old mask is restored at once so other tests
    // keep theirs.
    mode_t previous = umask(022);
    LFileDescriptor fd(LFileOpenWriteLocked(path, 20));
    umask(previous);
    ASSERT_TRUE(fd.IsOpen());
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0644u);
    EXPECT_TRUE(LFileWriteLine(fd.Get(), "line"));
}
