/*
 * Runs a decryption from its job record: checks that the path holds a container, settles the
 * destination and password, opens the container with the password, opens the destination folder,
 * then hands both to LDecryptEntries for the entries themselves. Each step ends the run before the
 * next one begins when it does not succeed.
 */
#include "LDecryptProcess.h"

#include "LContainerProbe.h"
#include "LContainerReader.h"
#include "LDecryptEntries.h"
#include "LDecryptSetup.h"
#include "LFolderGuard.h"

namespace {

// Opens the container and checks its header and the password.
LProcessResult OpenContainer(LProcessInterface& process, LCryptData& data, LContainerReader& reader,
                             const std::string& password) {
    switch (reader.Open(data.containerPath, password.c_str())) {
        case LContainerReadOK:
            return LProcessResultSuccess;
        case LContainerReadWrongPassword:
        case LContainerReadDamaged:
            return LDecryptFail(process, data, reader.ErrorText());
        default:
            return LProcessResultFailed;
    }
}

}  // namespace

LProcessResult Process(LProcessInterface& process, LDecryptProcess& params) {
    LCryptData* data = params.data;
    // Without a job record or a container path there is no run and nothing is reported.
    if (data == nullptr || data->containerPath.empty()) {
        return LProcessResultFailed;
    }
    process.SetStatus("Decrypting...", 0);
    process.SetStatus("Preparing to decrypt", 1);
    process.SetProgress(0);
    // The counts start from zero so that LDecryptResult judges only this run.
    data->doneCount = 0;
    data->failedCount = 0;
    std::string reason;
    if (!LContainerProbe(data->containerPath, reason)) {
        return LDecryptFail(process, *data, reason);
    }
    std::string destinationPath = data->destination;
    // The settled destination and password are local; the job record keeps what the caller gave.
    LSecretString password = data->password;
    if (!LDecryptSettleDestination(*data, destinationPath) || !LDecryptSettlePassword(password)) {
        return LProcessResultStopped;
    }
    LContainerReader reader;
    LProcessResult opened = OpenContainer(process, *data, reader, password);
    if (opened != LProcessResultSuccess) {
        return opened;
    }
    LFolderGuard destination;
    // The destination is opened only once the container has accepted the password.
    if (!destination.Open(destinationPath)) {
        return LDecryptFail(
            process, *data,
            "Could not open the folder \"" + destinationPath + "\" to decrypt files to.");
    }
    return LDecryptEntries(process, reader, destination, destinationPath, *data).Run();
}
