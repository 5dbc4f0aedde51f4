#include "EncryptFixture.h"
#include "LUserSettings.h"
#include "LZipCommand.h"
#include "LZipFileAddProcess.h"
#include "ZipSupport.h"

#include <filesystem>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

class CompressionRun : public EncryptTest {
protected:
    void SetUp() override {
        EncryptTest::SetUp();
        LUserSettingSet("Crypto", "CompressionIgnoreList", ".jpg ");
        WriteText(source / "Docs/a.txt", "alpha");
        WriteText(source / "Docs/Sub/b.txt", "beta");
        WriteText(source / "Docs/c.jpg", "jpeg");
        data.items = {source / "Docs"};
        data.containerPath = work / "out/box.zel";
        data.compress = 1;
    }
    LProcessResult Run() {
        LEncryptProcess run{&data};
        return Process(recorder, run);
    }
    TestFolder source;
    ZipRecorder recorder;
};

}  // namespace

// A compressed container holds the ignored file as itself and the rest in
// crypted.zip; the decrypt run gives back both, and the archive unzips to the
// original contents.
TEST_F(CompressionRun, DecryptGivesTheArchiveWhichUnzipsToTheFiles) {
    for (int byItem : {0, 1}) {
        data.packByItem = byItem;
        ASSERT_EQ(Run(), LProcessResultSuccess) << data.errorText;
        EXPECT_THAT(data.zipFiles,
                    UnorderedElementsAre(source / "Docs/a.txt", source / "Docs/Sub/b.txt"));
        TestFolder restored;
        LCryptData decrypt;
        ASSERT_EQ(DecryptInto(restored.Path(), decrypt), LProcessResultSuccess)
            << decrypt.errorText;
        EXPECT_THAT(FolderNames(restored.Path()), UnorderedElementsAre("crypted.zip", "Docs"));
        EXPECT_EQ(ReadAll(restored / "Docs/c.jpg"), "jpeg");
        EXPECT_FALSE(std::filesystem::exists(restored / "Docs/a.txt"));
        // The group's working folder is the one both files' folders begin with.
        EXPECT_THAT(ZipNames(restored / "crypted.zip"), ElementsAre("Docs/Sub/b.txt", "Docs/a.txt"))
            << "by item " << byItem;
        ASSERT_TRUE(LZipExtractCommand(restored / "crypted.zip", restored / "unzipped"));
        std::string base = restored / "unzipped/Docs/";
        EXPECT_EQ(ReadAll(base + "a.txt"), "alpha");
        EXPECT_EQ(ReadAll(base + "Sub/b.txt"), "beta");
        data = LCryptData{};
        SetUp();
    }
}

// Every file ignored: the empty archive is still encrypted beside them.
TEST_F(CompressionRun, NothingToPackStillStoresTheEmptyArchive) {
    LUserSettingSet("Crypto", "CompressionIgnoreList", ".txt .jpg ");
    ASSERT_EQ(Run(), LProcessResultSuccess) << data.errorText;
    auto entries = ContainerEntries(data.containerPath);
    EXPECT_THAT(entries, ::testing::Contains(::testing::EndsWith("/crypted.zip 24 PK\5\6" +
                                                                 std::string(12, '\0'))));
}

// A file that goes, or becomes something zip cannot add, before it is packed fails the run
// with its name; the archive and its folder go.
TEST_F(CompressionRun, AFileThatCannotBePackedFailsTheRunAndLeavesNothing) {
    struct Case {
        bool (*replace)(const std::string&);
        const char* message;
    } cases[] = {
        {[](const std::string&) { return true; }, "File does not exist: \""},
        {MakeSocket, "File could not be added to Zip file: \""},
    };
    for (const Case& c : cases) {
        recorder = ZipRecorder{};
        recorder.onStatus = [this, &c](const std::string& text) {
            if (text == "Compressing...") {
                std::filesystem::remove(source / "Docs/a.txt");
                ASSERT_TRUE(c.replace(source / "Docs/a.txt"));
            }
        };
        EXPECT_EQ(Run(), LProcessResultFailed) << c.message;
        EXPECT_EQ(data.errorText, "Compressing of files failed.");
        EXPECT_THAT(recorder.errors, ElementsAre(c.message + source / "Docs/a.txt" + "\""));
        EXPECT_THAT(FolderNames(work / "out"), IsEmpty());
        std::filesystem::remove(source / "Docs/a.txt");
        data = LCryptData{};
        SetUp();
    }
}

// A stop seen between two zip runs: the files of the first were named, none after, and
// nothing is left.
TEST_F(CompressionRun, AStopBetweenBatchesLeavesNothing) {
    size_t batch = LZipBatchLimits{}.files;
    for (size_t i = 0; i < batch; ++i) {
        WriteText(source / ("Docs/many/f" + std::to_string(i) + ".txt"), "x");
    }
    size_t named = 0;  // files named on status line 0 since packing began
    bool packing = false;
    recorder.onStatus = [&](const std::string& text) {
        packing = packing || text == "Compressing...";
        if (packing && text.ends_with(".txt")) {
            ++named;
            recorder.stopping = true;
        }
    };
    EXPECT_EQ(Run(), LProcessResultStopped);
    EXPECT_THAT(recorder.errors, IsEmpty());
    EXPECT_EQ(named, batch);
    EXPECT_THAT(FolderNames(work / "out"), IsEmpty());
}

// Names the zip tools would change (a newline, a backslash, bytes that are not UTF-8, a
// control character; in a file's name or its folder's) are stored beside the archive as
// themselves, so decryption and unzipping give every name back as without compression:
// exactly, but for the backslash, which a container always restores under the last
// component.
TEST_F(CompressionRun, NamesZipWouldChangeComeBackAsWithoutCompression) {
    std::vector<std::string> odd = {"Docs/new\nline.txt", "Docs/back\\slash.txt",
                                    "Docs/bad\xff\xfe"
                                    "bytes.txt",
                                    "Docs/esc\x1b[2K.txt", "Docs/odd\nfolder/inside.txt"};
    for (int byItem : {0, 1}) {
        for (const std::string& name : odd) {
            WriteText(source / name, "content of " + name);
        }
        data.packByItem = byItem;
        ASSERT_EQ(Run(), LProcessResultSuccess) << data.errorText;
        TestFolder restored;
        LCryptData decrypt;
        ASSERT_EQ(DecryptInto(restored.Path(), decrypt), LProcessResultSuccess)
            << decrypt.errorText;
        EXPECT_THAT(ZipNames(restored / "crypted.zip"), ElementsAre("Docs/Sub/b.txt", "Docs/a.txt"))
            << "by item " << byItem;
        ASSERT_TRUE(LZipExtractCommand(restored / "crypted.zip", restored.Path()));
        std::filesystem::remove(restored / "crypted.zip");
        Tree expected = Snapshot(source.Path());
        expected["Docs/slash.txt"] = expected["Docs/back\\slash.txt"];
        expected.erase("Docs/back\\slash.txt");
        EXPECT_EQ(Snapshot(restored.Path()), expected) << "by item " << byItem;
        data = LCryptData{};
        SetUp();
    }
}
TEST_F(CompressionRun, AStopDuringPackingLeavesNothing) {
    recorder.stopOn = "Compressing...";
    EXPECT_EQ(Run(), LProcessResultStopped);
    EXPECT_THAT(recorder.errors, IsEmpty());
    EXPECT_THAT(FolderNames(work / "out"), IsEmpty());
}
