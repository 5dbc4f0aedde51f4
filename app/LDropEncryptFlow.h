#pragma once

#include <string>
#include <vector>

class LWindow;

// Files dropped on the main window's encrypt button: encrypted together with Blowfish and no
// compression into a container named after the first file, placed by
// "Crypto"/"OutputLocationType" (a chosen folder, beside the first file, the fixed folder, or
// asked for by the run), after the password dialog; under a progress window titled
// "Encrypting files". A failure says only "Encryption aborted due to errors".
void LDropEncryptFlow(LWindow* mainWindow, const std::vector<std::string>& files);
