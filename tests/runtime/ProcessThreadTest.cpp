/*
 * Tests the LProcessThread life cycle through CountingThread, a worker that counts its runs,
 * records its kernel thread id and keeps the result of its last wait. Start launches ThreadMain on
 * a new thread, and Stop both asks the work to stop and joins it. The tests use WaitUntil to poll
 * the worker's atomics and to cover a second Start, a restart after finishing, a stop that ends an
 * endless wait, and the finished signal. The waits are also used on a thread that was never
 * started.
 */
#include "LProcessThread.h"
#include "LTiming.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <functional>

namespace {

// Counts its runs and works until it is asked to stop or released.
class CountingThread : public LProcessThread {
public:
    // Stopping here joins the worker before the derived members it writes are destroyed; the base
    // destructor runs only after they are gone.
    ~CountingThread() override { Stop(); }
    std::atomic<int> runs{0};
    std::atomic<int> workerId{0};
    std::atomic<bool> release{false};
    // waitForever and lastWait are not atomic: they are set only before Start and read only after
    // the worker has been joined.
    bool waitForever = false;
    LProcessResult lastWait = LProcessResultFailed;

protected:
    void ThreadMain() override {
        ++runs;
        // gettid gives the worker's kernel id, which the test compares with ThreadId().
        workerId = static_cast<int>(gettid());
        if (waitForever) {
            // Only a Stop can end this wait; the stop test expects LProcessResultStopped here.
            lastWait = ProcessWait(0xFFFFFFFFu);
            return;
        }
        // Waits in 5 ms steps so that either release or a stop request ends the work soon.
        while (!release && !IsToStop()) {
            lastWait = ProcessWait(5);
        }
    }
};

// Polls condition every 2 ms for up to 5000 ms and returns false if the deadline runs out first.
bool WaitUntil(const std::function<bool()>& condition) {
    LDeadline deadline(5000);
    while (!condition()) {
        if (deadline.Remaining() == 0) {
            return false;
        }
        Sleep(2);
    }
    return true;
}

}  // namespace

TEST(ProcessThread, StartWhileRunningChangesNothing) {
    CountingThread worker;
    ASSERT_TRUE(worker.Start(31));
    EXPECT_TRUE(worker.IsRunning());
    EXPECT_EQ(worker.Priority(), 31);
    EXPECT_TRUE(WaitUntil([&] { return worker.workerId != 0; }));
    EXPECT_EQ(worker.ThreadId(), worker.workerId.load());
    EXPECT_NE(worker.ThreadId(), static_cast<int>(gettid()));

    // A Start while the thread runs still returns true, but it neither reruns ThreadMain nor takes
    // the new priority 5.
    ASSERT_TRUE(worker.Start(5));
    EXPECT_EQ(worker.runs, 1);
    EXPECT_EQ(worker.Priority(), 31);
    worker.Stop();
    EXPECT_FALSE(worker.IsRunning());
    // Once no thread runs, ThreadId reports -1.
    EXPECT_EQ(worker.ThreadId(), -1);
}

TEST(ProcessThread, StartAfterFinishingRunsAgain) {
    CountingThread worker;
    // With release already set, ThreadMain returns at once and the thread finishes by itself.
    worker.release = true;
    ASSERT_TRUE(worker.Start(0));
    ASSERT_TRUE(WaitUntil([&] { return !worker.IsRunning(); }));
    ASSERT_TRUE(worker.Start(0));
    ASSERT_TRUE(WaitUntil([&] { return !worker.IsRunning(); }));
    EXPECT_EQ(worker.runs, 2);
    worker.Stop();  // joins the finished thread; a second Stop does nothing
    worker.Stop();
}

TEST(ProcessThread, StopIsSeenByTheWorkAndEndsItsWaits) {
    CountingThread worker;
    worker.waitForever = true;
    ASSERT_TRUE(worker.Start(31));
    unsigned int before = GetTickCount();
    worker.Stop();
    // Well under 2000 ms shows that the stop cut short the endless wait.
    EXPECT_LT(GetTickCount() - before, 2000u);
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_EQ(worker.lastWait, LProcessResultStopped);
}

TEST(ProcessThread, SignalWaitsOnTheWorker) {
    CountingThread worker;  // never started: only its interface is used
    LSignalObject signal;
    EXPECT_EQ(worker.ProcessWaitSignal(signal.Ref(), 10), LProcessResultFailed);
    signal.Set();
    EXPECT_EQ(worker.ProcessWaitSignal(signal.Ref(), 10), LProcessResultSuccess);
    LSignalObject other;
    LSignalObjectGroup group;
    group.Add(other.Ref());
    EXPECT_EQ(worker.ProcessWaitSignalObjectGroup(group, 10), LProcessResultFailed);
    EXPECT_FALSE(worker.IsToStop());
    // Nothing has asked this worker to stop, so the 10 ms wait runs out and counts as success.
    EXPECT_EQ(worker.ProcessWait(10), LProcessResultSuccess);
}

TEST(ProcessThread, TheFinishedSignalIsSetOnceTheWorkHasReturned) {
    CountingThread worker;
    ASSERT_TRUE(worker.Start(0));
    EXPECT_FALSE(worker.FinishedSignal().IsSet());
    worker.release = true;
    LSignalObjectGroup finished;
    finished.Add(worker.FinishedSignal());
    // The group's Wait returns how many members are readable, so any positive value means the
    // finished signal was set; 60000 ms is only an upper bound.
    EXPECT_GT(finished.Wait(60000), 0);
    EXPECT_FALSE(worker.IsRunning());
    worker.Stop();
}
