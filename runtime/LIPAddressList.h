#pragma once

#include <netinet/in.h>
#include <cstdint>

// The addresses a host name resolved to, at most four, in the resolver's order.
struct LIPAddressList {
    uint16_t port = 0;           // host byte order; set by the caller
    uint32_t count = 0;          // 0 to 4
    uint32_t addresses[4] = {};  // network byte order; the first count are meaningful
};

// The longest host name kept, with room for its terminating zero.
constexpr unsigned int LIPHostNameSize = 260;

// Copies the name part of "name" or "name:port" into name (at most 259 bytes) and returns the
// port: the low 16 bits of the number after the first ':' (0 when nothing follows it), or
// defaultPort without a ':'.
uint16_t LIPParseHostPort(const char* host, char (&name)[LIPHostNameSize], uint16_t defaultPort);

// Fills count and addresses: a dotted IPv4 address is itself; a name is asked of the system
// resolver (IPv4 only). An unknown name gives count 0. Blocks while the resolver works.
void LIPResolveHost(const char* name, LIPAddressList& list);

// The IPv4 socket address of an address (network byte order) and a port (host byte order).
sockaddr_in LIPSocketAddress(uint32_t address, uint16_t port);
