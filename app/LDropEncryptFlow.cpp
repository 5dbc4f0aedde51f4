/*
 * Encrypts files dropped on the main window into one container. ContainerPath places it by the
 * output-location setting, the password dialog follows, and the run uses Blowfish without
 * compression. The outcome goes to LShowEncryptOutcome with a fixed failure text. A cancelled
 * folder chooser or password dialog ends the flow with nothing shown.
 */
#include "LDropEncryptFlow.h"

#include "LCommandPassword.h"
#include "LEncryptOutcome.h"
#include "LEncryptProcess.h"
#include "LFileChooser.h"
#include "LOutputLocation.h"
#include "LPath.h"
#include "LProcessRunAsDialog.h"
#include "LUserSettings.h"

namespace {

// The container's path by the output-location setting; false when the folder chooser was
// cancelled. Empty for a setting the program does not know: the run asks.
bool ContainerPath(LWindow* mainWindow, const std::string& firstFile, std::string& path) {
    // The name keeps the first file's folder, which BesideItem uses as it is; Ask and FixedFolder
    // keep only its file name and join it to another folder.
    const std::string name = LPathReplaceExtension(firstFile, ".zel");
    switch (LOutputLocationSetting()) {
        case LOutputLocation::Ask: {
            // The chooser starts in the first file's folder.
            std::string folder = LPathGetFolder(firstFile);
            if (!LFolderChoose(mainWindow, folder, "Browse for output folder")) {
                return false;
            }
            path = LPathAppend(folder, LPathGetFileName(name));
            return true;
        }
        case LOutputLocation::BesideItem:
            path = name;
            return true;
        case LOutputLocation::FixedFolder: {
            std::string folder;
            LUserSettingGet("Crypto", "OutputLocation", "", folder);
            // The folder comes from "Crypto"/"OutputLocation", read as empty when unset.
            path = LPathAppend(folder, LPathGetFileName(name));
            return true;
        }
        case LOutputLocation::Other:
            path.clear();
            return true;
    }
    // Reached only for a value outside the four cases; path is left as it was and the flow goes
    // on.
    return true;
}

}  // namespace

void LDropEncryptFlow(LWindow* mainWindow, const std::vector<std::string>& files) {
    if (files.empty()) {
        return;
    }
    LCryptData data;
    data.items = files;
    if (!ContainerPath(mainWindow, files.front(), data.containerPath)) {
        return;
    }
    // The password dialog comes after the placement, so cancelling the folder chooser never asks
    // for a password.
    if (!LCommandSettlePassword(data.password, true, true)) {
        return;
    }
    data.algorithm = LCipher::Blowfish;
    data.compress = 0;
    LEncryptProcess run{&data};
    const LProcessResult result = ProcessRunAsDialog(mainWindow, "Encrypting files", run);
    LShowEncryptOutcome(mainWindow, result, data, "Encryption aborted due to errors");
}
