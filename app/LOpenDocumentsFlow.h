#pragma once

#include "LExitStatus.h"

#include <string>
#include <vector>

class LWindow;

// Documents the desktop asked the program to open, decrypted one by one whatever their
// extension; no success message, but files that could not be written are said. A failure
// says "Decryption aborted due to errors" and the next document follows; a stop ends the
// handling. Returns the worst end: stopped, else failed, else incomplete, else success.
LExitStatus LOpenDocumentsFlow(LWindow* parent, const std::vector<std::string>& paths);
