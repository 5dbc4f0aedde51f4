#pragma once

#include "LStringLongTemplate.h"
#include "LVector.h"

#include <cstddef>

// The bytes as Base64 cut into lines of at most 76 characters, each followed by CR LF; a block
// of up to 57 bytes is one line. No bytes give no lines.
LVector<LStringLongTemplate<char>> LEmailBase64Lines(const void* bytes, size_t length);
