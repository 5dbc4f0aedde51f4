#pragma once

#include <cstdint>

// The pieces of an HTTP/1.0 response the download reads, over the received text alone.

// Whether line is a status line (its first four characters are "HTTP" in any case) and, if so,
// its code: the decimal number at positions 9 to 11, as in "HTTP/1.0 200 OK".
bool LHTTPStatusLineCode(const char* line, int& code);

// The codes whose Location a download follows: 300, 301, 302, 303 and 307.
bool LHTTPIsRedirectCode(int code);

// For a "Location:" line (the name in any case) the value after the spaces that follow the
// colon; null for any other line.
const char* LHTTPLocationValue(const char* line);

// The length "Content-Length: N" states (name, colon and space exactly so); false for any other
// line. A number beyond 32 bits states the largest length.
bool LHTTPContentLength(const char* line, uint32_t& length);

// The length a download assumes when the header states none: it ends when the server closes.
constexpr uint32_t LHTTPLengthNotStated = 4294967295u;
