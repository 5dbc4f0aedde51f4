#pragma once

#include "LProcessInterface.h"
#include "LStringLongTemplate.h"

#include <functional>

// Gets one line of the body as it goes out, its CR LF included when it has one.
using LEmailSendBodyLine = std::function<LProcessResult(const LStringLongTemplate<char>& line)>;

// The body as the SMTP form sends it: line by line, a line ending at CR LF; a line of more than
// 700 characters is cut after its last space at positions 1 to 699 (or at 700 when there is
// none) and the rest is a line of its own; a line that begins with '.' gets one more in front.
// The last line goes without CR LF when the body ends without one; an empty body sends
// nothing. The first result of send other than Success ends the body and is returned.
LProcessResult LEmailForEachBodyLine(const char* body, const LEmailSendBodyLine& send);
