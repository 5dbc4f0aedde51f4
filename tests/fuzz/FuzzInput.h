#pragma once

// The readers under test take a path: each input goes into one scratch file per process.

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <string>

// Writes the input to the scratch file and returns its path; "" when it could not be written.
inline std::string FuzzInputFile(const uint8_t* data, size_t size) {
    static const std::string path = [] {
        char name[] = "/tmp/zel-fuzz-XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0) {
            close(fd);
        }
        return std::string(name);
    }();
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return {};
    }
    std::fwrite(data, 1, size, out);
    return std::fclose(out) == 0 ? path : std::string();
}
