// Feeds arbitrary text to the address-list rule and checks what a valid list promises: ASCII
// only, no two spaces or dots in a row, one '@' in every address, and that a separator, or a
// separator and another good address, may follow it while a bare '.' may not.
#include "LEmailAddressList.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

void Check(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

bool EveryAddressHasOneAt(std::string_view text) {
    int ats = 0;
    for (char c : text) {
        if (c == ',' || c == ';') {
            if (ats != 1) {
                return false;
            }
            ats = 0;
        } else if (c == '@') {
            ++ats;
        }
    }
    const char last = text.back();
    return ats == 1 || (ats == 0 && (last == ',' || last == ';'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!LEmailAddressListIsValid(text)) {
        return 0;
    }
    Check(!text.empty());
    for (unsigned char c : text) {
        Check(c < 0x80);
    }
    Check(text.find("  ") == std::string::npos && text.find("..") == std::string::npos);
    Check(EveryAddressHasOneAt(text));
    const char last = text.back();
    const bool endsWithSeparator = last == ',' || last == ';';
    if (!endsWithSeparator) {
        Check(LEmailAddressListIsValid(text + ","));
        Check(LEmailAddressListIsValid(text + ", a@b.cd"));
        Check(!LEmailAddressListIsValid(text + "."));
    }
    return 0;
}
