#pragma once

#include "LEmailContent.h"
#include "LSecretString.h"

// One message to deliver over SMTP, and where and how to deliver it.
struct LEmailSMTPSendData : LEmailContent {
    LStringLongTemplate<char> host;  // "name" or "name:port"; empty: direct delivery only
    LStringLongTemplate<char> user;  // empty: no authentication
    LSecretString password;
    bool directFallback = false;  // deliver directly when the server cannot be reached
    bool useSSL = false;          // STARTTLS when the server offers it
};
