/*
 * Moves bytes over a non-blocking socket in short waits: sending loops over send and a writability
 * wait, receiving loops over ProcessWaitForRecvReady and recv. Each wait is one LIPWaitStep, a
 * step that times out is charged against the caller's timeout, and the stop request is checked
 * before each try, so a transfer ends by success, failure, time-out or stop.
 */
#include "LIPSocketTCP.h"

#include <sys/socket.h>
#include <cerrno>
#include <cstring>

LProcessResult ProcessSendBytes(LProcessInterface& process, LIPSocketTCPRef socket,
                                const void* data, size_t length, unsigned int timeout) {
    const char* next = static_cast<const char*>(data);
    for (;;) {
        if (process.IsToStop()) {
            return LProcessResultStopped;
        }
        const ssize_t sent = ::send(socket.fd, next, length, MSG_NOSIGNAL);
        // A partial send advances next and length and then waits, so a 10-byte send that sent 4
        // retries with the remaining 6.
        if (sent >= 0 && static_cast<size_t>(sent) == length) {
            return LProcessResultSuccess;
        }
        if (sent < 0 && errno != EAGAIN && errno != EINTR) {
            return LProcessResultFailed;
        }
        if (sent > 0) {
            next += sent;
            length -= static_cast<size_t>(sent);
        }
        const LIPWaitOutcome outcome = LIPSocketWait(socket.fd, true);
        if (outcome == LIPWaitOutcome::Failed) {
            return LProcessResultFailed;
        }
        if (outcome == LIPWaitOutcome::TimedOut && !LIPTimeoutTakeStep(timeout)) {
            return LProcessResultFailed;
        }
    }
}

LProcessResult ProcessSendString(LProcessInterface& process, LIPSocketTCPRef socket,
                                 const char* text, unsigned int timeout) {
    return ProcessSendBytes(process, socket, text, std::strlen(text), timeout);
}

LProcessResult ProcessWaitForRecvReady(LProcessInterface& process, LIPSocketTCPRef socket,
                                       unsigned int timeout) {
    for (;;) {
        if (process.IsToStop()) {
            return LProcessResultStopped;
        }
        // A socket of -1 fails at once instead of polling an invalid descriptor.
        if (socket.fd < 0) {
            return LProcessResultFailed;
        }
        // A failed wait still counts as ready: the receive that follows reports the failure.
        if (LIPSocketWait(socket.fd, false) != LIPWaitOutcome::TimedOut) {
            return LProcessResultSuccess;
        }
        if (!LIPTimeoutTakeStep(timeout)) {
            return LProcessResultFailed;
        }
    }
}

LProcessResult ProcessRecvBytes(LProcessInterface& process, LIPSocketTCPRef socket, void* buffer,
                                size_t size, size_t& received, unsigned int timeout) {
    received = 0;
    char* into = static_cast<char*>(buffer);
    // A size of 0 returns Success at once without waiting.
    while (received < size) {
        const LProcessResult ready = ProcessWaitForRecvReady(process, socket, timeout);
        if (ready != LProcessResultSuccess) {
            return ready;
        }
        const ssize_t count = ::recv(socket.fd, into + received, size - received, 0);
        // EAGAIN or EINTR go back to the wait, which checks the stop request again.
        if (count < 0 && (errno == EAGAIN || errno == EINTR)) {
            continue;
        }
        // recv returning 0 means the peer closed; received then holds the bytes that arrived
        // before it.
        if (count <= 0) {
            return LProcessResultFailed;
        }
        received += static_cast<size_t>(count);
    }
    return LProcessResultSuccess;
}
