/*
 * Fills in a decryption's destination and password, asking the user only when the job record
 * leaves them empty.
 */
#include "LDecryptSetup.h"

#include "LDecryptPasswordDialog.h"
#include "LOutputLocation.h"

bool LDecryptSettleDestination(const LCryptData& data, std::string& destination) {
    if (destination.empty() && !data.selfDecrypt) {
        destination = LOutputDestination(data.containerPath, true);
    }
    // An empty result from the setting falls through to the folder question.
    return !destination.empty() || LOutputAskDestination(nullptr, destination);
}

bool LDecryptSettlePassword(std::string& password) {
    if (!password.empty()) {
        return true;
    }
    LDecryptPasswordDialog dialog;
    if (!dialog.DoModal(nullptr)) {
        return false;
    }
    password = dialog.Password();
    return true;
}
