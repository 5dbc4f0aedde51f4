/*
 * Tests the encrypt wizard's first page, where files and folders are collected into a list. A
 * table of add cases, each played on its own scripted host and wizard, checks how additions by
 * file chooser, folder chooser and drag-and-drop merge into the rows, and when the duplicate-name
 * box appears. Other tests check the chooser start folders and the remembered last folder, and how
 * Remove and Next follow the list. The rest cover the page's texts and help, how Next expands the
 * items into a file list, and what cancelling that run leaves.
 */
#include "WizardTest.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// Caption and message of the only box the add cases may show, joined the same way the loop below
// joins them.
constexpr const char* kDuplicateBox =
    "Duplicate filename | A file of that name has already been added.";

enum class Add { Files, Folder, Drop };

// One user step: a chooser confirmed with these paths, or these paths dropped on the list.
struct Action {
    Add how;
    std::vector<std::string> paths;  // relative to the test folder
};

// Expected outcome of a sequence of actions: the list rows in order and how many duplicate boxes
// they raise.
struct AddCase {
    const char* name;
    std::vector<Action> actions;
    std::vector<std::string> rows;  // relative, in list order
    int duplicateBoxes;
};

}  // namespace

class SelectFilesPage : public WizardTest {
protected:
    // Creates the tree every test uses. c/Report.txt differs from a/report.txt only in case, and
    // D/z.txt makes a folder D beside d on a case-sensitive file system.
    void SetUp() override {
        for (const char* name : {"a/report.txt", "b/report.txt", "c/Report.txt", "d/x.txt",
                                 "d/sub/y.txt", "e.txt", "D/z.txt"}) {
            File(name);
        }
    }

    // Maps names relative to the test folder onto full paths, keeping order, so case tables stay
    // short yet compare against rows that hold full paths.
    std::vector<std::string> Absolute(const std::vector<std::string>& relative) const {
        std::vector<std::string> paths;
        for (const std::string& name : relative) {
            paths.push_back(folder / name);
        }
        return paths;
    }
};

// Rules read from the table: a second file with the same name, in any folder, is refused with one
// box, while names differing only in case both stay. A folder removes listed rows below it and is
// placed after the survivors, anything below a listed folder is dropped without a box, and folder
// D holds nothing of d.
TEST_F(SelectFilesPage, AddRulesKeepOneRowPerNameAndNothingInsideAListedFolder) {
    const AddCase cases[] = {
        {"same name in another folder is refused",
         {{Add::Files, {"a/report.txt"}}, {Add::Files, {"b/report.txt"}}},
         {"a/report.txt"},
         1},
        {"same name twice in one choice keeps the first",
         {{Add::Files, {"a/report.txt", "b/report.txt"}}},
         {"a/report.txt"},
         1},
        {"names differing only in case are both kept",
         {{Add::Files, {"a/report.txt"}}, {Add::Files, {"c/Report.txt"}}},
         {"a/report.txt", "c/Report.txt"},
         0},
        {"a folder swallows the listed files inside it",
         {{Add::Files, {"d/x.txt", "e.txt"}}, {Add::Files, {"d/sub/y.txt"}}, {Add::Folder, {"d"}}},
         {"e.txt", "d"},
         0},
        {"the same folder twice keeps one row",
         {{Add::Folder, {"d"}}, {Add::Folder, {"d"}}},
         {"d"},
         0},
        {"a folder inside a listed folder is not added",
         {{Add::Folder, {"d"}}, {Add::Folder, {"d/sub"}}},
         {"d"},
         0},
        {"a file inside a listed folder is skipped without a box",
         {{Add::Folder, {"d"}}, {Add::Files, {"d/x.txt"}}},
         {"d"},
         0},
        {"a folder holds only what lies under its exact name",
         {{Add::Folder, {"D"}}, {Add::Files, {"d/x.txt"}}, {Add::Folder, {"d"}}},
         {"D", "d"},
         0},
        {"dropped files and folders follow the same rules",
         {{Add::Files, {"a/report.txt"}}, {Add::Drop, {"b/report.txt", "d/x.txt", "e.txt"}}},
         {"a/report.txt", "d/x.txt", "e.txt"},
         1},
        {"a dropped folder swallows a dropped file",
         {{Add::Drop, {"d/sub/y.txt"}}, {Add::Drop, {"d", "d/x.txt"}}},
         {"d"},
         0},
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own host and scope, so its script, boxes and faults start empty.
        LScriptedHost caseHost;
        LUIHostScope caseScope(caseHost);
        std::vector<std::string> rows;
        for (const Action& action : c.actions) {
            const std::vector<std::string> paths = Absolute(action.paths);
            if (action.how == Add::Files) {
                caseHost.Click(LEncryptSelectFilesPage::kAddFiles).Choose(paths);
            } else if (action.how == Add::Folder) {
                caseHost.Click(LEncryptSelectFilesPage::kAddFolder).Choose(paths);
            } else {
                caseHost.DropFiles(LEncryptSelectFilesPage::kList, paths);
            }
        }
        // Rows are captured while the page is still open, and then Cancel ends the wizard. The
        // actions above are only queued until DoModal plays them.
        caseHost.Inspect([&rows](LWindow& window) { rows = Rows(window); }).Click(kLCommandCancel);
        // A new wizard per case starts with an empty list.
        LEncryptWizard caseWizard;
        EXPECT_FALSE(caseWizard.DoModal(nullptr));
        EXPECT_THAT(rows, ElementsAreArray(Absolute(c.rows)));
        int boxes = 0;
        for (const LMessageBoxRequest& box : caseHost.MessageBoxes()) {
            // Any box must be the duplicate box. Counting them checks the case's expected number,
            // e.g. 1 for a/report.txt followed by b/report.txt.
            EXPECT_EQ(box.caption + " | " + box.message, kDuplicateBox);
            ++boxes;
        }
        EXPECT_EQ(boxes, c.duplicateBoxes);
        // Every queued step must have been used, with nothing out of place.
        EXPECT_THAT(caseHost.Faults(), IsEmpty());
        EXPECT_TRUE(caseHost.ScriptDone());
    }
}

// LastFolder seeds the first chooser. Afterwards each chooser starts where the previous confirmed
// choice was: d after choosing d/x.txt, and b after choosing folder b. A cancelled chooser leaves
// b stored.
TEST_F(SelectFilesPage, ChoosersStartWhereTheLastAddLeftOff) {
    LUserSettingSet("Settings", "LastFolder", folder / "a");
    host.Click(LEncryptSelectFilesPage::kAddFiles)
        .Choose({folder / "d/x.txt"})
        .Click(LEncryptSelectFilesPage::kAddFolder)
        .Choose({folder / "b"})
        .Click(LEncryptSelectFilesPage::kAddFiles)
        .CancelChooser()
        .Click(kLCommandCancel);
    EXPECT_FALSE(wizard.DoModal(nullptr));
    const std::vector<LChooserRequest>& choosers = host.Choosers();
    ASSERT_EQ(choosers.size(), 3u);
    EXPECT_EQ(choosers[0].kind, LChooserKind::OpenMultiple);
    EXPECT_EQ(choosers[0].prompt, "Select file(s)");
    EXPECT_EQ(choosers[0].folder, folder / "a");
    EXPECT_THAT(choosers[0].filters, ElementsAre(LFileFilter{"All files", "*.*"}));
    EXPECT_EQ(choosers[1].kind, LChooserKind::Folder);
    EXPECT_EQ(choosers[1].prompt, "Select the folder or drive to backup");
    // The folder of the file chosen before, not the stored a.
    EXPECT_EQ(choosers[1].folder, folder / "d");
    EXPECT_EQ(choosers[2].folder, folder / "b");
    std::string last;
    LUserSettingGet("Settings", "LastFolder", "", last);
    EXPECT_EQ(last, folder / "b");
}

// Remove is enabled only with a selection, and Next only with at least one row. Removing rows 0
// and 2 of three leaves only d/x.txt with nothing selected, and removing that last row disables
// Next.
TEST_F(SelectFilesPage, RemoveFollowsTheSelectionAndNextNeedsARow) {
    using Page = LEncryptSelectFilesPage;
    auto expectButtons = [](bool remove, bool next) {
        return [remove, next](LWindow& window) {
            EXPECT_EQ(ShownPage(window).IsItemEnabled(Page::kRemove), remove);
            EXPECT_EQ(ShownPage(window).IsItemEnabled(kLCommandNext), next);
        };
    };
    std::vector<std::string> rows;
    host.Inspect(expectButtons(false, false))
        .Click(Page::kAddFiles)
        .Choose({folder / "a/report.txt", folder / "d/x.txt", folder / "e.txt"})
        .Inspect(expectButtons(false, true))
        .SelectRows(Page::kList, {0, 2})
        .Inspect(expectButtons(true, true))
        .Click(Page::kRemove)
        .Inspect([&rows](LWindow& window) { rows = Rows(window); })
        .Inspect(expectButtons(false, true))
        .SelectRows(Page::kList, {0})
        .Click(Page::kRemove)
        .Inspect(expectButtons(false, false))
        .Click(kLCommandCancel);
    EXPECT_FALSE(wizard.DoModal(nullptr));
    // Captured between the two removals.
    EXPECT_THAT(rows, ElementsAre(folder / "d/x.txt"));
}

// Checks the window title, the page's header texts, tooltips and list column header, and that Help
// opens the page's own help file.
TEST_F(SelectFilesPage, ControlsHeaderAndHelpAreThePagesOwn) {
    host.Inspect([](LWindow& window) {
            EXPECT_EQ(window.GetTitle(), "Encrypt Wizard");
            EXPECT_EQ(ShownPage(window).GetItemText(kLWizardTitleText), "Select files or folders");
            EXPECT_EQ(ShownPage(window).GetItemText(kLWizardSubtitleText),
                      "Select the files or folders you wish to encrypt. You may pick individual "
                      "files or whole folders.");
            EXPECT_TRUE(ShownPage(window).IsItemVisible(kLCommandHelp));
            // Tooltips and columns are read from the window that owns the list's input, found by
            // the control id.
            LWindow* page = window.FindInputOwner(LEncryptSelectFilesPage::kList);
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->FindControl(LEncryptSelectFilesPage::kList)->tooltip,
                      "List of files and folders to encrypt");
            EXPECT_EQ(page->FindControl(LEncryptSelectFilesPage::kRemove)->tooltip,
                      "Remove the select file/folder from the list to encrypt");
            EXPECT_EQ(page->FindControl(LEncryptSelectFilesPage::kList)->columns.at(0).title,
                      "Filename");
        })
        .Click(kLCommandHelp)
        .Click(kLCommandCancel);
    EXPECT_FALSE(wizard.DoModal(nullptr));
    ASSERT_EQ(host.URLs().size(), 1u);
    EXPECT_TRUE(host.URLs()[0].ends_with("/encselectfiles.html")) << host.URLs()[0];
}

// Next runs the file listing under a progress window titled Preparing files... and moves to page
// 1. Items keeps the rows as added, while Files holds the expanded files.
TEST_F(SelectFilesPage, NextListsEveryFileBelowTheItems) {
    host.Click(LEncryptSelectFilesPage::kAddFolder)
        .Choose({folder / "d"})
        .Click(LEncryptSelectFilesPage::kAddFiles)
        .Choose({folder / "e.txt"})
        .Click(kLCommandNext)
        .Inspect([](LWindow& window) {
            EXPECT_EQ(static_cast<LEncryptWizard&>(window).CurrentPage(), 1);
        })
        .Click(kLCommandCancel);
    EXPECT_FALSE(wizard.DoModal(nullptr));
    EXPECT_THAT(wizard.SelectPage().Items(), ElementsAre(folder / "d", folder / "e.txt"));
    EXPECT_THAT(wizard.SelectPage().Files(),
                ::testing::UnorderedElementsAre(folder / "d/x.txt", folder / "d/sub/y.txt",
                                                folder / "e.txt"));
    // e.txt was added after folder d, so it comes after d's files.
    EXPECT_EQ(wizard.SelectPage().Files().back(), folder / "e.txt");
    EXPECT_THAT(host.Log(), ::testing::Contains("window: Preparing files..."));
}

// The script cancels the preparation run, so Next does not move on: the page stays at index 0 with
// its rows, its buttons still work, and the final Cancel closes the wizard without a box.
TEST_F(SelectFilesPage, CancelWhilePreparingKeepsThePageAndTheWizardsCancelStillWorks) {
    host.Click(LEncryptSelectFilesPage::kAddFolder)
        .Choose({folder / "d"})
        .CancelProgressAfter(1)
        .Click(kLCommandNext)
        .Inspect([this](LWindow& window) {
            EXPECT_EQ(static_cast<LEncryptWizard&>(window).CurrentPage(), 0);
            EXPECT_THAT(Rows(window), ElementsAre(folder / "d"));
            EXPECT_TRUE(ShownPage(window).IsItemVisible(kLCommandCancel));
            EXPECT_TRUE(ShownPage(window).IsItemEnabled(kLCommandCancel));
            EXPECT_TRUE(ShownPage(window).IsItemEnabled(kLCommandNext));
        })
        .Click(kLCommandCancel);
    EXPECT_FALSE(wizard.DoModal(nullptr));
    EXPECT_THAT(host.Log(), ::testing::Contains("window: Preparing files..."));
    EXPECT_THAT(Boxes(), IsEmpty());
}
