/*
 * Connects to a local socket path with bounded waits and sorts a failure by errno, so the caller
 * can tell a live listener from a leftover socket or no file.
 */
#include "LInstanceConnect.h"

#include <sys/socket.h>
#include <sys/un.h>

#include <cerrno>
#include <cstring>
#include <utility>

LInstanceConnectResult LInstanceConnect(const std::string& path, unsigned int ms,
                                        LFileDescriptor& connection) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path needs room for the closing zero, hence >=: a path as long as sun_path is refused,
    // and an empty one never reaches socket().
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        return LInstanceConnectResult::Failed;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    LFileDescriptor socketFd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socketFd.IsOpen()) {
        return LInstanceConnectResult::Failed;
    }
    // Example: 2500 ms gives 2 seconds and 500000 microseconds.
    const timeval bound{static_cast<time_t>(ms / 1000),
                        static_cast<suseconds_t>((ms % 1000) * 1000)};
    setsockopt(socketFd.Get(), SOL_SOCKET, SO_SNDTIMEO, &bound, sizeof bound);
    setsockopt(socketFd.Get(), SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
    if (connect(socketFd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        connection = std::move(socketFd);
        return LInstanceConnectResult::Connected;
    }
    // errno is read right after connect, before any other call can change it.
    switch (errno) {
        case ECONNREFUSED:
            return LInstanceConnectResult::Refused;
        case ENOENT:
            return LInstanceConnectResult::Absent;
        default:
            return LInstanceConnectResult::Failed;
    }
}
