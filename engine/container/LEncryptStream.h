#pragma once

#include "LChunkPipeline.h"
#include "LContentCipher.h"
#include "LEncryptSource.h"

#include <string>
#include <vector>

// The content of an encryption's files, in the order given, read ahead and enciphered on other
// threads and handed out piece by piece on the caller's thread (see LEncryptPiece).
class LEncryptStream {
public:
    LEncryptStream(std::vector<std::string> files, const LContentCipher& cipher);

    // The next piece; nullptr once every file is done. The blocks of the piece before it are
    // given back and must not be used any more.
    const LEncryptPiece* Next();

    // The enciphered blocks of a Blocks piece that Next gave last.
    const unsigned char* Blocks(const LEncryptPiece& piece) const {
        return chunk->Block(piece.firstBlock);
    }

private:
    LEncryptSource source;
    LChunkPipeline<LEncryptPiece> pipeline;
    LChunk<LEncryptPiece>* chunk = nullptr;
    size_t index = 0;
};
