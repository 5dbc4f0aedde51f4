/*
 * Reads the SMTP server settings into one record on each call. The user name and password stay
 * empty unless SMTPAuthOn is set, and the password comes through the encrypted getter.
 */
#include "LEmailServerSettings.h"

#include "LEmailSettings.h"
#include "LUserSettings.h"

#include <string>

LEmailServerSettings LEmailServerSettingsRead() {
    LEmailServerSettings server;
    std::string text;
    LUserSettingGet(kEmailSection, kEmailSMTPHost, "", text);
    server.host = text;
    // Both SMTPAuthOn and UseSSL are taken as false when they are unset.
    if (LUserSettingGet(kEmailSection, kEmailSMTPAuthOn, false)) {
        LUserSettingGet(kEmailSection, kEmailSMTPUserName, "", text);
        server.user = text;
        LSecretString password;
        LUserSettingGetEncrypted(kEmailSection, kEmailSMTPPassword, password);
        server.password = std::move(password);
    }
    server.useSSL = LUserSettingGet(kEmailSection, kEmailUseSSL, false);
    return server;
}
