/*
 * Reports an encryption run's result in one box, chosen in order: nothing for a stop, an error box
 * with the caller's text for any other non-success, a warning listing left-out items when some
 * failed, else the success box the user can turn off.
 */
#include "LEncryptOutcome.h"

#include "LCryptResult.h"
#include "LDontShowAgainSetting.h"
#include "LMessageBox.h"

void LShowEncryptOutcome(LWindow* parent, LProcessResult result, const LCryptData& data,
                         const std::string& failureText) {
    if (result == LProcessResultStopped) {
        return;
    }
    // Any result that is neither a stop nor a success gets the caller's failureText.
    if (result != LProcessResultSuccess) {
        LMessageBoxError(parent, failureText);
        return;
    }
    if (data.failedCount > 0) {
        // A success message would hide the files that are not in the container.
        std::string message = LEncryptResult(result, data).text;
        for (const std::string& line : data.leftOut) {
            message += "\n" + line;
        }
        LMessageBoxWarning(parent, message);
        return;
    }
    LMessageBoxDontShowAgainSetting(parent, "Encrypt process finished successfully",
                                    "ZEL Encryption", "Settings", "ShowSuccessEncrypt", "OK");
}
