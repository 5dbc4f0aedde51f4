#include "LCommandEncrypt.h"

#include "LCommandPassword.h"
#include "LCommandPaths.h"
#include "LEncryptProcess.h"
#include "LOutputLocation.h"
#include "LPath.h"
#include "LProcessRunAsDialog.h"

namespace {

std::string ResultText(LProcessResult result, const LCryptData& data) {
    switch (result) {
        case LProcessResultSuccess:
            return "Encryption finished successfully.";
        case LProcessResultStopped:
            return "Encryption is stopped by user.";
        default:
            return "Encryption aborted due to errors. " + data.errorText;
    }
}

}  // namespace

LCommandOutcome LCommandEncrypt(LCommandRequest& request, bool canAsk) {
    LCommandOutcome outcome;
    std::string sameName;
    if (!LCommandTidyItems(request.items, sameName)) {
        outcome.text = "Error. Two items have the same name:" + sameName + ".";
        return outcome;
    }
    // Without an item there is nothing to encrypt and nothing to name the container after.
    if (request.items.empty()) {
        outcome.text = "Error. Please specify files to encrypt.";
        return outcome;
    }
    LCryptData& data = request.data;
    const std::string extension = data.selfDecrypt ? ".app" : ".zel";
    std::string path;
    if (!request.destination.empty()) {
        path = LPathReplaceExtension(request.destination, extension);
    } else if (!LOutputContainerPathForItem(request.items.front(), extension, path)) {
        outcome.cancelled = true;
        return outcome;
    }
    data.items = request.items;
    data.containerPath = path;
    if (!LCommandSettlePassword(data.password, true, canAsk)) {
        outcome.cancelled = true;
        return outcome;
    }
    LEncryptProcess run{&data};
    const LProcessResult result = ProcessRunAsDialog(nullptr, "Encrypting files", run);
    outcome.text = ResultText(result, data);
    if (result == LProcessResultSuccess) {
        outcome.leftOut = data.leftOut;
    }
    return outcome;
}
