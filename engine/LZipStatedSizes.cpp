/*
 * Reads an archive's central directory without unpacking it and adds up the uncompressed sizes its
 * records state, keeping the largest one and the count. The file is opened without following a
 * link. FindDirectory scans back from the end for the end record and turns to the zip64 end record
 * when fields are marked. ReadAt fetches the directory, and AddRecords walks its records. Any
 * malformed or out-of-range structure fails the whole read.
 */
#include "LZipStatedSizes.h"

#include "LByteOrder.h"
#include "LFileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kEndRecordSize = 22;
constexpr size_t kLargestComment = 65535;
constexpr size_t kZip64LocatorSize = 20;
constexpr size_t kZip64EndRecordSize = 56;
constexpr size_t kDirectoryRecordSize = 46;
// A 32-bit field of all ones means the real value lies in a zip64 structure.
constexpr uint32_t kMarked32 = 0xFFFFFFFF;
constexpr uint16_t kZip64ExtraId = 0x0001;
// Far beyond any real directory, and a cap on what a forged one can make us hold.
constexpr uint64_t kLargestDirectory = 1ULL << 30;

uint16_t Load16(const unsigned char* bytes) {
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

bool HasSignature(const unsigned char* bytes, char third, char fourth) {
    return bytes[0] == 'P' && bytes[1] == 'K' && bytes[2] == third && bytes[3] == fourth;
}

// Reads exactly length bytes at offset, all of them inside the file of fileSize bytes.
bool ReadAt(int fd, uint64_t fileSize, uint64_t offset, size_t length,
            std::vector<unsigned char>& bytes) {
    // offset + length is never computed, so nothing overflows. For example, with fileSize 100,
    // offset 90 and length 20, the read fails because 20 > 10.
    if (offset > fileSize || length > fileSize - offset) {
        return false;
    }
    bytes.resize(length);
    size_t done = 0;
    while (done < length) {
        ssize_t got =
            pread(fd, bytes.data() + done, length - done, static_cast<off_t>(offset + done));
        if (got <= 0) {
            return false;
        }
        done += static_cast<size_t>(got);
    }
    return true;
}

// Where the central directory lies and how long it is.
struct DirectoryPlace {
    uint64_t offset = 0;
    uint64_t size = 0;
};

// The zip64 end record a locator points to, read in place of the marked classic fields.
bool ReadZip64Place(int fd, uint64_t fileSize, uint64_t locatorOffset, DirectoryPlace& place) {
    std::vector<unsigned char> locator;
    if (!ReadAt(fd, fileSize, locatorOffset, kZip64LocatorSize, locator) ||
        !HasSignature(locator.data(), 6, 7)) {
        return false;
    }
    std::vector<unsigned char> record;
    // The locator's 64-bit field at byte 8 gives the start of the zip64 end record. That record's
    // fields at 40 and 48 are the directory's size and offset.
    if (!ReadAt(fd, fileSize, LLoadLE64(locator.data() + 8), kZip64EndRecordSize, record) ||
        !HasSignature(record.data(), 6, 6)) {
        return false;
    }
    place.size = LLoadLE64(record.data() + 40);
    place.offset = LLoadLE64(record.data() + 48);
    return true;
}

// Finds the end record from the file's end (it may be followed by a comment of up to 64 KiB).
bool FindDirectory(int fd, uint64_t fileSize, DirectoryPlace& place) {
    // A file shorter than 22 + 65535 bytes is read whole, and one under 22 bytes cannot hold the
    // record.
    const size_t tailSize =
        static_cast<size_t>(std::min<uint64_t>(fileSize, kEndRecordSize + kLargestComment));
    std::vector<unsigned char> tail;
    if (tailSize < kEndRecordSize || !ReadAt(fd, fileSize, fileSize - tailSize, tailSize, tail)) {
        return false;
    }
    // Tries each start from tailSize - 22 down to 0, so the candidate nearest the end is taken
    // first. A candidate counts only if its comment length (byte 20) fits in what was read. A
    // 22-byte file is tried at 0 only.
    for (size_t at = tailSize - kEndRecordSize + 1; at-- > 0;) {
        const unsigned char* record = tail.data() + at;
        if (!HasSignature(record, 5, 6) || at + kEndRecordSize + Load16(record + 20) > tailSize) {
            continue;
        }
        place.size = LLoadLE32(record + 12);
        place.offset = LLoadLE32(record + 16);
        const uint64_t recordOffset = fileSize - tailSize + at;
        // Byte 10 is the entry count. 0xFFFF there, or all ones in size or offset, sends the read
        // to the 20-byte zip64 locator just before the record.
        if (place.size == kMarked32 || place.offset == kMarked32 || Load16(record + 10) == 0xFFFF) {
            return recordOffset >= kZip64LocatorSize &&
                   ReadZip64Place(fd, fileSize, recordOffset - kZip64LocatorSize, place);
        }
        return true;
    }
    return false;
}

// The uncompressed size of the record at bytes: the 32-bit field, or the zip64 extra field's
// first value when that field is marked.
bool StatedSize(const unsigned char* record, const unsigned char* extra, size_t extraLength,
                uint64_t& size) {
    size = LLoadLE32(record + 24);
    if (size != kMarked32) {
        return true;
    }
    size_t at = 0;
    // A block whose stated length runs past the extra field fails the read instead of being
    // skipped.
    while (at + 4 <= extraLength) {
        const uint16_t id = Load16(extra + at);
        const size_t length = Load16(extra + at + 2);
        if (at + 4 + length > extraLength) {
            return false;
        }
        if (id == kZip64ExtraId && length >= 8) {
            size = LLoadLE64(extra + at + 4);
            return true;
        }
        at += 4 + length;
    }
    return false;
}

bool AddRecords(const std::vector<unsigned char>& directory, LZipStatedSizes& sizes) {
    size_t at = 0;
    while (at < directory.size()) {
        // Each record needs the directory signature and its fixed 46 bytes, followed by the name,
        // extra and comment (lengths at 28, 30 and 32). Trailing bytes that are not a whole record
        // fail the read.
        if (directory.size() - at < kDirectoryRecordSize || !HasSignature(&directory[at], 1, 2)) {
            return false;
        }
        const unsigned char* record = &directory[at];
        const size_t nameLength = Load16(record + 28);
        const size_t extraLength = Load16(record + 30);
        const size_t commentLength = Load16(record + 32);
        const size_t recordSize = kDirectoryRecordSize + nameLength + extraLength + commentLength;
        if (directory.size() - at < recordSize) {
            return false;
        }
        uint64_t size = 0;
        if (!StatedSize(record, record + kDirectoryRecordSize + nameLength, extraLength, size)) {
            return false;
        }
        // The total stops at UINT64_MAX instead of wrapping, so forged sizes cannot add up to a
        // small number.
        sizes.total = size > UINT64_MAX - sizes.total ? UINT64_MAX : sizes.total + size;
        sizes.largest = std::max(sizes.largest, size);
        ++sizes.entries;
        at += recordSize;
    }
    return true;
}

}  // namespace

bool LZipReadStatedSizes(const std::string& archive, LZipStatedSizes& sizes) {
    sizes = LZipStatedSizes{};
    LFileDescriptor file(open(archive.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    struct stat status {};
    // O_NOFOLLOW together with S_ISREG means only a regular file itself is read, never a link or a
    // device.
    if (!file.IsOpen() || fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    const uint64_t fileSize = static_cast<uint64_t>(status.st_size);
    DirectoryPlace place;
    std::vector<unsigned char> directory;
    // place.size is capped at 1 GiB before it becomes an allocation size, and ReadAt also requires
    // the directory to lie wholly inside the file.
    return FindDirectory(file.Get(), fileSize, place) && place.size <= kLargestDirectory &&
           ReadAt(file.Get(), fileSize, place.offset, static_cast<size_t>(place.size), directory) &&
           AddRecords(directory, sizes);
}
