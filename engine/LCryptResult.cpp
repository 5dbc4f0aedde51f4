/*
 * Turns a run's outcome and the counts in its job record into the text and exit status the user
 * gets. The two runs differ: a decryption whose written entries all failed counts as aborted, and
 * its wording comes from the caller.
 */
#include "LCryptResult.h"

namespace {

std::string Counted(const char* head, uint32_t count, const char* tail) {
    return head + std::to_string(count) + tail;
}

}  // namespace

LCryptResult LEncryptResult(LProcessResult result, const LCryptData& data) {
    switch (result) {
        case LProcessResultSuccess:
            // Stopped and Failed ignore the counts, so only a run that succeeded can end
            // Incomplete.
            if (data.failedCount > 0) {
                return {Counted("Encryption finished, but ", data.failedCount,
                                " items could not be read."),
                        LExitIncomplete};
            }
            return {"Encryption finished successfully.", LExitSuccess};
        case LProcessResultStopped:
            return {"Encryption is stopped by user.", LExitStopped};
        default:
            return {"Encryption aborted due to errors. " + data.errorText, LExitFailed};
    }
}

LCryptResult LDecryptResult(LProcessResult result, const LCryptData& data,
                            const LDecryptWording& wording) {
    switch (result) {
        case LProcessResultSuccess:
            // With doneCount 0 and failedCount 3 the run is aborted; with doneCount 5 and
            // failedCount 2 it says "Decryption finished, but 2 files could not be written." and
            // exits Incomplete.
            if (data.failedCount > 0 && data.doneCount == 0) {
                return {wording.aborted, LExitFailed};
            }
            if (data.failedCount > 0) {
                return {Counted("Decryption finished, but ", data.failedCount,
                                " files could not be written."),
                        LExitIncomplete};
            }
            return {wording.finished, LExitSuccess};
        case LProcessResultStopped:
            return {wording.saysStopped ? "Decryption is stopped by user." : "", LExitStopped};
        default:
            return {wording.aborted, LExitFailed};
    }
}
