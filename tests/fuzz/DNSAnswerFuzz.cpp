// Feeds arbitrary bytes to the MX answer walk as a DNS answer of at most 512 bytes. Seeds are
// answers a real server gave (MX records, an alias, none, no such domain) and a cut one.
#include "LMailExchangerAnswer.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    char exchanger[LIPHostNameSize];
    const size_t length = size < LDNSAnswerSize ? size : LDNSAnswerSize;
    if (LMailExchangerFromAnswer(data, length, exchanger) &&
        strnlen(exchanger, sizeof exchanger) == sizeof exchanger) {
        __builtin_trap();
    }
    return 0;
}
