/*
 * Turns the encrypt wizard's pages into one job record and runs it; a wizard closed without
 * finishing runs nothing.
 */
#include "LEncryptWizardFlow.h"

#include "LEncryptOutcome.h"
#include "LEncryptProcess.h"
#include "LEncryptWizard.h"
#include "LProcessRunAsDialog.h"

void LEncryptWizardFlow(LWindow* mainWindow) {
    LEncryptWizard wizard;
    if (!wizard.DoModal(mainWindow)) {
        return;
    }
    LCryptData data;
    data.items = wizard.SelectPage().Items();
    data.containerPath = wizard.OutputPage().OutputPath();
    // The page's cipher value is cast straight to LCipher, so its values must follow that enum's
    // order.
    data.algorithm = static_cast<LCipher>(wizard.OutputPage().Cipher());
    data.compress = wizard.OutputPage().Compress() ? 1 : 0;
    data.packByItem = 1;
    data.password = wizard.PasswordPage().Password();
    LEncryptProcess run{&data};
    const LProcessResult result = ProcessRunAsDialog(mainWindow, "Encrypting files", run);
    LShowEncryptOutcome(mainWindow, result, data,
                        "Encryption aborted due to errors.\n " + data.errorText);
}
