/*
 * Drives the encrypt wizard's password page through a scripted host: each test queues clicks,
 * typing and inspections, then runs the wizard modally and checks what the pages leave behind. One
 * test walks a table of password and confirmation pairs, where the table expects Finish enabled
 * just for its one equal, non-empty pair while the strength and match labels follow every
 * keystroke. Another checks that Return does nothing while Finish is disabled. The last walks all
 * three pages with Help and Back and checks the values and help pages left once the wizard closes.
 */
#include "WizardTest.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Page = LEncryptPasswordPage;

}  // namespace

class PasswordPage : public WizardTest {};

TEST_F(PasswordPage, FinishWaitsForTwoEqualPasswordsWhileTheMeterRatesThem) {
    // One row of the table: the text typed into each field, whether Finish should then be enabled,
    // and the exact strength and match label texts, where an empty string means the label is
    // expected blank.
    struct Typing {
        const char* password;
        const char* confirmation;
        bool finish;
        const char* strength;
        const char* match;
    } typings[] = {
        {"", "", false, "", ""},
        {"abc", "", false, "Strength: Weak", ""},
        {"", "abc", false, "", "Passwords do not match"},
        {"Secret1", "secret1", false, "Strength: Medium", "Passwords do not match"},
        {"abc1!x", "abc1!", false, "Strength: Strong", "Passwords do not match"},
        {"abc1!x", "abc1!x", true, "Strength: Strong", "Passwords match"},
    };
    // Adds one file and moves to the output page, so the Next click below lands on the last page,
    // which is why its Next button reads Finish.
    AddFilesAndGoToOutput({File("a/report.txt")});
    host.Click(kLCommandNext).Inspect([](LWindow& window) {
        EXPECT_EQ(ShownPage(window).GetItemText(kLWizardTitleText), "Password protection");
        EXPECT_EQ(ShownPage(window).GetItemText(kLCommandNext), "Finish");
        EXPECT_EQ(ShownPage(window).GetItemText(Page::kStrength), "");
        EXPECT_EQ(ShownPage(window).GetItemText(Page::kMatch), "");
    });
    // Each row types both fields again on the same open page. The Secret1/secret1 row expects a
    // mismatch, so the comparison is case-sensitive.
    for (const Typing& t : typings) {
        host.Type(Page::kPassword, t.password)
            .Type(Page::kConfirmation, t.confirmation)
            .Inspect([t](LWindow& window) {
                // Names the failing row in the test output, e.g. "abc1!x / abc1!".
                SCOPED_TRACE(std::string(t.password) + " / " + t.confirmation);
                EXPECT_EQ(ShownPage(window).IsItemEnabled(kLCommandNext), t.finish);
                EXPECT_EQ(ShownPage(window).GetItemText(Page::kStrength), t.strength);
                EXPECT_EQ(ShownPage(window).GetItemText(Page::kMatch), t.match);
            });
    }
    // Return after the last row, with Finish enabled, is what ends the wizard and makes DoModal
    // return true.
    host.PressReturn();
    EXPECT_TRUE(wizard.DoModal(nullptr));
    EXPECT_EQ(wizard.PasswordPage().Password(), "abc1!x");
    EXPECT_THAT(Boxes(), IsEmpty());
}

TEST_F(PasswordPage, ReturnDoesNothingWhileFinishIsDisabled) {
    AddFilesAndGoToOutput({File("a/report.txt")});
    host.Click(kLCommandNext)
        .Type(Page::kPassword, "one")
        .Type(Page::kConfirmation, "two")
        .PressReturn();
    // With Finish disabled the wizard cannot end, so DoModal returns false and the page index is
    // still 2, the password page.
    EXPECT_FALSE(wizard.DoModal(nullptr));
    EXPECT_EQ(wizard.CurrentPage(), 2);
    // Return found no enabled default button, and the script ran out with the wizard open.
    EXPECT_EQ(host.TakeFaults().size(), 2u);
}

// Help is clicked once on each page, which is why exactly three URLs are recorded in page order.
// The output page gets self-decrypt and cipher 1, Back is used to recheck the output path, and the
// password contains spaces.
TEST_F(PasswordPage, AWalkThroughTheWizardLeavesWhatTheMainWindowReads) {
    const std::string report = File("docs/report.txt");
    File("docs/sub/notes.txt");
    host.Click(LEncryptSelectFilesPage::kAddFolder)
        .Choose({folder / "docs"})
        .Click(kLCommandHelp)
        .Click(kLCommandNext)
        .Click(kLCommandHelp)
        .Click(LEncryptOutputPage::kSelfDecrypt)
        .SelectItem(LEncryptOutputPage::kCipher, 1)
        .Click(kLCommandNext)
        .Click(kLCommandHelp)
        .Click(kLCommandBack)
        .Inspect([this](LWindow& window) {
            // The output path is the added folder's name with .app, and it survives going Back and
            // forth.
            EXPECT_EQ(ShownPage(window).GetItemText(LEncryptOutputPage::kPath),
                      folder / "docs.app");
        })
        .Click(kLCommandNext)
        .Type(Page::kPassword, "pass word 1")
        .Type(Page::kConfirmation, "pass word 1")
        .Click(kLCommandNext);
    EXPECT_TRUE(wizard.DoModal(nullptr));
    EXPECT_THAT(wizard.SelectPage().Items(), ElementsAre(folder / "docs"));
    // Files holds each file below the added folder, in any order.
    EXPECT_THAT(wizard.SelectPage().Files(),
                ::testing::UnorderedElementsAre(report, folder / "docs/sub/notes.txt"));
    EXPECT_EQ(wizard.OutputPage().OutputPath(), folder / "docs.app");
    EXPECT_EQ(wizard.OutputPage().Cipher(), 1);
    EXPECT_FALSE(wizard.OutputPage().Compress());
    EXPECT_EQ(wizard.PasswordPage().Password(), "pass word 1");
    ASSERT_EQ(host.URLs().size(), 3u);
    EXPECT_TRUE(host.URLs()[0].ends_with("/encselectfiles.html"));
    EXPECT_TRUE(host.URLs()[1].ends_with("/encryptedoutput.html"));
    EXPECT_TRUE(host.URLs()[2].ends_with("/encryptpassword.html"));
}
