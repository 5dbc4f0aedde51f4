#pragma once

// Where the email settings live in the user store, and their keys. Booleans are "1" or "0".
// Readers differ in their defaults: the settings dialog reads every boolean as false, while the
// send process reads UseSMTPHost and SendDirect as true (see LEmailServerSettings.h).
inline constexpr const char* kEmailSection = "Email";

inline constexpr const char* kEmailUseSendMail = "UseSendMail";
inline constexpr const char* kEmailUseSMTPHost = "UseSMTPHost";
inline constexpr const char* kEmailSendDirect = "SendDirect";
inline constexpr const char* kEmailSMTPHost = "MailSMTPHost";
inline constexpr const char* kEmailSMTPAuthOn = "SMTPAuthOn";
inline constexpr const char* kEmailSMTPUserName = "SMTPUserName";
inline constexpr const char* kEmailSMTPPassword = "SMTPPassword";  // enciphered
// Stored and shown by the settings dialog; no send reads it.
inline constexpr const char* kEmailSMTPDownSend = "SMTPDownSend";
inline constexpr const char* kEmailUseSSL = "UseSSL";
inline constexpr const char* kEmailReplyTo = "ReplyToEmail";
// True once the settings dialog was confirmed.
inline constexpr const char* kEmailSetViewed = "SetViewed";
// True once the first-use defaults were taken from the system.
inline constexpr const char* kEmailDefaultsSet = "DefaultsSet";
