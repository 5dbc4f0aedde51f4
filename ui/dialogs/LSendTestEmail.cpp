/*
 * Sends a fixed test message to an address the user enters in a dialog.
 */
#include "LSendTestEmail.h"

#include "LEmailSendProcess.h"
#include "LEmailSettings.h"
#include "LEmailSettingsDialog.h"
#include "LProcessRunAsDialog.h"
#include "LTestEmailDialog.h"
#include "LUserSettings.h"

namespace {

const char kTestBody[] =
    "This is a test message from ZEL Encryption Software to test that your email works.";

}  // namespace

LProcessResult SendTestEmail(LWindow* parent, const char* address) {
    // Until the email settings have been viewed once, they are shown first. Dismissing them
    // returns LProcessResultStopped and sends nothing.
    if (!LUserSettingGet(kEmailSection, kEmailSetViewed, false) &&
        !ShowEmailSettingsDialog(parent)) {
        return LProcessResultStopped;
    }
    LEmailSendProcess record;
    SetupEmailSendProcess(record, address, "Test Email", kTestBody, nullptr);
    return ProcessRunAsDialog(parent, "Sending Email", record);
}

void SendTestEmailCommand(LWindow* parent) {
    LTestEmailDialog dialog;
    if (dialog.DoModal(parent)) {
        // This command discards the send result.
        SendTestEmail(parent, dialog.Address().c_str());
    }
}
