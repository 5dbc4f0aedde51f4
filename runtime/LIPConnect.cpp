/*
 * Opens TCP connections by a non-blocking connect waited on in short steps: ProcessConnect<char>
 * parses and resolves the host and hands each address to ProcessConnectAddress, whose StartConnect
 * creates the socket and starts the connect, and WaitForConnect polls for writability, checking
 * the stop request after each step that timed out.
 */
#include "LIPAddressList.h"
#include "LIPSocketTCP.h"

#include <sys/socket.h>
#include <cerrno>

namespace {

// Whether a socket whose non-blocking connect became writable really connected: a refused
// connection is writable too, with its error waiting in SO_ERROR.
bool ConnectSucceeded(int fd) {
    int error = 0;
    socklen_t length = sizeof error;
    return getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

LProcessResult WaitForConnect(LProcessInterface& process, LIPSocketTCP& socket,
                              unsigned int timeout) {
    for (;;) {
        // Each wait is one LIPWaitStep; only a timed-out wait is charged, so a timeout of 1000
        // allows five waits before Failed.
        switch (LIPSocketWait(socket.Get(), true)) {
            case LIPWaitOutcome::Ready:
                return ConnectSucceeded(socket.Get()) ? LProcessResultSuccess
                                                      : LProcessResultFailed;
            case LIPWaitOutcome::Failed:
                return LProcessResultFailed;
            case LIPWaitOutcome::TimedOut:
                if (process.IsToStop()) {
                    return LProcessResultStopped;
                }
                if (!LIPTimeoutTakeStep(timeout)) {
                    return LProcessResultFailed;
                }
        }
    }
}

LProcessResult StartConnect(LProcessInterface& process, LIPSocketTCP& socket,
                            const sockaddr_in& address, unsigned int timeout) {
    socket.Reset(LIPSocketCreate());
    // An address of INADDR_NONE fails without a connect attempt.
    if (!socket.IsOpen() || address.sin_addr.s_addr == INADDR_NONE) {
        return LProcessResultFailed;
    }
    // A non-blocking connect either completes at once with 0 or reports EINPROGRESS and completes
    // later.
    if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        return LProcessResultSuccess;
    }
    if (errno != EINPROGRESS) {
        return LProcessResultFailed;
    }
    return WaitForConnect(process, socket, timeout);
}

}  // namespace

LProcessResult ProcessConnectAddress(LProcessInterface& process, LIPSocketTCP& socket,
                                     const sockaddr_in& address, unsigned int timeout) {
    // Closing first releases a socket from an earlier connection even when creating the new one
    // fails.
    socket.Close();
    const LProcessResult result = StartConnect(process, socket, address, timeout);
    if (result != LProcessResultSuccess) {
        socket.Close();
    }
    return result;
}

template <>
LProcessResult ProcessConnect<char>(LProcessInterface& process, LIPSocketTCP& socket,
                                    const char* host, uint16_t defaultPort, unsigned int timeout) {
    char name[LIPHostNameSize];
    LIPAddressList list;
    list.port = LIPParseHostPort(host, name, defaultPort);
    LIPResolveHost(name, list);
    for (uint32_t i = 0; i < list.count; ++i) {
        const LProcessResult result = ProcessConnectAddress(
            process, socket, LIPSocketAddress(list.addresses[i], list.port), timeout);
        // Success and Stopped end the loop; only Failed moves on to the next address, so an
        // unknown name (count 0) gives Failed.
        if (result != LProcessResultFailed) {
            return result;
        }
    }
    return LProcessResultFailed;
}
