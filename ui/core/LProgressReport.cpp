/*
 * Status text, bar position, busy mode and error boxes go to a window's controls by the ids in
 * LProgressControls, and each call then pumps pending events.
 */
#include "LProgressReport.h"

#include "LMessageBox.h"
#include "LProgressEventPump.h"
#include "LProgressPercent.h"
#include "LWindow.h"

void LProgressReportStatus(LWindow& window, const LProgressControls& controls, const char* text,
                           int line) {
    if (line == 0 || line == 1 || controls.otherLinesOnStatus1) {
        const int id = line == 0 ? controls.status0 : controls.status1;
        window.SetItemText(id, text != nullptr ? text : "");
        window.EnableItem(id, true);
    }
    PumpPendingEvents();
}

void LProgressReportFraction(LWindow& window, const LProgressControls& controls, double fraction) {
    window.SetProgressValue(controls.bar, LProgressPercent(fraction));
    PumpPendingEvents();
}

void LProgressReportIndeterminate(LWindow& window, const LProgressControls& controls, bool on) {
    window.SetProgressIndeterminate(controls.bar, on);
    PumpPendingEvents();
}

void LProgressReportError(LWindow& window, const char* text, const std::string& caption) {
    LMessageBoxError(&window, text != nullptr ? text : "", caption);
    PumpPendingEvents();
}
