/*
 * Checks that LProcessInterfaceSilent never asks to stop, lets a plain wait run its full time, and
 * swallows every report. Its signal and group waits fail when the time runs out and succeed once a
 * member is set. For the endless wait, a second thread sets the signal only after WaitUntilBlocked
 * reports the test thread blocked, so the wait is really entered before it is woken.
 */
#include "LProcessInterfaceSilent.h"
#include "LTiming.h"
#include "TestThreads.h"

#include <gtest/gtest.h>

#include <thread>

TEST(ProcessInterfaceSilent, NeverStopsAndWaitsItsTime) {
    LProcessInterfaceSilent silent;
    EXPECT_FALSE(silent.IsToStop());
    unsigned int before = GetTickCount();
    EXPECT_EQ(silent.ProcessWait(40), LProcessResultSuccess);
    // The check allows 39 ms for the 40 asked.
    EXPECT_GE(GetTickCount() - before, 39u);
    // Reports go nowhere and must not fail.
    silent.SetError("x");
    silent.SetStatus("x", 1);
    silent.SetProgress(0.5);
    silent.SetProgressIndeterminateOn();
    silent.SetProgressIndeterminateOff();
}

TEST(ProcessInterfaceSilent, SignalWaitSucceedsWhenSetAndFailsOnTimeOut) {
    LProcessInterfaceSilent silent;
    LSignalObject signal;
    // Nobody has set the signal yet, so the 30 ms wait runs out and fails.
    EXPECT_EQ(silent.ProcessWaitSignal(signal.Ref(), 30), LProcessResultFailed);

    std::thread setter([ref = signal.Ref(), waiter = TestThreadId()] {
        WaitUntilBlocked(waiter);
        ref.Set();
    });
    // 0xFFFFFFFF is the endless time-out, so only the setter thread can end this wait.
    EXPECT_EQ(silent.ProcessWaitSignal(signal.Ref(), 0xFFFFFFFFu), LProcessResultSuccess);
    setter.join();
}

TEST(ProcessInterfaceSilent, GroupWaitSucceedsForAnyMember) {
    LProcessInterfaceSilent silent;
    LSignalObject first;
    LSignalObject second;
    LSignalObjectGroup group;
    group.Add(first.Ref());
    group.Add(second.Ref());
    EXPECT_EQ(silent.ProcessWaitSignalObjectGroup(group, 30), LProcessResultFailed);
    // One set member out of two is enough for the group wait to succeed.
    second.Set();
    EXPECT_EQ(silent.ProcessWaitSignalObjectGroup(group, 30), LProcessResultSuccess);
}
