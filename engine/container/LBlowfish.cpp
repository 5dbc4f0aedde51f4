/*
 * Provides Blowfish in electronic-codebook mode for containers, with each 8-byte block read as two
 * little-endian 32-bit halves. BlowfishInit starts from the fixed initial P and S tables and XORs
 * the key into P. It then enciphers a running block again and again to overwrite P and then every
 * S-box. Buffers are ciphered in place: CryptBuffer takes groups of four blocks through
 * EncipherLanes or DecipherLanes side by side, then any remaining blocks one at a time. Bytes
 * after the last whole block are left as they are.
 */
#include "LBlowfish.h"

#include "LBlowfishTables.h"

#include <cstring>

namespace {

// Byte 0 is the least significant, so the bytes 01 02 03 04 load as 0x04030201 on any host.
uint32_t LoadLittleEndian(const unsigned char* bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
           uint32_t(bytes[3]) << 24;
}

void StoreLittleEndian(unsigned char* bytes, uint32_t value) {
    bytes[0] = static_cast<unsigned char>(value);
    bytes[1] = static_cast<unsigned char>(value >> 8);
    bytes[2] = static_cast<unsigned char>(value >> 16);
    bytes[3] = static_cast<unsigned char>(value >> 24);
}

// This is the round function. The top byte of x indexes S[0] and the lowest indexes S[3]; the
// additions wrap modulo 2^32.
inline uint32_t F(const LBlowfishContext& context, uint32_t x) {
    return ((context.S[0][x >> 24] + context.S[1][(x >> 16) & 0xFF]) ^
            context.S[2][(x >> 8) & 0xFF]) +
           context.S[3][x & 0xFF];
}

// Blocks are independent in this mode, so kLanes of them go through the rounds side by side:
// the table look-ups of one lane then overlap the latency of the others.
template <int kLanes>
inline void EncipherLanes(const LBlowfishContext& context, uint32_t (&left)[kLanes],
                          uint32_t (&right)[kLanes]) {
    uint32_t l[kLanes];
    uint32_t r[kLanes];
    for (int lane = 0; lane < kLanes; ++lane) {
        l[lane] = left[lane] ^ context.P[0];
        r[lane] = right[lane];
    }
    // Each pass does two rounds, so eight passes make sixteen rounds using P[1] to P[16]. The
    // final swap is folded into the store below, where left takes r ^ P[17].
    for (int i = 1; i < 16; i += 2) {
        for (int lane = 0; lane < kLanes; ++lane) {
            r[lane] ^= F(context, l[lane]) ^ context.P[i];
        }
        for (int lane = 0; lane < kLanes; ++lane) {
            l[lane] ^= F(context, r[lane]) ^ context.P[i + 1];
        }
    }
    for (int lane = 0; lane < kLanes; ++lane) {
        left[lane] = r[lane] ^ context.P[17];
        right[lane] = l[lane];
    }
}

template <int kLanes>
inline void DecipherLanes(const LBlowfishContext& context, uint32_t (&left)[kLanes],
                          uint32_t (&right)[kLanes]) {
    uint32_t l[kLanes];
    uint32_t r[kLanes];
    for (int lane = 0; lane < kLanes; ++lane) {
        l[lane] = left[lane] ^ context.P[17];
        r[lane] = right[lane];
    }
    // These are the same rounds with P walked backwards, from P[17] down to P[0], which undoes
    // EncipherLanes exactly.
    for (int i = 16; i > 1; i -= 2) {
        for (int lane = 0; lane < kLanes; ++lane) {
            r[lane] ^= F(context, l[lane]) ^ context.P[i];
        }
        for (int lane = 0; lane < kLanes; ++lane) {
            l[lane] ^= F(context, r[lane]) ^ context.P[i - 1];
        }
    }
    for (int lane = 0; lane < kLanes; ++lane) {
        left[lane] = r[lane] ^ context.P[0];
        right[lane] = l[lane];
    }
}

template <int kLanes, bool kEncipher>
inline void CryptLanes(const LBlowfishContext& context, unsigned char* blocks) {
    uint32_t left[kLanes];
    uint32_t right[kLanes];
    for (int lane = 0; lane < kLanes; ++lane) {
        // The left half comes from a block's first four bytes and the right half from the next
        // four.
        left[lane] = LoadLittleEndian(blocks + 8 * lane);
        right[lane] = LoadLittleEndian(blocks + 8 * lane + 4);
    }
    if constexpr (kEncipher) {
        EncipherLanes<kLanes>(context, left, right);
    } else {
        DecipherLanes<kLanes>(context, left, right);
    }
    for (int lane = 0; lane < kLanes; ++lane) {
        StoreLittleEndian(blocks + 8 * lane, left[lane]);
        StoreLittleEndian(blocks + 8 * lane + 4, right[lane]);
    }
}

template <bool kEncipher>
void CryptBuffer(const LBlowfishContext& context, unsigned char* buffer, unsigned int length) {
    constexpr int kLanes = 4;
    // For example, a length of 45 gives 5 blocks: one group of four, then one single block, with
    // the last 5 bytes untouched.
    const unsigned int blocks = length / 8;
    unsigned int block = 0;
    for (; block + kLanes <= blocks; block += kLanes) {
        CryptLanes<kLanes, kEncipher>(context, buffer + 8 * block);
    }
    for (; block < blocks; ++block) {
        CryptLanes<1, kEncipher>(context, buffer + 8 * block);
    }
}

// The key bytes taken cyclically, four at a time, most significant first.
uint32_t NextKeyWord(const unsigned char* key, size_t length, size_t& position) {
    uint32_t word = 0;
    for (int i = 0; i < 4; ++i) {
        // The position wraps modulo the key length, so the key "abc" gives the bytes a b c a and
        // then b c a b.
        word = word << 8 | key[position];
        position = (position + 1) % length;
    }
    return word;
}

}  // namespace

void BlowfishInit(LBlowfishContext& context, const char* key) {
    const size_t length = std::strlen(key);
    // Returning here also keeps the modulo in NextKeyWord from dividing by zero.
    if (length == 0) {
        return;
    }
    // Starting from the fixed tables means re-keying a used context gives the same result as
    // keying a fresh one.
    std::memcpy(context.P, kBlowfishInitialP, sizeof context.P);
    std::memcpy(context.S, kBlowfishInitialS, sizeof context.S);
    const auto* bytes = reinterpret_cast<const unsigned char*>(key);
    size_t position = 0;
    // P's 18 words take 72 key bytes in all, so bytes past the 72nd never take effect.
    for (uint32_t& word : context.P) {
        word ^= NextKeyWord(bytes, length, position);
    }
    // Each encipherment of the running block replaces the next two words: first all of P,
    // then the S-boxes in order.
    uint32_t left[1] = {0};
    uint32_t right[1] = {0};
    // The block starts at zero and carries over between steps, and each encipherment already uses
    // the words replaced so far. P takes 9 encipherments and the S-boxes 512.
    for (int i = 0; i < 18; i += 2) {
        EncipherLanes<1>(context, left, right);
        context.P[i] = left[0];
        context.P[i + 1] = right[0];
    }
    for (auto& box : context.S) {
        for (int i = 0; i < 256; i += 2) {
            EncipherLanes<1>(context, left, right);
            box[i] = left[0];
            box[i + 1] = right[0];
        }
    }
}

void BlowfishEncryptBuffer(const LBlowfishContext& context, unsigned char* buffer,
                           unsigned int length) {
    CryptBuffer<true>(context, buffer, length);
}

void BlowfishDecryptBuffer(const LBlowfishContext& context, unsigned char* buffer,
                           unsigned int length) {
    CryptBuffer<false>(context, buffer, length);
}
