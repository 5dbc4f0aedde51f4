#pragma once

#include "LStringLongTemplate.h"

#include <cstddef>

// The size of the host and parent buffers: at most 259 characters and a terminating zero.
constexpr size_t LURLTextSize = 260;

// The host (with any ":port") and the path of a URL. The host is what lies before the first '/'
// that is not part of a "//"; each "//" starts the host afresh, so "http://example/a/b" gives
// "example" and "/a/b". The path keeps at most pathSize - 1 characters; without one it is empty.
void LURLSplit(const char* url, char (&host)[LURLTextSize], char* path, size_t pathSize);

// The URL one level up: one trailing '/' goes, then everything from the last '/' on, unless that
// '/' ends a "//" (or there is none), when the parent is empty. False, with an empty parent, for
// a URL that ends in "//".
bool LURLGetParent(const char* url, char (&parent)[LURLTextSize]);

// The absolute URL a redirect's location names, seen from the request URL: a location with
// "://" is already absolute; one that begins with '/' goes after the request's shortest
// non-empty ancestor; any other is relative to the request URL taken as a folder, each leading
// "../" going one level up. False when a level up cannot be had.
bool LURLResolveLocation(LStringLongTemplate<char>& out, const char* requestURL,
                         const char* location);
