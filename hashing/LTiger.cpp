/*
 * Hashes a byte stream into a 24-byte digest written out as text. LTigerInit sets three 64-bit
 * state words and empties the pending buffer. LTigerUpdate lets that buffer pass whole 64-byte
 * blocks to ProcessBlocks, and LTigerFinal has it finish the last blocks before the state is
 * stored little-endian and handed to LDigestWriteText. Each block is read as eight little-endian
 * words and mixed in by three passes with multipliers 5, 7 and 9, with a key schedule between
 * passes, then combined with the state it started from.
 */
#include "LTiger.h"

#include "LByteOrder.h"
#include "LDigestText.h"
#include "LTigerTables.h"

namespace {

// Index 0 is the least significant byte: for word 0x1122, index 0 gives 0x22 and index 1 gives
// 0x11.
inline unsigned Byte(uint64_t word, int index) {
    return static_cast<unsigned>(word >> (8 * index)) & 0xFF;
}

template <uint64_t Multiplier>
inline void Round(uint64_t& a, uint64_t& b, uint64_t& c, uint64_t x) {
    c ^= x;
    // The even bytes of c are subtracted from a and the odd bytes are added to b, using the four
    // tables in opposite orders.
    a -= LTigerTable[0][Byte(c, 0)] ^ LTigerTable[1][Byte(c, 2)] ^ LTigerTable[2][Byte(c, 4)] ^
         LTigerTable[3][Byte(c, 6)];
    b += LTigerTable[3][Byte(c, 1)] ^ LTigerTable[2][Byte(c, 3)] ^ LTigerTable[1][Byte(c, 5)] ^
         LTigerTable[0][Byte(c, 7)];
    // The product wraps modulo 2^64, as all the arithmetic here does.
    b *= Multiplier;
}

template <uint64_t Multiplier>
inline void Pass(uint64_t& a, uint64_t& b, uint64_t& c, const uint64_t (&x)[8]) {
    Round<Multiplier>(a, b, c, x[0]);
    // The three words swap roles each round, so the a of one round becomes the c of the next and
    // every word is xored with message words in turn.
    Round<Multiplier>(b, c, a, x[1]);
    Round<Multiplier>(c, a, b, x[2]);
    Round<Multiplier>(a, b, c, x[3]);
    Round<Multiplier>(b, c, a, x[4]);
    Round<Multiplier>(c, a, b, x[5]);
    Round<Multiplier>(a, b, c, x[6]);
    Round<Multiplier>(b, c, a, x[7]);
}

// Mixes the eight message words in place, each from its neighbours, so the next pass sees words
// derived from this whole block.
inline void KeySchedule(uint64_t (&x)[8]) {
    x[0] -= x[7] ^ 0xA5A5A5A5A5A5A5A5ULL;
    x[1] ^= x[0];
    x[2] += x[1];
    x[3] -= x[2] ^ (~x[1] << 19);
    x[4] ^= x[3];
    x[5] += x[4];
    x[6] -= x[5] ^ (~x[4] >> 23);
    x[7] ^= x[6];
    x[0] += x[7];
    x[1] -= x[0] ^ (~x[7] << 19);
    x[2] ^= x[1];
    x[3] += x[2];
    x[4] -= x[3] ^ (~x[2] >> 23);
    x[5] ^= x[4];
    x[6] += x[5];
    x[7] -= x[6] ^ 0x0123456789ABCDEFULL;
}

// Works on local copies and writes the state back once; data must hold 64 * count bytes, and a
// count of 0 leaves the state as it was.
void ProcessBlocks(uint64_t state[3], const unsigned char* data, size_t count) {
    uint64_t a = state[0], b = state[1], c = state[2];
    for (; count > 0; --count, data += 64) {
        uint64_t x[8];
        for (int i = 0; i < 8; ++i) {
            x[i] = LLoadLE64(data + 8 * i);
        }
        // Kept so the result of the three passes can be folded back into the state the block
        // started from.
        const uint64_t a0 = a, b0 = b, c0 = c;
        Pass<5>(a, b, c, x);
        KeySchedule(x);
        // Each pass starts the rotation from a different word: a, then c, then b.
        Pass<7>(c, a, b, x);
        KeySchedule(x);
        Pass<9>(b, c, a, x);
        // Combines the new and old state with xor, subtraction and addition.
        a ^= a0;
        b -= b0;
        c += c0;
    }
    state[0] = a;
    state[1] = b;
    state[2] = c;
}

}  // namespace

void LTigerInit(LTigerContext& context) {
    context.state[0] = 0x0123456789ABCDEFULL;
    context.state[1] = 0xFEDCBA9876543210ULL;
    context.state[2] = 0xF096A5B4C3B2E187ULL;
    context.pending = LDigestBuffer{};
}

void LTigerUpdate(LTigerContext& context, const void* data, size_t length) {
    LDigestBufferUpdate(context.pending, data, length,
                        [&](const unsigned char* blocks, size_t count) {
                            ProcessBlocks(context.state, blocks, count);
                        });
}

void LTigerFinal(LTigerContext& context, char* result) {
    LDigestBufferFinish(context.pending, 0x01, false,
                        [&](const unsigned char* blocks, size_t count) {
                            ProcessBlocks(context.state, blocks, count);
                        });
    // Three state words of 8 bytes each.
    unsigned char digest[24];
    for (int i = 0; i < 3; ++i) {
        LStoreLE64(context.state[i], digest + 8 * i);
    }
    LDigestWriteText(digest, sizeof digest, result);
}
