// Feeds arbitrary text to what the email message makes of user text: the body lines of the
// SMTP form, the subject encoding and the boundary, and checks what each promises.
#include "LEmailBodyLines.h"
#include "LEmailChooseBoundary.h"
#include "LEmailEncodeSubject.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

void Check(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

// The body's lines joined without their CR LF.
std::string Joined(const std::string& body) {
    std::string joined;
    size_t start = 0;
    for (size_t end; (end = body.find("\r\n", start)) != std::string::npos; start = end + 2) {
        joined += body.substr(start, end - start);
    }
    return joined + body.substr(start);
}

// Every line sent is at most 700 characters before its added dot, no line can end the data,
// and taking the dots and line breaks away again gives the body's text.
void CheckBodyLines(const std::string& body) {
    std::string received;
    LEmailForEachBodyLine(body.c_str(), [&](const LStringLongTemplate<char>& line) {
        Check(!line.empty());
        const bool hasBreak = line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0;
        const size_t textLength = line.size() - (hasBreak ? 2 : 0);
        Check(line.find("\r\n") == textLength || !hasBreak);
        const bool stuffed = line[0] == '.';
        Check(!stuffed || (textLength >= 2 && line[1] == '.'));
        Check(textLength - (stuffed ? 1 : 0) <= 700);
        received += line.substr(stuffed ? 1 : 0, textLength - (stuffed ? 1 : 0));
        return LProcessResultSuccess;
    });
    Check(received == Joined(body));
}

void CheckSubject(const std::string& subject) {
    LStringLongTemplate<char> encoded;
    LEmailEncodeSubject(encoded, subject.c_str());
    Check(encoded.size() <= 259);
    bool high = false;
    for (unsigned char c : subject) {
        high = high || c >= 0x80;
    }
    if (!high) {
        Check(encoded == subject.substr(0, 259));
        return;
    }
    Check(encoded.rfind("=?utf-8?q?", 0) == 0);
    for (unsigned char c : encoded) {
        Check(c > 0x20 && c < 0x80);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data),
                           strnlen(reinterpret_cast<const char*>(data), size));
    CheckBodyLines(text);
    CheckSubject(text);
    const LStringLongTemplate<char> boundary = LEmailChooseBoundary(text.c_str());
    Check(text.find(boundary) == std::string::npos || boundary == "gc0p4Jq0M2Yt08jU534c99");
    return 0;
}
