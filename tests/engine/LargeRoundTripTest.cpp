#include "EncryptFixture.h"
#include "LFileDescriptor.h"
#include "LFileDigest.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr off_t kGiB = off_t{1} << 30;

// A file of size bytes, mostly a hole, with a different mark at every mebibyte and across each
// chunk boundary, so that a block lost, doubled or put out of order changes its digest.
bool MakeMarkedFile(const std::string& path, off_t size) {
    LFileDescriptor fd(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (!fd.IsOpen() || ftruncate(fd.Get(), size) != 0) {
        return false;
    }
    for (off_t at = 0; at + 64 < size; at += off_t{1} << 20) {
        std::string mark = "<" + std::to_string(at) + ">";
        off_t where = at == 0 ? 0 : at - static_cast<off_t>(mark.size() / 2);
        if (pwrite(fd.Get(), mark.data(), mark.size(), where) !=
            static_cast<ssize_t>(mark.size())) {
            return false;
        }
    }
    return true;
}

std::string Sha1(const std::string& path) {
    char digest[49] = {};
    return LSHA1FileCreateDigest(path, digest) == 0 ? digest : "(unreadable)";
}

}  // namespace

// A 1 GiB file goes through the encrypt and decrypt runs and comes back with its digest.
TEST_F(EncryptTest, OneGibibyteFileRoundTripKeepsItsDigest) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a gibibyte of cipher work is for the release tree";
#endif
    const std::string source = work / "large.bin";
    ASSERT_TRUE(MakeMarkedFile(source, kGiB + 5));
    data.items = {source};
    data.containerPath = work / "out/large.zel";
    ASSERT_EQ(Run(), LProcessResultSuccess) << data.errorText;
    TestFolder restored;
    LCryptData decrypt;
    ASSERT_EQ(DecryptInto(restored.Path(), decrypt), LProcessResultSuccess) << decrypt.errorText;
    std::filesystem::remove(data.containerPath);
    EXPECT_EQ(Sha1(restored / "large.bin"), Sha1(source));
    EXPECT_EQ(std::filesystem::file_size(restored / "large.bin"), static_cast<uintmax_t>(kGiB + 5));
}
