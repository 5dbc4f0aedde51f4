#include "LSSLStartTLS.h"

#include "LIPAddressList.h"
#include "LPipeSignalBlock.h"
#include "LSSLWaitBudget.h"

#include <arpa/inet.h>

namespace {

// Every entry point the handshake and the connection after it use. Checked before anything is
// made: with one missing there is no TLS at all, never a connection that skipped a check.
constexpr LSSLEntry kNeeded[] = {
    LSSLEntry::TLS_client_method,
    LSSLEntry::SSL_CTX_new,
    LSSLEntry::SSL_CTX_set_verify,
    LSSLEntry::SSL_CTX_set_default_verify_paths,
    LSSLEntry::SSL_CTX_free,
    LSSLEntry::SSL_new,
    LSSLEntry::SSL_free,
    LSSLEntry::SSL_set_fd,
    LSSLEntry::SSL_set_connect_state,
    LSSLEntry::SSL_set1_host,
    LSSLEntry::SSL_ctrl,
    LSSLEntry::SSL_get0_param,
    LSSLEntry::SSL_connect,
    LSSLEntry::SSL_get_error,
    LSSLEntry::SSL_get_verify_result,
    LSSLEntry::SSL_read,
    LSSLEntry::SSL_write,
    LSSLEntry::SSL_pending,
    LSSLEntry::SSL_shutdown,
    LSSLEntry::X509_VERIFY_PARAM_set1_ip_asc,
    LSSLEntry::X509_verify_cert_error_string,
    LSSLEntry::ERR_clear_error,
};

enum class Handshake { Done, Failed, OutOfTime, Stopped };

bool HasEverything(LSSLAPI& api) {
    for (const LSSLEntry entry : kNeeded) {
        if (!api.Has(entry)) {
            return false;
        }
    }
    return true;
}

void FreeObjects(LSSLAPI& api, LSSLSocketTCP& connection) {
    api.SSL_free(connection.ssl);
    connection.ssl = nullptr;
    api.SSL_CTX_free(connection.context);
    connection.context = nullptr;
}

// An address literal is checked against the certificate's addresses and is not sent as SNI,
// which names hosts only; a host name is checked against the certificate's names and sent.
bool SetServerName(LSSLAPI& api, ssl_st* ssl, const char* host) {
    char name[LIPHostNameSize];
    LIPParseHostPort(host ? host : "", name, 0);
    if (name[0] == 0) {
        return false;
    }
    in_addr literal;
    if (inet_pton(AF_INET, name, &literal) == 1) {
        X509_VERIFY_PARAM_st* parameters = api.SSL_get0_param(ssl);
        return parameters && api.X509_VERIFY_PARAM_set1_ip_asc(parameters, name) == 1;
    }
    return api.SSL_set1_host(ssl, name) == 1 &&
           api.SSL_ctrl(ssl, LSSLCtrlSetHostName, LSSLNameTypeHost, name) == 1;
}

// A client context that verifies the server against the system's trust store (which the
// standard SSL_CERT_FILE and SSL_CERT_DIR variables may point elsewhere), and its connection
// object on the socket.
bool SetUp(LSSLAPI& api, LSSLSocketTCP& connection, const char* host) {
    connection.context = api.SSL_CTX_new(api.TLS_client_method());
    if (!connection.context || api.SSL_CTX_set_default_verify_paths(connection.context) != 1) {
        return false;
    }
    api.SSL_CTX_set_verify(connection.context, LSSLVerifyPeer);
    connection.ssl = api.SSL_new(connection.context);
    if (!connection.ssl || !SetServerName(api, connection.ssl, host) ||
        api.SSL_set_fd(connection.ssl, connection.socket.Get()) != 1) {
        return false;
    }
    api.SSL_set_connect_state(connection.ssl);
    return true;
}

Handshake RunHandshake(LSSLAPI& api, LProcessInterface& process, LSSLSocketTCP& connection) {
    LSSLWaitBudget budget(LSSLHandshakeTimeout);
    for (;;) {
        int error;
        {
            const LPipeSignalBlock block;
            api.ERR_clear_error();
            const int result = api.SSL_connect(connection.ssl);
            if (result == 1) {
                return Handshake::Done;
            }
            error = api.SSL_get_error(connection.ssl, result);
        }
        if (error != LSSLErrorWantRead && error != LSSLErrorWantWrite) {
            return Handshake::Failed;
        }
        switch (budget.Wait(process, connection.socket.Get(), error == LSSLErrorWantWrite)) {
            case LSSLWaitOutcome::Again:
                break;
            case LSSLWaitOutcome::Failed:
                return Handshake::Failed;
            case LSSLWaitOutcome::OutOfTime:
                return Handshake::OutOfTime;
            case LSSLWaitOutcome::Stopped:
                return Handshake::Stopped;
        }
    }
}

// Why the handshake failed, in words for the user, with the library's own detail when the
// certificate was the reason.
LStringLongTemplate<char> Reason(LSSLAPI& api, const ssl_st* ssl, Handshake outcome) {
    if (outcome == Handshake::OutOfTime) {
        return "the server did not answer in time";
    }
    if (outcome == Handshake::Stopped) {
        return "the secure connection was stopped";
    }
    const long verified = ssl ? api.SSL_get_verify_result(ssl) : LSSLVerifyOK;
    if (verified == LSSLVerifyOK) {
        return "the secure connection could not be set up";
    }
    LStringLongTemplate<char> reason =
        verified == LSSLVerifyHostMismatch || verified == LSSLVerifyAddressMismatch
            ? "the server's certificate is for another name"
            : "the server's certificate is not trusted";
    if (const char* detail = api.X509_verify_cert_error_string(verified)) {
        reason.tsprintfappend(": %s", detail);
    }
    return reason;
}

}  // namespace

bool StartTLS(LSSLAPI& api, LProcessInterface& process, LSSLSocketTCP& connection, const char* host,
              LStringLongTemplate<char>* why) {
    // A second handshake on the same connection starts over with new objects.
    FreeObjects(api, connection);
    if (!connection.socket.IsOpen()) {
        if (why) {
            *why = "the secure connection could not be set up: not connected";
        }
        return false;
    }
    if (!LSSLLibraryInit(api) || !HasEverything(api)) {
        if (why) {
            *why =
                "the secure connection could not be set up: the OpenSSL 3 libraries are missing "
                "or incomplete";
        }
        return false;
    }
    const Handshake outcome =
        SetUp(api, connection, host) ? RunHandshake(api, process, connection) : Handshake::Failed;
    if (outcome == Handshake::Done) {
        return true;
    }
    if (why) {
        *why = Reason(api, connection.ssl, outcome);
    }
    // Freed without a close notification: after a failed handshake nothing more is said in TLS.
    FreeObjects(api, connection);
    return false;
}

bool StartTLS(LProcessInterface& process, LSSLSocketTCP& connection, const char* host,
              LStringLongTemplate<char>* why) {
    return StartTLS(LSSLAPIGet(), process, connection, host, why);
}
