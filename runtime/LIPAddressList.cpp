/*
 * Turns host text into IPv4 socket addresses: LIPParseHostPort splits the name from the port,
 * LIPResolveHost fills the address list for that name, and LIPSocketAddress builds one sockaddr_in
 * per listed address for a connect.
 */
#include "LIPAddressList.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <cstdlib>
#include <cstring>

uint16_t LIPParseHostPort(const char* host, char (&name)[LIPHostNameSize], uint16_t defaultPort) {
    const char* colon = std::strchr(host, ':');
    const size_t length = colon ? static_cast<size_t>(colon - host) : std::strlen(host);
    // Longer names are cut; a 300-byte name keeps its first 259 bytes and name[259] gets the
    // terminating zero.
    const size_t kept = length < LIPHostNameSize - 1 ? length : LIPHostNameSize - 1;
    std::memcpy(name, host, kept);
    name[kept] = 0;
    if (!colon) {
        return defaultPort;
    }
    return static_cast<uint16_t>(std::strtoul(colon + 1, nullptr, 10));
}

void LIPResolveHost(const char* name, LIPAddressList& list) {
    list.count = 0;
    // inet_addr gives INADDR_NONE for text that is not a dotted address, which sends it to the
    // resolver instead.
    const in_addr_t dotted = inet_addr(name);
    if (dotted != INADDR_NONE) {
        list.addresses[list.count++] = dotted;
        return;
    }
    // getaddrinfo, not gethostbyname: the resolver may run on any thread.
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &found) != 0) {
        return;
    }
    // Stops at four entries, the size of addresses; further results are dropped.
    for (const addrinfo* entry = found; entry && list.count < 4; entry = entry->ai_next) {
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
        list.addresses[list.count++] = address->sin_addr.s_addr;
    }
    freeaddrinfo(found);
}

sockaddr_in LIPSocketAddress(uint32_t address, uint16_t port) {
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    socketAddress.sin_port = htons(port);
    socketAddress.sin_addr.s_addr = address;
    return socketAddress;
}
