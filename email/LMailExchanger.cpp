/*
 * Turns a domain or host name into an IPv4 socket address for SMTP. LResolveMailExchanger parses
 * an optional port, and without one queries DNS for MX records and decodes the answer with
 * LMailExchangerFromAnswer. Every path ends in ResolveSocketAddress, which takes the resolver's
 * first address for the chosen name.
 */
#include "LMailExchanger.h"

#include "LIPAddressList.h"
#include "LMailExchangerAnswer.h"

#include <arpa/inet.h>
#include <arpa/nameser.h>
#include <resolv.h>
#include <algorithm>

namespace {

constexpr uint16_t SMTPPort = 25;

void ResolveSocketAddress(sockaddr_in& address, const char* name, uint16_t port) {
    uint32_t resolved;
    // LIPResolveFirstAddress sets resolved in every case, to INADDR_NONE when nothing resolves.
    LIPResolveFirstAddress(name, resolved);
    address = LIPSocketAddress(resolved, port);
}

}  // namespace

void LResolveMailExchanger(sockaddr_in& address, const char* domain,
                           char (*host)[LIPHostNameSize]) {
    char name[LIPHostNameSize];
    // A default port of 0 marks that none was given: "name" returns 0 and leads to the MX query,
    // while "name:587" returns 587 and is used without a query.
    const uint16_t port = LIPParseHostPort(domain, name, 0);
    if (host != nullptr) {
        // The whole buffer is copied, so host holds the domain even when the lookup below finds no
        // exchanger.
        std::copy(name, name + sizeof name, *host);
    }
    if (port != 0) {
        ResolveSocketAddress(address, name, port);
        return;
    }
    // A failed query, no MX record or a malformed answer all leave the domain itself. The
    // resolver may report the length of an answer larger than the room it was given.
    unsigned char answer[LDNSAnswerSize];
    const int received = res_query(name, ns_c_in, ns_t_mx, answer, sizeof answer);
    char exchanger[LIPHostNameSize];
    const bool found =
        received > 0 &&
        LMailExchangerFromAnswer(answer, std::min(static_cast<size_t>(received), sizeof answer),
                                 exchanger);
    if (found && host != nullptr) {
        std::copy(exchanger, exchanger + sizeof exchanger, *host);
    }
    // Without an exchanger, the domain itself is tried on port 25.
    ResolveSocketAddress(address, found ? exchanger : name, SMTPPort);
}

void LIPResolveFirstAddress(const char* name, uint32_t& address) {
    LIPAddressList list;
    LIPResolveHost(name, list);
    address = list.count > 0 ? list.addresses[0] : INADDR_NONE;
}

void LIPResolveSocketAddress(sockaddr_in& address, const char* host, uint16_t defaultPort) {
    char name[LIPHostNameSize];
    const uint16_t port = LIPParseHostPort(host, name, defaultPort);
    ResolveSocketAddress(address, name, port);
}
