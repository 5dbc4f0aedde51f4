/*
 * Runs a process under a progress window. Run registers the window in a process-wide stack and
 * opens it as a sheet or a modeless window, with the layout chosen before Open builds it. It then
 * calls MainFunction between the host's begin and end of modal state. Reports and stop queries
 * from the process pump pending events, so the Cancel handler Close runs while MainFunction is
 * still on the stack and sets stop. Running exposes the newest registered window.
 */
#include "LProgressDialog.h"

#include "LProgressLayouts.h"
#include "LProgressReport.h"
#include "LSheet.h"

#include <algorithm>
#include <vector>

namespace {

// A function-local static keeps the list's construction order independent of other files' static
// initialisation.
std::vector<LProgressDialog*>& RunningWindows() {
    static std::vector<LProgressDialog*> running;
    return running;
}

// Counts the window as running while it lives.
class RunningScope {
public:
    explicit RunningScope(LProgressDialog& window) : dialog(window) {
        RunningWindows().push_back(&dialog);
    }
    ~RunningScope() {
        auto& running = RunningWindows();
        // Removes by value rather than popping, so the entry goes even if windows end out of stack
        // order.
        running.erase(std::remove(running.begin(), running.end(), &dialog), running.end());
    }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

private:
    LProgressDialog& dialog;
};

// Every line but 0 is the detail, on the second status line.
constexpr LProgressControls kControls{kLProgressStatus0, kLProgressStatus1, kLProgressBar, true};

}  // namespace

// A null title becomes an empty string, because the template needs a real string.
LProgressDialog::LProgressDialog(const char* windowTitle)
    : LDialog(LDialogTemplate{kLProgressWidth, kLProgressDialogHeight,
                              windowTitle != nullptr ? windowTitle : "", 0,
                              DlgGendlgLPROGRESSDIALOG}) {}

bool LProgressDialog::Run(LWindow* parentWindow) {
    if (ran) {
        return false;
    }
    // Set before anything can fail, so even a run whose window could not be opened cannot be
    // repeated.
    ran = true;
    // A Cancel that comes while the window opens (a quit of the program) is kept.
    stop = 0;
    // Registered before Open, so Running can find the window during opening, and removed on every
    // return path, including the failure below.
    RunningScope running(*this);
    sheet = LShowAsSheet(parentWindow);
    if (sheet) {
        // The template is changed before Open, because Open's BuildControls and Placement read it.
        dialogTemplate.height = kLProgressSheetHeight;
        dialogTemplate.layout = DlgGendlgLPROGRESSSHEET;
    }
    if (!Open(parentWindow, sheet ? LWindowForm::Sheet : LWindowForm::Modeless)) {
        return false;
    }
    LUIHost& host = LUIHostCurrent();
    host.BeginModalState(*this);
    // Its return value is ignored; Run reports only that the window was opened.
    MainFunction();
    host.EndModalState(*this);
    Dispose();
    return true;
}

LProgressDialog* LProgressDialog::Running() {
    const auto& running = RunningWindows();
    // The last window pushed is the innermost, started most recently.
    return running.empty() ? nullptr : running.back();
}

void LProgressDialog::InitDialog() {
    SetItemText(kLProgressCancel, "Cancel");
}

bool LProgressDialog::IsToStop() {
    // Events are pumped first, so a Cancel click waiting in the queue is seen by this same query.
    PumpPendingEvents();
    return stop != 0;
}

LProcessResult LProgressDialog::ProcessWait(unsigned int ms) {
    return ProcessEventsWait(*this, ms);
}

LProcessResult LProgressDialog::ProcessWaitSignal(LSignalObjectRef signal, unsigned int ms) {
    return ProcessEventsWaitSignal(*this, signal, ms);
}

LProcessResult LProgressDialog::ProcessWaitSignalObjectGroup(LSignalObjectGroup& group,
                                                             unsigned int ms) {
    return ProcessEventsWaitGroup(*this, group, ms);
}

void LProgressDialog::SetError(const char* text) {
    LProgressReportError(*this, text, GetTitle());
}

void LProgressDialog::SetStatus(const char* text, int line) {
    LProgressReportStatus(*this, kControls, text, line);
}

void LProgressDialog::SetProgress(double fraction) {
    LProgressReportFraction(*this, kControls, fraction);
}

void LProgressDialog::SetProgressIndeterminateOn() {
    LProgressReportIndeterminate(*this, kControls, true);
}

void LProgressDialog::SetProgressIndeterminateOff() {
    LProgressReportIndeterminate(*this, kControls, false);
}

void LProgressDialog::Close(int /*command*/) {
    // Cancel is greyed out before events are pumped, so a second click that arrives during the
    // pump cannot reach this handler again.
    EnableItem(kLProgressCancel, false);
    PumpPendingEvents();
    stop = 1;
}
