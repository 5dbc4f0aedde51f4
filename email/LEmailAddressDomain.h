#pragma once

#include "LTextBuffer.h"

// The domain of an address: the text after its last '@' (at most 259 bytes), which may end in
// ":port". False when there is no '@' or nothing follows it.
bool GetServerFromEmailAddress(const char* address, char (&domain)[LTextBufferSize]);
