#pragma once

#include "LStringLongTemplate.h"
#include "LVector.h"

// What a message says, whichever way it leaves the machine: the fields every form of the
// message reads.
struct LEmailContent {
    LStringLongTemplate<char> to;    // recipients separated by commas, as typed
    LStringLongTemplate<char> from;  // the sender's address; may be empty
    LStringLongTemplate<char> subject;
    LStringLongTemplate<char> body;                  // UTF-8, lines separated by CR LF
    LVector<LStringLongTemplate<char>> attachments;  // file paths
};
