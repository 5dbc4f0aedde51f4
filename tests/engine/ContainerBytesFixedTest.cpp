// The bytes of a container are fixed: the digests below were taken from containers written
// one 8192-byte block at a time, before content moved through the parallel pipeline. Sizes sit
// around the cipher block, the container block and the pipeline's chunk, and a tree of many
// small files crosses chunks and files alike.
#include "EncryptFixture.h"
#include "LEncryptWriteContainer.h"
#include "LFileDescriptor.h"
#include "LFileDigest.h"
#include "OneProcessor.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr size_t kMiB = size_t{1} << 20;
constexpr char kPassword[] = "pipeline password";

std::string Content(size_t length, unsigned seed) {
    std::string text(length, '\0');
    uint32_t state = seed * 2654435761u + 1;
    for (char& c : text) {
        state = state * 1664525u + 1013904223u;
        c = static_cast<char>(state >> 24);
    }
    return text;
}

// Runs the test inside a folder, so that the stored names (the paths as given) are the same
// on every machine.
class InsideFolder {
public:
    explicit InsideFolder(const std::string& folder) {
        char* old = getcwd(nullptr, 0);
        saved = old != nullptr ? old : "/";
        std::free(old);
        entered = chdir(folder.c_str()) == 0;
    }
    ~InsideFolder() {
        if (chdir(saved.c_str()) != 0) {
            std::abort();
        }
    }
    InsideFolder(const InsideFolder&) = delete;
    InsideFolder& operator=(const InsideFolder&) = delete;
    bool entered = false;

private:
    std::string saved;
};

// The fixed tree, relative to the current folder: top-level files of the boundary sizes, a
// link, and a folder with a subfolder holding 300 small files of mixed sizes.
void MakeTree(LCryptData& data) {
    const size_t sizes[] = {0, 1, 7, 8, 8191, 8192, 8193, kMiB - 1, kMiB, kMiB + 1, 3 * kMiB + 5};
    unsigned seed = 0;
    for (size_t size : sizes) {
        std::string name = "top-" + std::to_string(size);
        WriteAll(name, Content(size, ++seed));
        data.entryFiles.push_back(name);
    }
    ASSERT_EQ(symlink("top-8193", "top-link"), 0);
    data.entryFiles.push_back("top-link");
    for (int i = 0; i < 300; ++i) {
        std::string name = "tree/sub/small-" + std::to_string(i);
        WriteAll(name, Content(static_cast<size_t>(i) * 977 % 20000, ++seed));
        data.entryFiles.push_back(name);
    }
    WriteAll("tree/last", Content(2 * kMiB + 8191, ++seed));
    data.entryFiles.push_back("tree/last");
    // Newest first, as collecting finds them.
    data.folders.AddHead(LCryptFSFolder{"tree", "tree"});
    data.folders.AddHead(LCryptFSFolder{"tree/sub", "tree/sub"});
}

std::string Sha1(const std::string& path) {
    char digest[49] = {};
    return LSHA1FileCreateDigest(path, digest) == 0 ? digest : "(unreadable)";
}

}  // namespace

// Written through the run's container writer, then restored by the decrypt run, with worker
// threads and on one processor without them: the digests hold and the restored tree is the
// source tree.
TEST_F(EncryptTest, FixedTreeGivesFixedBytesAndRestoresWhole) {
    constexpr char kBlowfishSha1[] = "4dcf876d89ad0fe6fbf62dd9fe997736a18a3fdf";
    constexpr char kDesSha1[] = "d4ababc133f877f740a8367ece2266a706408b91";
    // Without threads the path is the same for both ciphers: one of them shows it.
    struct Case {
        LCipher algorithm;
        bool oneProcessor;
        const char* sha1;
    } cases[] = {
        {LCipher::Blowfish, false, kBlowfishSha1},
        {LCipher::DES, false, kDesSha1},
        {LCipher::Blowfish, true, kBlowfishSha1},
    };
    TestFolder source;
    InsideFolder inside(source.Path());
    ASSERT_TRUE(inside.entered);
    LCryptData tree;
    MakeTree(tree);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.oneProcessor ? "one processor, " : "") + "cipher " +
                     std::to_string(static_cast<int>(c.algorithm)));
        std::optional<OneProcessor> bind;
        if (c.oneProcessor) {
            bind.emplace();
            ASSERT_TRUE(bind->bound);
        }
        data = LCryptData{};
        data.entryFiles = tree.entryFiles;
        data.folders = tree.folders;
        data.algorithm = c.algorithm;
        data.password = kPassword;
        data.containerPath = work / "out.zel";
        {
            LFileDescriptor fd(
                open(data.containerPath.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
            LWriteFileRef output(fd.Get());
            ASSERT_EQ(LEncryptWriteContainer(process, data, output), LProcessResultSuccess);
            EXPECT_THAT(data.leftOut, ::testing::IsEmpty());
        }
        EXPECT_EQ(Sha1(data.containerPath), c.sha1);

        TestFolder restored;
        LCryptData decrypt;
        ASSERT_EQ(DecryptInto(restored.Path(), decrypt), LProcessResultSuccess)
            << decrypt.errorText;
        EXPECT_EQ(Snapshot(restored.Path()), Snapshot(source.Path()));
    }
}
