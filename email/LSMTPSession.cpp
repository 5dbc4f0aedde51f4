/*
 * Opens an SMTP conversation on a connected LSMTPSession: it reads the greeting, sends the
 * introduction, and upgrades to TLS and introduces again when that is wanted and offered. The
 * steps share the session's connection and flags. ProcessSMTPHello sets offersTLS, which
 * ProcessSMTPStartTLS then checks, so Hello has to run before StartTLS.
 */
#include "LSMTPSession.h"

#include "LSSLAPI.h"

#include "LSMTPCommand.h"
#include "LSMTPReply.h"
#include "LStringLongTemplate.h"

LProcessResult ProcessSMTPReadCode(LProcessInterface& process, LSMTPSession& session, int& code) {
    code = 0;
    const LProcessResult result = ProcessRecvSMTPReply(process, session.connection, code);
    // Only Stopped passes through. A failed read becomes Success, with code left at what the reply
    // gave (0 if nothing), so callers judge the step by code alone.
    return result == LProcessResultStopped ? LProcessResultStopped : LProcessResultSuccess;
}

LProcessResult ProcessSMTPGreeting(LProcessInterface& process, LSMTPSession& session) {
    int code = 0;
    if (ProcessSMTPReadCode(process, session, code) == LProcessResultStopped) {
        return LProcessResultStopped;
    }
    if (code != 220) {
        process.SetError("Mail server not responding");
        return LProcessResultFailed;
    }
    return LProcessResultSuccess;
}

LProcessResult ProcessSMTPHello(LProcessInterface& process, LSMTPSession& session) {
    const LProcessResult sent =
        ProcessSendEmailSMTPSend(process, session.connection, session.extended ? "EHLO " : "HELO ",
                                 session.helloName, "\r\n");
    if (sent != LProcessResultSuccess) {
        return sent;
    }
    int code = 0;
    LProcessResult read;
    // Cleared before every reply, so a HELO, a non-TLS read or a reply without STARTTLS never
    // keeps an offer from an earlier EHLO.
    session.offersTLS = false;
    if (session.useSSL) {
        read = ProcessRecvEHLOReply(process, session.connection, session.offersTLS, code);
    } else {
        read = ProcessRecvSMTPReply(process, session.connection, code);
    }
    if (read == LProcessResultStopped) {
        return LProcessResultStopped;
    }
    // A read that failed without a stop request is reported as a refused introduction, whatever
    // code it left.
    if (read != LProcessResultSuccess || code != 250) {
        process.SetError("Mail host server error (HELO not accepted)");
        return LProcessResultFailed;
    }
    return LProcessResultSuccess;
}

namespace {

LProcessResult FailHandshake(LProcessInterface& process, LSMTPSession& session,
                             const LStringLongTemplate<char>& why) {
    // The connection is closed before the stop check, so neither outcome leaves the session able
    // to go on in plain text.
    Disconnect(session.connection);
    if (process.IsToStop()) {
        return LProcessResultStopped;
    }
    LStringLongTemplate<char> text;
    text.sprintf("The secure connection to the mail server \"%s\" failed (%s). Nothing was sent.",
                 session.serverName, why.IsEmpty() ? "the handshake failed" : why.GetString());
    process.SetError(text.GetString());
    return LProcessResultFailed;
}

}  // namespace

LProcessResult ProcessSMTPStartTLS(LProcessInterface& process, LSMTPSession& session,
                                   bool endOnFailedSend) {
    // A HELO reply lists no extensions: only an EHLO reply can offer STARTTLS. Without the TLS
    // library the mail goes out as it would without the setting.
    if (!session.useSSL || !session.extended || !session.offersTLS || !LSSLLibraryInit()) {
        return LProcessResultSuccess;
    }
    const LProcessResult sent =
        ProcessSendString(process, session.connection, "STARTTLS\r\n", LSMTPCommandTimeout);
    if (sent != LProcessResultSuccess) {
        // With endOnFailedSend false, the send error is dropped and the caller goes on as if
        // STARTTLS had not been offered.
        return endOnFailedSend ? sent : LProcessResultSuccess;
    }
    int code = 0;
    if (ProcessSMTPReadCode(process, session, code) == LProcessResultStopped) {
        return LProcessResultStopped;
    }
    // A server that declines STARTTLS (any code but 220, or 0 when the reply could not be read)
    // leaves the session unencrypted, as when it is not offered.
    if (code != 220) {
        return LProcessResultSuccess;
    }
    LStringLongTemplate<char> why;
    if (!StartTLS(process, session.connection, session.serverName, &why)) {
        return FailHandshake(process, session, why);
    }
    // The server forgets everything said before the handshake.
    return ProcessSMTPHello(process, session);
}
