/*
 * Checks the message box functions against a scripted host that records every request and answers
 * from a queue filled by Answer (button index and optional tick). The tests cover several
 * behaviours: the icon, caption and buttons each helper sends, and how a chosen button maps to a
 * return value. They also cover what happens when no answer or no host exists, carriage-return
 * handling, and sheets versus free-standing alerts. Menu-bar locking across nested boxes is
 * checked too, as are the "do not show again" tick and its stored setting.
 */
#include "LCommand.h"
#include "LDontShowAgainSetting.h"
#include "LFileExistsQuestion.h"
#include "LMenuBarLock.h"
#include "LMessageBox.h"
#include "LUserSettings.h"
#include "PrivateSettings.h"
#include "ScriptedTest.h"

#include <functional>

using ::testing::ElementsAre;

class MessageBox : public ScriptedTest {};

TEST_F(MessageBox, OneButtonBoxesCarryTheirIconCaptionAndButton) {
    // Each show lambda raises a one-button box. LMessageBoxError, given no caption, gets "ZEL
    // Encryption Software". None of the boxes may carry a tick.
    struct Case {
        std::function<void()> show;
        LMessageBoxIcon icon;
        std::string caption;
        std::string button;
    } cases[] = {
        {[] { LMessageBoxError(nullptr, "Invalid Password"); }, LMessageBoxIcon::Stop,
         "ZEL Encryption Software", "OK"},
        {[] { LMessageBoxWarning(nullptr, "Please specify", "Zel"); }, LMessageBoxIcon::Caution,
         "Zel", "OK"},
        {[] { LMessageBoxInfo(nullptr, "Added", "Duplicate filename"); }, LMessageBoxIcon::Note,
         "Duplicate filename", "OK"},
        {[] { LMessageBoxButton(nullptr, "Zip", "Compression failed", "Continue"); },
         LMessageBoxIcon::Note, "Compression failed", "Continue"},
    };
    for (const Case& c : cases) {
        c.show();
        const LMessageBoxRequest& shown = host.MessageBoxes().back();
        EXPECT_EQ(shown.icon, c.icon) << c.caption;
        EXPECT_EQ(shown.caption, c.caption);
        EXPECT_THAT(shown.buttons, ElementsAre(c.button));
        EXPECT_TRUE(shown.tickText.empty());
    }
}

TEST_F(MessageBox, QuestionsReturnWhichButtonWasChosen) {
    // Seven answers feed the seven questions in order. The two-button helpers give true for button
    // 0 and false for button 1. The three loop calls get buttons 0, 1 and 2, which map to OK,
    // Cancel and Other.
    host.Answer(0).Answer(1).Answer(0).Answer(1).Answer(0).Answer(1).Answer(2);
    EXPECT_TRUE(LMessageBoxOKCancel(nullptr, "Overwrite?", "Output File Conflict", "Overwrite"));
    EXPECT_FALSE(LMessageBoxOKCancel(nullptr, "Overwrite?", "Output File Conflict", "Overwrite"));
    EXPECT_TRUE(LMessageBoxTwoButtons(nullptr, "Extract?", "Zel", "Decompress", "Leave"));
    EXPECT_FALSE(LMessageBoxTwoButtons(nullptr, "Extract?", "Zel", "Decompress", "Leave"));
    for (int expected : {kLCommandOK, kLCommandCancel, kLCommandOther}) {
        EXPECT_EQ(LMessageBoxThreeButtons(nullptr, "Create?", "ZEL Encryption Software", "Create",
                                          "Cancel", "No"),
                  expected);
    }
    // Box 0 is the first OKCancel and box 4 is the first three-button box, after four two-button
    // ones. In that three-button box the cancel button is the middle one.
    const LMessageBoxRequest& okCancel = host.MessageBoxes()[0];
    EXPECT_THAT(okCancel.buttons, ElementsAre("Overwrite", "Cancel"));
    EXPECT_EQ(okCancel.defaultButton, 0);
    EXPECT_EQ(okCancel.cancelButton, 1);
    EXPECT_THAT(host.MessageBoxes()[4].buttons, ElementsAre("Create", "Cancel", "No"));
    EXPECT_EQ(host.MessageBoxes()[4].cancelButton, 1);
}

TEST_F(MessageBox, ABoxThatCannotBeAskedCountsAsCancelled) {
    // Only one answer is queued, and it is out of range. Both calls must still end as a cancel:
    // false from OKCancel, and 2 from the ticked box with its tick unchanged. Exactly one fault
    // mentioning "no answer" is expected.
    host.Answer(7);  // no such button
    EXPECT_FALSE(LMessageBoxOKCancel(nullptr, "?", "Zel", "Go"));
    bool tick = true;
    EXPECT_EQ(LMessageBoxThreeButtonsTick(nullptr, "?", "File Exists", "Each", tick, "Overwrite",
                                          "No", "Cancel"),
              2);
    EXPECT_TRUE(tick);
    EXPECT_THAT(host.TakeFaults(), ElementsAre(::testing::HasSubstr("no answer")));
}

TEST_F(MessageBox, LineEndsLoseTheirCarriageReturnsAndANameKeepsItsOwn) {
    // A "\r\n" pair collapses to "\n".
    LMessageBoxError(nullptr, "Encryption aborted due to errors.\r\n Disk full");
    EXPECT_EQ(host.MessageBoxes().back().message, "Encryption aborted due to errors.\n Disk full");
    // A lone "\r", whether inside the quoted name or at the end, is kept as it is.
    LMessageBoxError(nullptr, "File \"a\rb\" could not be written.\r");
    EXPECT_EQ(host.MessageBoxes().back().message, "File \"a\rb\" could not be written.\r");
}

TEST_F(MessageBox, ShownParentsTakeASheetAndHiddenOnesAFreeStandingAlert) {
    ProbeDialog parent;
    // A parent that was never shown gets a free-standing alert.
    LMessageBoxError(&parent, "hidden parent");
    EXPECT_FALSE(host.MessageBoxes().back().sheet);
    // Inspect runs while parent is up in DoModal, so "shown parent" becomes a sheet on it, while
    // the box with no parent does not. Clicking Cancel then ends the modal loop.
    host.Inspect([](LWindow& window) {
            LMessageBoxError(&window, "shown parent");
            LMessageBoxError(nullptr, "no parent");
        })
        .Click(kLCommandCancel);
    parent.DoModal(nullptr);
    EXPECT_TRUE(host.MessageBoxes()[1].sheet);
    EXPECT_EQ(host.MessageBoxes()[1].parent, &parent);
    EXPECT_FALSE(host.MessageBoxes()[2].sheet);
    // Once the host reports no sheet support, even a shown parent gets a free-standing alert.
    host.SetSheetsSupported(false);
    host.Inspect([](LWindow& window) { LMessageBoxError(&window, "no sheets"); })
        .Click(kLCommandCancel);
    parent.DoModal(nullptr);
    EXPECT_FALSE(host.MessageBoxes().back().sheet);
}

TEST_F(MessageBox, MenusAreDisabledWhileAnyBoxIsUpAndComeBackAfterTheLast) {
    // This host records the menu bar state and the lock depth at each box. From inside "outer" it
    // raises "inner", so the depths read 1 then 2. Both boxes must see the menus disabled, and
    // after the outer box returns the menus are back with depth 0.
    struct Recording : LScriptedHost {
        LMessageBoxAnswer ShowMessageBox(const LMessageBoxRequest& request) override {
            states.push_back(MenuBarEnabled());
            depths.push_back(LMenuBarLock::Depth());
            if (request.message == "outer") {
                LMessageBoxInfo(nullptr, "inner");
            }
            return LScriptedHost::ShowMessageBox(request);
        }
        std::vector<bool> states;
        std::vector<int> depths;
    } recording;
    LUIHostScope use(recording);
    LMessageBoxInfo(nullptr, "outer");
    EXPECT_THAT(recording.states, ElementsAre(false, false));
    EXPECT_THAT(recording.depths, ElementsAre(1, 2));
    EXPECT_TRUE(recording.MenuBarEnabled());
    EXPECT_EQ(LMenuBarLock::Depth(), 0);
}

TEST_F(MessageBox, DontShowAgainWritesBackItsTick) {
    // The answer ticks the box, so the false tick passed in must come back true. The recorded
    // request still shows the tick as it was passed, false.
    host.Answer(0, true);
    bool tick = false;
    LMessageBoxDontShowAgain(nullptr, "Encrypt process finished successfully", "ZEL Encryption",
                             "Do not show again.", tick, "OK");
    EXPECT_TRUE(tick);
    const LMessageBoxRequest& shown = host.MessageBoxes().back();
    EXPECT_EQ(shown.icon, LMessageBoxIcon::Application);
    EXPECT_EQ(shown.tickText, "Do not show again.");
    EXPECT_FALSE(shown.tick);
    EXPECT_TRUE(shown.centreOnParent);
    EXPECT_EQ(shown.minimumWidth, 474);
    EXPECT_EQ(shown.minimumHeight, 134);
}

TEST_F(MessageBox, ThreeButtonsWithATickReturnOneThreeAndTwo) {
    struct Case {
        int button;
        bool tick;
        int result;
    } cases[] = {{0, false, 1}, {1, true, 3}, {2, false, 2}};
    for (const Case& c : cases) {
        host.Answer(c.button, c.tick);
        bool tick = !c.tick;
        EXPECT_EQ(LMessageBoxThreeButtonsTick(nullptr, "m", "File Exists", "Each", tick,
                                              "Overwrite", "No", "Cancel"),
                  c.result);
        EXPECT_EQ(tick, c.tick);
    }
    EXPECT_EQ(host.MessageBoxes().back().cancelButton, 2);
}

TEST_F(MessageBox, FileExistsKeepsTheWordingOfEachAsker) {
    // DecryptRun gets button 1 with the tick set, giving 3 and tick true. ExtractArchive gets
    // button 0 with no tick, giving 1 and tick false.
    host.Answer(1, true).Answer(0);
    bool tick = false;
    EXPECT_EQ(LAskFileExists(nullptr, "/out/a 100%.txt", LFileExistsWording::DecryptRun, tick), 3);
    EXPECT_TRUE(tick);
    EXPECT_EQ(LAskFileExists(nullptr, "a.txt", LFileExistsWording::ExtractArchive, tick), 1);
    EXPECT_FALSE(tick);
    const LMessageBoxRequest& run = host.MessageBoxes()[0];
    EXPECT_EQ(run.caption, "File Exists");
    // The path appears verbatim, including "%". The extract wording below differs from this one by
    // a double space and a "Skip" button.
    EXPECT_EQ(run.message,
              "File \"/out/a 100%.txt\" already exists. Click 'Overwrite' to overwrite it.");
    EXPECT_EQ(run.tickText, "Do this for each file or folder.");
    EXPECT_THAT(run.buttons, ElementsAre("Overwrite", "No", "Cancel"));
    const LMessageBoxRequest& extract = host.MessageBoxes()[1];
    EXPECT_EQ(extract.message,
              "File \"a.txt\" already exists.  Click 'Overwrite' to overwrite it.");
    EXPECT_THAT(extract.buttons, ElementsAre("Overwrite", "Skip", "Cancel"));
    EXPECT_TRUE(extract.tick);  // the earlier tick is shown as it was left
}

// No fixture means no host. Every question then counts as cancelled: false, kLCommandCancel, or 2
// with the tick unchanged. A modal dialog returns false without calling anything on the dialog.
TEST(NoHost, EveryQuestionCountsAsCancelledAndNoWindowOpens) {
    bool tick = true;
    EXPECT_FALSE(LMessageBoxOKCancel(nullptr, "?", "Zel", "Go"));
    EXPECT_EQ(LMessageBoxThreeButtons(nullptr, "?", "Zel", "Create", "Cancel", "No"),
              kLCommandCancel);
    EXPECT_EQ(LAskFileExists(nullptr, "a", LFileExistsWording::DecryptRun, tick), 2);
    EXPECT_TRUE(tick);
    ProbeDialog dialog;
    EXPECT_FALSE(dialog.DoModal(nullptr));
    EXPECT_THAT(dialog.calls, ::testing::IsEmpty());
}

TEST_F(MessageBox, ADontShowAgainSettingSilencesTheMessageOnceTicked) {
    PrivateSettings settings;
    // The first box is answered without the tick and the second with it. The call returns true for
    // both, while the third call shows nothing and returns false. The stored value read back
    // afterwards is true.
    host.Answer(0, false).Answer(0, true);
    for (bool shown : {true, true, false}) {
        EXPECT_EQ(LMessageBoxDontShowAgainSetting(nullptr, "Encrypt process finished successfully",
                                                  "ZEL Encryption", "Settings",
                                                  "ShowSuccessEncrypt", "OK"),
                  shown);
    }
    EXPECT_EQ(host.MessageBoxes().size(), 2u);
    EXPECT_EQ(host.MessageBoxes()[0].tickText, "Do not show again.");
    EXPECT_TRUE(LUserSettingGet<bool>("Settings", "ShowSuccessEncrypt", false));
}
