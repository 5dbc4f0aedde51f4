/*
 * Decodes the path as UTF-8 and rejects it when the decoding is invalid or any code point is a
 * control character, DEL or backslash.
 */
#include "LZipName.h"

#include "LUTF8.h"

#include <algorithm>
#include <string>

bool LZipCarriesName(std::string_view path) {
    std::u32string codePoints;
    if (!LUTF8Decode(path, codePoints).valid) {
        return false;
    }
    return std::none_of(codePoints.begin(), codePoints.end(),
                        [](char32_t c) { return c < 0x20 || c == 0x7F || c == U'\\'; });
}
