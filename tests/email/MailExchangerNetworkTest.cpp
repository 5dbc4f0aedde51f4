// The mail-exchanger lookup against a real DNS server, in a private network made by the test.

#include "LMailExchanger.h"

#include "TestDNSServer.h"
#include "TestNetNamespace.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <string>

namespace {

std::string Dotted(uint32_t address) {
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}

struct Delivery {
    const char* domain;
    const char* address;
    uint16_t port;
};

}  // namespace

TEST(MailExchangerNetwork, DeliversToTheFirstExchangerTheDomainOrNowhere) {
    if (!TestNetNamespaceEnter()) {
        return;
    }
    // a.test answers the exchanger of preference 20 before the one of preference 10.
    TestDNSServer dns(
        {TestDNS::MX("a.test", "mx10.a.test", 10), TestDNS::MX("a.test", "mx20.a.test", 20),
         TestDNS::A("mx20.a.test", "127.0.0.2"), TestDNS::A("mx10.a.test", "127.0.0.3"),
         TestDNS::A("plain.test", "127.0.0.4"), TestDNS::MX("mail.test", "mx.mail.test", 10),
         TestDNS::A("mx.mail.test", "127.0.0.9"), TestDNS::A("mail.test", "127.0.0.5")});
    ASSERT_TRUE(dns.Started()) << dns.Log();

    const Delivery cases[] = {
        {"a.test", "127.0.0.2", 25},
        {"plain.test", "127.0.0.4", 25},
        {"missing.test", "255.255.255.255", 25},
        {"127.0.0.6", "127.0.0.6", 25},
        {"mail.test:26", "127.0.0.5", 26},
    };
    for (const Delivery& expected : cases) {
        sockaddr_in address{};
        LResolveMailExchanger(address, expected.domain);
        EXPECT_EQ(address.sin_family, AF_INET) << expected.domain;
        EXPECT_EQ(Dotted(address.sin_addr.s_addr), expected.address) << expected.domain;
        EXPECT_EQ(ntohs(address.sin_port), expected.port) << expected.domain;
    }

    // A dotted address is asked for its MX records first; a domain with a port never is. The
    // marker query comes after every lookup above, so the log is complete once it shows.
    uint32_t marker;
    LIPResolveFirstAddress("marker.test", marker);
    ASSERT_TRUE(dns.WaitForLog("query[A] marker.test")) << dns.Log();
    EXPECT_NE(dns.Log().find("query[MX] 127.0.0.6"), std::string::npos) << dns.Log();
    EXPECT_NE(dns.Log().find("query[MX] a.test"), std::string::npos) << dns.Log();
    EXPECT_EQ(dns.Log().find("query[MX] mail.test"), std::string::npos) << dns.Log();
}

TEST(MailExchangerNetwork, ResolvesServerAddressesThroughTheSystemResolver) {
    if (!TestNetNamespaceEnter()) {
        return;
    }
    TestDNSServer dns({TestDNS::A("smtp.test", "127.0.0.7"), TestDNS::MX("smtp.test", "mx.test", 1),
                       TestDNS::A("mx.test", "127.0.0.8")});
    ASSERT_TRUE(dns.Started()) << dns.Log();

    const Delivery cases[] = {
        {"smtp.test", "127.0.0.7", 587},
        {"smtp.test:2525", "127.0.0.7", 2525},
        {"missing.test:25", "255.255.255.255", 25},
        {"127.0.0.10:465", "127.0.0.10", 465},
        {"localhost", "127.0.0.1", 587},
    };
    for (const Delivery& expected : cases) {
        sockaddr_in address{};
        LIPResolveSocketAddress(address, expected.domain, 587);
        EXPECT_EQ(address.sin_family, AF_INET) << expected.domain;
        EXPECT_EQ(Dotted(address.sin_addr.s_addr), expected.address) << expected.domain;
        EXPECT_EQ(ntohs(address.sin_port), expected.port) << expected.domain;
    }
}
