/*
 * Blocks SIGPIPE on this thread in the constructor and saves the old mask. The destructor takes
 * away a SIGPIPE that became pending only while blocked, then restores that mask.
 */
#include "LPipeSignalBlock.h"

#include <pthread.h>
#include <cerrno>
#include <ctime>

namespace {

sigset_t PipeOnly() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    return set;
}

bool PipePending() {
    sigset_t pending;
    sigemptyset(&pending);
    return sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
}

}  // namespace

LPipeSignalBlock::LPipeSignalBlock() {
    const sigset_t pipe = PipeOnly();
    pthread_sigmask(SIG_BLOCK, &pipe, &previous);
    wasPending = PipePending();
}

LPipeSignalBlock::~LPipeSignalBlock() {
    if (!wasPending && PipePending()) {
        const sigset_t pipe = PipeOnly();
        // A zero timeout lets sigtimedwait take the pending signal without sleeping; EINTR
        // retries.
        const timespec now{};
        while (sigtimedwait(&pipe, nullptr, &now) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}
