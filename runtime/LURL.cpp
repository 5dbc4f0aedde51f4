/*
 * Splits URLs into host and path and resolves redirect locations against a request URL, in fixed
 * buffers of LURLTextSize where longer text is cut. LURLResolveLocation climbs with LURLGetParent:
 * through GetRoot for a location that starts with '/', and one step for each leading "../".
 */
#include "LURL.h"

#include <algorithm>
#include <cstring>

void LURLSplit(const char* url, char (&host)[LURLTextSize], char* path, size_t pathSize) {
    size_t hostLength = 0;
    const char* rest = url + std::strlen(url);
    for (const char* c = url; *c; ++c) {
        if (*c == '/' && c[1] == '/') {
            hostLength = 0;
            ++c;
        } else if (*c == '/') {
            rest = c;
            break;
        } else if (hostLength < LURLTextSize - 1) {
            host[hostLength++] = *c;
        }
    }
    host[hostLength] = 0;
    if (pathSize > 0) {
        const size_t pathLength = std::min(std::strlen(rest), pathSize - 1);
        std::memcpy(path, rest, pathLength);
        path[pathLength] = 0;
    }
}

bool LURLGetParent(const char* url, char (&parent)[LURLTextSize]) {
    size_t length = std::min(std::strlen(url), LURLTextSize - 1);
    std::memcpy(parent, url, length);
    parent[length] = 0;
    if (length >= 2 && parent[length - 1] == '/' && parent[length - 2] == '/') {
        parent[0] = 0;
        return false;
    }
    if (length > 0 && parent[length - 1] == '/') {
        parent[--length] = 0;
    }
    char* slash = std::strrchr(parent, '/');
    if (slash == nullptr || (slash > parent && slash[-1] == '/')) {
        parent[0] = 0;
    } else {
        *slash = 0;
    }
    return true;
}

namespace {

// The request URL's shortest non-empty ancestor (the URL itself when it has no parent).
bool GetRoot(const char* url, LStringLongTemplate<char>& root) {
    root = url;
    char parent[LURLTextSize];
    for (;;) {
        if (!LURLGetParent(root.GetString(), parent)) {
            return false;
        }
        if (parent[0] == 0) {
            return true;
        }
        root = parent;
    }
}

}  // namespace

bool LURLResolveLocation(LStringLongTemplate<char>& out, const char* requestURL,
                         const char* location) {
    if (std::strstr(location, "://") != nullptr) {
        out = location;
        return true;
    }
    LStringLongTemplate<char> base;
    if (location[0] == '/') {
        if (!GetRoot(requestURL, base)) {
            return false;
        }
        out.sprintf("%s%s", base.GetString(), location);
        return true;
    }
    base = requestURL;
    char parent[LURLTextSize];
    for (;;) {
        if (std::strncmp(location, "../", 3) == 0) {
            if (!LURLGetParent(base.GetString(), parent)) {
                return false;
            }
            base = parent;
            location += 3;
        } else if (std::strncmp(location, "./", 2) == 0) {
            location += 2;
        } else {
            break;
        }
    }
    out.sprintf("%s/%s", base.GetString(), location);
    return true;
}
