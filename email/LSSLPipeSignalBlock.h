#pragma once

#include <signal.h>

// Holds back SIGPIPE on the calling thread while the TLS library writes to a socket: it writes
// with write(), which has no MSG_NOSIGNAL, so a peer that has gone would otherwise end the
// program. A SIGPIPE raised meanwhile is taken off the thread before the mask is restored; one
// that was already pending is left alone.
class LSSLPipeSignalBlock {
public:
    LSSLPipeSignalBlock();
    ~LSSLPipeSignalBlock();
    LSSLPipeSignalBlock(const LSSLPipeSignalBlock&) = delete;
    LSSLPipeSignalBlock& operator=(const LSSLPipeSignalBlock&) = delete;

private:
    sigset_t previous;
    bool wasPending = false;
};
