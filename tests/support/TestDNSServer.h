#pragma once

// A DNS server for a test inside its private network (TestNetNamespace.h): dnsmasq on
// 127.0.0.1 port 53, answering the records given and nothing else. It is the only server
// there, authoritative for ".test": any other name under ".test" does not exist. Every query
// it receives shows in its log, so a test can wait for one, or show that one never came by
// waiting for a later marker query.

#include "TestPeer.h"

#include <string>
#include <vector>

// Records, as dnsmasq options. dnsmasq answers a name's MX records in the reverse order of
// their options: the last one given comes first.
namespace TestDNS {
inline std::string MX(const std::string& domain, const std::string& exchanger, int preference) {
    return "--mx-host=" + domain + "," + exchanger + "," + std::to_string(preference);
}
inline std::string A(const std::string& name, const std::string& address) {
    return "--host-record=" + name + "," + address;
}
inline std::string CNAME(const std::string& alias, const std::string& target) {
    return "--cname=" + alias + "," + target;
}
}  // namespace TestDNS

class TestDNSServer {
public:
    // Starts dnsmasq with records and waits (at most ms) until it serves.
    explicit TestDNSServer(const std::vector<std::string>& records, unsigned int ms = 20000)
        : dnsmasq(Arguments(records), false, ms, true) {
        for (std::string line; !started && ReadLine(line, ms);) {
            started = line.find("dnsmasq[") != std::string::npos &&
                      line.find(": started, version") != std::string::npos;
        }
    }

    bool Started() const { return started; }

    // True once a log line containing text arrives (lines already read count), within ms.
    bool WaitForLog(const std::string& text, unsigned int ms = 20000) {
        if (log.find(text) != std::string::npos) {
            return true;
        }
        for (std::string line; ReadLine(line, ms);) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Everything logged so far, one line each.
    const std::string& Log() const { return log; }

private:
    // In the foreground without changing user (no other user exists in the namespace), no
    // DHCP, no upstream servers, no hosts file; the log on standard error.
    static std::vector<std::string> Arguments(const std::vector<std::string>& records) {
        std::vector<std::string> argv = {
            "/usr/sbin/dnsmasq", "--no-daemon",   "--conf-file=/dev/null",
            "--no-resolv",       "--no-hosts",    "--listen-address=127.0.0.1",
            "--bind-interfaces", "--port=53",     "--log-facility=-",
            "--log-queries",     "--local=/test/"};
        argv.insert(argv.end(), records.begin(), records.end());
        return argv;
    }

    // The next line of the log, kept in log as well; false when none came within ms.
    bool ReadLine(std::string& line, unsigned int ms) {
        if (!dnsmasq.ReadLine(line, ms)) {
            return false;
        }
        log += line + "\n";
        return true;
    }

    TestPeer dnsmasq;
    bool started = false;
    std::string log;
};
