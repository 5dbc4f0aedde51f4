#pragma once

#include "LEmailSMTPSendData.h"
#include "LSSLSocketTCP.h"

// The message in its SMTP form (headers, text part, attachments as Base64), sent after the
// server accepted DATA and before the end-of-data line, which the caller sends. A stop request
// during an attachment ends the message early with Success: the caller sees the stop and never
// sends the end-of-data line.
LProcessResult ProcessSendEmailMessage(LProcessInterface& process, LEmailSMTPSendData& message,
                                       LSSLSocketTCP& connection, const char* from);

// One block of bytes as Base64 lines of at most 76 characters, each followed by CR LF and sent
// on its own (also the user name and password of AUTH LOGIN).
LProcessResult ProcessSendEmailStringBase64(LProcessInterface& process, LSSLSocketTCP& connection,
                                            const void* bytes, size_t length);
