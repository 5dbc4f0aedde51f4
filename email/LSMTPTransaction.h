#pragma once

#include "LEmailSMTPSendData.h"
#include "LSMTPSession.h"

// The sender address of a message: From, or "Zel@" with the configured server's name (without
// a port), or with the recipient's domain when there is no server. False when there is none of
// them.
bool LSMTPSenderAddress(const char* from, const char* host, const char* to,
                        char (&sender)[LTextBufferSize]);

// The message's way through a connected session, from the greeting to QUIT: introduction,
// STARTTLS, authentication when authenticate is set (a connection to the configured server with a
// user name), sender, recipients, the message and its end.
LProcessResult ProcessSMTPTransaction(LProcessInterface& process, LSMTPSession& session,
                                      LEmailSMTPSendData& message, bool authenticate);
