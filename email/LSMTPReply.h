#pragma once

#include "LSSLSocketTCP.h"

// The size of a reply text buffer given to ProcessRecvSMTPReply: at most 259 characters.
constexpr size_t LSMTPReplyTextSize = 260;

// Reads one SMTP reply, its continuation lines ("250-...") included, and gives the leading number
// of its last line as code (0 when that line has none). When text is given (LSMTPReplyTextSize
// bytes) it receives what the server wrote after the first ':' of each block it sent, without
// line breaks: the reason a server gives for refusing a recipient. A failed or stopped receive
// ends the read with that result.
LProcessResult ProcessRecvSMTPReply(LProcessInterface& process, LSSLSocketTCP& connection,
                                    int& code, char* text = nullptr);

// The same for the reply to EHLO; startTLS tells whether any line of it offered STARTTLS.
LProcessResult ProcessRecvEHLOReply(LProcessInterface& process, LSSLSocketTCP& connection,
                                    bool& startTLS, int& code);
