#pragma once

#include "LStringLongTemplate.h"

// The subject as a header text: unchanged when it is plain ASCII, else one encoded word
// "=?utf-8?q?...?=" in which control bytes, the space, bytes of 0x80 and above and '?', '_' and
// '=' are "=XX". At most 259 characters are kept; what does not fit (even the closing "?=") is
// dropped.
void LEmailEncodeSubject(LStringLongTemplate<char>& encoded, const char* subject);
