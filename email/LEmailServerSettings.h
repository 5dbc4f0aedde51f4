#pragma once

#include "LSecretString.h"
#include "LStringLongTemplate.h"

// The configured SMTP server as a send or the settings test reads it.
struct LEmailServerSettings {
    LStringLongTemplate<char> host;  // "name" or "name:port"; may be empty
    LStringLongTemplate<char> user;  // empty without authentication
    LSecretString password;          // deciphered; empty without authentication
    bool useSSL = false;             // STARTTLS when offered
};

// MailSMTPHost and UseSSL; SMTPUserName and the deciphered SMTPPassword only when SMTPAuthOn.
LEmailServerSettings LEmailServerSettingsRead();
