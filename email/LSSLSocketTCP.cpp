/*
 * Reads and writes an LSSLSocketTCP, which carries plain TCP or, once ssl is set, a TLS session
 * over the same socket. Each public call takes the TLS path or the plain socket path depending on
 * whether ssl is set. The TLS path uses SSL_read and SSL_write and retries when the library wants
 * to read or write. ProcessRecvSome waits for readiness unless decrypted bytes are already held,
 * sizes the read from what is available, then reads once. Disconnect ends the TLS session and
 * closes the socket; Release also frees the context, and the destructor calls Release.
 */
#include "LSSLSocketTCP.h"

#include "LPipeSignalBlock.h"
#include "LSSLAPI.h"
#include "LSSLWaitBudget.h"

#include <sys/ioctl.h>
#include <sys/socket.h>
#include <cerrno>
#include <climits>
#include <cstring>

namespace {

// The library's bytes already decrypted and waiting; 0 while the connection is plain.
size_t Pending(const LSSLSocketTCP& connection) {
    const int pending = connection.ssl ? LSSLAPIGet().SSL_pending(connection.ssl) : 0;
    // A result of 0 or less, including 0 when SSL_pending is missing, counts as nothing pending.
    return pending > 0 ? static_cast<size_t>(pending) : 0;
}

// One SSL_write or SSL_read attempt with a clean error queue (SSL_get_error reads it).
struct TLSAttempt {
    int result;
    int error;   // the library's code for a result of 0 or less
    int system;  // errno right after the attempt
};

template <class Call>
TLSAttempt TLSCall(ssl_st* ssl, Call call) {
    LSSLAPI& api = LSSLAPIGet();
    const LPipeSignalBlock block;
    // The error queue is cleared and errno is zeroed first, so error and system describe this
    // attempt and not an earlier one.
    api.ERR_clear_error();
    errno = 0;
    TLSAttempt attempt{call(api), 0, 0};
    attempt.system = errno;
    if (attempt.result <= 0) {
        attempt.error = api.SSL_get_error(ssl, attempt.result);
    }
    return attempt;
}

LProcessResult SendTLS(LProcessInterface& process, LSSLSocketTCP& connection, const char* next,
                       size_t length, unsigned int timeout) {
    for (;;) {
        if (process.IsToStop()) {
            return LProcessResultStopped;
        }
        if (length == 0) {
            return LProcessResultSuccess;
        }
        // The same piece again after a wait, as the library requires of a retried write.
        const int piece = length < INT_MAX ? static_cast<int>(length) : INT_MAX;
        const TLSAttempt sent = TLSCall(connection.ssl, [&](LSSLAPI& api) {
            return api.SSL_write(connection.ssl, next, piece);
        });
        // For a length of 3,000,000,000 the first piece is INT_MAX (2,147,483,647). Whatever
        // SSL_write accepts is taken off, and the rest goes in a later turn.
        if (sent.result > 0) {
            next += sent.result;
            length -= static_cast<size_t>(sent.result);
            continue;
        }
        if (sent.error != LSSLErrorWantRead && sent.error != LSSLErrorWantWrite &&
            sent.system != EAGAIN) {
            return LProcessResultFailed;
        }
        // The library may need to read (a renegotiation, a key update) before it can write.
        const LIPWaitOutcome outcome =
            LIPSocketWait(connection.socket.Get(), sent.error != LSSLErrorWantRead);
        if (outcome == LIPWaitOutcome::Failed) {
            return LProcessResultFailed;
        }
        // A time-out alone does not end the send: the loop goes on until LIPTimeoutTakeStep
        // refuses another step of timeout.
        if (outcome == LIPWaitOutcome::TimedOut && !LIPTimeoutTakeStep(timeout)) {
            return LProcessResultFailed;
        }
    }
}

// SSL_read until it gives bytes or fails for good; the retries when the library wants more
// than has arrived are bounded by the caller's time-out and end on a stop request.
LProcessResult RecvTLS(LProcessInterface& process, LSSLSocketTCP& connection, void* buffer,
                       size_t size, size_t& received, unsigned int timeout) {
    // The size given to SSL_read is capped at INT_MAX; ProcessRecvSome has already capped it at
    // what is available.
    const int piece = size < INT_MAX ? static_cast<int>(size) : INT_MAX;
    LSSLWaitBudget budget(timeout);
    for (;;) {
        const TLSAttempt read = TLSCall(connection.ssl, [&](LSSLAPI& api) {
            return api.SSL_read(connection.ssl, buffer, piece);
        });
        if (read.result > 0) {
            received = static_cast<size_t>(read.result);
            return LProcessResultSuccess;
        }
        // A result of 0 means the session has ended, so the connection is torn down and the
        // receive fails.
        if (read.result == 0) {
            Disconnect(connection);
            return LProcessResultFailed;
        }
        // An interrupted call is retried at once, without using any of the wait budget.
        if (read.system == EINTR) {
            continue;
        }
        if (read.error != LSSLErrorWantRead && read.error != LSSLErrorWantWrite) {
            return LProcessResultFailed;
        }
        // The budget waits for the socket to be writable when the library wants to write, and
        // readable otherwise. Each outcome maps onto a result.
        switch (budget.Wait(process, connection.socket.Get(), read.error == LSSLErrorWantWrite)) {
            case LSSLWaitOutcome::Again:
                break;
            case LSSLWaitOutcome::Stopped:
                return LProcessResultStopped;
            case LSSLWaitOutcome::Failed:
            case LSSLWaitOutcome::OutOfTime:
                return LProcessResultFailed;
        }
    }
}

LProcessResult RecvPlain(LSSLSocketTCP& connection, void* buffer, size_t size, size_t& received) {
    ssize_t count;
    do {
        count = ::recv(connection.socket.Get(), buffer, size, 0);
    } while (count < 0 && errno == EINTR);
    // 0 from recv means the peer closed. That and any error other than EINTR both close the
    // connection.
    if (count <= 0) {
        Disconnect(connection);
        return LProcessResultFailed;
    }
    received = static_cast<size_t>(count);
    return LProcessResultSuccess;
}

}  // namespace

LSSLSocketTCP::~LSSLSocketTCP() {
    Release(*this);
    socket.Close();
}

LProcessResult ProcessConnectAddress(LProcessInterface& process, LSSLSocketTCP& connection,
                                     const sockaddr_in& address, unsigned int timeout) {
    // Any earlier session and socket are dropped first, and a failed connect closes the socket
    // again, so a failure never leaves a half-open connection.
    Disconnect(connection);
    const LProcessResult result =
        ProcessConnectAddress(process, connection.socket, address, timeout);
    if (result != LProcessResultSuccess) {
        Disconnect(connection);
    }
    return result;
}

LProcessResult ProcessConnectAddressList(LProcessInterface& process, LSSLSocketTCP& connection,
                                         const LIPAddressList& list, unsigned int timeout) {
    // At most the first four addresses are tried. Only Failed moves on to the next, so Success or
    // Stopped from one address ends the loop.
    for (uint32_t i = 0; i < list.count && i < 4; ++i) {
        const LProcessResult result = ProcessConnectAddress(
            process, connection, LIPSocketAddress(list.addresses[i], list.port), timeout);
        if (result != LProcessResultFailed) {
            return result;
        }
    }
    return LProcessResultFailed;
}

LProcessResult ProcessSendBytes(LProcessInterface& process, LSSLSocketTCP& connection,
                                const void* data, size_t length, unsigned int timeout) {
    if (connection.ssl) {
        return SendTLS(process, connection, static_cast<const char*>(data), length, timeout);
    }
    return ProcessSendBytes(process, LIPSocketTCPRef(connection.socket), data, length, timeout);
}

LProcessResult ProcessSendString(LProcessInterface& process, LSSLSocketTCP& connection,
                                 const char* text, unsigned int timeout) {
    return ProcessSendBytes(process, connection, text, std::strlen(text), timeout);
}

LProcessResult ProcessWaitForRecvReady(LProcessInterface& process, LSSLSocketTCP& connection,
                                       unsigned int timeout) {
    for (;;) {
        if (process.IsToStop()) {
            return LProcessResultStopped;
        }
        if (!connection.socket.IsOpen()) {
            return LProcessResultFailed;
        }
        // Bytes the library already decrypted never show on the socket.
        if (Pending(connection) > 0) {
            return LProcessResultSuccess;
        }
        // A failed wait still counts as ready: the receive that follows reports the failure.
        if (LIPSocketWait(connection.socket.Get(), false) != LIPWaitOutcome::TimedOut) {
            return LProcessResultSuccess;
        }
        if (!LIPTimeoutTakeStep(timeout)) {
            return LProcessResultFailed;
        }
    }
}

size_t GetBytesAvailable(LSSLSocketTCP& connection) {
    const size_t pending = Pending(connection);
    if (pending > 0) {
        return pending;
    }
    // With TLS and nothing decrypted yet, FIONREAD counts the encrypted bytes on the socket, so
    // the figure can be larger than what SSL_read then gives.
    int count = 0;
    if (!connection.socket.IsOpen() || ioctl(connection.socket.Get(), FIONREAD, &count) != 0 ||
        count < 0) {
        return 0;
    }
    return static_cast<size_t>(count);
}

LProcessResult ProcessRecvSome(LProcessInterface& process, LSSLSocketTCP& connection, void* buffer,
                               size_t size, size_t& received, unsigned int timeout) {
    received = 0;
    if (!connection.socket.IsOpen()) {
        return LProcessResultFailed;
    }
    if (size == 0) {
        return LProcessResultSuccess;
    }
    // When bytes are already decrypted, the wait is skipped and they are read at once.
    if (Pending(connection) == 0) {
        const LProcessResult ready = ProcessWaitForRecvReady(process, connection, timeout);
        if (ready != LProcessResultSuccess) {
            return ready;
        }
    }
    // Readable with nothing to read: the peer has gone.
    const size_t available = GetBytesAvailable(connection);
    if (available == 0) {
        Disconnect(connection);
        return LProcessResultFailed;
    }
    // With 10 bytes available and a size of 260, at most 10 are read; the TLS path may still
    // return fewer.
    const size_t wanted = available < size ? available : size;
    return connection.ssl ? RecvTLS(process, connection, buffer, wanted, received, timeout)
                          : RecvPlain(connection, buffer, wanted, received);
}

void Disconnect(LSSLSocketTCP& connection) {
    if (connection.ssl) {
        LSSLAPI& api = LSSLAPIGet();
        if (connection.socket.IsOpen()) {
            // SIGPIPE stays blocked while the library writes its closing notification to a socket
            // the peer may already have closed.
            const LPipeSignalBlock block;
            api.ERR_clear_error();
            // 0 means our notification went out and the peer's has not come yet: say it once
            // more, as the library asks, without waiting for the answer.
            if (api.SSL_shutdown(connection.ssl) == 0) {
                api.SSL_shutdown(connection.ssl);
            }
        }
        // The session object is freed even when the socket was already closed. Clearing ssl makes
        // a later Disconnect skip this part.
        api.SSL_free(connection.ssl);
        connection.ssl = nullptr;
    }
    connection.socket.Close();
}

void Release(LSSLSocketTCP& connection) {
    Disconnect(connection);
    // Disconnect keeps the context. Only Release frees it, and it clears the pointer, so calling
    // Release twice frees the context once.
    if (connection.context) {
        LSSLAPIGet().SSL_CTX_free(connection.context);
        connection.context = nullptr;
    }
}
