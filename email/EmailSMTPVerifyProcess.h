#pragma once

#include "LProcessInterface.h"
#include "LSecretString.h"
#include "LStringLongTemplate.h"

// A test of the SMTP settings: the conversation with the configured server up to the
// recipient, without sending a message.
struct EmailSMTPVerifyProcess {
    LStringLongTemplate<char> host;  // "name" or "name:port"
    LStringLongTemplate<char> user;  // empty: no authentication
    LSecretString password;
    LStringLongTemplate<char> from;  // also the test recipient; may be empty
    bool useSSL = false;
};

// Connects, introduces itself, switches to TLS and logs in as configured, and asks the server
// to take mail from and to the user's own address. Success when it would; otherwise the failure
// is worded with SetError, quoting the server's reason when it gave one.
LProcessResult Process(LProcessInterface& process, EmailSMTPVerifyProcess& test);
