#pragma once

// Whether an application-modal dialog (one run by the host's modal loop), a message box or a
// chooser is open now. The quit sequence ignores a quit while one is. Progress windows are not
// counted: a quit stops their run instead.
bool LApplicationModalOpen();

// Counts one application-modal window as open while it lives. They nest (a box over a dialog),
// so the count falls to zero only when the last one closes.
class LApplicationModalScope {
public:
    LApplicationModalScope();
    ~LApplicationModalScope();
    LApplicationModalScope(const LApplicationModalScope&) = delete;
    LApplicationModalScope& operator=(const LApplicationModalScope&) = delete;
};
