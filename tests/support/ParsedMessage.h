#pragma once

// A message as Python's email package reads it: the decoded body and attachments.

#include "LChildProcess.h"
#include "LProcessInterfaceSilent.h"
#include "TestFiles.h"
#include "TestFolder.h"

#include <cstdlib>
#include <string>
#include <vector>

struct ParsedMessage {
    bool parsed = false;
    std::string body;
    std::vector<std::string> names;
    std::vector<std::string> parts;
};

inline ParsedMessage ParseWithPython(const std::string& message) {
    TestFolder folder;
    WriteAll(folder / "message", message);
    const char* data = std::getenv("ZEL_TEST_DATA");
    LChildSpec spec;
    spec.argv = {"/usr/bin/python3", std::string(data ? data : ".") + "/email/parse_message.py",
                 folder / "message", folder.Path()};
    spec.output = LChildStream::Null;
    LProcessInterfaceSilent silent;
    int exitCode = -1;
    ParsedMessage parsed;
    parsed.parsed = ProcessRunChild(silent, spec, exitCode) == LProcessResultSuccess;
    parsed.body = ReadAll(folder / "body");
    for (int i = 0; std::filesystem::exists(folder / ("part-" + std::to_string(i))); ++i) {
        parsed.parts.push_back(ReadAll(folder / ("part-" + std::to_string(i))));
        parsed.names.push_back(ReadAll(folder / ("name-" + std::to_string(i))));
    }
    return parsed;
}

// Attachments for a round trip: binary bytes of every value, a block and one byte, an empty
// file and one that does not exist; what each must come back as.
struct RoundTripFiles {
    explicit RoundTripFiles(const TestFolder& folder) {
        std::string binary;
        for (int i = 0; i < 100000; ++i) {
            binary += static_cast<char>((i * 7919) >> 3);
        }
        const std::vector<std::pair<std::string, std::string>> files = {
            {"data.zel", binary}, {"b58.bin", binary.substr(0, 58)}, {"empty.dat", ""}};
        for (const auto& [name, bytes] : files) {
            paths.push_back(folder / name);
            WriteAll(paths.back(), bytes);
            names.push_back(name);
            contents.push_back(bytes);
        }
        paths.push_back(folder / "gone.zel");
        names.push_back("gone.zel");
        contents.push_back("");
    }
    std::vector<std::string> paths;
    std::vector<std::string> names;
    std::vector<std::string> contents;
};
