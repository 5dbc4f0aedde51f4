#include "LEncryptProcess.h"

#include "LCollectFiles.h"
#include "LEncryptArchive.h"
#include "LEncryptOutput.h"
#include "LEncryptWriteContainer.h"
#include "LOutputLocation.h"
#include "LTempFiles.h"
#include "LTempFolder.h"
#include "LUserSettings.h"

#include <cerrno>
#include <cstring>

namespace {

LProcessResult Fail(LCryptData& data, const std::string& text) {
    data.errorText = text;
    return LProcessResultFailed;
}

// Every check between the settled path and the temporary folder, in the order
// the user meets them.
LProcessResult CheckBeforeWriting(LCryptData& data) {
    if (!LEncryptTargetHasSpace(data.containerPath, data.totalBytes)) {
        return Fail(data, "Not enough free space on target drive to create encrypted file");
    }
    if (data.password.empty()) {
        return Fail(data, "There is no password.");
    }
    return LProcessResultSuccess;
}

// Writes the container into temp and puts the output in place.
LProcessResult WriteAndPlace(LProcessInterface& process, LCryptData& data, const std::string& temp,
                             LOutputKind kind) {
    if (!LEncryptTempHasSpace(temp, data.totalBytes)) {
        return Fail(data, "Not enough free space on drive to create temp file");
    }
    LEncryptTempContainer container;
    if (!container.Open(temp)) {
        return Fail(data, "Could not write encrypted file.");
    }
    LWriteFileRef output = container.Output();
    LProcessResult result = LEncryptWriteContainer(process, data, output);
    if (result != LProcessResultSuccess) {
        return result;
    }
    // An empty container would pass for the items that could not be read.
    if (data.doneCount == 0 && data.failedCount > 0) {
        return Fail(data, "None of the items could be read.");
    }
    if (!container.Finish()) {
        return Fail(data, "Could not write encrypted file.");
    }
    if (kind == LOutputKind::SelfDecrypting) {
        return LEncryptMakeBundle(process, data, container.Path());
    }
    if (!LEncryptMoveIntoPlace(container.Path(), data.containerPath)) {
        const std::string target = "Could not move file to \"" + data.containerPath + "\"";
        data.errorDetail = target + ": " + std::strerror(errno) + ".";
        return Fail(data, target + ".");
    }
    return LProcessResultSuccess;
}

// From the collected files to the output in place. The archive folder, when
// there is one, belongs to the caller, which removes it however this ends.
LProcessResult Encrypt(LProcessInterface& process, LCryptData& data, LOutputLocation location) {
    if (!LCollectFiles(process, data)) {
        return LProcessResultStopped;
    }
    LProcessResult result = LOutputPathSettle(data, location);
    if (result != LProcessResultSuccess) {
        return result;
    }
    std::string reason;
    if (!LEncryptFolderTakesFiles(data.containerPath, reason)) {
        return Fail(data, "Could not write to the folder of \"" + data.containerPath +
                              "\": " + reason + ".");
    }
    if (data.compress) {
        process.SetStatus("Compressing...", 1);
        if ((result = LEncryptPack(process, data)) != LProcessResultSuccess) {
            return result;
        }
    }
    process.SetStatus("Encrypting...", 0);
    // The kind settles the final name first, so that the file it would replace is
    // the one whose size counts as free space.
    LOutputKind kind = LOutputPathKind(data.containerPath);
    if ((result = CheckBeforeWriting(data)) != LProcessResultSuccess) {
        return result;
    }
    LTempFolder temp(LFolderCreateTempBeside(data.containerPath));
    if (!temp.IsSet()) {
        return Fail(data, "Could not write encrypted file.");
    }
    return WriteAndPlace(process, data, temp.Path(), kind);
}

}  // namespace

LProcessResult Process(LProcessInterface& process, LEncryptProcess& run) {
    if (run.data == nullptr) {
        return LProcessResultFailed;
    }
    LCryptData& data = *run.data;
    data.leftOut.clear();
    data.errorDetail.clear();
    data.doneCount = 0;
    data.failedCount = 0;
    const LOutputLocation location = LOutputLocationSetting();
    process.SetStatus("Encrypting...", 0);
    process.SetStatus("Preparing to encrypt", 1);
    process.SetProgress(0);
    LTempFolder archiveFolder;
    if (data.compress && !LEncryptPrepareArchive(data, archiveFolder)) {
        return LProcessResultFailed;
    }
    LProcessResult result = Encrypt(process, data, location);
    if (result == LProcessResultSuccess) {
        process.SetProgress(1);
    }
    return result;
}
