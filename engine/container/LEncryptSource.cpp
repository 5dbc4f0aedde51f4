/*
 * Turns a list of paths into pieces packed into chunks. Fill alternates between Open, which takes
 * the next path and records Opened or Unreadable, and Read, which adds the open file's bytes as
 * Blocks pieces, plus an Ended piece once the file stops short of the chunk's room. The open
 * descriptor and any link's temporary content carry over between Fill calls, so one file can span
 * many chunks.
 */
#include "LEncryptSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

bool LEncryptSource::Fill(LChunk<LEncryptPiece>& chunk) {
    while (!chunk.Full()) {
        // A file left open by an earlier call is read on before the next path is taken, so each
        // file's pieces stay in order and unbroken.
        if (input.IsOpen()) {
            Read(chunk);
        } else if (next < paths.size()) {
            Open(chunk);
        } else {
            return false;
        }
    }
    return true;
}

void LEncryptSource::Open(LChunk<LEncryptPiece>& chunk) {
    const std::string& path = paths[next++];
    link = std::make_unique<LLinkContent>(path);
    const std::string& readPath = link->IsLink() ? link->Path() : path;
    input.Reset(open(readPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    LEncryptPiece piece;
    if (input.IsOpen()) {
        struct stat info {};
        piece.kind = LEncryptPiece::Opened;
        piece.link = link->IsLink();
        piece.bytes = fstat(input.Get(), &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
    } else {
        // A piece left at its default kind is Unreadable, and neither a descriptor nor a temporary
        // file is kept for it.
        link.reset();
    }
    chunk.pieces.push_back(piece);
}

void LEncryptSource::Read(LChunk<LEncryptPiece>& chunk) {
    unsigned char* into = chunk.Block(chunk.blocks);
    // All free blocks are read into at once. Short reads loop until the room is met, the file ends
    // or a read fails.
    const size_t room = size_t{chunk.Room()} * kContainerBlockSize;
    size_t filled = 0;
    bool error = false;
    while (filled < room) {
        ssize_t n = read(input.Get(), into + filled, room - filled);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            error = n < 0;
            break;
        }
        filled += static_cast<size_t>(n);
    }
    if (error) {
        // A block that a failed read cut short is not content.
        filled -= filled % kContainerBlockSize;
    }
    // With block size B, 2B+5 bytes make 3 blocks, with the last B-5 bytes zeroed. After a failed
    // read those 2B+5 bytes would first drop to 2B.
    if (filled > 0) {
        const auto blocks =
            static_cast<uint32_t>((filled + kContainerBlockSize - 1) / kContainerBlockSize);
        std::memset(into + filled, 0, size_t{blocks} * kContainerBlockSize - filled);
        LEncryptPiece piece;
        piece.kind = LEncryptPiece::Blocks;
        piece.firstBlock = chunk.blocks;
        piece.blockCount = blocks;
        piece.bytes = filled;
        chunk.pieces.push_back(piece);
        chunk.blocks += blocks;
    }
    // Filling the room exactly leaves the file open. The next Fill then reads 0 bytes and records
    // Ended.
    if (filled < room) {
        LEncryptPiece piece;
        piece.kind = LEncryptPiece::Ended;
        piece.readError = error;
        chunk.pieces.push_back(piece);
        input.Reset();
        link.reset();
    }
}
