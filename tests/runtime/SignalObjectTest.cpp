/*
 * Tests LSignalObject, a latch held on a read descriptor and a write descriptor, and
 * LSignalObjectGroup, which waits on many descriptors at once and reports which are readable. It
 * also tests the tick and deadline helpers. For signals, the tests cover setting twice and
 * resetting twice, the flags on both ends, and waits that are zero, finite or endless. For groups,
 * they cover the 255-member cap, which member became readable, and descriptors above 1023. Endless
 * waits are woken from a second thread only after WaitUntilBlocked sees the test thread blocked.
 */
#include "LSignalObject.h"
#include "LTiming.h"
#include "TestThreads.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <thread>
#include <vector>

TEST(SignalObject, LatchesUntilResetEvenWhenSetTwice) {
    LSignalObject signal;
    EXPECT_FALSE(signal.IsSet());
    signal.Set();
    EXPECT_TRUE(signal.IsSet());
    // A second Set must still be undone by one Reset.
    signal.Set();
    signal.Reset();
    EXPECT_FALSE(signal.IsSet());
    signal.Reset();  // resetting a clear signal must not block
    EXPECT_FALSE(signal.IsSet());
}

TEST(SignalObject, EndsAreNonBlockingAndCloseOnExec) {
    LSignalObject signal;
    for (int fd : {signal.ReadFd(), signal.WriteFd()}) {
        ASSERT_GE(fd, 0);
        // Close-on-exec keeps both ends out of any program that a child process executes.
        EXPECT_TRUE(fcntl(fd, F_GETFL) & O_NONBLOCK);
        EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC);
    }
}

TEST(SignalObject, WaitZeroAnswersAtOnce) {
    LSignalObject signal;
    unsigned int before = GetTickCount();
    EXPECT_FALSE(signal.Wait(0));
    signal.Set();
    EXPECT_TRUE(signal.Wait(0));
    // Both zero waits must answer without sleeping, so 1000 ms is ample.
    EXPECT_LT(GetTickCount() - before, 1000u);
}

TEST(SignalObject, WaitTimesOutWhenNobodySets) {
    LSignalObject signal;
    unsigned int before = GetTickCount();
    EXPECT_FALSE(signal.Wait(50));
    EXPECT_GE(GetTickCount() - before, 45u);
}

TEST(SignalObject, SetFromAnotherThreadWakesAnEndlessWait) {
    LSignalObject signal;
    LSignalObjectRef ref = signal.Ref();
    std::thread setter([ref, waiter = TestThreadId()] {
        // Setting only once the test thread blocks makes sure the endless wait was entered before
        // it is woken.
        WaitUntilBlocked(waiter);
        ref.Set();
    });
    EXPECT_TRUE(signal.Wait(0xFFFFFFFFu));
    setter.join();
    EXPECT_TRUE(signal.IsSet());
}

TEST(SignalObjectGroup, KeepsTheFirst255Members) {
    LSignalObjectGroup group;
    // These numbers need not be open, because the group is never waited on here.
    for (int fd = 1000; fd < 1300; ++fd) {
        group.Add(fd);
    }
    // Of 300 added, only 1000 to 1254 are kept; Highest is the largest kept number.
    EXPECT_EQ(group.Count(), 255);
    EXPECT_EQ(group.Highest(), 1254);
}

TEST(SignalObjectGroup, ReportsWhichMemberIsReadable) {
    LSignalObject first;
    LSignalObject second;
    LSignalObjectGroup group;
    group.Add(first.Ref());
    group.Add(second.Ref());
    EXPECT_EQ(group.Wait(10), 0);

    std::thread setter([ref = second.Ref(), waiter = TestThreadId()] {
        WaitUntilBlocked(waiter);
        ref.Set();
    });
    // Only second is set, so one member is readable.
    EXPECT_EQ(group.Wait(0xFFFFFFFFu), 1);
    setter.join();
    EXPECT_FALSE(group.IsReadable(first.ReadFd()));
    EXPECT_TRUE(group.IsReadable(second.ReadFd()));
}

TEST(SignalObjectGroup, HandlesDescriptorsAbove1023) {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    // Raises the soft limit to 2100 only when the hard limit allows it, so a descriptor at 2000 or
    // above can be made.
    if (files.rlim_cur < 2100 && files.rlim_max >= 2100) {
        files.rlim_cur = 2100;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    LSignalObject signal;
    // F_DUPFD_CLOEXEC gives the lowest free descriptor at or above 2000, beyond the 1024 that
    // select's fd_set can hold.
    int high = fcntl(signal.ReadFd(), F_DUPFD_CLOEXEC, 2000);
    if (high < 0) {
        GTEST_SKIP() << "open-file limit too low for a descriptor above 1023";
    }
    LSignalObjectGroup group;
    group.Add(high);
    signal.Set();
    EXPECT_EQ(group.Wait(100), 1);
    EXPECT_TRUE(group.IsReadable(high));
    // high is a duplicate made in this test, so the test closes it itself.
    close(high);
}

TEST(Timing, TickDifferencesSurviveTheWrap) {
    unsigned int before = 0xFFFFFFF0u;
    // 0xFFFFFFF0 + 0x20 wraps to 0x10, and unsigned 0x10 - 0xFFFFFFF0 still yields 0x20.
    unsigned int after = before + 0x20u;  // wrapped past zero
    EXPECT_EQ(after - before, 0x20u);

    unsigned int start = GetTickCount();
    Sleep(30);
    unsigned int elapsed = GetTickCount() - start;
    EXPECT_GE(elapsed, 29u);
    // The upper bound only catches a clock that is badly off.
    EXPECT_LT(elapsed, 5000u);
}

TEST(Timing, DeadlineRunsOutAndForeverDoesNot) {
    LDeadline soon(20);
    EXPECT_LE(soon.Remaining(), 20u);
    Sleep(30);
    // 30 ms after a 20 ms deadline, Remaining is clamped at zero rather than wrapping.
    EXPECT_EQ(soon.Remaining(), 0u);
    // 0xFFFFFFFF is the endless time-out: it never runs down.
    LDeadline never(0xFFFFFFFFu);
    EXPECT_TRUE(never.Forever());
    EXPECT_EQ(never.Remaining(), 0xFFFFFFFFu);
}
