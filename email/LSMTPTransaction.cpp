/*
 * Carries one message through an SMTP session that is already connected. It runs the opening steps
 * of LSMTPSession, then MAIL FROM, an RCPT TO for each comma-separated recipient, DATA, the
 * message, the end-of-data line and QUIT. Each step runs only after the one before returned
 * Success, and the first other result goes back unchanged, so a stop request comes out as Stopped
 * from whichever step saw it. The failures the code recognises are worded through SetError. The
 * sender address is worked out after authentication and before MAIL FROM.
 */
#include "LSMTPTransaction.h"

#include "LEmailAddressDomain.h"
#include "LEmailMessageSMTP.h"
#include "LIPAddressList.h"
#include "LSMTPCommand.h"
#include "LSMTPReply.h"
#include "LStringBasics.h"
#include "LStringTrim.h"

#include <algorithm>
#include <cstring>

namespace {

// Sends a command with an argument and reads its reply; a reply that could not be read is 0.
LProcessResult Ask(LProcessInterface& process, LSMTPSession& session, const char* prefix,
                   const char* argument, const char* suffix, int& code) {
    const LProcessResult sent =
        ProcessSendEmailSMTPSend(process, session.connection, prefix, argument, suffix);
    // A failed send is returned as it is. Otherwise ProcessSMTPReadCode turns a failed read into
    // Success with code left at 0.
    return sent == LProcessResultSuccess ? ProcessSMTPReadCode(process, session, code) : sent;
}

LProcessResult AskFixed(LProcessInterface& process, LSMTPSession& session, const char* command,
                        int& code) {
    return Ask(process, session, command, "", "", code);
}

LProcessResult Fail(LProcessInterface& process, const char* text) {
    process.SetError(text);
    return LProcessResultFailed;
}

LProcessResult GiveSender(LProcessInterface& process, LSMTPSession& session, const char* sender) {
    int code = 0;
    const LProcessResult result = Ask(process, session, "MAIL FROM:<", sender, ">\r\n", code);
    // Success with 250 and any non-Success result both go back unchanged; only another code gets
    // the MAIL FROM text.
    if (result != LProcessResultSuccess || code == 250) {
        return result;
    }
    return Fail(process,
                "Mail host server error (MAIL FROM not accepted). Please check your Email "
                "Settings.");
}

// Each recipient in turn; those the server refuses are passed over. Unlike the other replies,
// one that cannot be read ends the run.
LProcessResult GiveRecipients(LProcessInterface& process, LSMTPSession& session, const char* to,
                              unsigned int& accepted) {
    accepted = 0;
    for (const char* piece = to; piece;) {
        const char* comma = std::strchr(piece, ',');
        const size_t length = comma ? static_cast<size_t>(comma - piece) : std::strlen(piece);
        char recipient[LTextBufferSize];
        tstrcpy(recipient, std::min(length, LTextBufferMaxLength) + 1, piece);
        LStringTrim(recipient);
        piece = comma ? comma + 1 : nullptr;
        if (recipient[0] == 0) {
            continue;
        }
        LProcessResult result =
            ProcessSendEmailSMTPSend(process, session.connection, "RCPT TO:<", recipient, ">\r\n");
        int code = 0;
        if (result == LProcessResultSuccess) {
            result = ProcessRecvSMTPReply(process, session.connection, code);
        }
        if (result != LProcessResultSuccess) {
            return result;
        }
        // 251 also counts. A refused recipient is skipped without an error; only the count decides
        // later whether any mail goes out.
        if (code == 250 || code == 251) {
            ++accepted;
        }
    }
    return LProcessResultSuccess;
}

LProcessResult RefuseEnd(LProcessInterface& process, int code) {
    // A pending stop request is reported as Stopped rather than as a refusal of the message.
    if (process.IsToStop()) {
        return LProcessResultStopped;
    }
    if (code == 550) {
        return Fail(process,
                    "The recipient's email server does not allow email to be received in this "
                    "manner.  Please use an SMTP account for sending email to this address.");
    }
    if (code == 554) {
        return Fail(process,
                    "The recipient's email server rejected this email because of an unspecified "
                    "reason.  Try using an SMTP account for sending email to this address.");
    }
    return Fail(process, "Mail host server error (data terminator not accepted)");
}

// DATA, the message, the end-of-data line and QUIT.
LProcessResult SendData(LProcessInterface& process, LSMTPSession& session,
                        LEmailSMTPSendData& message, const char* sender) {
    int code = 0;
    LProcessResult result = AskFixed(process, session, "DATA\r\n", code);
    if (result != LProcessResultSuccess) {
        return result;
    }
    if (code != 354) {
        return Fail(process, "Mail host server error (DATA not accepted)");
    }
    result = ProcessSendEmailMessage(process, message, session.connection, sender);
    if (result != LProcessResultSuccess) {
        return result;
    }
    // Without the end-of-data line the server drops what it received.
    if (process.IsToStop()) {
        return LProcessResultStopped;
    }
    // The leading CRLF ends the message's last line, so the dot stands alone on a line of its own.
    result = AskFixed(process, session, "\r\n.\r\n", code);
    if (result != LProcessResultSuccess) {
        return result;
    }
    if (code != 250) {
        return RefuseEnd(process, code);
    }
    process.SetProgress(0.95);
    process.SetStatus("Email sent", 1);
    // The message is accepted; what QUIT gets back no longer matters.
    return AskFixed(process, session, "QUIT\r\n", code);
}

}  // namespace

bool LSMTPSenderAddress(const char* from, const char* host, const char* to,
                        char (&sender)[LTextBufferSize]) {
    if (from && from[0]) {
        tstrcpy(sender, from);
        return true;
    }
    char domain[LTextBufferSize];
    if (host && host[0]) {
        char name[LIPHostNameSize];
        LIPParseHostPort(host, name, 0);
        tstrcpy(domain, name);
    } else if (!GetServerFromEmailAddress(to, domain)) {
        // With no server configured, the domain comes from the recipient list; when none can be
        // found there, there is no sender.
        return false;
    }
    tstrcpy(sender, "Zel@");
    // sizeof sender is LTextBufferSize, because sender is a reference to the array; writing after
    // the four characters of "Zel@" leaves four fewer bytes of room.
    tstrcpy(sender + 4, sizeof sender - 4, domain);
    return true;
}

LProcessResult ProcessSMTPTransaction(LProcessInterface& process, LSMTPSession& session,
                                      LEmailSMTPSendData& message, bool authenticate) {
    process.SetProgress(0.1);
    process.SetStatus("Connected to server", 1);
    LProcessResult result = ProcessSMTPGreeting(process, session);
    if (result == LProcessResultSuccess) {
        result = ProcessSMTPHello(process, session);
    }
    if (result == LProcessResultSuccess) {
        result = ProcessSMTPStartTLS(process, session, false);
    }
    if (result == LProcessResultSuccess && authenticate) {
        result = ProcessSMTPAuthenticate(process, session, message.user.GetString(),
                                         message.password.c_str(), true);
    }
    if (result != LProcessResultSuccess) {
        return result;
    }
    char sender[LTextBufferSize];
    if (!LSMTPSenderAddress(message.from.GetString(), message.host.GetString(),
                            message.to.GetString(), sender)) {
        // This point comes after authentication and before MAIL FROM, so the server has received
        // nothing of the message yet.
        return Fail(process, "Invalid email address to send to");
    }
    result = GiveSender(process, session, sender);
    unsigned int accepted = 0;
    if (result == LProcessResultSuccess) {
        result = GiveRecipients(process, session, message.to.GetString(), accepted);
    }
    if (result != LProcessResultSuccess) {
        return result;
    }
    if (accepted == 0) {
        // With no recipient accepted, a pending stop request is reported as Stopped; otherwise the
        // generic refusal text is set.
        return process.IsToStop() ? LProcessResultStopped : Fail(process, LSMTPGenericRefusal);
    }
    return SendData(process, session, message, sender);
}
