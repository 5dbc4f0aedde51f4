/*
 * Loops between the Email Settings dialog and an SMTP test. Each OK pumps events, then ends when
 * the preferences window has gone or SMTP is not the send method. Otherwise it runs the test, and
 * a failure opens the dialog again.
 */
#include "LEmailSettingsAndTest.h"

#include "EmailSMTPVerifyProcess.h"
#include "LEmailServerSettings.h"
#include "LEmailSettings.h"
#include "LEmailSettingsDialog.h"
#include "LProcessRunAsDialog.h"
#include "LUIHost.h"
#include "LUserSettings.h"

#include <string>

namespace {

// Whether the preferences window was closed while the dialog was open.
bool PageGone(LWindow* page) {
    // With no page, for example on the command line, there is no window that could go away.
    if (page == nullptr) {
        return false;
    }
    const LWindow& window = page->TopLevel();
    return window.IsEnded() || !window.IsVisible();
}

LProcessResult TestServer(LWindow* page) {
    const LEmailServerSettings server = LEmailServerSettingsRead();
    EmailSMTPVerifyProcess test;
    test.host = server.host;
    test.user = server.user;
    test.password = server.password;
    std::string from;
    LUserSettingGet(kEmailSection, kEmailReplyTo, "", from);
    test.from = from;
    test.useSSL = server.useSSL;
    return ProcessRunAsDialog(page, "Email Send Test", test);
}

}  // namespace

bool EmailSettingsAndTest(LWindow* page) {
    while (ShowEmailSettingsDialog(page)) {
        // Pending events are handled first, so a close of the preferences window is seen before
        // the test starts.
        LUIHostCurrent().PumpEvents();
        if (PageGone(page) || !LUserSettingGet(kEmailSection, kEmailUseSMTPHost, true)) {
            return true;
        }
        if (TestServer(page) == LProcessResultSuccess) {
            return true;
        }
    }
    return false;
}
