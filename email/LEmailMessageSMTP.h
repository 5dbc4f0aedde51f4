#pragma once

#include "LEmailSMTPSendData.h"
#include "LSSLSocketTCP.h"

// The message in its SMTP form (headers, text part, attachments as Base64), sent after the
// server accepted DATA and before the end-of-data line, which the caller sends. A stop request
// during an attachment ends the message early with Success (or Stopped, when a send saw the
// request first): the caller sees the stop and never sends the end-of-data line. from is the
// sender given in MAIL FROM; From, To and Subject are cut to 259 bytes and lose their line
// breaks.
LProcessResult ProcessSendEmailMessage(LProcessInterface& process, LEmailSMTPSendData& message,
                                       LSSLSocketTCP& connection, const char* from);

// The text part: its Content-Type line, the empty line, then the body lines.
LProcessResult ProcessSendEmailTextPart(LProcessInterface& process, LSSLSocketTCP& connection,
                                        const char* body);

// The body as lines of CR LF, at most 700 characters each (longer lines are cut after their
// last space, or at 700), every line that begins with '.' sent with one more in front.
LProcessResult ProcessSendEmailBodyLines(LProcessInterface& process, LSSLSocketTCP& connection,
                                         const char* body);

// One file as Base64 lines, read and sent 57 bytes at a time; progress runs from base across
// span. An empty or unreadable file sends nothing and is Success, as is a stop request.
LProcessResult ProcessSendEmailDataBase64(LProcessInterface& process, LSSLSocketTCP& connection,
                                          const char* path, double base, double span);

// Bytes as Base64 lines of at most 76 characters, each sent on its own with CR LF; the first
// failed send ends it with its result. Also how AUTH LOGIN sends the user and password.
LProcessResult ProcessSendEmailStringBase64(LProcessInterface& process, LSSLSocketTCP& connection,
                                            const void* bytes, size_t length);
