#include "AppEventLoop.h"
#include "LQtEventPump.h"
#include "LQuitSignalWatcher.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

bool HandlerIsDefault(int number) {
    struct sigaction current {};
    sigaction(number, nullptr, &current);
    return current.sa_handler == SIG_DFL;
}

}  // namespace

TEST(QuitSignalWatcher, EachQuitSignalReachesTheEventLoopAndTheDefaultsComeBack) {
    for (int number : {SIGTERM, SIGHUP, SIGINT}) {
        ASSERT_TRUE(HandlerIsDefault(number));
        {
            RecordedAppEvents events;
            LQuitSignalWatcher watcher(events);
            raise(number);
            EXPECT_TRUE(events.quitSignals.empty());  // never from the handler itself
            ASSERT_TRUE(PumpUntil([&] { return !events.quitSignals.empty(); })) << number;
            EXPECT_EQ(events.quitSignals, std::vector<int>{number});
            // Taken, so the next one is a request of its own, not a kill.
            raise(SIGTERM);
            ASSERT_TRUE(PumpUntil([&] { return events.quitSignals.size() == 2; }));
            EXPECT_EQ(events.quitSignals[1], SIGTERM);
        }
        EXPECT_TRUE(HandlerIsDefault(number));
    }
}

TEST(QuitSignalWatcher, AProgressWindowsEventPumpDeliversTheQuit) {
    RecordedAppEvents events;
    LQuitSignalWatcher watcher(events);
    raise(SIGTERM);
    // A run pumps between its steps and never waits in the event loop itself; the signal is
    // there to be seen by the first pump.
    for (int pumps = 0; pumps < 100 && events.quitSignals.empty(); ++pumps) {
        LQtPumpEvents();
    }
    EXPECT_EQ(events.quitSignals, std::vector<int>{SIGTERM});
}
