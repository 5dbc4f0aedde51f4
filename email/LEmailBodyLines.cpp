#include "LEmailBodyLines.h"

#include <cstring>

namespace {

constexpr size_t kLongestLine = 700;

// Where a line longer than the longest is cut: after the last space at positions 1 to 699,
// the space staying with the first piece; after 700 characters when there is none.
size_t CutLength(const char* line) {
    for (size_t i = kLongestLine - 1; i >= 1; --i) {
        if (line[i] == ' ') {
            return i + 1;
        }
    }
    return kLongestLine;
}

// One line as it goes out: a leading '.' doubled, so that no line of the body can read as the
// end-of-data line.
LStringLongTemplate<char> OutgoingLine(const char* text, size_t length, bool lineBreak) {
    LStringLongTemplate<char> line;
    if (length > 0 && text[0] == '.') {
        line += '.';
    }
    line.append(text, length);
    if (lineBreak) {
        line.append("\r\n");
    }
    return line;
}

}  // namespace

LProcessResult LEmailForEachBodyLine(const char* body, const LEmailSendBodyLine& send) {
    const char* line = body ? body : "";
    while (*line) {
        const char* end = std::strstr(line, "\r\n");
        const size_t length = end ? static_cast<size_t>(end - line) : std::strlen(line);
        LProcessResult sent;
        if (length > kLongestLine) {
            const size_t cut = CutLength(line);
            sent = send(OutgoingLine(line, cut, true));
            line += cut;
        } else {
            sent = send(OutgoingLine(line, length, end != nullptr));
            line = end ? end + 2 : line + length;
        }
        if (sent != LProcessResultSuccess) {
            return sent;
        }
    }
    return LProcessResultSuccess;
}
