// Feeds arbitrary bytes to the decoder of the messages a later start sends the running program.
// Whatever it calls complete must encode back to exactly the bytes received: nothing read from
// outside the frame, nothing dropped or altered inside it. Seeds are the messages a start sends.
#include "LInstanceMessage.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view received(reinterpret_cast<const char*>(data), size);
    LInstanceMessage message;
    if (LInstanceMessageDecode(received, message) != LInstanceDecode::Complete) {
        return 0;
    }
    std::string framed;
    if (!LInstanceMessageEncode(message, framed) || framed != received) {
        __builtin_trap();
    }
    return 0;
}
