#pragma once

#include "LSSLSocketTCP.h"

// Time-out of sending one command line.
constexpr unsigned int LSMTPCommandTimeout = 20000;

// Sends prefix, argument and suffix as one command line, cut to 259 bytes. Carriage returns and
// line feeds in the argument are dropped: it comes from what the user typed, and a line break
// there would start a command of its own.
LProcessResult ProcessSendEmailSMTPSend(LProcessInterface& process, LSSLSocketTCP& connection,
                                        const char* prefix, const char* argument,
                                        const char* suffix);
