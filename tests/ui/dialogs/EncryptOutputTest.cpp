/*
 * These tests cover the output page of the encryption wizard. They check the proposed output path,
 * the stored cipher choice, the self-decrypting box's extension switching and the refusal of empty
 * names. They also check the overwrite and create-folder questions, unwritable folders and the
 * Save chooser behind Browse. Each test scripts a host that adds files on the first page, presses
 * Next to reach the output page, acts there and cancels. Results are read from what the host
 * recorded (message boxes, choosers, faults), from the wizard's output page after DoModal, and
 * from the user settings the page stores.
 */
#include "WizardTest.h"

#include <sys/stat.h>
#include <unistd.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Page = LEncryptOutputPage;

// The caption and message of a box joined by " | ", as Boxes() formats them.
constexpr const char* kNoName = "ZEL Encryption Software | Please specify output filename";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

}  // namespace

class OutputPage : public WizardTest {
protected:
    // Runs the wizard to the output page with items, applies more steps there, cancels.
    template <typename Steps>
    void OnOutputPage(const std::vector<std::string>& items, Steps steps) {
        AddFilesAndGoToOutput(items);
        steps();
        host.Click(kLCommandCancel);
        EXPECT_FALSE(wizard.DoModal(nullptr));
    }

    // Both return Inspect callbacks, so a check can sit at any point in a script.
    std::function<void(LWindow&)> ExpectPath(const std::string& expected) {
        return [expected](LWindow& window) {
            EXPECT_EQ(ShownPage(window).GetItemText(Page::kPath), expected);
        };
    }
    std::function<void(LWindow&)> ExpectPage(int page) {
        return [page](LWindow& window) {
            EXPECT_EQ(static_cast<LEncryptWizard&>(window).CurrentPage(), page);
        };
    }
};

// Case trace: two items give untitled.zel in the first item's folder; one item swaps its extension
// for .zel, or appends .zel when it has none; location type 2 uses the stored fixed folder with
// the item's name.
TEST_F(OutputPage, TheProposalComesFromTheItemsOrTheFixedFolder) {
    struct Case {
        const char* name;
        std::vector<std::string> items;
        int locationType;
        std::string expected;
    } cases[] = {
        {"two items", {"a/one.txt", "b/two.txt"}, 0, "a/untitled.zel"},
        {"one item", {"a/report.txt"}, 0, "a/report.zel"},
        {"one item without extension", {"a/README"}, 1, "a/README.zel"},
        {"the fixed folder", {"a/report.txt"}, 2, "fixed/report.zel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own scripted host and wizard, so no script or setting read carries
        // over between cases.
        LScriptedHost caseHost;
        LUIHostScope caseScope(caseHost);
        LUserSettingSet("Crypto", "OutputLocationType", c.locationType);
        LUserSettingSet("Crypto", "OutputLocation", folder / "fixed");
        std::vector<std::string> items;
        for (const std::string& item : c.items) {
            items.push_back(File(item));
        }
        std::string proposed;
        caseHost.Click(LEncryptSelectFilesPage::kAddFiles)
            .Choose(items)
            .Click(kLCommandNext)
            .Inspect([&proposed](LWindow& window) {
                proposed = ShownPage(window).GetItemText(Page::kPath);
            })
            .Click(kLCommandCancel);
        LEncryptWizard caseWizard;
        EXPECT_FALSE(caseWizard.DoModal(nullptr));
        EXPECT_EQ(proposed, folder / c.expected);
        EXPECT_THAT(caseHost.Faults(), IsEmpty());
    }
}

TEST_F(OutputPage, TheCipherStartsAtTheStoredOneAndIsStoredOnNext) {
    // The stored index 1 must preselect the second cipher. Selecting 0 and pressing Next must
    // store 0.
    LUserSettingSet("Settings", "CryptoAlg", 1);
    OnOutputPage({File("a/report.txt")}, [this] {
        host.Inspect([](LWindow& window) {
                const LControl* popup = ShownPage(window).FindControl(Page::kCipher);
                ASSERT_NE(popup, nullptr);
                EXPECT_THAT(popup->items, ElementsAre("Blowfish", "Des"));
                EXPECT_EQ(popup->selection, 1);
                EXPECT_FALSE(ShownPage(window).IsChecked(Page::kSelfDecrypt));
                EXPECT_FALSE(ShownPage(window).IsChecked(Page::kCompress));
                EXPECT_EQ(ShownPage(window).GetItemText(kLWizardTitleText),
                          "Encrypted file destination");
                EXPECT_EQ(ShownPage(window).FindControl(Page::kBrowse)->tooltip,
                          "Browse to locate the location and file to save");
            })
            .SelectItem(Page::kCipher, 0)
            .Click(Page::kCompress)
            .Click(kLCommandNext);
    });
    // The fallback 7 differs from both indexes, so a pass shows that 0 was really stored.
    EXPECT_EQ(LUserSettingGet("Settings", "CryptoAlg", 7), 0);
    EXPECT_EQ(wizard.OutputPage().Cipher(), 0);
    EXPECT_TRUE(wizard.OutputPage().Compress());
    EXPECT_EQ(wizard.OutputPage().OutputPath(), folder / "a/report.zel");

    // An index with no matching entry must select the first cipher rather than leave nothing
    // selected.
    LUserSettingSet("Settings", "CryptoAlg", 9);
    LScriptedHost other;
    LUIHostScope otherScope(other);
    int selection = -2;
    other.Click(LEncryptSelectFilesPage::kAddFiles)
        .Choose({folder / "a/report.txt"})
        .Click(kLCommandNext)
        .Inspect([&selection](LWindow& window) {
            selection = ShownPage(window).PopupGetSelection(Page::kCipher);
        })
        .Click(kLCommandCancel);
    LEncryptWizard again;
    again.DoModal(nullptr);
    EXPECT_EQ(selection, 0) << "an index that does not exist selects the first cipher";
}

// Click trace: the first click turns .zel into .app and the second turns it back. The third
// replaces other.txt's extension with .app. The fourth, on an empty path, and the fifth, on
// ".hidden", each draw the no-name box and leave the path alone. After five clicks the box is
// checked, so "mine" becomes mine.app.
TEST_F(OutputPage, TheSelfDecryptingBoxSwitchesTheExtensionBothWays) {
    const std::string base = folder / "a/report";
    OnOutputPage({File("a/report.txt")}, [&] {
        host.Click(Page::kSelfDecrypt)
            .Inspect(ExpectPath(base + ".app"))
            .Click(Page::kSelfDecrypt)
            .Inspect(ExpectPath(base + ".zel"))
            .Type(Page::kPath, folder / "a/other.txt")
            .Click(Page::kSelfDecrypt)
            .Inspect(ExpectPath(folder / "a/other.app"))
            .Type(Page::kPath, "")
            .Click(Page::kSelfDecrypt)
            .Type(Page::kPath, ".hidden")
            .Click(Page::kSelfDecrypt)
            .Inspect(ExpectPath(".hidden"))
            .Type(Page::kPath, folder / "a/mine")
            .Click(kLCommandNext);
    });
    EXPECT_THAT(Boxes(), ElementsAre(kNoName, kNoName));
    // The box was left checked by the last click, whatever its refusal.
    EXPECT_EQ(wizard.OutputPage().OutputPath(), folder / "a/mine.app");
}

// Blank or whitespace-only names, a bare extension, a hidden name that keeps only an extension,
// and a folder path all count as no name. Next stays on page 1 with one Stop box.
TEST_F(OutputPage, NextRefusesANameThatIsNoName) {
    for (const std::string& typed : {std::string(), std::string("   "), std::string(" \t "),
                                     folder / "a/.zel", folder / "a/.hidden.zel", folder / "a/"}) {
        SCOPED_TRACE("\"" + typed + "\"");
        LScriptedHost caseHost;
        LUIHostScope caseScope(caseHost);
        int page = -1;
        caseHost.Click(LEncryptSelectFilesPage::kAddFiles)
            .Choose({File("a/report.txt")})
            .Click(kLCommandNext)
            .Type(Page::kPath, typed)
            .Click(kLCommandNext)
            .Inspect([&page](LWindow& window) {
                page = static_cast<LEncryptWizard&>(window).CurrentPage();
            })
            .Click(kLCommandCancel);
        LEncryptWizard caseWizard;
        caseWizard.DoModal(nullptr);
        EXPECT_EQ(page, 1);
        ASSERT_EQ(caseHost.MessageBoxes().size(), 1u);
        EXPECT_EQ(caseHost.MessageBoxes()[0].caption + " | " + caseHost.MessageBoxes()[0].message,
                  kNoName);
        EXPECT_EQ(caseHost.MessageBoxes()[0].icon, LMessageBoxIcon::Stop);
        EXPECT_THAT(caseHost.Faults(), IsEmpty());
    }
}

// Answer(1) picks Cancel and keeps page 1. Answer(0) picks Overwrite and moves to page 2. Neither
// answer touches the existing file.
TEST_F(OutputPage, AnExistingFileIsOverwrittenOnlyWhenTheUserSaysSo) {
    const std::string existing = File("out/report.zel", "old");
    OnOutputPage({File("a/report.txt")}, [&] {
        host.Type(Page::kPath, folder / "out/report.txt")
            .Click(kLCommandNext)
            .Answer(1)
            .Inspect(ExpectPage(1))
            .Click(kLCommandNext)
            .Answer(0)
            .Inspect(ExpectPage(2));
    });
    ASSERT_EQ(host.MessageBoxes().size(), 2u);
    const LMessageBoxRequest& box = host.MessageBoxes()[0];
    EXPECT_EQ(box.caption, "Output File Conflict");
    EXPECT_EQ(box.message,
              "File \"" + existing + "\" already exists. Do you wish to overwrite it?");
    EXPECT_THAT(box.buttons, ElementsAre("Overwrite", "Cancel"));
    EXPECT_EQ(ReadFile(existing), "old") << "the page only asks; the encryption writes";
    EXPECT_EQ(wizard.OutputPage().OutputPath(), existing);
}

// The first answer declines and no folder appears. A path two missing levels deep draws a
// could-not-create box even after agreeing. Agreeing for one missing level creates it and moves
// on.
TEST_F(OutputPage, AMissingFolderIsCreatedOnlyWhenTheUserSaysSo) {
    const std::string missing = folder / "new";
    OnOutputPage({File("a/report.txt")}, [&] {
        host.Type(Page::kPath, missing + "/out.zel")
            .Click(kLCommandNext)
            .Answer(1)
            .Inspect(ExpectPage(1))
            .Inspect([&missing](LWindow&) { EXPECT_FALSE(std::filesystem::exists(missing)); })
            .Type(Page::kPath, folder / "no/such/out.zel")
            .Click(kLCommandNext)
            .Answer(0)
            .Inspect(ExpectPage(1))
            .Type(Page::kPath, missing + "/out.zel")
            .Click(kLCommandNext)
            .Answer(0)
            .Inspect(ExpectPage(2));
    });
    EXPECT_TRUE(std::filesystem::is_directory(missing));
    // The page tests the new folder by writing to it, and must remove whatever that test wrote.
    EXPECT_THAT(Names(missing), IsEmpty()) << "the write test leaves nothing behind";
    const std::string question =
        "ZEL Encryption Software | Folder for output file does not exist. "
        "Do you wish to create the folder?";
    EXPECT_THAT(Boxes(), ElementsAre(question, question,
                                     "ZEL Encryption Software | Folder for output file could not "
                                     "be created.",
                                     question));
    EXPECT_THAT(host.MessageBoxes()[0].buttons, ElementsAre("Create", "Cancel"));
}

TEST_F(OutputPage, AFolderThatCannotBeWrittenIsRefusedBeforeMovingOn) {
    const std::string refusal =
        "ZEL Encryption Software | You cannot save to this folder. Please "
        "choose a different output folder.";
    // /proc refuses writes even for root, so at least one case always runs.
    std::vector<std::string> folders{"/proc"};
    const std::string locked = Folder("locked");
    if (geteuid() != 0) {
        // Root writes anywhere; the mode only stops an ordinary user.
        ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
        folders.push_back(locked);
    }
    for (const std::string& target : folders) {
        SCOPED_TRACE(target);
        LScriptedHost caseHost;
        LUIHostScope caseScope(caseHost);
        int page = -1;
        caseHost.Click(LEncryptSelectFilesPage::kAddFiles)
            .Choose({File("a/report.txt")})
            .Click(kLCommandNext)
            .Type(Page::kPath, target + "/out.zel")
            .Click(kLCommandNext)
            .Inspect([&page](LWindow& window) {
                page = static_cast<LEncryptWizard&>(window).CurrentPage();
            })
            .Click(kLCommandCancel);
        LEncryptWizard caseWizard;
        caseWizard.DoModal(nullptr);
        EXPECT_EQ(page, 1);
        ASSERT_EQ(caseHost.MessageBoxes().size(), 1u);
        EXPECT_EQ(caseHost.MessageBoxes()[0].caption + " | " + caseHost.MessageBoxes()[0].message,
                  refusal);
        EXPECT_THAT(caseHost.Faults(), IsEmpty());
    }
    // Write permission is restored so the locked folder can be removed after the test.
    chmod(locked.c_str(), 0755);
    if (geteuid() == 0) {
        // The skip comes after the loop, so the /proc case has still been checked when running as
        // root.
        GTEST_SKIP() << "the read-only folder case needs an ordinary user; /proc was tested";
    }
}

// A user's file named __wt in the target folder must survive the write test, and the write test
// leaves no file of its own.
TEST_F(OutputPage, AFileNamedLikeTheOldWriteTestIsLeftAlone) {
    const std::string keep = File("out/__wt", "the user's own file");
    OnOutputPage({File("a/report.txt")}, [&] {
        host.Type(Page::kPath, folder / "out/report.zel")
            .Click(kLCommandNext)
            .Inspect(ExpectPage(2));
    });
    EXPECT_EQ(ReadFile(keep), "the user's own file");
    EXPECT_THAT(Names(folder / "out"), ElementsAre("__wt"));
}

// Browse trace: it opens in the stored last folder with report.zel. With the box checked, a chosen
// other.zel becomes other.app. A cancelled chooser keeps the path, including a typed .APP in upper
// case.
TEST_F(OutputPage, BrowseStartsInTheLastOutputFolderAndKeepsTheExtension) {
    LUserSettingSet("Settings", "LastEncryptedOutputFolder", Folder("last"));
    const std::string chosen = Folder("picked") + "/backup.zel";
    OnOutputPage({File("a/report.txt")}, [&] {
        host.Click(Page::kBrowse)
            .Choose({chosen})
            .Inspect(ExpectPath(chosen))
            .Click(Page::kSelfDecrypt)
            .Click(Page::kBrowse)
            .Choose({folder / "picked/other.zel"})
            .Inspect(ExpectPath(folder / "picked/other.app"))
            .Click(Page::kBrowse)
            .CancelChooser()
            .Inspect(ExpectPath(folder / "picked/other.app"))
            .Type(Page::kPath, folder / "picked/third.APP")
            .Click(Page::kBrowse)
            .CancelChooser()
            .Inspect(ExpectPath(folder / "picked/third.APP"));
    });
    const std::vector<LChooserRequest>& choosers = host.Choosers();
    // The choosers are: adding the file, the first Browse, the Browse after checking the box, and
    // two cancelled Browses.
    ASSERT_EQ(choosers.size(), 5u);  // the first adds the file
    EXPECT_EQ(choosers[1].kind, LChooserKind::Save);
    EXPECT_EQ(choosers[1].prompt, "Select filename to encrypt to");
    EXPECT_EQ(choosers[1].folder, folder / "last");
    EXPECT_EQ(choosers[1].name, "report.zel");
    EXPECT_THAT(choosers[1].filters, ElementsAre(LFileFilter{"ZEL files", "*.zel"}));
    EXPECT_EQ(choosers[1].defaultExtension, "zel");
    EXPECT_THAT(choosers[2].filters, ElementsAre(LFileFilter{"Self-Decrypting files", "*.app"}));
    EXPECT_EQ(choosers[2].defaultExtension, "app");
    // The second Browse starts in the folder picked by the first, and that folder is stored as the
    // new last output folder.
    EXPECT_EQ(choosers[2].folder, folder / "picked");
    std::string last;
    LUserSettingGet("Settings", "LastEncryptedOutputFolder", "", last);
    EXPECT_EQ(last, folder / "picked");
}
