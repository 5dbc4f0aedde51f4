#pragma once

#include <string>
#include <vector>

class LCommandLineLayer;

// Runs the words of a command line in terminal mode, on the terminal host: prints the result
// text on standard output and what was left out on stderr, and returns the exit status.
int LCommandLineRun(const std::vector<const char*>& words);

// Prints the result text of the words the layer was given on standard output and what was left
// out on stderr, and returns the exit status; answer is what HandleAPICommand returned.
int LCommandLineReport(const LCommandLineLayer& layer, int answer, const char* result);

// Documents to open, decrypted one by one on the terminal host as the main window would;
// returns the exit status of the worst end.
int LOpenDocumentsRun(const std::vector<std::string>& documents);
