#include "LBlowfish.h"
#include "LChunkPipeline.h"
#include "LContainerReader.h"
#include "LContainerWriter.h"
#include "LEncryptFile.h"
#include "LFileDescriptor.h"
#include "LProcessInterfaceSilent.h"
#include "LProcessorCount.h"
#include "OneProcessor.h"
#include "TestFiles.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <atomic>
#include <cstring>

namespace {

// A stream of numbered chunks: chunk i holds i+1 blocks (at most a full chunk), each block
// filled with its chunk's number, and one piece naming the chunk.
struct Counting {
    uint32_t chunks;
    std::atomic<uint32_t> filled{0};

    bool Fill(LChunk<uint32_t>& chunk) {
        const uint32_t number = filled++;
        chunk.blocks = std::min(number + 1, kChunkBlocks);
        std::memset(chunk.bytes.get(), static_cast<int>(number & 0xFF),
                    size_t{chunk.blocks} * kContainerBlockSize);
        chunk.pieces.push_back(number);
        return number + 1 < chunks;
    }
};

// The blocks of chunk as one plain block would encipher them.
bool EncipheredAsNumbered(const LChunk<uint32_t>& chunk, const LBlowfishContext& key) {
    unsigned char plain[kContainerBlockSize];
    std::memset(plain, static_cast<int>(chunk.pieces[0] & 0xFF), sizeof plain);
    BlowfishEncryptBuffer(key, plain, sizeof plain);
    for (uint32_t block = 0; block < chunk.blocks; ++block) {
        if (std::memcmp(chunk.Block(block), plain, sizeof plain) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

TEST(ChunkPipeline, ProcessorsAreCountedFromTheAffinityMask) {
    EXPECT_GE(LProcessorCount(), 1u);
    OneProcessor one;
    ASSERT_TRUE(one.bound);
    EXPECT_EQ(LProcessorCount(), 1u);
}

// Every chunk arrives once, in order, enciphered, whatever the number of threads; the producer
// never runs more than the fixed number of chunks ahead of the caller; and a pipeline dropped
// halfway ends its threads.
TEST(ChunkPipeline, ChunksArriveInOrderCipheredAndBounded) {
    LContentCipher cipher(LCipher::Blowfish, "pipeline");
    LBlowfishContext key{};
    BlowfishInit(key, "pipeline");
    for (unsigned processors : {1u, 2u, 4u}) {
        for (uint32_t chunks : {1u, 3u, 40u}) {
            Counting source{chunks};
            uint32_t given = 0;
            {
                LChunkPipeline<uint32_t> pipeline(
                    [&](LChunk<uint32_t>& chunk) { return source.Fill(chunk); }, cipher,
                    LCipherDirection::Encipher, processors);
                while (LChunk<uint32_t>* chunk = pipeline.Next()) {
                    ASSERT_EQ(chunk->pieces, std::vector<uint32_t>{given}) << processors;
                    ASSERT_TRUE(EncipheredAsNumbered(*chunk, key)) << given;
                    ++given;
                    EXPECT_LE(source.filled.load(), given + 2 * processors + 2) << processors;
                    if (chunks == 40 && given == 5) {
                        break;
                    }
                }
            }
            EXPECT_EQ(given, chunks == 40 ? 5u : chunks) << processors;
        }
    }
}

// A stop asked for while every worker is busy with later chunks ends the entry before the next
// block is written: the output holds exactly the blocks accepted before the stop, and the entry
// records them as both its size and its data.
TEST(ChunkPipeline, StopWhileWorkersAreBusyEndsBeforeTheNextChunkIsWritten) {
    class StopAfterProgress : public LProcessInterfaceSilent {
    public:
        bool progressed = false;
        bool IsToStop() override { return progressed; }
        void SetProgress(double) override { progressed = true; }
    };
    TestFolder folder;
    const std::string source = folder / "large";
    {
        // 64 MiB, mostly a hole: far more than the chunks in flight.
        LFileDescriptor fd(open(source.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
        ASSERT_EQ(pwrite(fd.Get(), "start", 5, 0), 5);
        ASSERT_EQ(ftruncate(fd.Get(), off_t{64} << 20), 0);
    }
    for (LCipher algorithm : {LCipher::Blowfish, LCipher::DES}) {
        const std::string container = folder / "out.zel";
        LFileDescriptor fd(open(container.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
        LWriteFileRef output(fd.Get());
        StopAfterProgress process;
        double progress = 0;
        EXPECT_EQ(EncryptFile(process, source.c_str(), progress, 1, output, algorithm, "pw"),
                  LEncryptFileStopped);
        // Progress comes after 500 blocks; the query before the 501st says stop.
        const uint64_t kept = 500 * uint64_t{kContainerBlockSize};
        std::vector<unsigned char> bytes = ReadBytes(container);
        const size_t head = 8 + LContainerPaddedNameLength(static_cast<uint32_t>(source.size()));
        ASSERT_EQ(bytes.size(), head + 16 + kept);
        EXPECT_EQ(LLoadLE64(&bytes[head]), kept);
        EXPECT_EQ(LLoadLE64(&bytes[head + 8]), kept);
    }
}
