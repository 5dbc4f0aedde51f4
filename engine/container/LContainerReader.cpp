/*
 * Reads a container front to back. Open resets the reader, reads the header, checks the password
 * and only then creates the content cipher. Next passes over any data left from the previous entry
 * and reads the next entry head. For files and links it also reads the size and data length and
 * checks them against the bytes left in the file. ReadData and ReadBlock then consume that data in
 * whole blocks, counting down dataLeft and contentLeft. offset follows the file position, so
 * comparing it with fileSize tells a clean end from a cut one.
 */
#include "LContainerReader.h"

#include "LContainerHeader.h"
#include "LEntryName.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

const char kDamaged[] = "The container is damaged: ";

}  // namespace

// offset advances only once all length bytes have arrived. A head cut after 3 bytes leaves offset
// below fileSize, which ReadEntryHead reports as damage rather than an end.
bool LContainerReader::ReadExact(void* buffer, size_t length) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    size_t done = 0;
    while (done < length) {
        ssize_t n = read(file.Get(), bytes + done, length - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    offset += length;
    return true;
}

LContainerReadResult LContainerReader::Damaged(const std::string& text) {
    errorText = kDamaged + text;
    return LContainerReadDamaged;
}

LContainerReadResult LContainerReader::Open(const std::string& path, const char* password) {
    *this = LContainerReader();
    file.Reset(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info {};
    if (!file.IsOpen() || fstat(file.Get(), &info) != 0) {
        return LContainerReadCannotOpen;
    }
    fileSize = static_cast<uint64_t>(info.st_size);
    LContainerReadResult result = ReadHeader(password);
    if (result == LContainerReadOK) {
        // ReadBlock deciphers through cipher, so entry data can be read only after Open has
        // returned OK.
        cipher = std::make_unique<LContentCipher>(algorithm, password);
    }
    return result;
}

LContainerReadResult LContainerReader::ReadHeader(const char* password) {
    unsigned char head[24];
    if (!ReadExact(head, sizeof head) || std::memcmp(head, kContainerMagic, 4) != 0 ||
        std::memcmp(head + 4, kContainerVersion, 4) != 0) {
        return LContainerReadNotAContainer;
    }
    fileCount = LLoadLE32(head + 8);
    // Any algorithm value except 0 is taken as DES.
    algorithm = LLoadLE32(head + 12) == 0 ? LCipher::Blowfish : LCipher::DES;
    uint32_t checkLength = LLoadLE32(head + 20);
    if (checkLength != kContainerCheckLength) {
        return Damaged("its password check is " + std::to_string(checkLength) + " bytes long.");
    }
    unsigned char check[kContainerCheckLength];
    if (!ReadExact(check, sizeof check)) {
        return Damaged("it ends inside its header.");
    }
    if (!LContainerCheckMatches(check, password)) {
        errorText = "Invalid password";
        return LContainerReadWrongPassword;
    }
    return LContainerReadOK;
}

LContainerReadResult LContainerReader::ReadEntryHead(LContainerEntry& entry) {
    for (;;) {
        unsigned char head[8];
        if (!ReadExact(head, sizeof head)) {
            return offset == fileSize ? LContainerReadEnd : Damaged("it ends inside an entry.");
        }
        uint32_t type = LLoadLE32(head);
        uint32_t length = LLoadLE32(head + 4);
        // Each retry consumes another 8 bytes and reads them as a new entry head.
        if (length > kContainerMaxNameLength) {
            // Not a name any writer makes: read on from here as the next entry.
            continue;
        }
        if (type > LContainerEntryLink) {
            return Damaged("an entry has the unknown type " + std::to_string(type) + ".");
        }
        // The buffer holds the largest padded name: 259 rounds up to 264.
        unsigned char name[LContainerPaddedNameLength(kContainerMaxNameLength)];
        // For example, a length of 10 reads 16 bytes, which are deciphered and then cut to 10
        // characters.
        uint32_t padded = LContainerPaddedNameLength(length);
        if (!ReadExact(name, padded)) {
            return Damaged("it ends inside an entry name.");
        }
        entry = LContainerEntry();
        entry.type = static_cast<LContainerEntryType>(type);
        entry.name = LEntryNameDecipher(name, padded, length);
        return LContainerReadOK;
    }
}

LContainerReadResult LContainerReader::CheckData(const LContainerEntry& entry) {
    const std::string quoted = "\"" + entry.name + "\"";
    // Comparing against the bytes left, instead of adding to offset, means a huge stored length
    // cannot overflow the sum.
    if (entry.dataLength > fileSize - offset) {
        return Damaged("the data of " + quoted + " runs past the end of the file.");
    }
    if (entry.dataLength % kContainerBlockSize != 0) {
        return Damaged("the data of " + quoted + " is not made of whole blocks.");
    }
    if (entry.type == LContainerEntryLink && entry.dataLength > kContainerMaxLinkData) {
        return Damaged("the link " + quoted + " holds more than one block.");
    }
    return LContainerReadOK;
}

LContainerReadResult LContainerReader::Next(LContainerEntry& entry) {
    // Whatever the caller left of the previous entry's data is passed over first.
    LContainerReadResult skipped = SkipData();
    if (skipped == LContainerReadDamaged) {
        return skipped;
    }
    // counted means the header's count of files and links has been reached; after that only folder
    // entries are returned.
    bool counted = filesSeen >= fileCount;
    if (counted && offset == fileSize) {
        return LContainerReadEnd;
    }
    LContainerReadResult result = ReadEntryHead(entry);
    if (result == LContainerReadEnd && !counted) {
        return Damaged("it ends before its last entry.");
    }
    if (result != LContainerReadOK || entry.type == LContainerEntryFolder) {
        // Past the counted files only whole folder entries matter; a ragged tail is ignored.
        return counted && result == LContainerReadDamaged ? LContainerReadEnd : result;
    }
    if (counted) {
        return LContainerReadEnd;
    }
    unsigned char sizes[16];
    if (!ReadExact(sizes, sizeof sizes)) {
        return Damaged("it ends inside the entry \"" + entry.name + "\".");
    }
    // size is the content length and dataLength the stored, block-padded length: for example,
    // 10000 and 16384.
    entry.size = LLoadLE64(sizes);
    entry.dataLength = LLoadLE64(sizes + 8);
    if ((result = CheckData(entry)) != LContainerReadOK) {
        return result;
    }
    // Only files and links count here, matching the count in the header.
    ++filesSeen;
    dataLeft = entry.dataLength;
    contentLeft = entry.size;
    return LContainerReadOK;
}

LContainerReadResult LContainerReader::ReadBlock(unsigned char* block, uint32_t& contentBytes) {
    uint32_t read = 0;
    uint64_t content = 0;
    LContainerReadResult result = ReadData(block, 1, read, content);
    contentBytes = static_cast<uint32_t>(content);
    if (result == LContainerReadOK) {
        cipher->Decipher(block, kContainerBlockSize);
    }
    return result;
}

LContainerReadResult LContainerReader::ReadData(unsigned char* into, uint32_t blocks,
                                                uint32_t& read, uint64_t& contentBytes) {
    read = 0;
    contentBytes = 0;
    if (dataLeft == 0) {
        return LContainerReadEnd;
    }
    // The count is the smaller of the blocks asked for and the whole blocks left: asking for 4
    // with 3 left reads 3.
    const auto count =
        static_cast<uint32_t>(std::min<uint64_t>(blocks, dataLeft / kContainerBlockSize));
    const uint64_t length = uint64_t{count} * kContainerBlockSize;
    if (!ReadExact(into, length)) {
        // dataLeft is cleared so that the next SkipData does not seek past a read that already
        // failed.
        dataLeft = 0;
        return Damaged("it ends inside the data of an entry.");
    }
    dataLeft -= length;
    read = count;
    // With a size of 10000 read one block at a time, the first read yields 8192 content bytes and
    // the second 1808.
    contentBytes = std::min(contentLeft, length);
    contentLeft -= contentBytes;
    return LContainerReadOK;
}

LContainerReadResult LContainerReader::SkipData() {
    if (dataLeft == 0) {
        return LContainerReadOK;
    }
    // The unread data is seeked over instead of read; a target past fileSize is damage.
    uint64_t target = offset + dataLeft;
    dataLeft = 0;
    contentLeft = 0;
    if (target > fileSize || lseek(file.Get(), static_cast<off_t>(target), SEEK_SET) < 0) {
        return Damaged("it ends inside the data of an entry.");
    }
    offset = target;
    return LContainerReadOK;
}

LContainerReadResult LContainerReader::ReadLinkTarget(std::string& target) {
    target.clear();
    // A single block is enough because CheckData refuses links holding more than one.
    unsigned char block[kContainerBlockSize];
    uint32_t contentBytes = 0;
    LContainerReadResult result = ReadBlock(block, contentBytes);
    if (result == LContainerReadOK) {
        // The target ends at its zero byte, whatever the stored size claims.
        const char* text = reinterpret_cast<const char*>(block);
        target.assign(text, strnlen(text, kContainerBlockSize));
    }
    // A link with no data gives an empty target and OK.
    return result == LContainerReadEnd ? LContainerReadOK : result;
}
