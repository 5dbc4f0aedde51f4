#include "LCommandEncrypt.h"

#include "LCommandPassword.h"
#include "LCommandPaths.h"
#include "LEncryptProcess.h"
#include "LFileChooser.h"
#include "LPath.h"
#include "LProcessRunAsDialog.h"
#include "LUserSettings.h"

namespace {

// The container path by the output-location setting; false when the save chooser was
// cancelled.
bool ContainerPathBySetting(const LCommandRequest& request, const std::string& extension,
                            std::string& path) {
    const int type = LUserSettingGet<int>("Crypto", "OutputLocationType", 0);
    if (type == 0) {
        std::string folder;
        LUserSettingGet("Crypto", "LastFolder", "", folder);
        path = folder;
        int filterIndex = 1;
        if (!LFileChooseSave(nullptr, path, "Please specify where to save encrypted file", folder,
                             {kLFilterZel}, "zel", filterIndex)) {
            return false;
        }
        LUserSettingSet("Crypto", "LastFolder", folder);
        return true;
    }
    const std::string& first = request.items.front();
    if (type == 1) {
        path = LPathReplaceExtension(first, extension);
        return true;
    }
    std::string location;
    LUserSettingGet("Crypto", "OutputLocation", "", location);
    path = LPathAppend(location, LPathReplaceExtension(LPathGetFileName(first), extension));
    return true;
}

}  // namespace

LCommandOutcome LCommandEncrypt(LCommandRequest& request, bool canAsk) {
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
    } else if (!ContainerPathBySetting(request, extension, path)) {
        return LCommandOutcome::Cancel();
    }
    data.items = request.items;
    data.containerPath = path;
    if (!LCommandSettlePassword(data.password, true, canAsk)) {
        return LCommandOutcome::Cancel();
    }
    LEncryptProcess run{&data};
    const LProcessResult result = ProcessRunAsDialog(nullptr, "Encrypting files", run);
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
