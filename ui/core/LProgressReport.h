#pragma once

#include <string>

class LWindow;

// Where a window shows a run's progress: two status lines and a bar, by control id. The
// progress window and a wizard page that runs a process in place report through these, each
// with its own ids and rules; every call pumps pending events so the window stays live.
struct LProgressControls {
    int status0;
    int status1;
    int bar;
    // Every line but 0 shows on status line 1 when set; otherwise only line 1 does.
    bool otherLinesOnStatus1;
};

// The text on status line 0 or 1, enabled.
void LProgressReportStatus(LWindow& window, const LProgressControls& controls, const char* text,
                           int line);

// The bar at the fraction's whole percent.
void LProgressReportFraction(LWindow& window, const LProgressControls& controls, double fraction);

// The bar busy without a measure, or back to its percent.
void LProgressReportIndeterminate(LWindow& window, const LProgressControls& controls, bool on);

// A stop box with one OK button and the caption; returns when it is dismissed.
void LProgressReportError(LWindow& window, const char* text, const std::string& caption);
