#pragma once

#include "LByteOrder.h"

#include <cstdint>

// Fixed facts of the container layout, which README.md in this folder describes byte by byte.
// Every integer is little-endian on disk.
constexpr unsigned char kContainerMagic[4] = {0x20, 0x52, 0x4F, 0x51};    // "QOR " read big-endian
constexpr unsigned char kContainerVersion[4] = {0x20, 0x30, 0x2E, 0x31};  // "1.0 " read big-endian
constexpr uint32_t kContainerCheckLength = 32;                            // MD5 as hexadecimal text
constexpr uint32_t kContainerHeaderSize = 24 + kContainerCheckLength;
constexpr uint32_t kContainerFileCountOffset = 8;
constexpr uint32_t kContainerCheckOffset = 20;
constexpr uint32_t kContainerBlockSize = 8192;
constexpr uint32_t kContainerMaxNameLength = 259;
// A link's content is its target and a zero byte; one block is all a writer ever produces.
constexpr uint64_t kContainerMaxLinkData = kContainerBlockSize;
constexpr unsigned char kContainerCheckMask = 0xFE;
// Entry names are always enciphered with Blowfish under this fixed key, whatever cipher
// protects the content.
constexpr char kEntryNameKey[] = "0x5c0x1e0x9b0x660xd20x38";

// The content cipher a header names. Readers take any value but 0 as DES.
enum class LCipher : uint32_t {
    Blowfish = 0,
    DES = 1,
};

enum LContainerEntryType : uint32_t {
    LContainerEntryFile = 0,
    LContainerEntryFolder = 1,
    LContainerEntryLink = 2,
};

// The name length rounded up to whole cipher blocks.
constexpr uint32_t LContainerPaddedNameLength(uint32_t length) {
    return (length + 7u) & ~7u;
}
