/*
 * Delivers a message over SMTP by choosing where to connect and then handing the open session to
 * ProcessSMTPTransaction. With a configured host, it tries that server and falls back from the
 * default submission port to port 25. When no server was reached and direct delivery applies, it
 * resolves the recipient's mail exchanger instead, and a list with a comma is split so that each
 * run goes to one recipient. Line breaks are removed from To, From and Subject once on entry,
 * before any run.
 */
#include "LEmailSMTPSend.h"

#include "LEmailAddressDomain.h"
#include "LEmailHeaderText.h"
#include "LIPAddressList.h"
#include "LLocalHostName.h"
#include "LMailExchanger.h"
#include "LSMTPTransaction.h"
#include "LStringBasics.h"
#include "LStringTrim.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint16_t SubmissionPort = 587;
constexpr uint16_t RelayPort = 25;
constexpr unsigned int SubmissionTimeout = 15000;
constexpr unsigned int RelayTimeout = 5000;
constexpr unsigned int DirectTimeout = 10000;

LProcessResult ConnectHost(LProcessInterface& process, LSMTPSession& session, const char* host,
                           uint16_t defaultPort, unsigned int timeout, uint16_t& port) {
    LIPAddressList list;
    // The bare host name lands in session.serverName and is resolved from there; port reports the
    // chosen port, which is the default when the host names none.
    list.port = port = LIPParseHostPort(host, session.serverName, defaultPort);
    LIPResolveHost(session.serverName, list);
    return ProcessConnectAddressList(process, session.connection, list, timeout);
}

// The configured server on its port (587 unless the host names one), then, when 587 did not
// answer, on port 25.
LProcessResult ConnectServer(LProcessInterface& process, LSMTPSession& session, const char* host) {
    uint16_t port = 0;
    const LProcessResult result =
        ConnectHost(process, session, host, SubmissionPort, SubmissionTimeout, port);
    // Only a failure on 587 is retried: a stop, a success, or a failure on a port the host named
    // (for example ":2525") is returned as it is.
    if (result != LProcessResultFailed || port != SubmissionPort) {
        return result;
    }
    // The retry uses the shorter relay timeout and sets port to 25.
    return ConnectHost(process, session, host, RelayPort, RelayTimeout, port);
}

LProcessResult Fail(LProcessInterface& process, const LStringLongTemplate<char>& text) {
    process.SetError(text.GetString());
    return LProcessResultFailed;
}

// Declared ahead because SendEach and SendOnce call each other.
LProcessResult SendOnce(LProcessInterface& process, LEmailSMTPSendData& message);

// A recipient as the run for it sees it: cut to 259 bytes and trimmed of spaces.
LStringLongTemplate<char> Recipient(const char* text, size_t length) {
    char piece[LTextBufferSize];
    // The size passed is the piece's length plus room for the terminator, capped by
    // LTextBufferMaxLength, so only the characters before the comma are copied.
    tstrcpy(piece, std::min(length, LTextBufferMaxLength) + 1, text);
    LStringTrim(piece);
    return piece;
}

// One run for the first recipient and, when that succeeded, one for the rest, so that each
// exchanger gets only its own recipient and each message names only that recipient.
LProcessResult SendEach(LProcessInterface& process, LEmailSMTPSendData& message, size_t comma) {
    const char* to = message.to.GetString();
    // For example, "one, two,three" with its comma at 3 gives first "one" and rest "two,three";
    // the rest still holds a comma, so its own run splits it again.
    const LStringLongTemplate<char> first = Recipient(to, comma);
    const LStringLongTemplate<char> rest = Recipient(to + comma + 1, message.to.size() - comma - 1);
    // Each run works on a copy, so message.to stays whole.
    LEmailSMTPSendData single = message;
    LProcessResult result = LProcessResultSuccess;
    // With a leading comma, the empty first piece is skipped and only the rest is sent; when both
    // pieces are empty, the first run reports that no recipients are listed.
    if (!first.IsEmpty() || rest.IsEmpty()) {
        single.to = first;
        result = SendOnce(process, single);
    }
    // The rest is sent only after the first run succeeded, so one failure ends delivery to every
    // recipient after it.
    if (result == LProcessResultSuccess && !rest.IsEmpty()) {
        single.to = rest;
        result = SendOnce(process, single);
    }
    return result;
}

LProcessResult ConnectExchanger(LProcessInterface& process, LSMTPSession& session,
                                const LEmailSMTPSendData& message) {
    char domain[LTextBufferSize];
    // By this point message.to holds one recipient, because lists with a comma were split before.
    if (!GetServerFromEmailAddress(message.to.GetString(), domain)) {
        process.SetError("Invalid email address to send to");
        return LProcessResultFailed;
    }
    sockaddr_in address{};
    // The exchanger's own name is what its certificate carries, not the recipient's domain.
    LResolveMailExchanger(address, domain, &session.serverName);
    const LProcessResult result =
        ProcessConnectAddress(process, session.connection, address, DirectTimeout);
    // A stop or a success from the connect is returned as it is; only a failure gets worded here.
    if (result != LProcessResultFailed) {
        return result;
    }
    LStringLongTemplate<char> text;
    if (message.host.IsEmpty()) {
        text.sprintf("Unable to connect to mail server \"%s\".", domain);
    } else {
        text.sprintf("Unable to connect to either mail server \"%s\" or the mail server at \"%s\".",
                     message.host.GetString(), domain);
    }
    return Fail(process, text);
}

LProcessResult SendOnce(LProcessInterface& process, LEmailSMTPSendData& message) {
    // An empty list fails before any connection is tried.
    if (message.to.IsEmpty()) {
        process.SetError("No recipients listed to receive email.");
        return LProcessResultFailed;
    }
    LStringLongTemplate<char> status;
    status.sprintf("To: %s", message.to.GetString());
    process.SetStatus(status.GetString(), 0);
    process.SetStatus("Connecting to server", 1);
    process.SetProgress(0);

    LSMTPSession session;
    bool viaServer = false;
    if (!message.host.IsEmpty()) {
        const LProcessResult result = ConnectServer(process, session, message.host.GetString());
        // A stop ends the run without trying direct delivery.
        if (result == LProcessResultStopped) {
            return result;
        }
        viaServer = result == LProcessResultSuccess;
        // With directFallback off, an unreachable server ends the run; with it on, delivery falls
        // through to the mail exchanger.
        if (!viaServer && !message.directFallback) {
            status.sprintf("Unable to connect to mail server \"%s\".", message.host.GetString());
            return Fail(process, status);
        }
    }
    // This is also the path when no host is configured.
    if (!viaServer) {
        const char* to = message.to.GetString();
        const char* comma = std::strchr(to, ',');
        // Splitting happens only for direct delivery; through a server, the whole list goes into
        // one transaction.
        if (comma) {
            return SendEach(process, message, static_cast<size_t>(comma - to));
        }
        const LProcessResult result = ConnectExchanger(process, session, message);
        if (result != LProcessResultSuccess) {
            return result;
        }
    }
    LGetLocalHostName(session.helloName);
    // The session is marked extended only when a user name is set.
    session.extended = !message.user.IsEmpty();
    session.useSSL = message.useSSL;
    // Credentials are offered only to the configured server, never to a recipient's exchanger.
    const bool authenticate = viaServer && !message.user.IsEmpty();
    return ProcessSMTPTransaction(process, session, message, authenticate);
}

}  // namespace

LProcessResult ProcessSendEmailSMTP(LProcessInterface& process, LEmailSMTPSendData& message) {
    // Works on a copy, so the caller's message keeps its text; the cleaned fields reach every run,
    // split runs included.
    LEmailSMTPSendData clean = message;
    clean.to = LEmailHeaderText(clean.to.GetString());
    clean.from = LEmailHeaderText(clean.from.GetString());
    clean.subject = LEmailHeaderText(clean.subject.GetString());
    return SendOnce(process, clean);
}
