#include "LSSLSocketTCP.h"

#include <sys/ioctl.h>
#include <sys/socket.h>
#include <cerrno>
#include <cstring>

LSSLSocketTCP::~LSSLSocketTCP() {
    Release(*this);
    socket.Close();
}

LProcessResult ProcessConnectAddress(LProcessInterface& process, LSSLSocketTCP& connection,
                                     const sockaddr_in& address, unsigned int timeout) {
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
    for (uint32_t i = 0; i < list.count && i < 4; ++i) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(list.port);
        address.sin_addr.s_addr = list.addresses[i];
        const LProcessResult result = ProcessConnectAddress(process, connection, address, timeout);
        if (result != LProcessResultFailed) {
            return result;
        }
    }
    return LProcessResultFailed;
}

LProcessResult ProcessSendBytes(LProcessInterface& process, LSSLSocketTCP& connection,
                                const void* data, size_t length, unsigned int timeout) {
    return ProcessSendBytes(process, LIPSocketTCPRef(connection.socket), data, length, timeout);
}

LProcessResult ProcessSendString(LProcessInterface& process, LSSLSocketTCP& connection,
                                 const char* text, unsigned int timeout) {
    return ProcessSendBytes(process, connection, text, std::strlen(text), timeout);
}

LProcessResult ProcessWaitForRecvReady(LProcessInterface& process, LSSLSocketTCP& connection,
                                       unsigned int timeout) {
    return ProcessWaitForRecvReady(process, LIPSocketTCPRef(connection.socket), timeout);
}

size_t GetBytesAvailable(LSSLSocketTCP& connection) {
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
    const LProcessResult ready = ProcessWaitForRecvReady(process, connection, timeout);
    if (ready != LProcessResultSuccess) {
        return ready;
    }
    // Readable with nothing to read: the peer has gone.
    const size_t available = GetBytesAvailable(connection);
    if (available == 0) {
        Disconnect(connection);
        return LProcessResultFailed;
    }
    ssize_t count;
    do {
        count = ::recv(connection.socket.Get(), buffer, available < size ? available : size, 0);
    } while (count < 0 && errno == EINTR);
    if (count <= 0) {
        Disconnect(connection);
        return LProcessResultFailed;
    }
    received = static_cast<size_t>(count);
    return LProcessResultSuccess;
}

void Disconnect(LSSLSocketTCP& connection) {
    connection.socket.Close();
}

void Release(LSSLSocketTCP& connection) {
    Disconnect(connection);
}
