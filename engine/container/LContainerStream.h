#pragma once

#include "LChunkPipeline.h"
#include "LContainerReader.h"

#include <cstdint>
#include <string>

// One piece of a container as its stream hands it out, in order: an entry (or the reader's
// word that none follows, or that the container is damaged), then the entry's data in runs.
struct LContainerPiece {
    enum Kind : uint8_t { Entry, Blocks };
    Kind kind = Entry;
    LContainerReadResult result = LContainerReadOK;  // not OK: the stream ends with it
    LContainerEntry entry;                           // Entry
    std::string errorText;                           // result Damaged: how
    uint32_t firstBlock = 0;                         // Blocks
    uint32_t blockCount = 0;
    uint64_t contentBytes = 0;  // Blocks: the bytes of them that belong to the content
};

// A run of an entry's deciphered blocks, valid until the stream is asked for more.
struct LContainerBlocks {
    const unsigned char* data = nullptr;
    uint32_t blocks = 0;
    uint64_t contentBytes = 0;
};

// Reads an opened container ahead on other threads, entries and data alike, and deciphers the
// data there; the caller's thread takes the entries and data in order, as it would from the
// reader. The reader belongs to the stream until the stream is gone.
class LContainerStream {
public:
    explicit LContainerStream(LContainerReader& reader);

    // As LContainerReader::Next: the next entry, whatever is left of the data before it passed
    // over.
    LContainerReadResult Next(LContainerEntry& entry);

    // The next run of the current entry's data; End when the data is done.
    LContainerReadResult ReadBlocks(LContainerBlocks& run);

    // The target of the current link entry: its data up to the first zero byte.
    LContainerReadResult ReadLinkTarget(std::string& target);

    const std::string& ErrorText() const { return errorText; }

private:
    bool Fill(LChunk<LContainerPiece>& into);
    const LContainerPiece* Peek();
    LContainerReadResult Failed(const LContainerPiece& piece);

    LContainerReader& reader;
    LChunkPipeline<LContainerPiece> pipeline;
    LChunk<LContainerPiece>* chunk = nullptr;
    size_t index = 0;
    std::string errorText;
};
