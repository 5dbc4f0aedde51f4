/*
 * Tests the container writer functions and EncryptFile against bytes built by hand with
 * ContainerBytes, then reads the results back with LContainerReader. Output opens a truncated file
 * and wraps its descriptor in the LWriteFileRef that every writer call takes. Recorder keeps the
 * progress values and the line-1 status texts a run reports, and it can answer stop after a set
 * number of queries. The cases cover the header and its file count, folder entries and name
 * padding, content blocks and links. They also cover DES passwords that share a prefix, unreadable
 * and empty files, long paths, stopping, failed writes and how often progress is reported.
 */
#include "ContainerBytes.h"
#include "LContainerHeader.h"
#include "LContainerReader.h"
#include "LContainerWriter.h"
#include "LEncryptFile.h"
#include "LFileDescriptor.h"
#include "LProcessInterfaceSilent.h"
#include "TestFiles.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <fstream>
#include <sstream>

namespace {

// Byte i is (7i + 3) mod 256: 3, 10, 17, and so on. The pattern repeats every 256 bytes and is not
// all zeros, so zero padding in the output cannot pass for content.
std::string Pattern(size_t length) {
    std::string text(length, '\0');
    for (size_t i = 0; i < length; ++i) {
        text[i] = static_cast<char>((i * 7 + 3) & 0xFF);
    }
    return text;
}

// A container being written into a test folder.
class Output {
public:
    // Members are initialised in declaration order, so fd is open before ref takes its descriptor.
    explicit Output(const std::string& file)
        : path(file),
          fd(open(file.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)),
          ref(fd.Get()) {}
    std::string path;
    LFileDescriptor fd;
    LWriteFileRef ref;
};

// Counts what a run reports and can ask it to stop after a number of stop queries.
class Recorder : public LProcessInterfaceSilent {
public:
    // A negative value never asks for a stop and counts no queries.
    int stopAfter = -1;
    int queries = 0;
    std::vector<double> progress;
    std::vector<std::string> status;
    // queries is compared before it is incremented. With stopAfter 2, queries 0 and 1 answer false
    // and the third query answers true.
    bool IsToStop() override { return stopAfter >= 0 && queries++ >= stopAfter; }
    void SetProgress(double fraction) override { progress.push_back(fraction); }
    void SetStatus(const char* text, int line) override {
        if (line == 1) {
            status.push_back(text);
        }
    }
};

}  // namespace

class ContainerLayout : public ::testing::TestWithParam<LCipher> {};

// Header, a folder entry, a file of 8193 bytes and a link, built by hand from the layout and
// compared with what the writer makes; then read back.
TEST_P(ContainerLayout, WriterProducesTheLayoutByteForByte) {
    const LCipher algorithm = GetParam();
    TestFolder folder;
    const std::string file = folder / "x.bin";
    const std::string link = folder / "ln";
    const std::string content = Pattern(8193);
    std::ofstream(file, std::ios::binary) << content;
    // The link's target "x" is stored as file content with its terminating zero, two bytes (see
    // the expected entry below).
    ASSERT_EQ(symlink("x", link.c_str()), 0);

    Output out(folder / "out.zel");
    Recorder process;
    double progress = 0;
    // The header is written before the number of files is known. The count written afterwards ends
    // up in it, as the expected header built with count 2 shows.
    ASSERT_TRUE(LContainerWriteHeader(out.ref, algorithm, "secret"));
    ASSERT_TRUE(LContainerWriteFolderEntry(out.ref, "Docs"));
    // Each call adds its share of 0.5 to progress, so the two files bring it from 0 to 1.0.
    EXPECT_EQ(EncryptFile(process, file.c_str(), progress, 0.5, out.ref, algorithm, "secret"),
              LEncryptFileWritten);
    EXPECT_EQ(EncryptFile(process, link.c_str(), progress, 0.5, out.ref, algorithm, "secret"),
              LEncryptFileWritten);
    ASSERT_TRUE(LContainerWriteFileCount(out.ref, 2));
    EXPECT_DOUBLE_EQ(progress, 1.0);
    EXPECT_EQ(process.status, (std::vector<std::string>{"x.bin", "ln"}));

    ContainerBytes expected;
    // Entry types: folder 1, file 0, link 2. The folder entry has a head only and no sizes or
    // content.
    expected.Header(2, static_cast<uint32_t>(algorithm), kSecretMD5)
        .EntryHead(1, "Docs")
        .FileEntry(0, file, content, static_cast<uint32_t>(algorithm), "secret")
        .FileEntry(2, link, std::string("x\0", 2), static_cast<uint32_t>(algorithm), "secret");
    std::vector<unsigned char> written = ReadBytes(out.path);
    ASSERT_EQ(written.size(), expected.bytes.size());
    EXPECT_TRUE(written == expected.bytes);
    EXPECT_EQ(std::vector<unsigned char>(written.begin(), written.begin() + 8),
              (std::vector<unsigned char>{0x20, 0x52, 0x4F, 0x51, 0x20, 0x30, 0x2E, 0x31}));

    LContainerReader reader;
    ASSERT_EQ(reader.Open(out.path, "secret"), LContainerReadOK);
    EXPECT_EQ(reader.FileCount(), 2u);
    EXPECT_EQ(reader.Algorithm(), algorithm);
    LContainerEntry entry;
    ASSERT_EQ(reader.Next(entry), LContainerReadOK);
    EXPECT_EQ(entry.type, LContainerEntryFolder);
    EXPECT_EQ(entry.name, "Docs");
    ASSERT_EQ(reader.Next(entry), LContainerReadOK);
    EXPECT_EQ(entry.type, LContainerEntryFile);
    EXPECT_EQ(entry.name, file);
    EXPECT_EQ(entry.size, 8193u);
    // 8193 bytes need two 8192-byte blocks, so the stored data is 16384 bytes while the size stays
    // 8193.
    EXPECT_EQ(entry.dataLength, 16384u);
    std::string restored;
    unsigned char block[8192];
    uint32_t used = 0;
    // Each block reports how many of its bytes are content: 8192 for the first block and 1 for the
    // last.
    while (reader.ReadBlock(block, used) == LContainerReadOK) {
        restored.append(reinterpret_cast<char*>(block), used);
    }
    EXPECT_EQ(restored, content);
    ASSERT_EQ(reader.Next(entry), LContainerReadOK);
    EXPECT_EQ(entry.type, LContainerEntryLink);
    EXPECT_EQ(entry.size, 2u);
    std::string target;
    ASSERT_EQ(reader.ReadLinkTarget(target), LContainerReadOK);
    EXPECT_EQ(target, "x");
    // Three entries are read although the count is 2, since folders are not counted as files.
    EXPECT_EQ(reader.Next(entry), LContainerReadEnd);
}

INSTANTIATE_TEST_SUITE_P(BothCiphers, ContainerLayout,
                         ::testing::Values(LCipher::Blowfish, LCipher::DES));

TEST(ContainerWriter, OnlyEmptyFoldersGiveCountZeroAndFiftySixBytesPlusEntries) {
    TestFolder folder;
    Output out(folder / "out.zel");
    ASSERT_TRUE(LContainerWriteHeader(out.ref, LCipher::Blowfish, "secret"));
    ASSERT_TRUE(LContainerWriteFolderEntry(out.ref, "A"));
    ASSERT_TRUE(LContainerWriteFolderEntry(out.ref, "A/B"));
    ASSERT_TRUE(LContainerWriteFileCount(out.ref, 0));
    // The header is 8 magic bytes, four 4-byte fields and 32 digest characters: 56 bytes. Each
    // folder adds 8 bytes of type and length plus its name padded to 8, which is 8 for both "A"
    // and "A/B".
    EXPECT_EQ(ReadBytes(out.path).size(), 56u + 2 * (8 + 8));
}

TEST(ContainerWriter, NamesArePaddedToWholeBlocks) {
    struct Case {
        std::string name;
        size_t stored;
    } cases[] = {{"", 0}, {"12345678", 8}, {"123456789", 16}, {std::string(259, 'n'), 264}};
    for (const Case& c : cases) {
        TestFolder folder;
        Output out(folder / "out.zel");
        ASSERT_TRUE(LContainerWriteFolderEntry(out.ref, c.name));
        EXPECT_EQ(ReadBytes(out.path).size(), 8 + c.stored) << c.name.size();
    }
}

TEST(ContainerWriter, RefusesAFolderNameThatDoesNotFit) {
    TestFolder folder;
    Output out(folder / "out.zel");
    // 260 characters is one more than the longest name accepted, and nothing at all is written.
    EXPECT_FALSE(LContainerWriteFolderEntry(out.ref, std::string(260, 'n')));
    EXPECT_TRUE(ReadBytes(out.path).empty());
}

TEST(ContainerWriter, SamePasswordPrefixGivesSameDesContentButDifferentChecks) {
    TestFolder folder;
    const std::string file = folder / "f";
    std::ofstream(file) << Pattern(100);
    std::vector<unsigned char> containers[2];
    const char* passwords[2] = {"abcdefgh-one", "abcdefgh-two"};
    for (int i = 0; i < 2; ++i) {
        Output out(folder / ("out" + std::to_string(i)));
        LProcessInterfaceSilent silent;
        double progress = 0;
        ASSERT_TRUE(LContainerWriteHeader(out.ref, LCipher::DES, passwords[i]));
        EncryptFile(silent, file.c_str(), progress, 1, out.ref, LCipher::DES, passwords[i]);
        containers[i] = ReadBytes(out.path);
    }
    ASSERT_EQ(containers[0].size(), containers[1].size());
    // Bytes 24 to 56 are the digest check, which differs because the whole passwords differ.
    EXPECT_NE(std::vector<unsigned char>(containers[0].begin() + 24, containers[0].begin() + 56),
              std::vector<unsigned char>(containers[1].begin() + 24, containers[1].begin() + 56));
    // The content from byte 56 on is identical for both passwords, which share their first eight
    // characters.
    EXPECT_TRUE(
        std::equal(containers[0].begin() + 56, containers[0].end(), containers[1].begin() + 56));
}

TEST(EncryptFile, UnreadableFileWritesNothingAndStillAdvancesProgress) {
    TestFolder folder;
    Output out(folder / "out.zel");
    Recorder process;
    // The unreadable file still adds its full share, taking progress from 0.25 to 0.5, and reports
    // that once.
    double progress = 0.25;
    const std::string missing = folder / "missing";
    EXPECT_EQ(
        EncryptFile(process, missing.c_str(), progress, 0.25, out.ref, LCipher::Blowfish, "pw"),
        LEncryptFileUnreadable);
    EXPECT_DOUBLE_EQ(progress, 0.5);
    EXPECT_EQ(process.progress, std::vector<double>{0.5});
    EXPECT_TRUE(ReadBytes(out.path).empty());
}

TEST(EncryptFile, EmptyFileHasNoData) {
    TestFolder folder;
    const std::string file = folder / "empty";
    std::ofstream{file};
    Output out(folder / "out.zel");
    LProcessInterfaceSilent silent;
    double progress = 0;
    EXPECT_EQ(EncryptFile(silent, file.c_str(), progress, 1, out.ref, LCipher::Blowfish, "pw"),
              LEncryptFileWritten);
    ContainerBytes expected;
    // An empty file stores its head with a size of 0 and a data length of 0, and no blocks follow.
    expected.EntryHead(0, file).U64(0).U64(0);
    EXPECT_TRUE(ReadBytes(out.path) == expected.bytes);
}

TEST(EncryptFile, LongPathKeepsItsEndFromASeparator) {
    TestFolder folder;
    std::string deep = folder.Path();
    // Nests folders until the path passes 300 characters, beyond the 259 a stored name may hold.
    while (deep.size() < 300) {
        deep += "/folder-with-a-long-name";
        ASSERT_EQ(mkdir(deep.c_str(), 0700), 0);
    }
    const std::string file = deep + "/report.txt";
    std::ofstream(file) << "text";
    Output out(folder / "out.zel");
    LProcessInterfaceSilent silent;
    double progress = 0;
    ASSERT_EQ(EncryptFile(silent, file.c_str(), progress, 1, out.ref, LCipher::Blowfish, "secret"),
              LEncryptFileWritten);

    // EncryptFile writes only the entry, so a header for one file is placed in front to let the
    // reader open it with "secret".
    ContainerBytes head;
    head.Header(1, 0, kSecretMD5);
    std::vector<unsigned char> body = ReadBytes(out.path);
    body.insert(body.begin(), head.bytes.begin(), head.bytes.end());
    std::string withHeader = folder / "full.zel";
    std::ofstream(withHeader, std::ios::binary)
        .write(reinterpret_cast<const char*>(body.data()), static_cast<long>(body.size()));

    LContainerReader reader;
    ASSERT_EQ(reader.Open(withHeader, "secret"), LContainerReadOK);
    LContainerEntry entry;
    ASSERT_EQ(reader.Next(entry), LContainerReadOK);
    EXPECT_LE(entry.name.size(), 259u);
    EXPECT_EQ(entry.name[0], '/');
    // The stored name is the tail of the full path, cut at a '/' so that it fits.
    EXPECT_EQ(file.substr(file.size() - entry.name.size()), entry.name);
}

TEST(EncryptFile, StopEndsTheContentEarlyWithConsistentLengths) {
    TestFolder folder;
    const std::string file = folder / "big";
    std::ofstream(file, std::ios::binary) << Pattern(5 * 8192);
    Output out(folder / "out.zel");
    Recorder process;
    // The first two stop queries answer false, so two blocks are written before the stop.
    process.stopAfter = 2;
    double progress = 0;
    EXPECT_EQ(EncryptFile(process, file.c_str(), progress, 1, out.ref, LCipher::Blowfish, "pw"),
              LEncryptFileStopped);
    std::vector<unsigned char> bytes = ReadBytes(out.path);
    size_t head = 8 + LContainerPaddedNameLength(static_cast<uint32_t>(file.size()));
    // The entry is its head, 16 bytes of size and data length, then the two blocks; both lengths
    // record the 16384 bytes actually kept.
    ASSERT_EQ(bytes.size(), head + 16 + 2 * 8192);
    EXPECT_EQ(LLoadLE64(&bytes[head]), 2u * 8192);
    EXPECT_EQ(LLoadLE64(&bytes[head + 8]), 2u * 8192);
}

TEST(EncryptFile, FailedWriteIsReported) {
    TestFolder folder;
    const std::string file = folder / "f";
    std::ofstream(file) << "data";
    // Every write to /dev/full fails, and the test is skipped where that device cannot be opened.
    LFileDescriptor full(open("/dev/full", O_WRONLY | O_CLOEXEC));
    if (!full.IsOpen()) {
        GTEST_SKIP() << "no /dev/full";
    }
    LWriteFileRef ref(full.Get());
    LProcessInterfaceSilent silent;
    double progress = 0;
    EXPECT_EQ(EncryptFile(silent, file.c_str(), progress, 1, ref, LCipher::Blowfish, "pw"),
              LEncryptFileWriteFailed);
    // A header written to the same failing output is refused too.
    EXPECT_FALSE(LContainerWriteHeader(ref, LCipher::Blowfish, "pw"));
}

TEST(EncryptFile, ReportsProgressEveryFiveHundredBlocks) {
    TestFolder folder;
    const std::string file = folder / "big";
    // The file is 1000 blocks plus one byte, so progress is reported after 500 and after 1000
    // blocks but not for the last short block.
    std::ofstream(file, std::ios::binary) << Pattern(1000 * 8192 + 1);
    Output out(folder / "out.zel");
    Recorder process;
    double progress = 0.5;
    EncryptFile(process, file.c_str(), progress, 0.5, out.ref, LCipher::Blowfish, "pw");
    ASSERT_EQ(process.progress.size(), 2u);
    // The reported value is the start plus the share times the fraction of bytes done: 0.5 + 0.5 ×
    // 4096000 / 8192001.
    EXPECT_NEAR(process.progress[0], 0.5 + 0.5 * (500.0 * 8192 / (1000 * 8192 + 1)), 1e-12);
    EXPECT_NEAR(process.progress[1], 0.5 + 0.5 * (1000.0 * 8192 / (1000 * 8192 + 1)), 1e-12);
    // The progress variable still ends at start plus share, although only two values were
    // reported.
    EXPECT_DOUBLE_EQ(progress, 1.0);
}
