/*
 * Turns a subject into header text: ASCII passes through unchanged, text with any byte of 0x80 or
 * above becomes one Q-encoded word, and either result is capped at 259 characters.
 */
#include "LEmailEncodeSubject.h"

namespace {

constexpr size_t kKeptLength = 259;

bool HasHighByte(const char* text) {
    for (const char* c = text; *c; ++c) {
        if (static_cast<unsigned char>(*c) >= 0x80) {
            return true;
        }
    }
    return false;
}

bool NeedsEscape(unsigned char c) {
    return c <= 0x20 || c >= 0x80 || c == '?' || c == '_' || c == '=';
}

}  // namespace

void LEmailEncodeSubject(LStringLongTemplate<char>& encoded, const char* subject) {
    const char* text = subject ? subject : "";
    if (!HasHighByte(text)) {
        encoded.assign(text);
    } else {
        static const char hex[] = "0123456789ABCDEF";
        encoded.assign("=?utf-8?q?");
        // The loop stops once 259 characters are built, but one escape adds three at a time; at
        // 258, an escape reaches 261, so the resize below still trims.
        for (const char* c = text; *c && encoded.size() < kKeptLength; ++c) {
            const auto byte = static_cast<unsigned char>(*c);
            if (NeedsEscape(byte)) {
                encoded += '=';
                // Each escaped byte becomes '=' and two uppercase hex digits; for example, 0xC3
                // gives "=C3" and a space gives "=20".
                encoded += hex[byte >> 4];
                encoded += hex[byte & 15];
            } else {
                encoded += *c;
            }
        }
        encoded.append("?=");
    }
    if (encoded.size() > kKeptLength) {
        encoded.resize(kKeptLength);
    }
}
