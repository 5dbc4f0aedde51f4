/*
 * Performs AUTH LOGIN on an open SMTP session. It asks to log in, and during a send retries once
 * after a fresh greeting when the server answers 503. The user name and the password are then sent
 * in base64, each answering a 334. The sending flag separates a real send from the settings test,
 * which skips the retry and still reads the reply after a failed password write.
 */
#include "LEmailMessageSMTP.h"
#include "LSMTPCommand.h"
#include "LSMTPSession.h"
#include "LStringBasics.h"

namespace {

// AUTH LOGIN and its reply.
LProcessResult AskToLogIn(LProcessInterface& process, LSMTPSession& session, int& code) {
    const LProcessResult sent =
        ProcessSendString(process, session.connection, "AUTH LOGIN\r\n", LSMTPCommandTimeout);
    return sent == LProcessResultSuccess ? ProcessSMTPReadCode(process, session, code) : sent;
}

// Some servers refuse AUTH until they are greeted again: once more EHLO (or HELO), and when
// that is accepted, AUTH LOGIN again.
LProcessResult AskAgainAfterHello(LProcessInterface& process, LSMTPSession& session, int& code) {
    const LProcessResult sent =
        ProcessSendEmailSMTPSend(process, session.connection, session.extended ? "EHLO " : "HELO ",
                                 session.helloName, "\r\n");
    if (sent != LProcessResultSuccess) {
        return sent;
    }
    int helloCode = 0;
    const LProcessResult read = ProcessSMTPReadCode(process, session, helloCode);
    // A refused greeting returns Success with code still 503, which the caller then passes over as
    // no login being required.
    if (read != LProcessResultSuccess || helloCode != 250) {
        return read;
    }
    return AskToLogIn(process, session, code);
}

LProcessResult SendBase64(LProcessInterface& process, LSMTPSession& session, const char* text) {
    return ProcessSendEmailStringBase64(process, session.connection, text, tstrlen(text));
}

// The user name and the password, each answering the server's 334.
LProcessResult LogIn(LProcessInterface& process, LSMTPSession& session, const char* user,
                     const char* password, bool sending) {
    LProcessResult result = SendBase64(process, session, user);
    int code = 0;
    if (result == LProcessResultSuccess) {
        result = ProcessSMTPReadCode(process, session, code);
    }
    // A reply other than 334 to the user name ends the login with the read's result, so the
    // password is never sent.
    if (result != LProcessResultSuccess || code != 334) {
        return result;
    }
    // The settings test lets a password that could not be sent show in the reply that follows.
    result = SendBase64(process, session, password);
    if (result != LProcessResultSuccess && sending) {
        return result;
    }
    // Only a stop ends here; any other read result goes on to the code check, where anything but
    // 235 reports the rejection.
    if (ProcessSMTPReadCode(process, session, code) == LProcessResultStopped) {
        return LProcessResultStopped;
    }
    if (code != 235) {
        process.SetError("Email authentication username or password not accepted");
        return LProcessResultFailed;
    }
    return LProcessResultSuccess;
}

}  // namespace

LProcessResult ProcessSMTPAuthenticate(LProcessInterface& process, LSMTPSession& session,
                                       const char* user, const char* password, bool sending) {
    int code = 0;
    LProcessResult result = AskToLogIn(process, session, code);
    // The retry happens only during a real send, and at most once.
    if (result == LProcessResultSuccess && code == 503 && sending) {
        result = AskAgainAfterHello(process, session, code);
    }
    if (result != LProcessResultSuccess) {
        return result;
    }
    if (code == 334) {
        return LogIn(process, session, user, password, sending);
    }
    // 530 means the server wants the connection encrypted before AUTH.
    if (code == 530) {
        process.SetError(
            "Encryption required for requested Email server. Please check your Email Settings.");
        return LProcessResultFailed;
    }
    // Any other code, including 503 after the retry, is taken as no login being needed.
    return LProcessResultSuccess;
}
