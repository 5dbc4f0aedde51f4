/*
 * Wraps write, pwrite and lseek on a borrowed descriptor, so each write either completes in full
 * or reports failure.
 */
#include "LWriteFileRef.h"

#include "LContainerFormat.h"

#include <unistd.h>
#include <cerrno>

bool LWriteFileRef::Write(const void* data, size_t length) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Interrupted calls are retried, and partial writes go on from where they stopped. A write of
    // zero bytes counts as a failure, so the loop cannot spin.
    while (length > 0) {
        ssize_t n = write(fd, bytes, length);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        bytes += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}

bool LWriteFileRef::WriteAt(int64_t offset, const void* data, size_t length) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (length > 0) {
        // pwrite leaves the file offset unchanged, so only the local offset advances.
        ssize_t n = pwrite(fd, bytes, length, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        bytes += n;
        offset += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}

bool LWriteFileRef::WriteUInt32(uint32_t value) {
    unsigned char bytes[4];
    // Integers are written little-endian, so 1 becomes the bytes 01 00 00 00.
    LStoreLE32(value, bytes);
    return Write(bytes, sizeof bytes);
}

bool LWriteFileRef::WriteUInt64(uint64_t value) {
    unsigned char bytes[8];
    LStoreLE64(value, bytes);
    return Write(bytes, sizeof bytes);
}

int64_t LWriteFileRef::Position() const {
    return lseek(fd, 0, SEEK_CUR);
}

bool LWriteFileRef::Seek(int64_t offset) {
    // True when lseek reports the descriptor now sits at offset.
    return lseek(fd, offset, SEEK_SET) == offset;
}
