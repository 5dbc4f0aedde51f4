/*
 * Runs a wizard page's long job inside the UI thread. Activating the page clears the stop flag and
 * arms a zero-delay run timer; when it fires, MainFunction runs. During the job, IsToStop and the
 * Process waits keep events flowing, so Cancel or leaving the page can set the stop flag. Status
 * lines and the progress bar are reported through LProgressReport using this page's controls.
 */
#include "LWizardProcessBase.h"

#include "LProgressReport.h"

namespace {

// A page shows lines 0 and 1 only.
constexpr LProgressControls kControls{kLWizardProcessStatus0, kLWizardProcessStatus1,
                                      kLWizardProcessBar, false};

}  // namespace

// Both status lines start empty and disabled, so a page opened before its job has run shows no
// stale text.
void LWizardProcessBase::InitDialog() {
    for (int id : {kLWizardProcessStatus0, kLWizardProcessStatus1}) {
        SetItemText(id, {});
        EnableItem(id, false);
    }
}

void LWizardProcessBase::EvDestroy() {
    timers.RemoveAll();
}

// Delay 0 starts the job on the next timer pass, after activation has finished, rather than inside
// this hook.
void LWizardProcessBase::EvPageActivate() {
    stop = false;
    timers.Set(kRunTimer, 0);
}

void LWizardProcessBase::EvPageDeactivate() {
    stop = true;
}

bool LWizardProcessBase::EvCancel() {
    stop = true;
    return true;
}

// MainFunction runs only when timers reports the fire and the id is kRunTimer; any other timer id
// is ignored.
void LWizardProcessBase::EvTimer(int id) {
    if (timers.Fired(id) && id == kRunTimer) {
        MainFunction();
    }
}

// Pumping first lets a pending Cancel or page change reach EvCancel or EvPageDeactivate before the
// flag is read.
bool LWizardProcessBase::IsToStop() {
    PumpPendingEvents();
    return stop;
}

LProcessResult LWizardProcessBase::ProcessWait(unsigned int ms) {
    return ProcessEventsWait(*this, ms);
}

LProcessResult LWizardProcessBase::ProcessWaitSignal(LSignalObjectRef signal, unsigned int ms) {
    return ProcessEventsWaitSignal(*this, signal, ms);
}

LProcessResult LWizardProcessBase::ProcessWaitSignalObjectGroup(LSignalObjectGroup& group,
                                                                unsigned int ms) {
    return ProcessEventsWaitGroup(*this, group, ms);
}

void LWizardProcessBase::SetError(const char* text) {
    LProgressReportError(*this, text, "Zel");
}

void LWizardProcessBase::SetStatus(const char* text, int line) {
    LProgressReportStatus(*this, kControls, text, line);
}

void LWizardProcessBase::SetProgress(double fraction) {
    LProgressReportFraction(*this, kControls, fraction);
}

void LWizardProcessBase::SetProgressIndeterminateOn() {
    LProgressReportIndeterminate(*this, kControls, true);
}

void LWizardProcessBase::SetProgressIndeterminateOff() {
    LProgressReportIndeterminate(*this, kControls, false);
}
