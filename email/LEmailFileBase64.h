#pragma once

#include "LProcessInterface.h"

#include <cstddef>
#include <functional>

// How streaming an attachment ended.
enum class LEmailFileEnd {
    Complete,    // every block was sent
    Unreadable,  // empty, or could not be opened or read: nothing (more) was sent
    Stopped,     // a stop request came after a block
    SendFailed,  // a block's send was not Success
};

// Sends one block of at most 57 bytes.
using LEmailSendBlock = std::function<LProcessResult(const unsigned char* bytes, size_t length)>;

// Streams a file in blocks of 57 bytes, each read and sent before the next is read, so no file
// is held whole. The file is read under a shared lock asked for within 1000 ms. After each
// block a stop request ends it; otherwise progress becomes base + offset * span / size. When a
// send fails, sendResult holds its result.
LEmailFileEnd LEmailStreamFile(LProcessInterface& process, const char* path, double base,
                               double span, const LEmailSendBlock& send,
                               LProcessResult& sendResult);
