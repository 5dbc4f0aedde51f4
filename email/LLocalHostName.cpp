#include "LLocalHostName.h"

#include "LStringBasics.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <unistd.h>
#include <cstring>

namespace {

// The private ranges a computer behind a router has: 10/8, 172.16/12, 192.168/16, and the
// link-local 169.254/16.
bool IsPrivate(uint32_t address) {
    unsigned char byte[4];
    std::memcpy(byte, &address, sizeof byte);
    return byte[0] == 10 || (byte[0] == 172 && (byte[1] & 0x10) != 0) ||
           (byte[0] == 192 && byte[1] == 168) || (byte[0] == 169 && byte[1] == 254);
}

sockaddr_in SocketAddress(uint32_t address) {
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    socketAddress.sin_addr.s_addr = address;
    return socketAddress;
}

// The name the resolver gives an address; false when it knows none.
bool NameOfAddress(uint32_t address, char (&name)[LTextBufferSize]) {
    const sockaddr_in socketAddress = SocketAddress(address);
    return getnameinfo(reinterpret_cast<const sockaddr*>(&socketAddress), sizeof socketAddress,
                       name, sizeof name, nullptr, 0, NI_NAMEREQD) == 0;
}

// The first address the host name resolves to, replaced by each later private one.
bool ChooseAddressOfName(const char* host, uint32_t& address) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0) {
        return false;
    }
    bool chosen = false;
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
        const uint32_t candidate =
            reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr.s_addr;
        if (!chosen || IsPrivate(candidate)) {
            address = candidate;
            chosen = true;
        }
    }
    freeaddrinfo(found);
    return chosen;
}

bool IsLoopbackName(const char* name) {
    return std::strcmp(name, "lo") == 0 || std::strcmp(name, "lo0") == 0;
}

// The first IPv4 interface that is not loopback, when the resolver knows a name for it.
bool ChooseInterfaceAddress(uint32_t& address) {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        return false;
    }
    const ifaddrs* entry = interfaces;
    while (entry && (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET ||
                     IsLoopbackName(entry->ifa_name))) {
        entry = entry->ifa_next;
    }
    const bool found = entry != nullptr;
    const uint32_t candidate =
        found ? reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr : 0;
    freeifaddrs(interfaces);
    char name[LTextBufferSize];
    if (!found || !NameOfAddress(candidate, name)) {
        return false;
    }
    address = candidate;
    return true;
}

// The official (canonical) name of the host name; false when it has none.
bool CanonicalName(const char* host, char (&name)[LTextBufferSize]) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_CANONNAME;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0) {
        return false;
    }
    const bool named = found && found->ai_canonname && found->ai_canonname[0];
    if (named) {
        tstrcpy(name, found->ai_canonname);
    }
    freeaddrinfo(found);
    return named;
}

// An address written as a name is given as an address literal, as SMTP requires.
void BracketAddress(char (&name)[LTextBufferSize]) {
    in_addr parsed;
    if (inet_pton(AF_INET, name, &parsed) != 1) {
        return;
    }
    char literal[LTextBufferSize];
    literal[0] = '[';
    tstrcpy(literal + 1, sizeof literal - 2, name);
    std::strcat(literal, "]");
    tstrcpy(name, literal);
}

}  // namespace

bool LGetLocalIPAddress(uint32_t& address) {
    char host[LTextBufferSize] = {};
    if (gethostname(host, sizeof host - 1) != 0) {
        return false;
    }
    return ChooseAddressOfName(host, address) || ChooseInterfaceAddress(address);
}

void LGetLocalHostName(char (&name)[LTextBufferSize]) {
    uint32_t address = 0;
    char host[LTextBufferSize] = {};
    const bool found = LGetLocalIPAddress(address) && NameOfAddress(address, name);
    if (!found && (gethostname(host, sizeof host - 1) != 0 || !CanonicalName(host, name))) {
        tstrcpy(name, "127.0.0.1");
    }
    BracketAddress(name);
}
