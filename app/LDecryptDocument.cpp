/*
 * Decrypts one handed-over container with a job record that holds only its path, then judges the
 * run as finished only when it succeeded and its judged status is not LExitFailed.
 */
#include "LDecryptDocument.h"

#include "LCommandPassword.h"
#include "LCryptResult.h"
#include "LDecryptProcess.h"
#include "LExitStatus.h"
#include "LProcessRunAsDialog.h"

LProcessResult LDecryptDocument(LWindow* parent, const std::string& path, LCryptData& data) {
    data.containerPath = path;
    LCommandGivenPassword(data.password);
    LDecryptProcess run{&data};
    return ProcessRunAsDialog(parent, "Decrypting files", run);
}

bool LDecryptDocumentFinished(LProcessResult result, const LCryptData& data) {
    // LDecryptResult is consulted only after a successful run, so a stopped or failed run is never
    // finished whatever the record holds.
    return result == LProcessResultSuccess &&
           LDecryptResult(result, data, kLDecryptFlowWording).status != LExitFailed;
}
