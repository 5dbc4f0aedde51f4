// Feeds arbitrary bytes to the central directory reader as a zip archive. Seeds are small
// archives, one with a zip64 size, so the fuzzer starts from records it can reach.
#include "LZipStatedSizes.h"

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

std::string ScratchFile() {
    char name[] = "/tmp/zel-fuzz-zip-XXXXXX";
    int fd = mkstemp(name);
    if (fd >= 0) {
        close(fd);
    }
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = ScratchFile();
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    LZipStatedSizes sizes;
    if (LZipReadStatedSizes(path, sizes) && sizes.largest > sizes.total) {
        __builtin_trap();
    }
    return 0;
}
