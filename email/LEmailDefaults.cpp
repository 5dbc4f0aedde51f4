/*
 * Seeds the SMTP host and reply address settings from the system's Internet mail preferences the
 * first time it runs.
 */
#include "LEmailDefaults.h"

#include "LEmailSettings.h"
#include "LInternetMailPreferences.h"
#include "LUserSettings.h"

void ApplyEmailDefaults() {
    if (LUserSettingGet(kEmailSection, kEmailDefaultsSet, false)) {
        return;
    }
    // The flag is written before the preferences are read, so later calls return at once whatever
    // the lookup yields.
    LUserSettingSet(kEmailSection, kEmailDefaultsSet, true);
    char host[LTextBufferSize];
    char account[LTextBufferSize];
    LGetInternetMailPreferences(host, account);
    LUserSettingSet(kEmailSection, kEmailSMTPHost, host);
    LUserSettingSet(kEmailSection, kEmailReplyTo, account);
}
