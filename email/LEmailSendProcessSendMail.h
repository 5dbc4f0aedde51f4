#pragma once

#include "LProcessInterface.h"
#include "LStringLongTemplate.h"
#include "LVector.h"

// One message to deliver through the system's sendmail tool.
struct LEmailSendProcessSendMail {
    LStringLongTemplate<char> to;    // recipients separated by commas, as typed
    LStringLongTemplate<char> from;  // the sender's address; its first 259 bytes are used
    LStringLongTemplate<char> subject;
    LStringLongTemplate<char> body;                  // UTF-8, lines separated by CR LF
    LVector<LStringLongTemplate<char>> attachments;  // file paths
};

// Hands the message to "sendmail -f FROM -oi -t", found on PATH and run without a shell. It
// fails with a message for the user when the tool cannot be started, stops reading, or exits
// with a status other than 0. A stop request ends the tool before it has the whole message,
// so a partial message is never delivered.
LProcessResult Process(LProcessInterface& process, LEmailSendProcessSendMail& message);
