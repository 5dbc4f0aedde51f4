#pragma once

#include "LProcessInterface.h"

// What one wait for the TLS library tells its caller.
enum class LSSLWaitOutcome {
    Again,      // ready, or a short wait passed with time left: call the library again
    Failed,     // the socket failed
    OutOfTime,  // the budget is spent
    Stopped,    // a stop was requested
};

// The waits of one TLS exchange that the peer drives (the handshake, a read the library has to
// finish): short waits with a stop query before each, and every wait, ready or not, spends a
// step, so a peer that never answers and one that trickles bytes are both bounded.
class LSSLWaitBudget {
public:
    explicit LSSLWaitBudget(unsigned int ms) : remaining(ms) {}

    // Waits for the socket in the direction the library asked for.
    LSSLWaitOutcome Wait(LProcessInterface& process, int fd, bool forWrite);

private:
    unsigned int remaining;
    bool spent = false;
};
