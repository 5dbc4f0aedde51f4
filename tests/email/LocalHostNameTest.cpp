// How this computer names itself in HELO and EHLO, inside a private network whose DNS server
// the test controls: the name of its address, else its host name's official name, else the
// loopback address, always as an address literal when it is an address.

#include "LLocalHostName.h"
#include "TestDNSServer.h"
#include "TestNetNamespace.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

TEST(LocalHostName, NameOfTheAddressOfficialNameOrLoopbackLiteral) {
    if (!TestNetNamespaceEnter()) {
        return;
    }
    char host[LTextBufferSize] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    const std::string self = host;
    if (self == "localhost") {
        GTEST_SKIP() << "this computer is called localhost, which the hosts file names";
    }
    struct {
        const char* name;
        std::vector<std::string> records;
        std::string hello;
        const char* address;  // what LGetLocalIPAddress finds; null: nothing
    } const cases[] = {
        {"a private address with a name",
         {"--address=/" + self + "/10.1.2.3", "--ptr-record=3.2.1.10.in-addr.arpa,client.zel.test"},
         "client.zel.test",
         "10.1.2.3"},
        {"a private address among others",
         {"--address=/" + self + "/192.0.2.7", "--address=/" + self + "/10.1.2.3",
          "--ptr-record=3.2.1.10.in-addr.arpa,client.zel.test"},
         "client.zel.test",
         "10.1.2.3"},
        {"an address without a name", {"--address=/" + self + "/192.0.2.7"}, self, "192.0.2.7"},
        {"no address at all", {}, "[127.0.0.1]", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestDNSServer dns(c.records);
        ASSERT_TRUE(dns.Started()) << dns.Log();
        uint32_t address = 0;
        EXPECT_EQ(LGetLocalIPAddress(address), c.address != nullptr);
        if (c.address) {
            EXPECT_EQ(address, inet_addr(c.address));
        }
        char hello[LTextBufferSize];
        LGetLocalHostName(hello);
        EXPECT_EQ(std::string(hello), c.hello);
    }
}

}  // namespace
