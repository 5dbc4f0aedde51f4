#pragma once

#include <string>
#include <vector>

// The program with its main window on the Qt host, from the window's making to the end of the
// event loop. A start without command words first hands its request (reopen, or the documents)
// to a windowed program of this user already running on this display, and ends with 0 once it
// took it. Otherwise the window is made hidden, later starts are listened for, SIGTERM and
// SIGHUP become a quit, documents to open are held for it, the command words
// (if any) are interpreted with the window there (the result line and what was left out
// printed as in a terminal), the window is shown as "Settings"/"MainWindowShownAtStartup" says,
// and the event loop runs until the quit sequence ends it. Returns the exit status: 0, the
// command's status when -exit ended it, or 128 + the signal's number after SIGTERM or SIGHUP.
int LWindowedProgram(const std::vector<const char*>& words,
                     const std::vector<std::string>& documents);
