#pragma once

#include "LEncryptOutputPage.h"
#include "LEncryptPasswordPage.h"
#include "LEncryptSelectFilesPage.h"
#include "LWizardDialog.h"

// "Encrypt Wizard": the files and folders, the output file and its options, the password.
// After DoModal returned true the caller reads the results from the three pages.
class LEncryptWizard : public LWizardDialog {
public:
    LEncryptWizard();

    const LEncryptSelectFilesPage& SelectPage() const { return selectPage; }
    const LEncryptOutputPage& OutputPage() const { return outputPage; }
    const LEncryptPasswordPage& PasswordPage() const { return passwordPage; }

private:
    LEncryptSelectFilesPage selectPage;
    LEncryptOutputPage outputPage{selectPage.Items()};
    LEncryptPasswordPage passwordPage;
};
