/*
 * Writes the container header and checks a password against the check stored in it. The check is
 * the MD5 hexadecimal text of the password with each byte XORed with kContainerCheckMask. The file
 * count is written as 0 first and patched later by LContainerWriteFileCount.
 */
#include "LContainerHeader.h"

#include "LContainerFormat.h"
#include "LMD5.h"

#include <unistd.h>
#include <cctype>

void LContainerPasswordCheck(const char* password, unsigned char check[32]) {
    char digest[49];
    LMD5CreateDigest(password, digest);
    for (uint32_t i = 0; i < kContainerCheckLength; ++i) {
        check[i] = static_cast<unsigned char>(digest[i]) ^ kContainerCheckMask;
    }
}

bool LContainerCheckMatches(const unsigned char* stored, const char* password) {
    unsigned char expected[kContainerCheckLength];
    LContainerPasswordCheck(password, expected);
    for (uint32_t i = 0; i < kContainerCheckLength; ++i) {
        // Both sides are unmasked before lowercasing, so a stored 'A' and an expected 'a' match.
        int mine = std::tolower(expected[i] ^ kContainerCheckMask);
        int theirs = std::tolower(stored[i] ^ kContainerCheckMask);
        if (mine != theirs) {
            return false;
        }
    }
    return true;
}

bool LContainerWriteHeader(LWriteFileRef& output, LCipher algorithm, const char* password) {
    unsigned char check[kContainerCheckLength];
    LContainerPasswordCheck(password, check);
    // The on-disk layout is: magic at bytes 0-3, version 4-7, file count 8-11, algorithm 12-15,
    // reserved 16-19, check length 20-23 and the check itself at 24-55.
    return output.Write(kContainerMagic, 4) && output.Write(kContainerVersion, 4) &&
           output.WriteUInt32(0) && output.WriteUInt32(static_cast<uint32_t>(algorithm)) &&
           output.WriteUInt32(0) && output.WriteUInt32(kContainerCheckLength) &&
           output.Write(check, sizeof check);
}

bool LContainerWriteFileCount(LWriteFileRef& output, uint32_t count) {
    // A negative position fails before any seek, so the file is never left positioned at the
    // count.
    int64_t end = output.Position();
    return end >= 0 && output.Seek(kContainerFileCountOffset) && output.WriteUInt32(count) &&
           output.Seek(end);
}
