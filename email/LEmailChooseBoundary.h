#pragma once

#include "LStringLongTemplate.h"

// The multipart boundary for a message with this body: the first of "gc0p4Jq0M2Yt08jU534c0" to
// "gc0p4Jq0M2Yt08jU534c99" that does not occur in the body; the last when every one does.
LStringLongTemplate<char> LEmailChooseBoundary(const char* body);
