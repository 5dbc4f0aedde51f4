// The encrypt and decrypt runs end to end on real files, in this process: one
// large file and a tree of many small ones (bench/compare-container times the
// zel program itself beside the standard tools). The data comes from
// ZEL_BENCH_LARGE_FILE and ZEL_BENCH_TREE, or is made here (64 MiB, and 10,000
// files) when they are not set. A compressed encryption of 2,000 small files is
// measured too. Every case is timed on the wall clock, as the work is spread over
// threads (and, compressed, over the zip tool).
#include "LDecryptProcess.h"
#include "LEncryptProcess.h"
#include "LProcessInterfaceSilent.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// 64 << 20 is 67,108,864 bytes (64 MiB), written only when ZEL_BENCH_LARGE_FILE is unset or empty.
constexpr uintmax_t kDefaultLargeSize = 64u << 20;
// 100 folders of 100 files make the 10,000 generated files; PackableTree writes its own counts, 20
// and 100, as literals.
constexpr int kTreeFolders = 100;
constexpr int kTreeFilesPerFolder = 100;

// A folder for the benchmark's own files, removed at exit.
class Scratch {
public:
    // mkdtemp replaces the six X's in place and creates the folder; when it fails, path is left
    // empty.
    Scratch() {
        // TMPDIR counts only when set and non-empty; otherwise the folder goes under /var/tmp.
        const char* root = std::getenv("TMPDIR");
        std::string pattern =
            std::string(root != nullptr && *root ? root : "/var/tmp") + "/zelbench-XXXXXX";
        path = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    // The error_code form of remove_all reports failure through ignored instead of throwing a
    // filesystem_error.
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    std::string path;
};

// A function-local static: the folder is made on first use and removed when statics are destroyed
// after main returns, taking every generated file with it.
Scratch& ScratchFolder() {
    static Scratch scratch;
    return scratch;
}

// An unset variable and an empty one both give fallback.
std::string FromEnvironmentOr(const char* variable, const std::string& fallback) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0' ? value : fallback;
}

// Content that no cipher or file system shortcut treats specially.
void WritePattern(const std::string& path, uintmax_t size, unsigned seed) {
    std::ofstream out(path, std::ios::binary);
    // Data is made 64 KiB at a time, and the same seed always gives the same bytes.
    std::string block(1 << 16, '\0');
    uint32_t state = seed * 2654435761u + 1;
    for (uintmax_t written = 0; written < size; written += block.size()) {
        for (char& c : block) {
            // A linear congruential step in 32-bit unsigned arithmetic, which wraps; only the top
            // byte is kept for each character.
            state = state * 1664525u + 1013904223u;
            c = static_cast<char>(state >> 24);
        }
        // The last block is cut to what is left: for size 3000 the first pass writes 3000 of its
        // 65,536 bytes and the loop ends. Size 0 leaves an empty file.
        out.write(block.data(),
                  static_cast<std::streamsize>(std::min<uintmax_t>(block.size(), size - written)));
    }
}

const std::string& LargeFile() {
    // Runs once, on the first call. A path from the environment is used as it stands and is never
    // written, though the scratch folder is still created.
    static const std::string path = [] {
        std::string made = ScratchFolder().path + "/large.bin";
        std::string given = FromEnvironmentOr("ZEL_BENCH_LARGE_FILE", "");
        if (given.empty()) {
            WritePattern(made, kDefaultLargeSize, 1);
        }
        return given.empty() ? made : given;
    }();
    return path;
}

// 10,000 files of 1 to 8 KiB in 100 folders.
const std::string& Tree() {
    static const std::string path = [] {
        std::string given = FromEnvironmentOr("ZEL_BENCH_TREE", "");
        if (!given.empty()) {
            return given;
        }
        std::string made = ScratchFolder().path + "/tree";
        for (int folder = 0; folder < kTreeFolders; ++folder) {
            std::string sub = made + "/folder" + std::to_string(folder);
            fs::create_directories(sub);
            for (int file = 0; file < kTreeFilesPerFolder; ++file) {
                // Seeds run 0 to 9,999, and the size is 1024 plus seed*613 mod 7169, so 1024 to
                // 8192 bytes: seed 12 gives 7356 mod 7169 = 187, hence 1211 bytes.
                unsigned seed = static_cast<unsigned>(folder * kTreeFilesPerFolder + file);
                WritePattern(sub + "/file" + std::to_string(file), 1024 + seed * 613 % 7169, seed);
            }
        }
        return made;
    }();
    return path;
}

// 2,000 files of 1 to 8 KiB in 20 folders, with an extension so that they are packed.
const std::string& PackableTree() {
    static const std::string path = [] {
        std::string made = ScratchFolder().path + "/packable";
        for (int folder = 0; folder < 20; ++folder) {
            std::string sub = made + "/folder" + std::to_string(folder);
            fs::create_directories(sub);
            for (int file = 0; file < 100; ++file) {
                unsigned seed = static_cast<unsigned>(folder * 100 + file);
                // Same seeds and size formula as the generated tree, so each file matches its
                // namesake there in size and content; only the .txt name differs.
                WritePattern(sub + "/file" + std::to_string(file) + ".txt",
                             1024 + seed * 613 % 7169, seed);
            }
        }
        return made;
    }();
    return path;
}

// A plain file counts its own size; a folder counts every regular file at any depth below it.
uintmax_t BytesUnder(const std::string& path) {
    if (!fs::is_directory(path)) {
        return fs::file_size(path);
    }
    uintmax_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(path)) {
        if (entry.is_regular_file()) {
            total += entry.file_size();
        }
    }
    return total;
}

// Every case uses the same fixed password, and only LProcessResultSuccess counts as success;
// compress is passed through as given.
bool Encrypt(const std::string& item, const std::string& container, int compress = 0) {
    LCryptData data;
    data.items = {item};
    data.compress = compress;
    data.containerPath = container;
    data.password = "benchmark password";
    LEncryptProcess run{&data};
    LProcessInterfaceSilent silent;
    return Process(silent, run) == LProcessResultSuccess;
}

bool Decrypt(const std::string& container, const std::string& destination) {
    LCryptData data;
    data.containerPath = container;
    data.password = "benchmark password";
    data.destination = destination;
    data.quiet = 1;
    LDecryptProcess run{&data};
    LProcessInterfaceSilent silent;
    return Process(silent, run) == LProcessResultSuccess;
}

void EncryptCase(benchmark::State& state, const std::string& item, int compress = 0) {
    // Every iteration writes the same container. The bytes are counted after the loop, so walking
    // a tree is not timed: ten runs over the 64 MiB file report 640 MiB.
    const std::string container = ScratchFolder().path + "/out.zel";
    for (auto _ : state) {
        if (!Encrypt(item, container, compress)) {
            // After SkipWithError the timing loop must be left, hence the return.
            state.SkipWithError("encryption failed");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * BytesUnder(item)));
}

void DecryptCase(benchmark::State& state, const std::string& item) {
    // in.zel differs from the encryption cases' out.zel, and the container is made once, before
    // the timed loop.
    const std::string container = ScratchFolder().path + "/in.zel";
    const std::string destination = ScratchFolder().path + "/restored";
    if (!Encrypt(item, container)) {
        state.SkipWithError("encryption failed");
        return;
    }
    for (auto _ : state) {
        // Emptying and remaking the destination is left out of the time, so each decryption writes
        // into an empty folder.
        state.PauseTiming();
        fs::remove_all(destination);
        fs::create_directories(destination);
        state.ResumeTiming();
        if (!Decrypt(container, destination)) {
            state.SkipWithError("decryption failed");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * BytesUnder(item)));
    fs::remove_all(destination);
}

void BM_EncryptLargeFile(benchmark::State& state) {
    EncryptCase(state, LargeFile());
}
// Wall-clock time, as the work runs on other threads.
BENCHMARK(BM_EncryptLargeFile)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_DecryptLargeFile(benchmark::State& state) {
    DecryptCase(state, LargeFile());
}
BENCHMARK(BM_DecryptLargeFile)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_EncryptTree(benchmark::State& state) {
    EncryptCase(state, Tree());
}
BENCHMARK(BM_EncryptTree)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_EncryptTreeCompressed(benchmark::State& state) {
    EncryptCase(state, PackableTree(), 1);
}
BENCHMARK(BM_EncryptTreeCompressed)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_DecryptTree(benchmark::State& state) {
    DecryptCase(state, Tree());
}
BENCHMARK(BM_DecryptTree)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
