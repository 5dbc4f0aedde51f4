#include "LCommandEncrypt.h"

#include "LCommandPassword.h"
#include "LCommandPaths.h"
#include "LEncryptProcess.h"
#include "LOutputLocation.h"
#include "LPath.h"
#include "LProcessRunAsDialog.h"

LCommandOutcome LCommandEncrypt(LWindow* parent, LCommandRequest& request, bool canAsk) {
    std::string sameName;
    if (!LCommandTidyItems(request.items, sameName)) {
        return {"Error. Two items have the same name:" + sameName + ".", LExitUsage};
    }
    // Without an item there is nothing to encrypt and nothing to name the container after.
    if (request.items.empty()) {
        return {"Error. Please specify files to encrypt.", LExitUsage};
    }
    LCryptData& data = request.data;
    const std::string extension = data.selfDecrypt ? ".app" : ".zel";
    std::string path;
    if (!request.destination.empty()) {
        path = LPathReplaceExtension(request.destination, extension);
    } else if (!LOutputContainerPathForItem(request.items.front(), extension, path)) {
        return LCommandOutcome::Cancel();
    }
    data.items = request.items;
    data.containerPath = path;
    if (!LCommandSettlePassword(data.password, true, canAsk)) {
        return LCommandOutcome::Cancel();
    }
    LEncryptProcess run{&data};
    const LProcessResult result = ProcessRunAsDialog(parent, "Encrypting files", run);
    LCommandOutcome outcome(LEncryptResult(result, data));
    // What could not be read is listed however the run ended (a run that read nothing fails),
    // and the system's reason for a failure goes beside its text.
    if (result != LProcessResultStopped) {
        outcome.leftOut = data.leftOut;
    }
    if (result == LProcessResultFailed && !data.errorDetail.empty()) {
        outcome.leftOut.push_back(data.errorDetail);
    }
    return outcome;
}
