#pragma once

#include "LEmailContent.h"
#include "LProcessInterface.h"

// One message to deliver through the system's sendmail tool; the first 259 bytes of its from
// are used.
struct LEmailSendProcessSendMail : LEmailContent {};

// Hands the message to "sendmail -f FROM -oi -t", found on PATH and run without a shell. It
// fails with a message for the user when the tool cannot be started, stops reading, or exits
// with a status other than 0. A stop request ends the tool before it has the whole message,
// so a partial message is never delivered.
LProcessResult Process(LProcessInterface& process, LEmailSendProcessSendMail& message);
