#pragma once

#include <string>
#include <vector>

// The program with its main window on the Qt host, from the window's making to the end of the
// event loop: the window is made hidden, documents to open are held for it, the command words
// (if any) are interpreted with the window there (the result line and what was left out
// printed as in a terminal), the window is shown as "Settings"/"MainWindowShownAtStartup" says,
// and the event loop runs until the quit sequence ends it. Returns the exit status: 0, the
// command's status when -exit ended it, or 128 + the signal's number after SIGTERM or SIGHUP.
int LWindowedProgram(const std::vector<const char*>& words,
                     const std::vector<std::string>& documents);
