/*
 * Writes one file or link entry in three steps: the head with a size and a zero data length, then
 * the content blocks taken from an LEncryptStream, then both lengths rewritten with what was
 * actually stored. The stream's first piece reports the opened file and its size. The Blocks
 * pieces that follow carry enciphered blocks, which CopyContent writes run by run, asking for a
 * stop before each block. The entry's start position is kept so the lengths can be put in place
 * with WriteAt once the content is written.
 */
#include "LEncryptFile.h"

#include "LContainerFormat.h"
#include "LContainerWriter.h"
#include "LEntryName.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Progress is reported each time the data length reaches a multiple of this, which is every 500
// blocks of 8192 bytes.
constexpr uint64_t kProgressStep = 4096000;

// bytesRead counts content bytes and dataLength counts whole stored blocks, so dataLength exceeds
// bytesRead by the padding of the last block.
struct ContentCopy {
    uint64_t bytesRead = 0;
    uint64_t dataLength = 0;
    bool readError = false;
    bool stopped = false;
    bool writeFailed = false;
};

// Takes the blocks of one file from the stream, each after a stop query, and writes each run of
// them at once.
ContentCopy CopyContent(LProcessInterface& process, LEncryptStream& stream, uint64_t size,
                        LWriteFileRef& output, double progress, double weight) {
    ContentCopy copy;
    while (!(copy.stopped = process.IsToStop())) {
        const LEncryptPiece* piece = stream.Next();
        // A null piece, or any piece other than Blocks, ends the content; only a piece flagged
        // readError marks the read as failed.
        if (piece == nullptr || piece->kind != LEncryptPiece::Blocks) {
            copy.readError = piece != nullptr && piece->readError;
            break;
        }
        uint64_t content = piece->bytes;
        uint32_t accepted = 0;
        // The query before the first block was asked above.
        while (accepted < piece->blockCount &&
               (accepted == 0 || !(copy.stopped = process.IsToStop()))) {
            const uint64_t n = std::min<uint64_t>(content, kContainerBlockSize);
            content -= n;
            copy.bytesRead += n;
            copy.dataLength += kContainerBlockSize;
            ++accepted;
            // For example, for a file of 10,000,000 bytes, progress is set at 4,096,000 and
            // 8,192,000 bytes of data, to progress plus about 0.41 and 0.82 of weight.
            if (copy.dataLength % kProgressStep == 0 && size > 0) {
                double done = std::min(1.0, static_cast<double>(copy.dataLength) / size);
                process.SetProgress(progress + weight * done);
            }
        }
        // This write runs even after a stop, so the blocks accepted before the stop are kept in
        // the container.
        if (!output.Write(stream.Blocks(*piece), size_t{accepted} * kContainerBlockSize)) {
            copy.writeFailed = true;
            break;
        }
        if (copy.stopped) {
            break;
        }
    }
    return copy;
}

}  // namespace

LEncryptFileResult EncryptFile(LProcessInterface& process, const char* path, double& progress,
                               double weight, LWriteFileRef& output, LCipher algorithm,
                               const char* password) {
    LEncryptStream stream({path ? path : ""}, LContentCipher(algorithm, password));
    return EncryptFile(process, path, progress, weight, output, stream);
}

LEncryptFileResult EncryptFile(LProcessInterface& process, const char* path, double& progress,
                               double weight, LWriteFileRef& output, LEncryptStream& stream) {
    const std::string source = path ? path : "";
    const LEncryptPiece* opened = stream.Next();
    // A failed open writes no entry but still advances progress by the file's weight.
    if (opened == nullptr || opened->kind != LEncryptPiece::Opened) {
        progress += weight;
        process.SetProgress(progress);
        return LEncryptFileUnreadable;
    }
    const uint64_t size = opened->bytes;
    LContainerEntryType type = opened->link ? LContainerEntryLink : LContainerEntryFile;
    // The head, the size and a placeholder for the data length in one write; both lengths are
    // put in place once the content is written.
    std::vector<unsigned char> head = LContainerEntryHead(type, LEntryNameForPath(source));
    const size_t lengthsAt = head.size();
    head.resize(lengthsAt + 16);
    LStoreLE64(size, &head[lengthsAt]);
    LStoreLE64(0, &head[lengthsAt + 8]);
    // start is needed to rewrite the lengths later; a negative position fails before anything is
    // written.
    int64_t start = output.Position();
    if (start < 0 || !output.Write(head.data(), head.size())) {
        return LEncryptFileWriteFailed;
    }
    process.SetStatus(LEntryNameLastComponent(source).c_str(), 1);

    ContentCopy copy = CopyContent(process, stream, size, output, progress, weight);
    // The size recorded is what was read, so a file that shrank restores as what was there.
    unsigned char lengths[16];
    LStoreLE64(copy.bytesRead, lengths);
    LStoreLE64(copy.dataLength, lengths + 8);
    // After a failed content write the rewrite is skipped and the result is WriteFailed.
    bool fixed = !copy.writeFailed &&
                 output.WriteAt(start + static_cast<int64_t>(lengthsAt), lengths, sizeof lengths);
    // CopyContent only reports progress within this file's share; the caller's total grows by the
    // whole weight here, even when the rewrite failed.
    progress += weight;
    if (!fixed) {
        return LEncryptFileWriteFailed;
    }
    if (copy.stopped) {
        return LEncryptFileStopped;
    }
    // A stop outranks an incomplete read; a file that gave fewer bytes than its size at opening is
    // Incomplete even without a read error.
    return copy.readError || copy.bytesRead < size ? LEncryptFileIncomplete : LEncryptFileWritten;
}
