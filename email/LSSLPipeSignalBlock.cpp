/*
 * Blocks SIGPIPE for the calling thread in the constructor. The destructor restores the previous
 * mask, after first discarding a SIGPIPE that arrived in between.
 */
#include "LSSLPipeSignalBlock.h"

#include <pthread.h>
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

LSSLPipeSignalBlock::LSSLPipeSignalBlock() {
    const sigset_t pipe = PipeOnly();
    pthread_sigmask(SIG_BLOCK, &pipe, &previous);
    wasPending = PipePending();
}

LSSLPipeSignalBlock::~LSSLPipeSignalBlock() {
    if (!wasPending && PipePending()) {
        const sigset_t pipe = PipeOnly();
        const timespec now{};
        // A zero time-out makes sigtimedwait take the pending SIGPIPE off without waiting.
        sigtimedwait(&pipe, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}
