/*
 * Drives whole decryption runs through the DecryptTest fixture and a scripted host, checking the
 * questions a run asks before it writes: whether to overwrite an existing file, where to decrypt
 * to, and the password. Each test scripts the host's answers first, then calls Run. It then checks
 * the returned process result, the message boxes and folder choosers the host recorded, the files
 * under the destination and the stored user settings. The fixture's TearDown afterwards checks the
 * host's faults and whether its script is done.
 */
#include "DecryptSupport.h"
#include "LCommand.h"
#include "LCryptResult.h"
#include "LOutputLocation.h"
#include "LUserSettings.h"
#include "LWindow.h"

using namespace decrypt_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Two files, a.txt and b.txt, with new content.
void TwoFiles(const std::string& path) {
    // Both entries use the fixture's password and kSecretMD5 in the header. The prompts name
    // Dest("a.txt"), so the "/x/" folder part of each stored name does not show in the restored
    // path.
    ContainerBytes container;
    container.Header(2, 0, kSecretMD5)
        .FileEntry(0, "/x/a.txt", "new a", 0, "secret")
        .FileEntry(0, "/x/b.txt", "new b", 0, "secret");
    Save(path, container);
}

}  // namespace

// Both entries collide with existing files of different content, so each test can tell from the
// content which version won.
class DecryptOverwrite : public DecryptTest {
protected:
    DecryptOverwrite() {
        TwoFiles(data.containerPath);
        WriteAll(Dest("a.txt"), "old a");
        WriteAll(Dest("b.txt"), "old b");
    }
    // Flattens each recorded box into "caption | message | tick text" so that a whole prompt is
    // compared as one string.
    std::vector<std::string> Prompts() const {
        std::vector<std::string> texts;
        for (const LMessageBoxRequest& box : host.MessageBoxes()) {
            texts.push_back(box.caption + " | " + box.message + " | " + box.tickText);
        }
        return texts;
    }
    // The expected prompt for one name. Its tick text is the option that applies the answer to the
    // remaining files too.
    std::string Prompt(const std::string& name) const {
        return "File Exists | File \"" + Dest(name) +
               "\" already exists. Click 'Overwrite' to overwrite it. | "
               "Do this for each file or folder.";
    }
};

TEST_F(DecryptOverwrite, NoWithTheTickKeepsBothAfterOnePrompt) {
    // Button 1 is "No" in the order checked below, and the tick makes that answer hold for b.txt
    // as well, so only one prompt appears.
    host.Answer(1, true);
    EXPECT_EQ(Run(), LProcessResultSuccess);
    EXPECT_THAT(Prompts(), ElementsAre(Prompt("a.txt")));
    EXPECT_EQ(host.MessageBoxes()[0].buttons,
              (std::vector<std::string>{"Overwrite", "No", "Cancel"}));
    EXPECT_EQ(ReadAll(Dest("a.txt")), "old a");
    EXPECT_EQ(ReadAll(Dest("b.txt")), "old b");
    // Skipped files are not recorded in leftOut either.
    EXPECT_THAT(data.leftOut, IsEmpty());
    // Skipped entries are no failures: the run is a plain success.
    EXPECT_EQ(LDecryptResult(LProcessResultSuccess, data, kLDecryptFlowWording).text,
              "All files decrypted successfully.");
}

TEST_F(DecryptOverwrite, OverwriteWithTheTickReplacesBothAfterOnePrompt) {
    host.Answer(0, true);
    EXPECT_EQ(Run(), LProcessResultSuccess);
    EXPECT_THAT(Prompts(), ElementsAre(Prompt("a.txt")));
    EXPECT_EQ(ReadAll(Dest("a.txt")), "new a");
    EXPECT_EQ(ReadAll(Dest("b.txt")), "new b");
}

TEST_F(DecryptOverwrite, WithoutTheTickEveryNameIsAsked) {
    // Answers are used in order: "No" for a.txt, then "Overwrite" for b.txt, each without the
    // tick, so both names are asked.
    host.Answer(1).Answer(0);
    EXPECT_EQ(Run(), LProcessResultSuccess);
    EXPECT_THAT(Prompts(), ElementsAre(Prompt("a.txt"), Prompt("b.txt")));
    EXPECT_EQ(ReadAll(Dest("a.txt")), "old a");
    EXPECT_EQ(ReadAll(Dest("b.txt")), "new b");
}

TEST_F(DecryptOverwrite, CancelStopsTheRunAndKeepsTheFile) {
    // Button 2 is "Cancel". It ends the run as stopped, not failed, and reports no error.
    host.Answer(2);
    EXPECT_EQ(Run(), LProcessResultStopped);
    EXPECT_EQ(ReadAll(Dest("a.txt")), "old a");
    EXPECT_EQ(ReadAll(Dest("b.txt")), "old b");
    EXPECT_THAT(recorder.errors, IsEmpty());
}

TEST_F(DecryptOverwrite, QuietRunsOverwriteWithoutAsking) {
    // A quiet run never shows a box; the new contents show that it overwrites rather than skips.
    data.quiet = 1;
    EXPECT_EQ(Run(), LProcessResultSuccess);
    EXPECT_THAT(host.MessageBoxes(), IsEmpty());
    EXPECT_EQ(ReadAll(Dest("a.txt")), "new a");
    EXPECT_EQ(ReadAll(Dest("b.txt")), "new b");
}

// A dangling link counts as something that exists; overwriting replaces the
// link itself.
TEST_F(DecryptOverwrite, ADanglingLinkIsAskedAboutAndReplaced) {
    std::filesystem::remove(Dest("a.txt"));
    symlink("nowhere", Dest("a.txt").c_str());
    host.Answer(0, true);
    EXPECT_EQ(Run(), LProcessResultSuccess);
    EXPECT_THAT(Prompts(), ElementsAre(Prompt("a.txt")));
    // The result is a regular file, not content written through the old link.
    EXPECT_FALSE(std::filesystem::is_symlink(Dest("a.txt")));
    EXPECT_EQ(ReadAll(Dest("a.txt")), "new a");
}

// Where the destination comes from when the caller gave none.
class DecryptDestination : public DecryptTest {
protected:
    // Clearing the caller's destination makes the run derive it from the OutputLocationType
    // setting.
    DecryptDestination() {
        TwoFiles(data.containerPath);
        data.destination.clear();
    }
    std::string LastOutputFolder() const {
        std::string value;
        LUserSettingGet("Crypto", "LastOutputFolder", "", value);
        return value;
    }
};

TEST_F(DecryptDestination, TypeOneRestoresBesideTheContainer) {
    LUserSettingSet("Crypto", "OutputLocationType", 1);
    EXPECT_EQ(Run(), LProcessResultSuccess);
    // Type 1 uses the folder that holds the container; the container is root/c.zel, so files land
    // in root.
    EXPECT_EQ(ReadAll(root / "a.txt"), "new a");
    EXPECT_THAT(host.Choosers(), IsEmpty());
}

TEST_F(DecryptDestination, TypeTwoUsesTheConfiguredFolderAndMakesIt) {
    LUserSettingSet("Crypto", "OutputLocationType", 2);
    // The configured folder does not exist yet, and the run creates both missing levels.
    LUserSettingSet("Crypto", "OutputLocation", root / "configured/deeper");
    EXPECT_EQ(Run(), LProcessResultSuccess);
    EXPECT_EQ(ReadAll(root / "configured/deeper/b.txt"), "new b");
}

TEST_F(DecryptDestination, TypeZeroAsksStartingInTheLastFolderAndRemembersTheChoice) {
    // No type is stored here. The chooser opens at LastOutputFolder, and the chosen folder
    // replaces it there.
    LUserSettingSet("Crypto", "LastOutputFolder", root / "src");
    host.Choose({root / "dest"});
    EXPECT_EQ(Run(), LProcessResultSuccess);
    ASSERT_EQ(host.Choosers().size(), 1u);
    EXPECT_EQ(host.Choosers()[0].kind, LChooserKind::Folder);
    EXPECT_EQ(host.Choosers()[0].prompt, "Please specify folder to decrypt files to.");
    EXPECT_EQ(host.Choosers()[0].folder, root / "src");
    EXPECT_EQ(host.Choosers()[0].parent, nullptr);
    EXPECT_EQ(LastOutputFolder(), root / "dest");
    EXPECT_EQ(ReadAll(Dest("a.txt")), "new a");
}

TEST_F(DecryptDestination, SelfDecryptAsksWhateverTheLocationType) {
    LUserSettingSet("Crypto", "OutputLocationType", 1);
    // Self-decryption asks even though type 1 would give a folder without asking.
    data.selfDecrypt = 1;
    host.Choose({root / "dest"});
    EXPECT_EQ(Run(), LProcessResultSuccess);
    EXPECT_EQ(host.Choosers().size(), 1u);
    EXPECT_EQ(ReadAll(Dest("a.txt")), "new a");
}

TEST_F(DecryptDestination, AnEmptyConfiguredFolderAsksAndCancelStops) {
    LUserSettingSet("Crypto", "OutputLocationType", 2);
    // Type 2 with no OutputLocation stored falls back to the chooser. Cancelling it stops the run
    // and leaves LastOutputFolder empty.
    host.CancelChooser();
    EXPECT_EQ(Run(), LProcessResultStopped);
    EXPECT_EQ(LastOutputFolder(), "");
    EXPECT_FALSE(std::filesystem::exists(Dest("a.txt")));
}

// The password dialog when the caller gave none, and what the header check
// says.
TEST_F(DecryptTest, AsksForAMissingPassword) {
    TwoFiles(data.containerPath);
    data.password.clear();
    // The dialog is checked by its title, then control 101 receives the password and OK is
    // clicked.
    host.Inspect([](LWindow& w) { EXPECT_EQ(w.GetTitle(), "Enter Password"); })
        .Type(101, "secret")
        .Click(kLCommandOK);
    EXPECT_EQ(Run(), LProcessResultSuccess);
    EXPECT_EQ(ReadAll(Dest("a.txt")), "new a");
    // The typed password decrypts the run but is not stored back into data.password.
    EXPECT_EQ(data.password, "");
}

TEST_F(DecryptTest, CancelledPasswordDialogStops) {
    TwoFiles(data.containerPath);
    data.password.clear();
    // Escape cancels the password dialog, which stops the run before any file is written.
    host.PressEscape();
    EXPECT_EQ(Run(), LProcessResultStopped);
    EXPECT_FALSE(std::filesystem::exists(Dest("a.txt")));
}

TEST_F(DecryptTest, WrongPasswordSaysSoAndWritesNothing) {
    TwoFiles(data.containerPath);
    // This differs from the stored password only in case. The header check still rejects it,
    // before the destination folder is created.
    data.password = "Secret";
    data.destination = root / "dest/not-made";
    EXPECT_EQ(Run(), LProcessResultFailed);
    EXPECT_THAT(recorder.errors, ElementsAre("Invalid password"));
    EXPECT_FALSE(std::filesystem::exists(root / "dest/not-made"));
}

// A path that is no container is refused with its reason before anything is asked: with no
// password and no destination given, the run would otherwise ask for both first.
TEST_F(DecryptTest, MissingOrForeignFilesFailWithTheirReasonBeforeAnyQuestion) {
    // With both cleared, a valid container would make the run ask for them. The empty box and
    // chooser lists therefore show that the container is checked first.
    data.password.clear();
    data.destination.clear();
    const std::string path = data.containerPath;
    const std::string missing = "Could not open \"" + path + "\": No such file or directory.";
    EXPECT_EQ(Run(), LProcessResultFailed);
    EXPECT_EQ(data.errorText, missing);
    // Bytes without a container header are refused with the "Not a ZEL or CRY container" reason.
    WriteAll(path, "PK\3\4 not a container at all, just some bytes........");
    const std::string foreign = "Not a ZEL or CRY container: \"" + path + "\".";
    EXPECT_EQ(Run(), LProcessResultFailed);
    EXPECT_EQ(data.errorText, foreign);
    // Each failed run reports its reason once through SetError and also leaves it in errorText.
    EXPECT_THAT(recorder.errors, ElementsAre(missing, foreign));
    EXPECT_THAT(host.MessageBoxes(), IsEmpty());
    EXPECT_THAT(host.Choosers(), IsEmpty());
    EXPECT_THAT(Snapshot(root / "dest"), IsEmpty());
    // An empty container path fails too; its message is not checked here.
    data.containerPath.clear();
    EXPECT_EQ(Run(), LProcessResultFailed);
}

// The destination itself may be a link to a folder; a destination that is no folder fails the
// run with a message before anything is written.
TEST_F(DecryptTest, TheDestinationIsFollowedOnceAndMustBeAFolder) {
    TwoFiles(data.containerPath);
    // root/linked is a link to the real destination, and the run follows it.
    symlink((root / "dest").c_str(), (root / "linked").c_str());
    data.destination = root / "linked";
    EXPECT_EQ(Run(), LProcessResultSuccess);
    EXPECT_EQ(ReadAll(Dest("a.txt")), "new a");

    // An empty regular file as the destination fails. recorder.errors holds only this message, so
    // the first run reported nothing.
    WriteAll(root / "file", "");
    data.destination = root / "file";
    EXPECT_EQ(Run(), LProcessResultFailed);
    const std::string message =
        "Could not open the folder \"" + root / "file" + "\" to decrypt files to.";
    EXPECT_THAT(recorder.errors, ElementsAre(message));
    EXPECT_EQ(data.errorText, message);
}

// The destination each setting gives, for a caller that may ask and for one that may not (a
// quiet decryption): a value the program does not know is left to the run, which asks.
TEST_F(DecryptDestination, EachSettingGivesItsDestination) {
    LUserSettingSet("Crypto", "OutputLocation", root / "fixed");
    // beside is the folder that holds the container, which is root itself.
    const std::string beside = root.Path();
    // Type 0 gives an empty string to a caller that may ask, leaving the question to the run, but
    // gives the container's folder to one that may not. Types 1 and 2 give the same folder either
    // way, and the unknown types 7 and -1 give an empty string.
    struct Case {
        int type;
        bool mayAsk;
        std::string expected;
    } cases[] = {
        {0, true, ""},      {0, false, beside},        {1, true, beside},
        {1, false, beside}, {2, true, root / "fixed"}, {2, false, root / "fixed"},
        {7, true, ""},      {-1, false, ""},
    };
    for (const Case& c : cases) {
        LUserSettingSet("Crypto", "OutputLocationType", c.type);
        // Type and mayAsk are streamed so that a failure names its case.
        EXPECT_EQ(LOutputDestination(data.containerPath, c.mayAsk), c.expected)
            << c.type << " " << c.mayAsk;
    }
}
