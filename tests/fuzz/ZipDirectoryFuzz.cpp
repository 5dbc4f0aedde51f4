// Feeds arbitrary bytes to the central directory reader as a zip archive. Seeds are small
// archives, one with a zip64 size, so the fuzzer starts from records it can reach.
#include "FuzzInput.h"
#include "LZipStatedSizes.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = FuzzInputFile(data, size);
    if (path.empty()) {
        return 0;
    }
    LZipStatedSizes sizes;
    if (LZipReadStatedSizes(path, sizes) && sizes.largest > sizes.total) {
        __builtin_trap();
    }
    return 0;
}
