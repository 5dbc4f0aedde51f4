/*
 * Each load copies the bytes with memcpy, which needs no alignment, then swaps them only when the
 * host's order differs from the one wanted. Each store swaps its by-value copy first, then copies
 * it out. LLoadBE16 instead builds its word from the two bytes by shifting.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// Word loads and stores in a fixed byte order whatever the host's: the digests and the
// container format both use them, DNS messages the big-endian 16-bit words.

inline uint16_t LLoadBE16(const unsigned char* bytes) {
    // bytes[0] is the high byte: {0x12, 0x34} gives 0x1234.
    return static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
}

inline uint32_t LLoadLE32(const unsigned char* bytes) {
    uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    // On a little-endian host, {0x01, 0x00, 0x00, 0x00} is returned as 1 with no swap; on a
    // big-endian host it is swapped to give the same 1.
    return std::endian::native == std::endian::little ? word : __builtin_bswap32(word);
}

inline uint32_t LLoadBE32(const unsigned char* bytes) {
    uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return std::endian::native == std::endian::big ? word : __builtin_bswap32(word);
}

inline uint64_t LLoadLE64(const unsigned char* bytes) {
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return std::endian::native == std::endian::little ? word : __builtin_bswap64(word);
}

inline void LStoreLE32(uint32_t word, unsigned char* bytes) {
    // Only the parameter's copy is swapped; the caller's value does not change.
    word = std::endian::native == std::endian::little ? word : __builtin_bswap32(word);
    std::memcpy(bytes, &word, sizeof word);
}

inline void LStoreBE32(uint32_t word, unsigned char* bytes) {
    word = std::endian::native == std::endian::big ? word : __builtin_bswap32(word);
    std::memcpy(bytes, &word, sizeof word);
}

inline void LStoreLE64(uint64_t word, unsigned char* bytes) {
    word = std::endian::native == std::endian::little ? word : __builtin_bswap64(word);
    std::memcpy(bytes, &word, sizeof word);
}

inline void LStoreBE64(uint64_t word, unsigned char* bytes) {
    word = std::endian::native == std::endian::big ? word : __builtin_bswap64(word);
    std::memcpy(bytes, &word, sizeof word);
}
