/*
 * Streams a file to a caller-supplied sender in 57-byte blocks, each of which Base64-encodes to
 * exactly one 76-character line, and reports how the stream ended. Progress compares the
 * descriptor's current offset with the size that fstat reported at open.
 */
#include "LEmailFileBase64.h"

#include "LFileDescriptor.h"
#include "LFileIO.h"
#include "LFileLock.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace {

constexpr size_t kBlockSize = 57;  // 76 Base64 characters: one line

// When lseek fails, the offset counts as 0, so progress falls back to base.
double Offset(int fd) {
    const off_t offset = lseek(fd, 0, SEEK_CUR);
    return offset < 0 ? 0.0 : static_cast<double>(offset);
}

}  // namespace

LEmailFileEnd LEmailStreamFile(LProcessInterface& process, const char* path, double base,
                               double span, const LEmailSendBlock& send,
                               LProcessResult& sendResult) {
    sendResult = LProcessResultSuccess;
    const LFileDescriptor file(LFileOpenReadLocked(path ? path : "", 1000));
    struct stat info {};
    // A zero size counts as unreadable, which also keeps the division in the progress step from
    // dividing by zero.
    if (!file.IsOpen() || fstat(file.Get(), &info) != 0 || info.st_size <= 0) {
        return LEmailFileEnd::Unreadable;
    }
    const double size = static_cast<double>(info.st_size);
    unsigned char block[kBlockSize];
    for (;;) {
        // A short final block is sent as it is; for example, a 100-byte file sends 57 bytes, then
        // 43, and then the read returns 0.
        const ssize_t n = LFileReadFull(file.Get(), block, kBlockSize);
        if (n == 0) {
            return LEmailFileEnd::Complete;
        }
        if (n < 0) {
            return LEmailFileEnd::Unreadable;
        }
        sendResult = send(block, static_cast<size_t>(n));
        if (sendResult != LProcessResultSuccess) {
            return LEmailFileEnd::SendFailed;
        }
        // The stop check follows the send, so a block that was read is always sent before the
        // stream stops.
        if (process.IsToStop()) {
            return LEmailFileEnd::Stopped;
        }
        // For example, with base 0.3 and span 0.3, an offset of 57 in a 114-byte file gives 0.45.
        process.SetProgress(base + Offset(file.Get()) * span / size);
    }
}
