/*
 * Offers cheap checks on a container path before any full read. LContainerTestPassword reads only
 * the check length and the check. LContainerProbe reads only the first 8 bytes, and
 * LContainerTestExtension looks only at the name.
 */
#include "LContainerProbe.h"

#include "LContainerFormat.h"
#include "LContainerHeader.h"
#include "LFileDescriptor.h"
#include "LPath.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

bool LContainerTestPassword(const std::string& path, const char* password) {
    // With O_NONBLOCK, opening a FIFO read-only returns at once instead of waiting for a writer.
    LFileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    unsigned char length[4];
    // The length word at offset 20 must say 32 before the 32 check bytes at offset 24 are read.
    if (!file.IsOpen() || pread(file.Get(), length, 4, kContainerCheckOffset) != 4 ||
        LLoadLE32(length) != kContainerCheckLength) {
        return false;
    }
    unsigned char check[kContainerCheckLength];
    return pread(file.Get(), check, sizeof check, kContainerCheckOffset + 4) ==
               static_cast<ssize_t>(sizeof check) &&
           LContainerCheckMatches(check, password);
}

bool LContainerProbe(const std::string& path, std::string& reason) {
    LFileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    unsigned char head[8];
    // A result of -1 marks a file that could not be opened or read, keeping it apart from a short
    // or foreign file, and errno still holds the reason.
    const ssize_t got = file.IsOpen() ? pread(file.Get(), head, sizeof head, 0) : -1;
    if (got < 0) {
        reason = "Could not open \"" + path + "\": " + std::strerror(errno) + ".";
        return false;
    }
    // A file shorter than 8 bytes is reported as not a container, not as an open error.
    if (got != static_cast<ssize_t>(sizeof head) || std::memcmp(head, kContainerMagic, 4) != 0 ||
        std::memcmp(head + 4, kContainerVersion, 4) != 0) {
        reason = "Not a ZEL or CRY container: \"" + path + "\".";
        return false;
    }
    return true;
}

bool LContainerTestExtension(const std::string& path) {
    // The extension is compared with its dot and in any case, so "A.ZEL" passes.
    const std::string extension = LPathGetExtension(path);
    return strcasecmp(extension.c_str(), ".zel") == 0 || strcasecmp(extension.c_str(), ".cry") == 0;
}
