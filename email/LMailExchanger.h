#pragma once

#include "LIPAddressList.h"

#include <netinet/in.h>
#include <cstdint>

// The address to deliver mail for a domain to: its first MX record's exchanger on port 25, or
// the domain itself when it has none; "domain:port" names the host and port directly, with no
// query. An address of 255.255.255.255 means the name does not resolve. host, when given,
// receives the name that was resolved (the exchanger's, or the domain's), the name the server's
// certificate must carry.
void LResolveMailExchanger(sockaddr_in& address, const char* domain,
                           char (*host)[LIPHostNameSize] = nullptr);

// A dotted IPv4 address itself, else the resolver's first address; 255.255.255.255 when none.
void LIPResolveFirstAddress(const char* name, uint32_t& address);

// "name" or "name:port" (defaultPort without one) as one socket address.
void LIPResolveSocketAddress(sockaddr_in& address, const char* host, uint16_t defaultPort);
