#pragma once

#include "LChunkPipeline.h"
#include "LFileDescriptor.h"
#include "LLinkContent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One piece of the files an encryption reads, in order. Each file gives Unreadable, or Opened,
// its Blocks pieces and Ended.
struct LEncryptPiece {
    enum Kind : uint8_t { Unreadable, Opened, Blocks, Ended };
    Kind kind = Unreadable;
    bool link = false;       // Opened: the content is a link's target
    bool readError = false;  // Ended: a read failed before the end of the file
    uint32_t firstBlock = 0;
    uint32_t blockCount = 0;
    // Opened: the file's size as the file system gave it after opening; Blocks: the content
    // bytes in the blocks (all whole but the last, which is zero-filled).
    uint64_t bytes = 0;
};

// Reads the files of an encryption one after another into chunks, for the encryption's
// pipeline: the next files are opened and read while earlier ones are enciphered and written.
// A link whose target can be read is read as its target text and a zero byte.
class LEncryptSource {
public:
    explicit LEncryptSource(std::vector<std::string> files) : paths(std::move(files)) {}

    // Fills chunk with what follows; false when every file is done.
    bool Fill(LChunk<LEncryptPiece>& chunk);

private:
    void Open(LChunk<LEncryptPiece>& chunk);
    void Read(LChunk<LEncryptPiece>& chunk);

    std::vector<std::string> paths;
    size_t next = 0;
    std::unique_ptr<LLinkContent> link;
    LFileDescriptor input;
};
