/*
 * Classifies single received response lines by their leading text; each function looks at one line
 * alone and keeps no state, so the caller feeds header lines one by one.
 */
#include "LHTTPResponse.h"

#include <strings.h>
#include <cstdlib>
#include <cstring>

bool LHTTPStatusLineCode(const char* line, int& code) {
    if (strncasecmp(line, "HTTP", 4) != 0) {
        return false;
    }
    // Only the three characters at 9 to 11 count, read as a decimal number would be.
    char digits[4] = {};
    // A line of nine characters or fewer leaves digits empty, so atoi gives 0 and the line still
    // counts as a status line.
    if (std::strlen(line) > 9) {
        std::strncpy(digits, line + 9, 3);
    }
    code = std::atoi(digits);
    return true;
}

bool LHTTPIsRedirectCode(int code) {
    return code == 300 || code == 301 || code == 302 || code == 303 || code == 307;
}

const char* LHTTPLocationValue(const char* line) {
    if (strncasecmp(line, "Location:", 9) != 0) {
        return nullptr;
    }
    const char* value = line + 9;
    while (*value == ' ') {
        ++value;
    }
    return value;
}

bool LHTTPContentLength(const char* line, uint32_t& length) {
    static const char name[] = "Content-Length: ";
    if (std::strncmp(line, name, sizeof name - 1) != 0) {
        return false;
    }
    const unsigned long long stated = std::strtoull(line + sizeof name - 1, nullptr, 10);
    // A stated 5000000000 is clamped to 4294967295, the not-stated value, so such a body is read
    // until the server closes.
    length = stated > LHTTPLengthNotStated ? LHTTPLengthNotStated : static_cast<uint32_t>(stated);
    return true;
}
