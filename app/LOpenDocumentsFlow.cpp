/*
 * Decrypts each path in turn through LDecryptDocument and reports on each one without stopping. An
 * unfinished run gets an error box, and a finished run with failed files gets a warning that lists
 * data.leftOut. Only a stop returns at once, with LExitStopped.
 */
#include "LOpenDocumentsFlow.h"

#include "LCryptResult.h"
#include "LDecryptDocument.h"
#include "LMessageBox.h"

namespace {

// Files of a finished run that could not be written are said, as no success message is.
void ShowLeftOut(LWindow* parent, const LCryptData& data) {
    std::string message = LDecryptResult(LProcessResultSuccess, data, kLDecryptFlowWording).text;
    for (const std::string& line : data.leftOut) {
        message += "\n" + line;
    }
    LMessageBoxWarning(parent, message);
}

}  // namespace

LExitStatus LOpenDocumentsFlow(LWindow* parent, const std::vector<std::string>& paths) {
    LExitStatus status = LExitSuccess;
    for (const std::string& path : paths) {
        LCryptData data;
        const LProcessResult result = LDecryptDocument(parent, path, data);
        if (result == LProcessResultStopped) {
            return LExitStopped;
        }
        if (!LDecryptDocumentFinished(result, data)) {
            LMessageBoxError(parent, "Decryption aborted due to errors");
            status = LExitFailed;
        } else if (data.failedCount > 0) {
            ShowLeftOut(parent, data);
            // Failed outranks incomplete: once a failure has set LExitFailed, a later partial
            // document leaves it as it is.
            status = status == LExitSuccess ? LExitIncomplete : status;
        }
    }
    return status;
}
