/*
 * Runs test bodies inside the progress window that the run-as-dialog helper opens, and checks what
 * that window shows and how a run and its window stop each other. Each TestRun carries a body that
 * is handed the window through the Process overload. Two hosts replace the scripted one: one
 * records bar values, the other presses Cancel as soon as a window is shown. The tests cover the
 * window's life, Cancel and close, status lines, error boxes, bar arithmetic including nested
 * shares, and when the window hangs on a parent as a sheet.
 */
#include "LCommand.h"
#include "LProcessInterfaceRecursiveSubProcess.h"
#include "LProcessRunAsDialog.h"
#include "LProgressLayouts.h"
#include "ScriptedTest.h"

#include <functional>
#include <vector>

using ::testing::ElementsAre;

namespace {

// A run whose body the test writes; it sees the progress window it runs under.
struct TestRun {
    std::function<LProcessResult(LProgressDialog&)> body;
    bool ran = false;
};

// Sets ran before calling the body, so a test can tell a window that never started its run from
// one that did. The dynamic_cast to a reference throws std::bad_cast if the interface is not a
// progress dialog, so the body never runs on the wrong type.
LProcessResult Process(LProcessInterface& process, TestRun& run) {
    run.ran = true;
    return run.body(dynamic_cast<LProgressDialog&>(process));
}

// Keeps every value the progress bar showed.
class BarRecordingHost : public LScriptedHost {
public:
    // Only determinate bar updates are kept, so switching the bar to indeterminate adds no entry.
    // The base call still runs, so the scripted host's own bookkeeping sees every change.
    void ControlChanged(LWindow& owner, const LControl& control) override {
        if (control.id == kLProgressBar && !control.indeterminate) {
            shown.push_back(control.value);
        }
        LScriptedHost::ControlChanged(owner, control);
    }
    std::vector<int> shown;
};

// Loops until the window says stop and counts the queries.
LProcessResult UntilStopped(LProgressDialog& dialog, int& queries) {
    // Each pass makes one stop query, so queries ends one below the number of the query that first
    // returned true.
    while (!dialog.IsToStop()) {
        ++queries;
    }
    return LProcessResultStopped;
}

// Presses Cancel on the running progress window as soon as its window is shown: a quit of the
// program that comes while the window opens.
class CancelOnShowHost : public LScriptedHost {
public:
    void ShowWindow(LWindow& window, bool show) override {
        LScriptedHost::ShowWindow(window, show);
        if (show && LProgressDialog::Running() != nullptr) {
            LProgressDialog::Running()->Close(kLCommandCancel);
        }
    }
};

}  // namespace

class ProgressDialog : public ScriptedTest {};

// The Cancel pressed while the window is being shown must still be seen by the body's first
// IsToStop, which is why the helper's result is Stopped rather than Success.
TEST(ProgressDialogRunning, IsKnownWhileItRunsAndACancelWhileItOpensIsKept) {
    CancelOnShowHost host;
    LUIHostScope scope(host);
    EXPECT_EQ(LProgressDialog::Running(), nullptr);
    LProgressDialog* inner = nullptr;
    TestRun run{[&inner](LProgressDialog& dialog) {
        EXPECT_EQ(LProgressDialog::Running(), &dialog);
        inner = &dialog;
        return dialog.IsToStop() ? LProcessResultStopped : LProcessResultSuccess;
    }};
    EXPECT_EQ(ProcessRunAsDialog(nullptr, "Encrypting files", run), LProcessResultStopped);
    EXPECT_NE(inner, nullptr);
    EXPECT_EQ(LProgressDialog::Running(), nullptr);
}

TEST_F(ProgressDialog, ARunThatSucceedsAtOnceShowsTheWindowAndTakesItAway) {
    LWindow* seen = nullptr;
    TestRun run{[&seen](LProgressDialog& dialog) {
        seen = &dialog;
        EXPECT_TRUE(dialog.IsVisible());
        EXPECT_EQ(dialog.GetItemText(kLProgressCancel), "Cancel");
        EXPECT_FALSE(dialog.IsToStop());
        return LProcessResultSuccess;
    }};
    EXPECT_EQ(ProcessRunAsDialog(nullptr, "Encrypting files", run), LProcessResultSuccess);
    EXPECT_TRUE(run.ran);
    EXPECT_THAT(host.Log(), ElementsAre("window: Encrypting files"));
    ASSERT_NE(seen, nullptr);
}

TEST_F(ProgressDialog, AWindowThatCannotBeMadeFailsWithoutRunning) {
    host.SetWindowCreationFails(true);
    TestRun run{[](LProgressDialog&) { return LProcessResultSuccess; }};
    EXPECT_EQ(ProcessRunAsDialog(nullptr, "Decrypting files", run), LProcessResultFailed);
    EXPECT_FALSE(run.ran);
}

TEST_F(ProgressDialog, TheResultIsTheProcesssOwnAndFailedUntilItReturns) {
    TestRun run{[](LProgressDialog&) { return LProcessResultFailed; }};
    // run.body is replaced after construction. The Stopped result after Run shows that the dialog
    // reaches run as it is when Run is called. Before Run, Result() already reads Failed.
    LProcessDialog<TestRun> dialog("Sending Email", run);
    EXPECT_EQ(dialog.Result(), LProcessResultFailed);
    run.body = [](LProgressDialog&) { return LProcessResultStopped; };
    EXPECT_TRUE(dialog.Run(nullptr));
    EXPECT_EQ(dialog.Result(), LProcessResultStopped);
    // A run cannot be restarted on the same window.
    run.ran = false;
    EXPECT_FALSE(dialog.Run(nullptr));
    EXPECT_FALSE(run.ran);
}

TEST_F(ProgressDialog, CancelStopsTheRunAtItsNextQueryAndASecondPressDoesNothing) {
    int queries = 0;
    TestRun run{[&queries](LProgressDialog& dialog) {
        const LProcessResult result = UntilStopped(dialog, queries);
        // After the Cancel that ended the loop, the button is disabled and both further ways of
        // cancelling report that they did nothing, while the stop stays set.
        EXPECT_FALSE(dialog.IsItemEnabled(kLProgressCancel));
        EXPECT_FALSE(dialog.UserPressEscape());
        EXPECT_FALSE(dialog.UserClick(kLProgressCancel));
        EXPECT_TRUE(dialog.IsToStop());
        EXPECT_TRUE(dialog.IsVisible());  // the window waits for the run to return
        return result;
    }};
    host.CancelProgressAfter(5);
    EXPECT_EQ(ProcessRunAsDialog(nullptr, "Encrypting files", run), LProcessResultStopped);
    // Four false queries, then the one that saw Cancel.
    EXPECT_EQ(queries, 4);
}

TEST_F(ProgressDialog, ClosingTheWindowIsCancel) {
    TestRun run{[](LProgressDialog& dialog) {
        EXPECT_FALSE(dialog.IsToStop());
        // Asking the window to close sets the same stop as Cancel and disables the button, but the
        // run keeps going until it returns.
        dialog.UserRequestClose();
        EXPECT_FALSE(dialog.IsItemEnabled(kLProgressCancel));
        return dialog.IsToStop() ? LProcessResultStopped : LProcessResultSuccess;
    }};
    EXPECT_EQ(ProcessRunAsDialog(nullptr, "Decrypting files", run), LProcessResultStopped);
}

TEST_F(ProgressDialog, StatusLinesGoToTheirControlsEnabled) {
    TestRun run{[](LProgressDialog& dialog) {
        dialog.EnableItem(kLProgressStatus1, false);
        dialog.SetStatus("Encrypting...", 0);
        dialog.SetStatus("a.txt", 1);
        EXPECT_EQ(dialog.GetItemText(kLProgressStatus1), "a.txt");
        EXPECT_TRUE(dialog.IsItemEnabled(kLProgressStatus1));
        dialog.SetStatus("b.txt", 7);  // any line above 0 is the detail
        dialog.SetStatus(nullptr, -1);
        EXPECT_EQ(dialog.GetItemText(kLProgressStatus0), "Encrypting...");
        EXPECT_EQ(dialog.GetItemText(kLProgressStatus1), "");
        return LProcessResultSuccess;
    }};
    const int before = host.EventPoints();
    EXPECT_EQ(ProcessRunAsDialog(nullptr, "Encrypting files", run), LProcessResultSuccess);
    EXPECT_EQ(host.EventPoints() - before, 4);  // every report lets events run
}

TEST_F(ProgressDialog, AnErrorIsAStopBoxCaptionedWithTheWindowTitle) {
    TestRun run{[](LProgressDialog& dialog) {
        dialog.SetError("Could not write encrypted file.");
        return LProcessResultFailed;
    }};
    EXPECT_EQ(ProcessRunAsDialog(nullptr, "Encrypting files", run), LProcessResultFailed);
    ASSERT_EQ(host.MessageBoxes().size(), 1u);
    const LMessageBoxRequest& box = host.MessageBoxes()[0];
    EXPECT_EQ(box.icon, LMessageBoxIcon::Stop);
    EXPECT_EQ(box.caption, "Encrypting files");
    EXPECT_EQ(box.message, "Could not write encrypted file.");
    EXPECT_THAT(box.buttons, ElementsAre("OK"));
}

TEST(ProgressDialogBar, ShowsWholePercentTruncatedAndPinned) {
    BarRecordingHost host;
    LUIHostScope scope(host);
    TestRun run{[](LProgressDialog& dialog) {
        // Turning indeterminate on first shows that a later SetProgress turns it back off.
        dialog.SetProgressIndeterminateOn();
        EXPECT_TRUE(dialog.FindControl(kLProgressBar)->indeterminate);
        // Each fraction is pinned to 0..1 and then truncated to a whole percent: 0.999 gives 99
        // not 100, -0.5 gives 0, 1.5 gives 100 and NaN gives 0.
        for (double fraction : {0.0, 0.5, 0.999, 1.0, -0.5, 1.5, std::nan("")}) {
            dialog.SetProgress(fraction);
        }
        EXPECT_FALSE(dialog.FindControl(kLProgressBar)->indeterminate);
        return LProcessResultSuccess;
    }};
    EXPECT_EQ(ProcessRunAsDialog(nullptr, "Creating MD5 Hash", run), LProcessResultSuccess);
    EXPECT_THAT(host.shown, ElementsAre(0, 50, 99, 100, 0, 100, 0));
}

TEST(ProgressDialogBar, NestedRunsFillTheirItemsShare) {
    BarRecordingHost host;
    LUIHostScope scope(host);
    // Three items, the second holding two sub-items, as the file-list run reports them.
    TestRun run{[](LProgressDialog& dialog) {
        double done = 0;
        for (int item = 0; item < 3; ++item) {
            if (item == 1) {
                // The nested reporter maps its own 0..1 onto a share that starts at done (1/3) and
                // is 1/3 wide. So 0.5 shows 1/3 + 1/6 = 0.5, which is 50, and 1.0 shows 2/3,
                // truncated to 66.
                LProcessInterfaceRecursiveSubProcess nested(dialog, done, 1.0 / 3);
                nested.SetProgress(0.5);
                nested.SetProgress(1.0);
            }
            done += 1.0 / 3;
            // Item 0 shows 33. The outer report after the nested one repeats 2/3, so 66 appears
            // twice, and the last item reaches 100.
            dialog.SetProgress(done);
        }
        return LProcessResultSuccess;
    }};
    EXPECT_EQ(ProcessRunAsDialog(nullptr, "Preparing files...", run), LProcessResultSuccess);
    EXPECT_THAT(host.shown, ElementsAre(33, 50, 66, 66, 100));
}

TEST_F(ProgressDialog, HangsOnAShownParentAndStandsFreeOtherwise) {
    LDialog parent(LDialogTemplate{300, 200, "Main", 0, nullptr});
    struct Case {
        bool parentShown;
        bool sheetsSupported;
        bool sheet;
    };
    // A sheet appears only when the parent is shown and the host supports sheets; if either is
    // missing, the window stands free.
    for (const Case& c :
         {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        host.SetSheetsSupported(c.sheetsSupported);
        parent.Show(c.parentShown);
        // Starting from the opposite of the expected value makes a body that never ran fail the
        // check.
        bool sheet = !c.sheet;
        TestRun run{[&sheet](LProgressDialog& dialog) {
            sheet = dialog.IsSheet();
            return LProcessResultSuccess;
        }};
        ProcessRunAsDialog(&parent, "Encrypting files", run);
        EXPECT_EQ(sheet, c.sheet) << c.parentShown << c.sheetsSupported;
    }
    bool sheet = true;
    TestRun run{[&sheet](LProgressDialog& dialog) {
        sheet = dialog.IsSheet();
        return LProcessResultSuccess;
    }};
    ProcessRunAsDialog(nullptr, "Encrypting files", run);
    EXPECT_FALSE(sheet);
}
