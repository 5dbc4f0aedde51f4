/*
 * Checks the file and folder chooser functions against a scripted host. Each test queues the
 * host's next answers: a cancel, or a list of chosen paths with an optional filter. It then calls
 * one chooser function and inspects two things: the request the host recorded (kind, start folder,
 * proposed name, filters, prompt) and what the function wrote back into its arguments. The fixture
 * points HOME at a private folder holding Documents and work, so expected start folders can be
 * written as home / name.
 */
#include "LFileChooser.h"
#include "ScriptedTest.h"
#include "TestFolder.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using ::testing::ElementsAre;

// Choosers with a private home folder, so "Documents" is known.
class FileChooser : public ScriptedTest {
protected:
    // HOME is saved before it is pointed at the private folder, so TearDown can put it back. An
    // unset HOME is saved as the empty string.
    void SetUp() override {
        const char* old = std::getenv("HOME");
        savedHome = old != nullptr ? old : "";
        setenv("HOME", home.Path().c_str(), 1);
        std::filesystem::create_directories(home / "Documents");
        std::filesystem::create_directories(home / "work");
    }
    // The base teardown runs first, and HOME is restored only after it.
    void TearDown() override {
        ScriptedTest::TearDown();
        setenv("HOME", savedHome.c_str(), 1);
    }

    TestFolder home;
    std::string savedHome;
};

TEST_F(FileChooser, SaveStartsFromThePathWithTheDefaultExtension) {
    // Each row holds a path below home (empty for none), the default extension, the expected start
    // folder below home and the proposed name. For example, "work/report.zel" with "app" starts in
    // work and proposes report.app. "missing/report.txt" has no existing folder, so it falls back
    // to Documents but keeps its name. An extension of "*" or "" gives Untitled.txt.
    struct Case {
        std::string path;
        std::string extension;
        std::string folder;
        std::string name;
    } cases[] = {
        {"", "zel", "Documents", "Untitled.zel"},
        {"", "*", "Documents", "Untitled.txt"},
        {"", "", "Documents", "Untitled.txt"},
        {"work", "app", "work", "Untitled.app"},
        {"work/report.zel", "app", "work", "report.app"},
        {"work/notes", "zel", "work", "notes.zel"},
        {"missing/report.txt", "*", "Documents", "report.txt"},
    };
    for (const Case& c : cases) {
        host.CancelChooser();
        // An empty case path stays empty instead of becoming the home folder itself.
        std::string path = c.path.empty() ? "" : home / c.path;
        // The sentinel shows that a cancelled chooser leaves the folder argument untouched.
        std::string folder = "unchanged";
        int filter = 0;
        // Every case is cancelled, so the call returns false and only the recorded request is
        // checked.
        EXPECT_FALSE(LFileChooseSave(nullptr, path, "Select filename to encrypt to", folder,
                                     {kLFilterZel}, c.extension, filter));
        const LChooserRequest& shown = host.Choosers().back();
        EXPECT_EQ(shown.kind, LChooserKind::Save);
        EXPECT_EQ(shown.folder, home / c.folder) << c.path;
        EXPECT_EQ(shown.name, c.name) << c.path;
        EXPECT_EQ(folder, "unchanged");
    }
}

TEST_F(FileChooser, SaveGivesThePathItsFolderAndTheFilterInUse) {
    // The answer carries filter 2, which the call must write back unchanged, along with the chosen
    // path and that path's folder.
    host.Choose({home / "work/out.app"}, 2);
    std::string path;
    std::string folder;
    int filter = 0;
    EXPECT_TRUE(LFileChooseSave(nullptr, path, "Save", folder,
                                {kLFilterZel, kLFilterSelfDecrypting}, "zel", filter));
    EXPECT_EQ(path, home / "work/out.app");
    EXPECT_EQ(folder, home / "work");
    EXPECT_EQ(filter, 2);
    EXPECT_THAT(host.Choosers().back().filters,
                ElementsAre(LFileFilter{"ZEL files", "*.zel"},
                            LFileFilter{"Self-Decrypting files", "*.app"}));
    EXPECT_EQ(host.Choosers().back().prompt, "Save");
}

TEST_F(FileChooser, OpenStartsInTheFolderOrThePathsFolderAndUpdatesBoth) {
    // The answers are used in order: the first call is cancelled and the second gets work/a.zel.
    host.CancelChooser().Choose({home / "work/a.zel"});
    std::string path = home / "work/old.zel";
    std::string folder;
    // With an empty folder, the start comes from the folder of path.
    EXPECT_FALSE(
        LFileChooseOpen(nullptr, path, "Select file to decrypt", folder, {kLFilterZel}, "zel"));
    EXPECT_EQ(host.Choosers().back().folder, home / "work");
    folder = home / "Documents";
    // Now that folder is set, it wins over the folder of path. After the choice, both path and
    // folder are updated.
    EXPECT_TRUE(
        LFileChooseOpen(nullptr, path, "Select file to decrypt", folder, {kLFilterZel}, "zel"));
    EXPECT_EQ(host.Choosers().back().folder, home / "Documents");
    EXPECT_EQ(path, home / "work/a.zel");
    EXPECT_EQ(folder, home / "work");
}

TEST_F(FileChooser, OpenMultipleStartsInDocumentsWithoutAFolderAndReturnsTheFiles) {
    host.Choose({home / "work/a", home / "work/b"});
    std::vector<std::string> files;
    std::string folder;
    EXPECT_TRUE(
        LFileChooseOpenMultiple(nullptr, files, "Select file(s)", folder, {kLFilterAllFiles}, "*"));
    EXPECT_EQ(host.Choosers().back().kind, LChooserKind::OpenMultiple);
    EXPECT_EQ(host.Choosers().back().folder, home / "Documents");
    EXPECT_THAT(files, ElementsAre(home / "work/a", home / "work/b"));
    EXPECT_EQ(folder, home / "work");
}

TEST_F(FileChooser, FolderStartsAtThePathItsParentOrDocuments) {
    struct Case {
        std::string path;
        std::string start;
    } cases[] = {{"work", "work"}, {"work/gone", "work"}, {"", "Documents"}, {"x/y", "Documents"}};
    for (const Case& c : cases) {
        host.CancelChooser();
        std::string path = c.path.empty() ? "" : home / c.path;
        EXPECT_FALSE(LFolderChoose(nullptr, path, "Select output location"));
        EXPECT_EQ(host.Choosers().back().folder, home / c.start) << c.path;
    }
    // After the cancelled cases, a real choice is written into the path argument.
    host.Choose({home / "work"});
    std::string chosen;
    EXPECT_TRUE(LFolderChoose(nullptr, chosen, "Select output location"));
    EXPECT_EQ(chosen, home / "work");
}

// A fresh account has no "Documents": no chooser is sent there, the host picks its own start.
TEST_F(FileChooser, WithoutDocumentsNoStartFolderIsNamed) {
    std::filesystem::remove(home / "Documents");
    // One cancel is queued for each of the four calls below.
    host.CancelChooser().CancelChooser().CancelChooser().CancelChooser();
    std::string path;
    std::string folder;
    std::vector<std::string> files;
    int filter = 0;
    EXPECT_FALSE(LFileChooseSave(nullptr, path, "Save", folder, {kLFilterZel}, "zel", filter));
    path = home / "gone/a.zel";
    EXPECT_FALSE(LFileChooseOpen(nullptr, path, "Open", folder, {kLFilterZel}, "zel"));
    EXPECT_FALSE(LFileChooseOpenMultiple(nullptr, files, "Files", folder, {}, "*"));
    EXPECT_FALSE(LFolderChoose(nullptr, path, "Folder"));
    // Each of the four requests must name no start folder, while Save still proposes Untitled.zel.
    ASSERT_EQ(host.Choosers().size(), 4u);
    for (const LChooserRequest& shown : host.Choosers()) {
        EXPECT_EQ(shown.folder, "") << shown.prompt;
    }
    EXPECT_EQ(host.Choosers().front().name, "Untitled.zel");
}

TEST_F(FileChooser, AnEmptyChoiceCountsAsCancelled) {
    // A choice consisting of one empty path is treated like a cancel, and path keeps its old
    // value.
    host.Choose({""});
    std::string path = "kept";
    EXPECT_FALSE(LFolderChoose(nullptr, path, "Select"));
    EXPECT_EQ(path, "kept");
}
