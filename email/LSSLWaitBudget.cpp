/*
 * Each wait checks for a stop, then for a spent budget, then waits once on the socket and takes
 * one step.
 */
#include "LSSLWaitBudget.h"

#include "LIPSocketTCP.h"

LSSLWaitOutcome LSSLWaitBudget::Wait(LProcessInterface& process, int fd, bool forWrite) {
    if (process.IsToStop()) {
        return LSSLWaitOutcome::Stopped;
    }
    if (spent) {
        return LSSLWaitOutcome::OutOfTime;
    }
    const LIPWaitOutcome outcome = LIPSocketWait(fd, forWrite);
    // A socket that is ready on the last step still gives Again, so the library runs once more;
    // the next call returns OutOfTime.
    spent = !LIPTimeoutTakeStep(remaining);
    if (outcome == LIPWaitOutcome::Failed) {
        return LSSLWaitOutcome::Failed;
    }
    return outcome == LIPWaitOutcome::TimedOut && spent ? LSSLWaitOutcome::OutOfTime
                                                        : LSSLWaitOutcome::Again;
}
