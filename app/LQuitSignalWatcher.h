#pragma once

#include "LTerminalInterrupt.h"

#include <memory>

class LAppEvents;
class QSocketNotifier;

// SIGTERM and SIGHUP (a shutdown, a closed session) and Ctrl-C in the terminal a window was
// started from are a quit in window mode, as they are a stop in the terminal: the handler only
// records the signal (LTerminalInterrupt's pipe), and the event loop, or any event pump of a
// progress window, calls events.EvQuitSignal(signal). A signal that comes while an earlier one
// has not been taken yet (the event loop stuck) ends the program as the signal does by
// default. The earlier handlers are back once this goes. Needs the QApplication.
class LQuitSignalWatcher {
public:
    explicit LQuitSignalWatcher(LAppEvents& events);
    ~LQuitSignalWatcher();
    LQuitSignalWatcher(const LQuitSignalWatcher&) = delete;
    LQuitSignalWatcher& operator=(const LQuitSignalWatcher&) = delete;

private:
    LTerminalInterrupt interrupt;
    std::unique_ptr<QSocketNotifier> notifier;
};
