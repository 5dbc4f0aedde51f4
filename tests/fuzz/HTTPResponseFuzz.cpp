// Feeds an arbitrary request URL and response text to what a download reads of a response:
// the status line, the Location and Content-Length lines, and the resolution of a Location
// against the request URL, then the split of the result into host and path.
//
// Input: the request URL up to the first line feed, then the response's lines.
#include "LHTTPResponse.h"
#include "LURL.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void CheckParent(const std::string& url) {
    char parent[LURLTextSize];
    std::memset(parent, 'x', sizeof parent);
    const bool found = LURLGetParent(url.c_str(), parent);
    const size_t length = strnlen(parent, sizeof parent);
    // Always terminated, empty on failure, and a beginning of the URL.
    if (length == sizeof parent || (!found && length != 0) || url.compare(0, length, parent) != 0) {
        __builtin_trap();
    }
}

void CheckLocation(const std::string& url, const char* location) {
    LStringLongTemplate<char> resolved;
    if (!LURLResolveLocation(resolved, url.c_str(), location)) {
        return;
    }
    if (std::strstr(location, "://") != nullptr && resolved != location) {
        __builtin_trap();
    }
    char host[LURLTextSize];
    char path[1024];
    LURLSplit(resolved.GetString(), host, path, sizeof path);
    if (strnlen(host, sizeof host) == sizeof host || strnlen(path, sizeof path) == sizeof path) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t lineFeed = input.find('\n');
    const std::string url(input.substr(0, lineFeed));
    CheckParent(url.c_str());
    bool statusLine = true;
    while (lineFeed != std::string_view::npos) {
        const size_t start = lineFeed + 1;
        lineFeed = input.find('\n', start);
        std::string line(input.substr(
            start, lineFeed == std::string_view::npos ? std::string_view::npos : lineFeed - start));
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (statusLine) {
            int code = 0;
            if (LHTTPStatusLineCode(line.c_str(), code) && (code < -99 || code > 999)) {
                __builtin_trap();
            }
            LHTTPIsRedirectCode(code);
            statusLine = false;
            continue;
        }
        if (const char* location = LHTTPLocationValue(line.c_str())) {
            CheckLocation(url, location);
        }
        uint32_t length = 0;
        LHTTPContentLength(line.c_str(), length);
    }
    return 0;
}
