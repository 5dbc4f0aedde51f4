/*
 * Turns an opened reader into a queue of pieces that are filled on the pipeline's producer side
 * and consumed in order on the caller's thread. Fill asks the reader for data first and, when that
 * reports End, for the next entry, so a chunk holds entries followed by the block runs that belong
 * to them. Peek walks the pieces across chunks using the chunk pointer and index. Next passes over
 * leftover runs up to the next entry, and ReadBlocks hands out one run at a time until an entry
 * piece is reached. A piece whose result is not OK ends the stream, and its result and text become
 * the stream's own.
 */
#include "LContainerStream.h"

#include <cstring>

// The pipeline is given the reader's cipher and the Decipher direction, so the blocks Fill stores
// reach Peek already deciphered.
LContainerStream::LContainerStream(LContainerReader& container)
    : reader(container),
      pipeline([this](LChunk<LContainerPiece>& into) { return Fill(into); }, container.Cipher(),
               LCipherDirection::Decipher) {}

// On the producer's side: as much of the container as fits, entry by entry.
bool LContainerStream::Fill(LChunk<LContainerPiece>& into) {
    while (!into.Full()) {
        LContainerPiece piece;
        uint32_t read = 0;
        piece.result =
            reader.ReadData(into.Block(into.blocks), into.Room(), read, piece.contentBytes);
        // End means the current entry's data is done, so the same piece then carries the next
        // entry and keeps the kind Entry.
        if (piece.result == LContainerReadEnd) {
            piece.result = reader.Next(piece.entry);
        } else {
            piece.kind = LContainerPiece::Blocks;
            piece.firstBlock = into.blocks;
            piece.blockCount = read;
            into.blocks += read;
        }
        if (piece.result == LContainerReadDamaged) {
            piece.errorText = reader.ErrorText();
        }
        // Any result other than OK, such as End after the last entry or Damaged, is pushed as the
        // last piece and stops the filling.
        const bool more = piece.result == LContainerReadOK;
        into.pieces.push_back(std::move(piece));
        if (!more) {
            return false;
        }
    }
    return true;
}

const LContainerPiece* LContainerStream::Peek() {
    // Chunks with no pieces left are stepped over; a null chunk ends the stream, and Next and
    // ReadBlocks report that as End.
    while (chunk == nullptr || index == chunk->pieces.size()) {
        chunk = pipeline.Next();
        index = 0;
        if (chunk == nullptr) {
            return nullptr;
        }
    }
    return &chunk->pieces[index];
}

LContainerReadResult LContainerStream::Failed(const LContainerPiece& piece) {
    errorText = piece.errorText;
    return piece.result;
}

LContainerReadResult LContainerStream::Next(LContainerEntry& entry) {
    const LContainerPiece* piece = nullptr;
    // Runs the caller did not read are passed over; the loop stops at an entry piece or at a
    // failed piece of either kind.
    while ((piece = Peek()) != nullptr && piece->kind == LContainerPiece::Blocks &&
           piece->result == LContainerReadOK) {
        ++index;
    }
    if (piece == nullptr) {
        return LContainerReadEnd;
    }
    ++index;
    if (piece->result != LContainerReadOK) {
        return Failed(*piece);
    }
    entry = piece->entry;
    return LContainerReadOK;
}

LContainerReadResult LContainerStream::ReadBlocks(LContainerBlocks& run) {
    run = LContainerBlocks();
    const LContainerPiece* piece = Peek();
    if (piece == nullptr || piece->kind == LContainerPiece::Entry) {
        // The next entry, or the stream's end, is for Next.
        return LContainerReadEnd;
    }
    ++index;
    if (piece->result != LContainerReadOK) {
        return Failed(*piece);
    }
    // The run points into the chunk, so it is valid only until Peek moves on to the next chunk.
    run.data = chunk->Block(piece->firstBlock);
    run.blocks = piece->blockCount;
    run.contentBytes = piece->contentBytes;
    return LContainerReadOK;
}

LContainerReadResult LContainerStream::ReadLinkTarget(std::string& target) {
    target.clear();
    LContainerBlocks run;
    LContainerReadResult result = ReadBlocks(run);
    if (result == LContainerReadOK) {
        // The target ends at its zero byte, whatever the stored size claims.
        const char* text = reinterpret_cast<const char*>(run.data);
        // strnlen bounds the scan to one block, so a target with no zero byte is cut at 8192
        // bytes.
        target.assign(text, strnlen(text, kContainerBlockSize));
    }
    // End here means no data run came before the next entry, which counts as an empty target
    // rather than an error.
    return result == LContainerReadEnd ? LContainerReadOK : result;
}
