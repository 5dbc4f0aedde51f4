#pragma once

#include <array>

// The help topics the program's dialogs open (LOpenHelpTopic), one page each in the help
// folder. Every Help button names one of these, so the list below is every page the program
// can ask for.
namespace LHelpTopic {
inline constexpr char kIndex[] = "index";  // a dialog without a page of its own
inline constexpr char kChecksum[] = "checksum";
inline constexpr char kGeneral[] = "general";
inline constexpr char kEncSelectFiles[] = "encselectfiles";
inline constexpr char kEncryptedOutput[] = "encryptedoutput";
inline constexpr char kEncryptPassword[] = "encryptpassword";
inline constexpr char kEncryptEmail[] = "encryptemail";
inline constexpr char kTestEmail[] = "testemail";
inline constexpr char kCryptoEncryptPassword[] = "cryptoencryptpassword";
inline constexpr char kCryptoDecryptPassword[] = "cryptodecryptpassword";
inline constexpr char kEmailSettings[] = "emailsettings";
}  // namespace LHelpTopic

inline constexpr std::array<const char*, 11> kLHelpTopics = {
    LHelpTopic::kIndex,
    LHelpTopic::kChecksum,
    LHelpTopic::kGeneral,
    LHelpTopic::kEncSelectFiles,
    LHelpTopic::kEncryptedOutput,
    LHelpTopic::kEncryptPassword,
    LHelpTopic::kEncryptEmail,
    LHelpTopic::kTestEmail,
    LHelpTopic::kCryptoEncryptPassword,
    LHelpTopic::kCryptoDecryptPassword,
    LHelpTopic::kEmailSettings,
};
