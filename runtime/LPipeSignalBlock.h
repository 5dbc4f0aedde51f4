#pragma once

#include <signal.h>

// Holds back SIGPIPE on the calling thread around a write() to a pipe or a socket whose reader
// may have gone (a tool's input, a socket the TLS library writes to): write() has no
// MSG_NOSIGNAL, and how SIGPIPE is handled belongs to the whole program. A SIGPIPE raised
// meanwhile is taken off the thread before the mask is restored; one that was already pending
// is left alone.
class LPipeSignalBlock {
public:
    LPipeSignalBlock();
    ~LPipeSignalBlock();
    LPipeSignalBlock(const LPipeSignalBlock&) = delete;
    LPipeSignalBlock& operator=(const LPipeSignalBlock&) = delete;

private:
    sigset_t previous;
    bool wasPending = false;
};
