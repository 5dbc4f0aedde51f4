/*
 * Encodes the bytes as one Base64 text, then cuts it into CR LF ended lines for a mail body.
 */
#include "LEmailBase64Lines.h"

#include "LBase64.h"

#include <algorithm>

LVector<LStringLongTemplate<char>> LEmailBase64Lines(const void* bytes, size_t length) {
    // 76 characters carry 57 bytes: 120 bytes make 160 characters, which become lines of 76, 76
    // and 8.
    constexpr size_t kLineLength = 76;
    LStringLongTemplate<char> text;
    LBase64Encode(bytes, length, text, LBase64FlagNoLineBreaks);
    LVector<LStringLongTemplate<char>> lines;
    for (size_t start = 0; start < text.size(); start += kLineLength) {
        LStringLongTemplate<char> line(
            text.substr(start, std::min(kLineLength, text.size() - start)));
        line.append("\r\n");
        lines.Add(std::move(line));
    }
    return lines;
}
