/*
 * Runs a window built from its template either modally or as a plain open window. Open resets the
 * end state, rebuilds and places the controls, asks the host for the window, then calls
 * InitDialog, an optional show, RefreshControls, first-control focus and AfterShow in that order.
 * DoModal wraps Open in an application-modal scope and a host loop. Dispose undoes what Open made,
 * and only when the host window was actually created.
 */
#include "LDialog.h"

#include "LApplicationModal.h"
#include "LPlacement.h"

bool LDialog::DoModal(LWindow* parentWindow) {
    LApplicationModalScope modal;
    // Set before Open so that the hooks Open calls already see the dialog as modal.
    runModally = true;
    if (!Open(parentWindow, LWindowForm::Modal)) {
        runModally = false;
        return false;
    }
    // A hook run during Open may already have ended the dialog; entering the loop then would wait
    // for an end that has already happened.
    if (!ended) {
        LUIHostCurrent().RunModalLoop(*this);
    }
    Dispose();
    runModally = false;
    return endedWithOK;
}

bool LDialog::Open(LWindow* parentWindow, LWindowForm form, bool show) {
    LUIHost& host = LUIHostCurrent();
    parent = parentWindow;
    ended = false;
    endedWithOK = false;
    // Clearing first lets a reopened dialog rebuild its controls without keeping the previous set.
    ClearControls();
    BuildControls();
    SetFrame(Placement());
    if (!host.CreateWindow(*this, parent, form)) {
        return false;
    }
    // Set only after the host succeeded, so Dispose on a window that was never made returns at
    // once, and a second Dispose does nothing.
    created = true;
    active = true;
    InitDialog();
    if (show) {
        visible = true;
        host.ShowWindow(*this, true);
    }
    RefreshControls();
    FocusFirstControl();
    AfterShow();
    return true;
}

void LDialog::Dispose() {
    if (!created) {
        return;
    }
    LUIHost& host = LUIHostCurrent();
    visible = false;
    active = false;
    host.ShowWindow(*this, false);
    EvDestroy();
    // The parent is raised before this window is destroyed, so focus returns to it rather than to
    // whatever window the host would pick.
    if (parent != nullptr && parent->IsVisible()) {
        host.BringToFront(*parent);
    }
    host.DestroyWindow(*this);
    created = false;
}

void LDialog::BuildControls() {
    if (dialogTemplate.layout != nullptr) {
        dialogTemplate.layout(*this, 0, 0, true);
    }
}

LRect LDialog::Placement() const {
    return LPlaceDialog(LUIHostCurrent().ScreenArea(nullptr), dialogTemplate.width,
                        dialogTemplate.height);
}
