// The mail-exchanger lookup against a real DNS server, in a private network made by the test.

#include "LMailExchanger.h"

#include "TestDNSServer.h"
#include "TestNetNamespace.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <string>
#include <vector>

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
    const char* host;  // the name resolved, which the server's certificate must carry
};

}  // namespace

TEST(MailExchangerNetwork, DeliversToTheFirstExchangerTheDomainOrNowhere) {
    if (!TestNetNamespaceEnter()) {
        return;
    }
    // a.test answers the exchanger of preference 20 before the one of preference 10.
    std::vector<std::string> records = {TestDNS::MX("a.test", "mx10.a.test", 10),
                                        TestDNS::MX("a.test", "mx20.a.test", 20),
                                        TestDNS::A("mx20.a.test", "127.0.0.2"),
                                        TestDNS::A("mx10.a.test", "127.0.0.3"),
                                        TestDNS::A("plain.test", "127.0.0.4"),
                                        TestDNS::MX("mail.example", "mx.mail.example", 10),
                                        TestDNS::A("mx.mail.example", "127.0.0.9"),
                                        TestDNS::A("mail.example", "127.0.0.5")};
    // many.test has more exchangers than one 512-byte answer holds; the first is answered first.
    for (int preference = 40; preference > 0; --preference) {
        const std::string exchanger = "exchanger" + std::to_string(preference) + ".many.test";
        records.push_back(TestDNS::MX("many.test", exchanger, preference));
        records.push_back(TestDNS::A(exchanger, "127.0.1." + std::to_string(preference)));
    }
    // alias0.test leads through aliases of long names to its MX record, beyond the first 512
    // bytes of the answer, though the resolver reports the whole answer's length: it is
    // delivered to as a domain without one, and nothing past the 512 bytes is read.
    const std::string longLabel(60, 'x');
    for (int alias = 0; alias < 8; ++alias) {
        records.push_back(
            TestDNS::CNAME("alias" + std::to_string(alias) + ".test",
                           longLabel + ".alias" + std::to_string(alias + 1) + ".test"));
        records.push_back(TestDNS::CNAME(longLabel + ".alias" + std::to_string(alias + 1) + ".test",
                                         "alias" + std::to_string(alias + 1) + ".test"));
    }
    records.push_back(TestDNS::MX("alias8.test", "mx.alias8.test", 10));
    records.push_back(TestDNS::A("mx.alias8.test", "127.0.0.13"));
    records.push_back(TestDNS::A("alias8.test", "127.0.0.12"));
    TestDNSServer dns(records);
    ASSERT_TRUE(dns.Started()) << dns.Log();

    const Delivery cases[] = {
        {"a.test", "127.0.0.2", 25, "mx20.a.test"},
        {"plain.test", "127.0.0.4", 25, "plain.test"},
        {"missing.test", "255.255.255.255", 25, "missing.test"},
        {"127.0.0.6", "127.0.0.6", 25, "127.0.0.6"},
        {"mail.example:26", "127.0.0.5", 26, "mail.example"},
        {"many.test", "127.0.1.1", 25, "exchanger1.many.test"},
        {"alias0.test", "127.0.0.12", 25, "alias0.test"},
    };
    for (const Delivery& expected : cases) {
        sockaddr_in address{};
        char host[LIPHostNameSize];
        LResolveMailExchanger(address, expected.domain, &host);
        EXPECT_STREQ(host, expected.host) << expected.domain;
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
    EXPECT_EQ(dns.Log().find("query[MX] mail.example"), std::string::npos) << dns.Log();
}

TEST(MailExchangerNetwork, ResolvesServerAddressesThroughTheSystemResolver) {
    if (!TestNetNamespaceEnter()) {
        return;
    }
    TestDNSServer dns({TestDNS::A("smtp.test", "127.0.0.7"), TestDNS::MX("smtp.test", "mx.test", 1),
                       TestDNS::A("mx.test", "127.0.0.8")});
    ASSERT_TRUE(dns.Started()) << dns.Log();

    const Delivery cases[] = {
        {"smtp.test", "127.0.0.7", 587, "smtp.test"},
        {"smtp.test:2525", "127.0.0.7", 2525, "smtp.test"},
        {"missing.test:25", "255.255.255.255", 25, "missing.test"},
        {"127.0.0.10:465", "127.0.0.10", 465, "127.0.0.10"},
        {"localhost", "127.0.0.1", 587, "localhost"},
    };
    for (const Delivery& expected : cases) {
        sockaddr_in address{};
        LIPResolveSocketAddress(address, expected.domain, 587);
        EXPECT_EQ(address.sin_family, AF_INET) << expected.domain;
        EXPECT_EQ(Dotted(address.sin_addr.s_addr), expected.address) << expected.domain;
        EXPECT_EQ(ntohs(address.sin_port), expected.port) << expected.domain;
    }
}
