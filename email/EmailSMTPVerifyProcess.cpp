/*
 * Checks SMTP settings by holding a real conversation with the configured server, stopping before
 * any message is sent. Process connects on port 587 and then on 25, and fills in the session's
 * names. Converse then runs the greeting, hello, STARTTLS and, when a user is set, authentication.
 * AskForMailbox offers the user's own address as sender and recipient, then says QUIT. Progress
 * moves through 0, 0.3, 0.6 and 0.95, and failures other than a stop are worded through SetError.
 */
#include "EmailSMTPVerifyProcess.h"

#include "LFixedLengthStringWriterTemplate.h"
#include "LIPAddressList.h"
#include "LLocalHostName.h"
#include "LMailExchanger.h"
#include "LSMTPCommand.h"
#include "LSMTPReply.h"
#include "LSMTPTransaction.h"
#include "LStringTrim.h"

#include <arpa/inet.h>

namespace {

constexpr uint16_t SubmissionPort = 587;
constexpr uint16_t RelayPort = 25;
constexpr unsigned int ConnectTimeout = 5000;

// The first address of the configured server on its port, then on port 25 when 587 failed.
LProcessResult Connect(LProcessInterface& process, LSMTPSession& session, const char* host) {
    sockaddr_in address{};
    LIPResolveSocketAddress(address, host, SubmissionPort);
    const LProcessResult result =
        ProcessConnectAddress(process, session.connection, address, ConnectTimeout);
    // Port 25 is tried only after a plain failure on port 587. A stop is returned as is, and a
    // connection on any other port is not retried.
    if (result != LProcessResultFailed || ntohs(address.sin_port) != SubmissionPort) {
        return result;
    }
    LIPResolveSocketAddress(address, host, RelayPort);
    return ProcessConnectAddress(process, session.connection, address, ConnectTimeout);
}

LProcessResult Fail(LProcessInterface& process, const char* text) {
    process.SetError(text);
    return LProcessResultFailed;
}

// The refusal of the test recipient, with the server's own reason when it gave one.
LProcessResult RecipientRefused(LProcessInterface& process, char* reason) {
    // Trimmed first, so a reason of only whitespace counts as none and gets the generic refusal.
    LStringTrim(reason);
    if (reason[0] == 0) {
        return Fail(process, LSMTPGenericRefusal);
    }
    LStringLongTemplate<char> text;
    text.sprintf(
        "Error while trying to send email:\r\n[%s]\r\n\r\nEmail address may be wrong or your "
        "SMTP server may require a username or password.\r\nPlease check address again and see "
        "Email Settings.",
        reason);
    // The worded text is cut to LTextBufferMaxLength characters, so a long server reason fits the
    // fixed buffer given to SetError.
    char cut[LTextBufferSize];
    LFixedLengthStringWriterTemplate<char> writer(cut, LTextBufferMaxLength);
    writer.Write(text.data(), text.size());
    return Fail(process, cut);
}

// The server must take mail from the user for the user: any server takes its own user as a
// recipient, and no one else is involved.
LProcessResult AskForMailbox(LProcessInterface& process, LSMTPSession& session,
                             const char* mailbox) {
    int code = 0;
    LProcessResult result =
        ProcessSendEmailSMTPSend(process, session.connection, "MAIL FROM:<", mailbox, ">\r\n");
    if (result == LProcessResultSuccess) {
        result = ProcessSMTPReadCode(process, session, code);
    }
    if (result != LProcessResultSuccess) {
        return result;
    }
    if (code != 250) {
        return Fail(process,
                    "Mail host server error (MAIL FROM not accepted). Please check your Email "
                    "Settings.");
    }
    result = ProcessSendEmailSMTPSend(process, session.connection, "RCPT TO:<", mailbox, ">\r\n");
    if (result != LProcessResultSuccess) {
        return result;
    }
    char reason[LSMTPReplyTextSize];
    // Reset so that the 250 left by MAIL FROM cannot pass as acceptance when the RCPT TO reply is
    // not read; such a reply then reads as a refusal.
    code = 0;
    if (ProcessRecvSMTPReply(process, session.connection, code, reason) == LProcessResultStopped) {
        return LProcessResultStopped;
    }
    // 251 is accepted too: the server takes the address but will forward it.
    if (code != 250 && code != 251) {
        return RecipientRefused(process, reason);
    }
    process.SetProgress(0.95);
    process.SetStatus("Disconnecting from server", 1);
    result = ProcessSendString(process, session.connection, "QUIT\r\n", LSMTPCommandTimeout);
    // The QUIT reply is read but its code is not checked; only a failure to read it fails the
    // test.
    return result == LProcessResultSuccess ? ProcessSMTPReadCode(process, session, code) : result;
}

LProcessResult Converse(LProcessInterface& process, LSMTPSession& session,
                        EmailSMTPVerifyProcess& test) {
    process.SetProgress(0.3);
    process.SetStatus("Connected to server", 1);
    LProcessResult result = ProcessSMTPGreeting(process, session);
    if (result == LProcessResultSuccess) {
        result = ProcessSMTPHello(process, session);
    }
    if (result == LProcessResultSuccess) {
        result = ProcessSMTPStartTLS(process, session, true);
    }
    // Authentication happens only when Process found a user name, which it records as
    // session.extended.
    if (result == LProcessResultSuccess && session.extended) {
        result = ProcessSMTPAuthenticate(process, session, test.user.GetString(),
                                         test.password.c_str(), false);
    }
    if (result != LProcessResultSuccess) {
        return result;
    }
    process.SetProgress(0.6);
    process.SetStatus("Sending test commands to server", 1);
    char mailbox[LTextBufferSize];
    // The sender is built from the from setting and the host, and the same mailbox then serves as
    // recipient.
    LSMTPSenderAddress(test.from.GetString(), test.host.GetString(), "", mailbox);
    return AskForMailbox(process, session, mailbox);
}

}  // namespace

LProcessResult Process(LProcessInterface& process, EmailSMTPVerifyProcess& test) {
    process.SetStatus("Checking SMTP Settings", 0);
    process.SetStatus("Connecting to server", 1);
    process.SetProgress(0);
    LSMTPSession session;
    const LProcessResult result = Connect(process, session, test.host.GetString());
    // A stop while connecting returns without an error text.
    if (result == LProcessResultStopped) {
        return result;
    }
    if (result != LProcessResultSuccess) {
        LStringLongTemplate<char> text;
        text.sprintf("Unable to connect to mail server \"%s\".", test.host.GetString());
        return Fail(process, text.GetString());
    }
    // Connect uses only session.connection, so these fields need only be set before Converse reads
    // them.
    LIPParseHostPort(test.host.GetString(), session.serverName, 0);
    LGetLocalHostName(session.helloName);
    session.extended = !test.user.IsEmpty();
    session.useSSL = test.useSSL;
    return Converse(process, session, test);
}
