/*
 * Runs probe processes through ProcessRunAsDialog, which shows a progress window and calls the
 * Process overload chosen by the probe's type. Each overload inspects that window through the Qt
 * host while it is up and saves what it saw into its probe, and the tests check those values after
 * the run returns. The checks cover status lines, the bar, the Cancel button, modality, waits that
 * must keep events flowing, and placement over a shown parent. Cancel clicks are posted rather
 * than sent, so they arrive only when the process lets queued events run.
 */
#include "LProcessRunAsDialog.h"
#include "LProgressLayouts.h"
#include "LQtWindow.h"
#include "QtHostTest.h"
#include "TestThreads.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <thread>

// What a process saw of its own progress window while it ran.
struct WindowProbe {
    LQtHost* host = nullptr;
    bool clickCancel = true;
    // How many IsToStop queries ran before the queued click was seen; 0 if it never was.
    int stopQueriesAfterClick = 0;
    bool applicationModal = false;
    std::string line0;
    std::string line1;
    // Stays -1 until read, so a run that failed early cannot pass for a reading of 0.
    int percent = -1;
    bool busy = false;
    bool cancelEnabledAfter = true;
    std::string cancelTitle;
    QRect barGeometry;
};

LProcessResult Process(LProcessInterface& process, WindowProbe& probe) {
    auto& window = dynamic_cast<LWindow&>(process);
    LQtWindow* shown = probe.host->Window(window);
    if (shown == nullptr) {
        // Failing here makes the test fail on the result instead of dereferencing a missing window
        // below.
        return LProcessResultFailed;
    }
    process.SetStatus("Encrypting...", 0);
    process.SetStatus("notes.txt", 1);
    process.SetProgressIndeterminateOn();
    // A QProgressBar with maximum 0 shows a busy indicator, so this reads whether indeterminate
    // mode took effect.
    probe.busy =
        dynamic_cast<QProgressBar*>(probe.host->Widget(window, kLProgressBar))->maximum() == 0;
    // The test expects 99 from 0.999, so the fraction is truncated to whole percent, not rounded.
    process.SetProgress(0.999);
    probe.applicationModal = shown->isVisible() && shown->isModal();
    probe.line0 =
        dynamic_cast<QLabel*>(probe.host->Widget(window, kLProgressStatus0))->text().toStdString();
    probe.line1 =
        dynamic_cast<QLabel*>(probe.host->Widget(window, kLProgressStatus1))->text().toStdString();
    auto* bar = dynamic_cast<QProgressBar*>(probe.host->Widget(window, kLProgressBar));
    probe.percent = bar->value();
    probe.barGeometry = bar->geometry();
    auto* cancel = dynamic_cast<QPushButton*>(probe.host->Widget(window, kLProgressCancel));
    probe.cancelTitle = cancel->text().toStdString();
    if (!probe.clickCancel) {
        return LProcessResultSuccess;
    }
    // The click waits in the queue until the process lets events run.
    QtHostTest::PostClick(cancel);
    // Up to 1000 queries are allowed, but the test expects the first to see the click. IsToStop
    // must therefore let queued events run.
    for (int query = 1; query <= 1000; ++query) {
        if (process.IsToStop()) {
            probe.stopQueriesAfterClick = query;
            // Read while the process still runs; a seen cancel is expected to have disabled the
            // button.
            probe.cancelEnabledAfter = cancel->isEnabled();
            return LProcessResultStopped;
        }
    }
    return LProcessResultSuccess;
}

// A process that waits for ever, until a queued Cancel click ends the wait.
struct WaitProbe {
    LQtHost* host = nullptr;
    LProcessResult waited = LProcessResultSuccess;
};

LProcessResult Process(LProcessInterface& process, WaitProbe& probe) {
    auto& window = dynamic_cast<LWindow&>(process);
    QtHostTest::PostClick(probe.host->Widget(window, kLProgressCancel));
    // 0xFFFFFFFF is used as the wait-for-ever timeout here. Only the posted Cancel click can end
    // the wait, which the test expects as Stopped.
    probe.waited = process.ProcessWait(0xFFFFFFFFu);
    return probe.waited;
}

// A process that waits for a signal another thread sets.
struct SignalProbe {
    LProcessResult waited = LProcessResultFailed;
};

LProcessResult Process(LProcessInterface& process, SignalProbe& probe) {
    LSignalObject signal;
    // The setter waits until this thread is blocked in ProcessWaitSignal before setting. The
    // signal thus arrives during the wait, not before it. The 5000 limit bounds the wait if it
    // never comes.
    std::thread setter([&signal, waiter = TestThreadId()] {
        WaitUntilBlocked(waiter);
        signal.Set();
    });
    probe.waited = process.ProcessWaitSignal(signal.Ref(), 5000);
    // Joined before returning, so the thread never outlives signal, which it holds by reference.
    setter.join();
    return probe.waited;
}

class ProgressWindow : public QtHostTest {};

TEST_F(ProgressWindow, AQueuedCancelClickIsSeenAtTheNextStopQuery) {
    WindowProbe probe;
    probe.host = &host;
    EXPECT_EQ(ProcessRunAsDialog(nullptr, "Encrypting files", probe), LProcessResultStopped);
    EXPECT_EQ(probe.stopQueriesAfterClick, 1);
    EXPECT_FALSE(probe.cancelEnabledAfter);
    EXPECT_TRUE(probe.applicationModal);
    EXPECT_TRUE(probe.busy);
    EXPECT_EQ(probe.line0, "Encrypting...");
    EXPECT_EQ(probe.line1, "notes.txt");
    EXPECT_EQ(probe.percent, 99);
    EXPECT_EQ(probe.cancelTitle, "Cancel");
    EXPECT_GT(probe.barGeometry.height(), 0);
    // Once the run returns, no LQtWindow may remain among the top-level widgets.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        EXPECT_EQ(dynamic_cast<LQtWindow*>(window), nullptr) << "the window is gone";
    }
}

TEST_F(ProgressWindow, ARunThatIsNotCancelledSucceedsAndTheWindowGoes) {
    WindowProbe probe;
    probe.host = &host;
    probe.clickCancel = false;
    EXPECT_EQ(ProcessRunAsDialog(nullptr, "Decrypting files", probe), LProcessResultSuccess);
    EXPECT_TRUE(probe.applicationModal);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        EXPECT_EQ(dynamic_cast<LQtWindow*>(window), nullptr);
    }
}

TEST_F(ProgressWindow, WaitsStayResponsiveAndWakeForSignals) {
    WaitProbe wait;
    wait.host = &host;
    EXPECT_EQ(ProcessRunAsDialog(nullptr, "Sending Email", wait), LProcessResultStopped);
    SignalProbe signal;
    EXPECT_EQ(ProcessRunAsDialog(nullptr, "Sending Email", signal), LProcessResultSuccess);
}

// Where a progress window with a shown parent went.
struct SheetProbe {
    LQtHost* host = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    QRect geometry;
};

LProcessResult Process(LProcessInterface& process, SheetProbe& probe) {
    LQtWindow* shown = probe.host->Window(dynamic_cast<LWindow&>(process));
    probe.modality = shown->windowModality();
    probe.geometry = shown->geometry();
    return LProcessResultSuccess;
}

namespace {

// A layout with no controls, for a bare parent window.
void NoControls(LWindow&, int, int, bool) {}

}  // namespace

TEST_F(ProgressWindow, OnAShownParentItIsASheetModalToTheParent) {
    LDialog parent(LDialogTemplate{500, 300, "Parent", 0, NoControls});
    ASSERT_TRUE(parent.Open(nullptr, LWindowForm::Modal));
    SheetProbe probe;
    probe.host = &host;
    EXPECT_EQ(ProcessRunAsDialog(&parent, "Encrypting files", probe), LProcessResultSuccess);
    // Qt::WindowModal blocks only the parent's window rather than the whole application.
    EXPECT_EQ(probe.modality, Qt::WindowModal);
    const QRect owner = host.Window(parent)->geometry();
    // Centres may differ by one pixel, since halving an odd size difference rounds down.
    EXPECT_NEAR(probe.geometry.center().y(), owner.center().y(), 1);
    EXPECT_NEAR(probe.geometry.center().x(), owner.center().x(), 1);
    parent.Dispose();
}
