#pragma once

#include <csignal>
#include <iterator>

// Ctrl-C as a request instead of a kill: while one of these lives, SIGINT only marks an
// interrupt as pending and makes WakeFd() readable, so a run can clean up and return Stopped
// and a prompt can put the terminal back as it was. SIGTERM and SIGHUP (a shutdown, a closed
// terminal) are the same request. Scopes nest; the last one to go puts the previous handlers
// back.
class LTerminalInterrupt {
public:
    LTerminalInterrupt();
    ~LTerminalInterrupt();
    LTerminalInterrupt(const LTerminalInterrupt&) = delete;
    LTerminalInterrupt& operator=(const LTerminalInterrupt&) = delete;

    // Whether a Ctrl-C came since the last Take; it is forgotten.
    static bool Take();
    // Readable while an interrupt is pending; -1 outside every scope.
    static int WakeFd();
    // The exit status of a program that a stop ended: 128 plus the signal of the latest
    // interrupt, as a shell reports a program that signal ended (130 for Ctrl-C, also when the
    // stop came some other way).
    static int StopStatus();
    // The signal of the latest interrupt (SIGINT, SIGTERM or SIGHUP); 0 before the first.
    static int LastSignal();

private:
    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
    static int depth;
    static struct sigaction previous[std::size(kSignals)];
};
