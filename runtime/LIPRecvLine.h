#pragma once

#include "LIPSocketTCP.h"
#include "LStringLongTemplate.h"

#include <cstddef>

// The most the line reader looks at in one go. It takes only what belongs to the line, so a
// caller can read header lines and then the raw bytes behind them on the same socket.
constexpr size_t LIPLinePeekSize = 48;

// What one look at the waiting bytes gives: how many to take from the socket, how many of
// those belong to the line's text, and whether the line ends with them.
struct LIPLineChunk {
    size_t take = 0;
    size_t keep = 0;
    bool complete = false;
};

// The chunk ends after the first line feed among the bytes seen, or is all of them. A line
// feed ending it is dropped, and then a carriage return before it; a carriage return ending a
// chunk without a line feed is dropped too, so a CR LF split across two chunks leaves nothing.
LIPLineChunk LIPLineChunkOf(const char* seen, size_t count);

// Receives one line into the writer (the line feed and carriage return left out). Failed when
// the first chunk cannot be had; the peer closing or falling silent later gives Success with
// the partial line. Stopped keeps what arrived in the writer. Instantiated for
// LFixedLengthStringWriterTemplate<char> (keeps what fits, drops the rest of the line) and
// LStringLongTemplateWriter<char>.
template <class Writer>
LProcessResult ProcessRecvLineToWriter(LProcessInterface& process, LIPSocketTCPRef socket,
                                       Writer& writer, unsigned int timeout);

// The size of the buffer the fixed form fills: at most 259 bytes and a terminating zero.
constexpr size_t LIPLineBufferSize = 260;

// One line of at most 259 bytes into line, which is zero-terminated on every path (empty after
// a failure).
LProcessResult ProcessRecvLine(LProcessInterface& process, LIPSocketTCPRef socket, char* line,
                               unsigned int timeout);

// One line of any length; the string is emptied first.
LProcessResult ProcessRecvLine(LProcessInterface& process, LIPSocketTCPRef socket,
                               LStringLongTemplate<char>& line, unsigned int timeout);
