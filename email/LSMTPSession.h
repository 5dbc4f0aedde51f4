#pragma once

#include "LSSLSocketTCP.h"
#include "LTextBuffer.h"

// One SMTP conversation, from the greeting on: the steps the send and the settings test share.
// Each step that meets a failure it recognises words it with SetError and returns Failed; a
// failed send or read returns its result without a text; a stop request gives Stopped.
struct LSMTPSession {
    LSSLSocketTCP connection;
    char serverName[LTextBufferSize] = {};  // the server's name, checked against its certificate
    char helloName[LTextBufferSize] = {};   // how this computer introduces itself
    bool extended = false;                  // EHLO rather than HELO (a user name is configured)
    bool useSSL = false;                    // STARTTLS when the server offers it
    bool offersTLS = false;                 // the last EHLO reply offered STARTTLS
};

// What the user is told when no recipient was accepted and the server gave no reason.
inline constexpr char LSMTPGenericRefusal[] =
    "Error while trying to send email. Email address may be wrong or your SMTP server may "
    "require a username or password. Please check address again and see Email Settings.";

// Reads one reply. A reply that could not be read (time-out, closed connection) counts as
// code 0; only a stop request gives something other than Success.
LProcessResult ProcessSMTPReadCode(LProcessInterface& process, LSMTPSession& session, int& code);

// The server's greeting, which must be 220.
LProcessResult ProcessSMTPGreeting(LProcessInterface& process, LSMTPSession& session);

// EHLO or HELO and its reply, which must be 250.
LProcessResult ProcessSMTPHello(LProcessInterface& process, LSMTPSession& session);

// STARTTLS when it is wanted and offered, then the handshake and a new EHLO over TLS. A failed
// handshake closes the connection: the server expects TLS, and going on in plain text would hand
// the account to whoever broke the handshake. endOnFailedSend: a failed send of STARTTLS ends
// the step instead of going on unencrypted.
LProcessResult ProcessSMTPStartTLS(LProcessInterface& process, LSMTPSession& session,
                                   bool endOnFailedSend);

// AUTH LOGIN with the account. sending (rather than testing the settings): a server that answers
// 503 is introduced again and asked once more, and a failed send of the password ends the step.
LProcessResult ProcessSMTPAuthenticate(LProcessInterface& process, LSMTPSession& session,
                                       const char* user, const char* password, bool sending);
