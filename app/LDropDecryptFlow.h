#pragma once

#include <string>
#include <vector>

class LWindow;

// Files dropped on the main window's decrypt button: each ".zel" file among them (any case;
// others, ".cry" too, are passed over) is decrypted in turn. A stop ends the handling; a
// failure asks whether to go on with the others ("Continue"), or, on the last one, says so
// and ends. After the last one: "All files decrypted successfully.", with what could not be
// written.
void LDropDecryptFlow(LWindow* mainWindow, const std::vector<std::string>& files);
