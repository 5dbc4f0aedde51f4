#pragma once

#include "LContainerFormat.h"
#include "LContentCipher.h"
#include "LProcessorCount.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

// Container blocks a chunk holds: large reads and writes, few hand-overs between threads.
constexpr uint32_t kChunkBlocks = 128;
// Without worker threads one thread reads, ciphers and writes each chunk in turn: a chunk
// that stays in the processor's cache serves it better than a large one.
constexpr uint32_t kInlineChunkBlocks = 8;
// Pieces a chunk may describe, so that a tree of empty files cannot run ahead unbounded.
constexpr size_t kChunkPieces = 1024;

enum class LCipherDirection { Encipher, Decipher };

// Whole container blocks of a stream, and the pieces of the stream, in order, that say what
// they are (Piece is the stream's own description: a file begins, some of its blocks, ...).
template <class Piece>
struct LChunk {
    std::unique_ptr<unsigned char[]> bytes{
        new unsigned char[size_t{kChunkBlocks} * kContainerBlockSize]};
    uint32_t blocks = 0;
    uint32_t capacity = kChunkBlocks;  // blocks a fill may put in, at most kChunkBlocks
    std::vector<Piece> pieces;

    unsigned char* Block(uint32_t index) const {
        return bytes.get() + size_t{index} * kContainerBlockSize;
    }
    uint32_t Room() const { return capacity - blocks; }
    bool Full() const { return blocks == capacity || pieces.size() >= kChunkPieces; }
};

// Moves a stream through three stages at once: a producer thread fills chunks ahead (reads),
// worker threads encipher or decipher their blocks, and the caller's thread takes the chunks in
// order (writes). A fixed number of chunks is in flight, so memory does not grow with the data.
// The threads touch only the chunks and the producer's own state, never the process interface.
// With one processor there are no threads: the caller's thread fills and ciphers each chunk
// when it asks for it.
template <class Piece>
class LChunkPipeline {
public:
    // Fills an empty chunk; false when nothing follows it.
    using Producer = std::function<bool(LChunk<Piece>&)>;

    LChunkPipeline(Producer fill, const LContentCipher& cipher, LCipherDirection way,
                   unsigned processors = LProcessorCount())
        : producer(std::move(fill)), inlineCipher(cipher), direction(way) {
        if (processors > 1) {
            Start(cipher, processors);
        }
        if (threads.empty()) {
            slots.resize(1);
            slots[0].chunk.capacity = kInlineChunkBlocks;
        }
    }

    ~LChunkPipeline() { StopThreads(); }

    LChunkPipeline(const LChunkPipeline&) = delete;
    LChunkPipeline& operator=(const LChunkPipeline&) = delete;

    // The next chunk in stream order, its blocks ciphered; nullptr after the last. The chunk
    // returned before is given back and must not be used any more.
    LChunk<Piece>* Next() { return threads.empty() ? NextInline() : NextThreaded(); }

private:
    enum class State { Free, Filled, Ready };
    struct Slot {
        LChunk<Piece> chunk;
        State state = State::Free;
    };

    void Start(const LContentCipher& cipher, unsigned processors) {
        slots.resize(2 * size_t{processors} + 2);
        try {
            for (unsigned i = 0; i < processors; ++i) {
                threads.emplace_back([this, cipher] { Work(cipher); });
            }
            // Last, so that nothing was read when a thread could not be had.
            threads.emplace_back([this] { Produce(); });
        } catch (const std::system_error&) {
            // No threads to be had: the caller's thread does it all.
            StopThreads();
            threads.clear();
            slots.clear();
            cancelled = false;
        }
    }

    void StopThreads() {
        {
            std::lock_guard lock(mutex);
            cancelled = true;
        }
        changed.notify_all();
        for (std::thread& thread : threads) {
            thread.join();
        }
    }

    void Cipher(LContentCipher& cipher, LChunk<Piece>& chunk) const {
        const unsigned length = chunk.blocks * kContainerBlockSize;
        if (direction == LCipherDirection::Encipher) {
            cipher.Encipher(chunk.bytes.get(), length);
        } else {
            cipher.Decipher(chunk.bytes.get(), length);
        }
    }

    LChunk<Piece>* NextInline() {
        if (ended) {
            return nullptr;
        }
        LChunk<Piece>& chunk = slots[0].chunk;
        chunk.blocks = 0;
        chunk.pieces.clear();
        ended = !producer(chunk);
        Cipher(inlineCipher, chunk);
        return &chunk;
    }

    LChunk<Piece>* NextThreaded() {
        std::unique_lock lock(mutex);
        if (given > 0) {
            slots[(given - 1) % slots.size()].state = State::Free;
            changed.notify_all();
        }
        Slot& slot = slots[given % slots.size()];
        changed.wait(lock, [&] { return given == total || slot.state == State::Ready; });
        if (given == total) {
            return nullptr;
        }
        ++given;
        return &slot.chunk;
    }

    void Produce() {
        for (uint64_t sequence = 0;; ++sequence) {
            Slot& slot = slots[sequence % slots.size()];
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return cancelled || slot.state == State::Free; });
                if (cancelled) {
                    return;
                }
            }
            slot.chunk.blocks = 0;
            slot.chunk.pieces.clear();
            const bool more = producer(slot.chunk);
            {
                std::lock_guard lock(mutex);
                slot.state = State::Filled;
                waiting.push_back(sequence);
                if (!more) {
                    total = sequence + 1;
                }
            }
            changed.notify_all();
            if (!more) {
                return;
            }
        }
    }

    void Work(LContentCipher cipher) {
        for (;;) {
            uint64_t sequence = 0;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return cancelled || !waiting.empty(); });
                if (cancelled) {
                    return;
                }
                sequence = waiting.front();
                waiting.erase(waiting.begin());
            }
            Slot& slot = slots[sequence % slots.size()];
            Cipher(cipher, slot.chunk);
            {
                std::lock_guard lock(mutex);
                slot.state = State::Ready;
            }
            changed.notify_all();
        }
    }

    Producer producer;
    LContentCipher inlineCipher;
    const LCipherDirection direction;
    std::vector<Slot> slots;
    std::vector<std::thread> threads;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<uint64_t> waiting;  // filled chunks no worker has taken yet, oldest first
    uint64_t given = 0;             // chunks handed to the caller
    uint64_t total = UINT64_MAX;    // chunks in the stream, once the producer has ended it
    bool cancelled = false;
    bool ended = false;  // without threads: the producer has ended the stream
};
