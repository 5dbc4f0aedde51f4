/*
 * Checks by table how LEncryptResult and LDecryptResult turn a process result and the done and
 * failed counts of an LCryptData into the closing message and exit status of a run. Every case
 * builds its counts through Counts, so all runs carry the same error text. The expected texts show
 * that text appended only to the failed encryption message.
 */
#include "LCryptResult.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds the record that both result functions read. The fixed error text lets each case show
// whether its message includes it.
LCryptData Counts(uint32_t done, uint32_t failed) {
    LCryptData data;
    data.doneCount = done;
    data.failedCount = failed;
    data.errorText = "Could not write encrypted file.";
    return data;
}

}  // namespace

// For encryption, a failed count under a success makes the result incomplete and names the count:
// 3 done and 2 failed give "2 items could not be read" with LExitIncomplete. Zero counts on both
// sides are still a plain success.
TEST(CryptResult, EncryptionSaysHowManyItemsCouldNotBeRead) {
    struct Case {
        LProcessResult result;
        uint32_t done, failed;
        const char* text;
        LExitStatus status;
    } cases[] = {
        {LProcessResultSuccess, 3, 0, "Encryption finished successfully.", LExitSuccess},
        {LProcessResultSuccess, 0, 0, "Encryption finished successfully.", LExitSuccess},
        {LProcessResultSuccess, 3, 2, "Encryption finished, but 2 items could not be read.",
         LExitIncomplete},
        {LProcessResultFailed, 0, 0,
         "Encryption aborted due to errors. Could not write encrypted file.", LExitFailed},
        {LProcessResultStopped, 1, 1, "Encryption is stopped by user.", LExitStopped},
    };
    for (const Case& c : cases) {
        const LCryptResult said = LEncryptResult(c.result, Counts(c.done, c.failed));
        EXPECT_EQ(said.text, c.text);
        // The expected text is streamed so that a failing status check names its case.
        EXPECT_EQ(said.status, c.status) << c.text;
    }
}

// The wording table picks the phrasing, so equal counts can read differently. Under a success, 0
// done with 2 failed is aborted, while 4 done with 1 failed is only incomplete. The flow wording
// drops the final period and says nothing for a stop.
TEST(CryptResult, DecryptionIsAbortedOnlyWhenEveryEntryToWriteFailed) {
    struct Case {
        LProcessResult result;
        uint32_t done, failed;
        const LDecryptWording& wording;
        const char* text;
        LExitStatus status;
    } cases[] = {
        // An empty container, or one whose entries were all skipped, is a success.
        {LProcessResultSuccess, 0, 0, kLDecryptQuietWording, "Decryption finished successfully.",
         LExitSuccess},
        {LProcessResultSuccess, 4, 0, kLDecryptFlowWording, "All files decrypted successfully.",
         LExitSuccess},
        {LProcessResultSuccess, 4, 1, kLDecryptQuietWording,
         "Decryption finished, but 1 files could not be written.", LExitIncomplete},
        {LProcessResultSuccess, 0, 2, kLDecryptQuietWording, "Decryption aborted due to errors.",
         LExitFailed},
        {LProcessResultSuccess, 0, 2, kLDecryptFlowWording, "Decryption aborted due to errors",
         LExitFailed},
        {LProcessResultFailed, 2, 0, kLSelfDecryptWording, "Decryption aborted due to errors.",
         LExitFailed},
        {LProcessResultStopped, 0, 0, kLSelfDecryptWording, "Decryption is stopped by user.",
         LExitStopped},
        // The flow ends a stop as a cancelled question: nothing to say.
        {LProcessResultStopped, 0, 0, kLDecryptFlowWording, "", LExitStopped},
    };
    for (const Case& c : cases) {
        const LCryptResult said = LDecryptResult(c.result, Counts(c.done, c.failed), c.wording);
        EXPECT_EQ(said.text, c.text);
        EXPECT_EQ(said.status, c.status) << c.text;
    }
}
