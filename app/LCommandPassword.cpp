/*
 * Settles a command's password from, in order: the password already given, ZEL_PASSWORD in the
 * environment, the value taken from the environment at start, and finally a dialog. The value
 * taken at start lives in one function-local static shared by every caller.
 */
#include "LCommandPassword.h"

#include "LDecryptSetup.h"
#include "LEncryptPasswordDialog.h"

#include "LSecretString.h"

#include <string.h>
#include <cstdio>
#include <cstdlib>

namespace {

// A function-local static, built on first use and filled by LCommandTakePasswordVariable.
LSecretString& PasswordVariable() {
    static LSecretString value;
    return value;
}

bool AskPassword(std::string& password, bool encryption) {
    // Decryption asks through the decrypt setup's own question; encryption shows the encryption
    // password dialog with no parent.
    if (!encryption) {
        return LDecryptSettlePassword(password);
    }
    LEncryptPasswordDialog dialog;
    if (!dialog.DoModal(nullptr)) {
        return false;
    }
    password = dialog.Password();
    return true;
}

}  // namespace

bool LCommandGivenPassword(std::string& password) {
    if (!password.empty()) {
        return true;
    }
    // An empty ZEL_PASSWORD counts as unset.
    if (const char* given = std::getenv("ZEL_PASSWORD"); given && *given) {
        password = given;
        return true;
    }
    if (!PasswordVariable().empty()) {
        password = PasswordVariable();
        return true;
    }
    return false;
}

bool LCommandSettlePassword(std::string& password, bool encryption, bool canAsk) {
    if (LCommandGivenPassword(password)) {
        return true;
    }
    if (!canAsk) {
        std::fputs(
            "A password is needed and there is no terminal to ask for it: give it with "
            "-password or in the environment variable ZEL_PASSWORD. Cancelled.\n",
            stderr);
        return false;
    }
    return AskPassword(password, encryption);
}

void LCommandTakePasswordVariable() {
    char* given = std::getenv("ZEL_PASSWORD");
    if (given == nullptr) {
        return;
    }
    PasswordVariable() = given;
    // The original environment stays readable in /proc/PID/environ: overwrite it there too.
    explicit_bzero(given, strlen(given));
    unsetenv("ZEL_PASSWORD");
}
