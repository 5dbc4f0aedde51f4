/*
 * Picks the multipart boundary by trying numbered candidates against the body text until one is
 * absent, and keeps the last candidate otherwise.
 */
#include "LEmailChooseBoundary.h"

#include <cstring>

LStringLongTemplate<char> LEmailChooseBoundary(const char* body) {
    const char* text = body ? body : "";
    LStringLongTemplate<char> boundary;
    for (int i = 0; i < 100; ++i) {
        boundary.sprintf("gc0p4Jq0M2Yt08jU534c%d", i);
        if (!std::strstr(text, boundary.GetString())) {
            break;
        }
    }
    return boundary;
}
