#pragma once

// What the SMTP client's tests share: the peers' scripts, a test authority for STARTTLS, quiet
// commands, and what a peer printed.

#include "TestFolder.h"
#include "TestPeer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <cstdlib>
#include <string>
#include <vector>

inline std::string TestDataPath(const std::string& name) {
    const char* root = std::getenv("ZEL_TEST_DATA");
    return std::string(root ? root : ".") + "/" + name;
}

inline std::string PeerScript(const std::string& name) {
    return TestDataPath("email/peers/" + name);
}

// Runs argv with its output thrown away and gives its exit status (-1 when it did not end
// normally or could not start).
inline int RunQuiet(const std::vector<std::string>& argv) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const std::string& word : argv) {
        args.push_back(const_cast<char*>(word.c_str()));
    }
    args.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// A certificate authority made for one test and a server certificate it signed for
// "localhost" and 127.0.0.1. The client trusts it through SSL_CERT_FILE.
class TestAuthority {
public:
    TestAuthority() {
        const std::string subject = "-subj";
        made =
            RunQuiet({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                      "-keyout", folder / "ca.key", "-out", CA(), subject,
                      "/CN=Zel Test Authority"}) == 0 &&
            RunQuiet({"openssl", "req", "-newkey", "rsa:2048", "-nodes", "-keyout", Key(), "-out",
                      folder / "server.csr", subject, "/CN=localhost"}) == 0 &&
            RunQuiet({"sh", "-c", "printf 'subjectAltName=DNS:localhost,IP:127.0.0.1\\n' > \"$1\"",
                      "sh", folder / "san.ext"}) == 0 &&
            RunQuiet({"openssl", "x509", "-req", "-in", folder / "server.csr", "-CA", CA(),
                      "-CAkey", folder / "ca.key", "-CAcreateserial", "-days", "2", "-extfile",
                      folder / "san.ext", "-out", Certificate()}) == 0;
    }

    bool Made() const { return made; }
    std::string CA() const { return folder / "ca.pem"; }
    std::string Certificate() const { return folder / "server.pem"; }
    std::string Key() const { return folder / "server.key"; }

private:
    TestFolder folder;
    bool made = false;
};

// The peer's lines up to and including the first that is last (at most ms for each).
inline std::vector<std::string> ReadLinesUntil(TestPeer& peer, const std::string& last,
                                               unsigned int ms = 60000) {
    std::vector<std::string> lines;
    for (;;) {
        std::string line = peer.ReadLine(ms);
        const bool end = line.empty() || line == last;
        if (!line.empty()) {
            lines.push_back(line);
        }
        if (end) {
            return lines;
        }
    }
}
