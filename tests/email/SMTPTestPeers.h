#pragma once

// What the SMTP client's tests share: the peers' scripts and what a peer printed.

#include "TestPeer.h"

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

// A message the test server stored, read with Python's email package: its From, To and Subject
// headers, the envelope recipients and its text; its first attachment is written to
// attachmentPath.
inline std::vector<std::string> ReadStoredMessage(const std::string& path,
                                                  const std::string& attachmentPath) {
    TestPeer reader({"/usr/bin/python3", PeerScript("read_message.py"), path, attachmentPath},
                    false);
    std::vector<std::string> lines = ReadLinesUntil(reader, "done");
    if (!lines.empty() && lines.back() == "done") {
        lines.pop_back();
    }
    return lines;
}
