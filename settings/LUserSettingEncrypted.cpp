#include <string>

#include "LSMTPPassword.h"
#include "LSettingValue.h"
#include "LUserSettings.h"
#include "LUserSettingsFile.h"

namespace {

// The enciphered text is read whole: for long passwords it is longer than 259 characters.
bool WholeText(std::string_view section, const std::string& key, std::string& text) {
    return LUserSettingsRead(LUserSettingKey(section, key), text);
}

}  // namespace

void LUserSettingSetEncrypted(std::string_view section, std::string_view key,
                              const std::string& text) {
    std::string stored = LSettingCutBytes(text);
    LEncipherSMTPPassword(stored);
    LUserSettingsWrite(LUserSettingKey(section, "__" + std::string(key)), stored);
}

void LUserSettingGetEncrypted(std::string_view section, std::string_view key, std::string& value,
                              const char* defaultText) {
    // The newest form decides once it exists, even empty: a password the user cleared must not
    // come back from an older form still in the file.
    std::string stored;
    if (!WholeText(section, "__" + std::string(key), stored) &&
        (!WholeText(section, "_" + std::string(key), stored) || stored.empty())) {
        LUserSettingGet(section, key, defaultText, value);
        return;
    }
    LDecipherSMTPPassword(stored);
    value = stored;
}
