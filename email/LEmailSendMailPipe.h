#pragma once

#include "LProcessInterface.h"
#include "LStringLongTemplate.h"

#include <cstddef>

// The sendmail tool's standard input, as the message is written into it. Writes are gathered
// and passed on in large pieces; while the tool is slow to read, the writer waits in short
// slices and asks whether to stop. Once a write failed (the tool stopped reading) or a stop was
// requested, nothing more is written and state says so.
struct LEmailSendMailPipe {
    LEmailSendMailPipe(LProcessInterface& owner, int descriptor) : process(owner), fd(descriptor) {}

    LProcessInterface& process;
    int fd;  // not owned
    LStringLongTemplate<char> gathered;
    LProcessResult state = LProcessResultSuccess;
};

void LEmailSendMailWrite(LEmailSendMailPipe& pipe, const char* data, size_t length);
void LEmailSendMailWrite(LEmailSendMailPipe& pipe, const LStringLongTemplate<char>& text);

// Passes on what was gathered; the pipe's state afterwards.
LProcessResult LEmailSendMailFlush(LEmailSendMailPipe& pipe);
