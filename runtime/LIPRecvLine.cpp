/*
 * Reads one text line from a socket without taking bytes past its end: each round waits for data,
 * peeks up to LIPLinePeekSize bytes, lets LIPLineChunkOf decide how many belong to the line and
 * receives exactly those into the writer, until a line feed, a failure or the stop request.
 */
#include "LIPRecvLine.h"

#include "LFixedLengthStringWriterTemplate.h"
#include "LStringLongTemplateWriter.h"

#include <sys/socket.h>
#include <cerrno>
#include <cstring>

LIPLineChunk LIPLineChunkOf(const char* seen, size_t count) {
    LIPLineChunk chunk;
    const void* lineFeed = std::memchr(seen, '\n', count);
    chunk.take =
        lineFeed ? static_cast<size_t>(static_cast<const char*>(lineFeed) - seen) + 1 : count;
    chunk.keep = chunk.take;
    if (lineFeed) {
        chunk.complete = true;
        --chunk.keep;
    }
    // take is left as it is, so a dropped carriage return is still consumed from the socket.
    if (chunk.keep > 0 && seen[chunk.keep - 1] == '\r') {
        --chunk.keep;
    }
    return chunk;
}

namespace {

enum class ChunkOutcome { Taken, Retry, Failed };

// Peeks at what waits and takes exactly the chunk it shows.
ChunkOutcome TakeChunk(int fd, char (&seen)[LIPLinePeekSize], LIPLineChunk& chunk) {
    const ssize_t count = ::recv(fd, seen, sizeof seen, MSG_PEEK);
    // EAGAIN or EINTR send the loop back to wait and peek again rather than ending the line.
    if (count < 0 && (errno == EAGAIN || errno == EINTR)) {
        return ChunkOutcome::Retry;
    }
    // A count of 0 means the peer closed, so the line cannot grow further.
    if (count <= 0) {
        return ChunkOutcome::Failed;
    }
    chunk = LIPLineChunkOf(seen, static_cast<size_t>(count));
    // The bytes were seen waiting, so this returns them all at once.
    const ssize_t taken = ::recv(fd, seen, chunk.take, 0);
    return taken == static_cast<ssize_t>(chunk.take) ? ChunkOutcome::Taken : ChunkOutcome::Failed;
}

}  // namespace

template <class Writer>
LProcessResult ProcessRecvLineToWriter(LProcessInterface& process, LIPSocketTCPRef socket,
                                       Writer& writer, unsigned int timeout) {
    bool first = true;
    for (;;) {
        const LProcessResult ready = ProcessWaitForRecvReady(process, socket, timeout);
        if (ready == LProcessResultStopped) {
            return ready;
        }
        char seen[LIPLinePeekSize];
        LIPLineChunk chunk;
        // A wait that timed out (Failed) skips the peek and is handled like a failed chunk.
        const ChunkOutcome outcome = ready == LProcessResultSuccess
                                         ? TakeChunk(socket.fd, seen, chunk)
                                         : ChunkOutcome::Failed;
        if (outcome == ChunkOutcome::Retry) {
            continue;
        }
        if (outcome == ChunkOutcome::Failed) {
            // After at least one chunk, a failure ends the line early with Success, so a last line
            // without a line feed is still returned.
            return first ? LProcessResultFailed : LProcessResultSuccess;
        }
        writer.Write(seen, chunk.keep);
        if (chunk.complete) {
            return LProcessResultSuccess;
        }
        first = false;
    }
}

template LProcessResult ProcessRecvLineToWriter(LProcessInterface&, LIPSocketTCPRef,
                                                LFixedLengthStringWriterTemplate<char>&,
                                                unsigned int);
template LProcessResult ProcessRecvLineToWriter(LProcessInterface&, LIPSocketTCPRef,
                                                LStringLongTemplateWriter<char>&, unsigned int);

LProcessResult ProcessRecvLine(LProcessInterface& process, LIPSocketTCPRef socket, char* line,
                               unsigned int timeout) {
    // The writer terminates the text after every write, and starts it empty.
    LFixedLengthStringWriterTemplate<char> writer(line, LIPLineBufferSize - 1);
    return ProcessRecvLineToWriter(process, socket, writer, timeout);
}

LProcessResult ProcessRecvLine(LProcessInterface& process, LIPSocketTCPRef socket,
                               LStringLongTemplate<char>& line, unsigned int timeout) {
    line.clear();
    line.GrowToSize(LIPLineBufferSize);
    LStringLongTemplateWriter<char> writer(line);
    return ProcessRecvLineToWriter(process, socket, writer, timeout);
}
