// Lookups that need no DNS server: a domain with a port and dotted addresses. (Names and MX
// records are tested against a real server in MailExchangerNetworkTest.cpp.)

#include "LMailExchanger.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <string>

namespace {

std::string Dotted(uint32_t address) {
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}

}  // namespace

// The host and port a domain text with a port names; that no query is made for it shows in
// the private network's DNS log (MailExchangerNetworkTest.cpp).
TEST(MailExchanger, DomainWithAPortIsTheHostItself) {
    const struct {
        const char* domain;
        const char* address;
        uint16_t port;
    } cases[] = {
        {"127.0.0.1:26", "127.0.0.1", 26},
        {"10.1.2.3:2525", "10.1.2.3", 2525},
        {"127.0.0.1:65562", "127.0.0.1", 26},  // the low 16 bits of the number
    };
    for (const auto& expected : cases) {
        sockaddr_in address{};
        LResolveMailExchanger(address, expected.domain);
        EXPECT_EQ(address.sin_family, AF_INET) << expected.domain;
        EXPECT_EQ(Dotted(address.sin_addr.s_addr), expected.address) << expected.domain;
        EXPECT_EQ(ntohs(address.sin_port), expected.port) << expected.domain;
    }
}

TEST(MailExchanger, DottedAddressesNeedNoResolver) {
    uint32_t address = 0;
    LIPResolveFirstAddress("192.0.2.7", address);
    EXPECT_EQ(Dotted(address), "192.0.2.7");

    const struct {
        const char* host;
        const char* address;
        uint16_t port;
    } cases[] = {
        {"192.0.2.7", "192.0.2.7", 587},
        {"192.0.2.7:25", "192.0.2.7", 25},
        {"192.0.2.7:", "192.0.2.7", 0},
    };
    for (const auto& expected : cases) {
        sockaddr_in socketAddress{};
        LIPResolveSocketAddress(socketAddress, expected.host, 587);
        EXPECT_EQ(socketAddress.sin_family, AF_INET) << expected.host;
        EXPECT_EQ(Dotted(socketAddress.sin_addr.s_addr), expected.address) << expected.host;
        EXPECT_EQ(ntohs(socketAddress.sin_port), expected.port) << expected.host;
    }
}
