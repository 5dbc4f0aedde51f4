#pragma once

class LWindow;

// The main window's "Encrypt files or folders...": the encrypt wizard, then the encryption of
// what it gathered (each chosen item packed on its own when compressed) under a progress
// window titled "Encrypting files", and its outcome (a failure with the run's reason).
void LEncryptWizardFlow(LWindow* mainWindow);
