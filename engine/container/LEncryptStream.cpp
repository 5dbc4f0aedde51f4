/*
 * Pulls enciphered chunks from the pipeline, whose producer is the source's Fill, and hands out
 * their pieces one at a time. A chunk with no pieces is passed over.
 */
#include "LEncryptStream.h"

LEncryptStream::LEncryptStream(std::vector<std::string> files, const LContentCipher& cipher)
    : source(std::move(files)),
      pipeline([this](LChunk<LEncryptPiece>& into) { return source.Fill(into); }, cipher,
               LCipherDirection::Encipher) {}

const LEncryptPiece* LEncryptStream::Next() {
    while (chunk == nullptr || index == chunk->pieces.size()) {
        chunk = pipeline.Next();
        index = 0;
        if (chunk == nullptr) {
            return nullptr;
        }
    }
    return &chunk->pieces[index++];
}
