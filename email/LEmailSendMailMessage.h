#pragma once

#include "LEmailSendMailPipe.h"
#include "LEmailSendProcessSendMail.h"

#include <cstddef>

// The message in the sendmail form: headers and structure lines end with LF alone, Base64
// lines with CR LF; every attachment is application/octet-stream, and the tool adds the Date.
// Stopped when a stop request ended an attachment (the rest is not written); Failed when the
// tool stopped reading.
LProcessResult ProcessWriteEmailSendMailMessage(LProcessInterface& process,
                                                const LEmailSendProcessSendMail& message,
                                                LEmailSendMailPipe& pipe);

// One file as Base64 lines; progress runs from base across span. Failed for an empty or
// unreadable file (its part stays empty), Stopped on a stop request after a block.
LProcessResult ProcessSendEmailSendMailDataBase64(LProcessInterface& process,
                                                  LEmailSendMailPipe& pipe, const char* path,
                                                  double base, double span);

// Bytes as Base64 lines of at most 76 characters, each followed by CR LF.
LProcessResult ProcessSendEmailStringSendMailBase64(LProcessInterface& process,
                                                    LEmailSendMailPipe& pipe, const void* bytes,
                                                    size_t length);
