#pragma once

#include "LSecretString.h"
#include "LStringLongTemplate.h"
#include "LVector.h"

// One message to deliver over SMTP, and where and how to deliver it.
struct LEmailSMTPSendData {
    LStringLongTemplate<char> to;    // recipients separated by commas, as typed
    LStringLongTemplate<char> from;  // may be empty
    LStringLongTemplate<char> subject;
    LStringLongTemplate<char> body;                  // UTF-8, lines separated by CR LF
    LVector<LStringLongTemplate<char>> attachments;  // file paths
    LStringLongTemplate<char> host;  // "name" or "name:port"; empty: direct delivery only
    LStringLongTemplate<char> user;  // empty: no authentication
    LSecretString password;
    bool directFallback = false;  // deliver directly when the server cannot be reached
    bool useSSL = false;          // STARTTLS when the server offers it
};
