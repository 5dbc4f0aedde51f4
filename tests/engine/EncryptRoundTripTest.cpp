#include "EncryptFixture.h"

#include <unistd.h>
#include <filesystem>

using ::testing::IsEmpty;

// What the encrypt run stores, the decrypt run restores: nested and empty folders, hidden
// files, a file a little over one block, an empty file, a name longer than a stored path and
// links.
TEST_F(EncryptTest, DecryptRunRestoresTheTree) {
    for (LCipher algorithm : {LCipher::Blowfish, LCipher::DES}) {
        TestFolder source;
        TestFolder restored;
        WriteText(source / "Docs/Sub/Deeper/c.txt", "deep");
        WriteText(source / "Docs/.hidden", "h");
        WriteText(source / "Docs/block.bin", std::string(8193, 'x'));
        WriteText(source / "Docs/empty.txt", "");
        // Its full path is longer than a stored name: the end of it is stored.
        WriteText(source / ("Docs/Sub/" + std::string(250, 'n')), "long");
        std::filesystem::create_directories(source / "Docs/Empty");
        ASSERT_EQ(symlink("Sub/Deeper/c.txt", (source / "Docs/link").c_str()), 0);
        data = LCryptData{};
        data.items = {source / "Docs"};
        data.containerPath = work / "out/box.zel";
        data.password = "secret";
        data.algorithm = algorithm;
        ASSERT_EQ(Run(), LProcessResultSuccess) << data.errorText;

        LCryptData decrypt;
        ASSERT_EQ(DecryptInto(restored.Path(), decrypt), LProcessResultSuccess)
            << decrypt.errorText;
        EXPECT_EQ(Snapshot(restored.Path()), Snapshot(source.Path()))
            << "algorithm " << static_cast<int>(algorithm);
        EXPECT_THAT(decrypt.leftOut, IsEmpty());
    }
}
