#include "LEmailAddressList.h"

#include <cstring>

namespace {

constexpr std::size_t kNone = std::string_view::npos;

bool IsAsciiAlphanumeric(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsSeparator(char c) {
    return c == ',' || c == ';';
}

// Where the address being scanned has its '@', its last '.' and its last address character;
// all three start at the address's first position, so an '@' or '.' was seen only when its
// position lies past that.
struct AddressScan {
    std::size_t start = 0;
    std::size_t at = 0;
    std::size_t dot = 0;
    std::size_t last = 0;

    void Restart(std::size_t position) { start = at = dot = last = position; }
    bool HasAt() const { return at > start; }

    // The address ends at end (a separator, or the end of the text): it needs its '@', a
    // '.' after it and enough characters after the '.'.
    bool EndsValidly(std::size_t end, bool endsText) const {
        if (!HasAt() || dot <= at) {
            return false;
        }
        const std::size_t afterDot = end - dot - 1;
        return afterDot >= (endsText ? 2u : 1u);
    }
};

}  // namespace

bool LIsAddressCharacter(char c) {
    static const char kOthers[] = "!#$%&'*+-/=?^_`{|}~";
    return IsAsciiAlphanumeric(c) || (c != 0 && std::strchr(kOthers, c) != nullptr);
}

bool LEmailAddressListIsValid(std::string_view text) {
    AddressScan address;
    std::size_t lastSeparator = kNone;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (LIsAddressCharacter(c)) {
            address.last = i;
        } else if (c == '.') {
            if (i != address.last + 1) {
                return false;
            }
            address.dot = i;
        } else if (c == '@') {
            if (address.HasAt() || i != address.last + 1) {
                return false;
            }
            address.at = i;
        } else if (c == ' ') {
            if (lastSeparator == kNone || i != lastSeparator + 1) {
                return false;
            }
        } else if (IsSeparator(c)) {
            if (!address.EndsValidly(i, false)) {
                return false;
            }
            lastSeparator = i;
            address.Restart(i + 1);
        } else {
            return false;
        }
    }
    if (!text.empty() && lastSeparator == text.size() - 1) {
        return true;
    }
    return address.EndsValidly(text.size(), true);
}
