#pragma once

// What the socket tests share: the peer scripts in peers/, and loopback listeners made inside
// the test for connects that must be refused or must hang.

#include "LIPSocketTCP.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

// The command that starts peers/script with Debian's Python and the given arguments.
inline std::vector<std::string> PeerCommand(const std::string& script,
                                            const std::vector<std::string>& arguments = {}) {
    const char* data = std::getenv("ZEL_TEST_DATA");
    std::vector<std::string> argv{"/usr/bin/python3",
                                  std::string(data ? data : "tests") + "/runtime/peers/" + script};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return argv;
}

inline std::string LoopbackHost(unsigned short port) {
    return "127.0.0.1:" + std::to_string(port);
}

// A TCP socket on 127.0.0.1 with a port of the system's choosing; listening only when asked.
class LoopbackPort {
public:
    explicit LoopbackPort(bool listening, int backlog = 16) {
        fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
            (!listening || listen(fd, backlog) == 0)) {
            port = ntohs(address.sin_port);
        }
    }
    ~LoopbackPort() {
        for (int client : clients) {
            close(client);
        }
        close(fd);
    }
    LoopbackPort(const LoopbackPort&) = delete;
    LoopbackPort& operator=(const LoopbackPort&) = delete;

    unsigned short Port() const { return port; }
    int Get() const { return fd; }

    sockaddr_in Address() const {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    // Connects clients that are never accepted until the listener's accept queue is full, so
    // that the handshake of any further connect hangs (the kernel drops its SYN). False when
    // the queue did not fill within ms.
    bool FillBacklog(unsigned int ms) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        const sockaddr_in address = Address();
        for (;;) {
            tcp_info info{};
            socklen_t length = sizeof info;
            // On a listener, unacked is the accept queue's length and sacked its limit.
            if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &length) != 0) {
                return false;
            }
            if (info.tcpi_unacked > info.tcpi_sacked) {
                return true;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            if (clients.size() <= info.tcpi_sacked) {
                const int client = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
                connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address);
                clients.push_back(client);
            }
        }
    }

private:
    int fd = -1;
    unsigned short port = 0;
    std::vector<int> clients;
};
