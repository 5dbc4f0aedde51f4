#pragma once

#include <vector>

// Runs the words of a command line in terminal mode, on the terminal host: prints the result
// text on standard output and what was left out on stderr, and returns the exit status.
int LCommandLineRun(const std::vector<const char*>& words);

// The same on the Qt host, for a command that opens a window of its own (-preferences) when
// the windows serve: its questions are windows and message boxes, and the result line is still
// printed.
int LCommandLineRunInWindows(const std::vector<const char*>& words);

// Whether the words ask for a window of their own rather than only a run.
bool LCommandLineOpensWindow(const std::vector<const char*>& words);
