#pragma once

#include <vector>

// What a terminal user tries first, beside the command language: --help, -h and -help print a
// short usage on standard output, --version prints the version as -version does. True when
// the first word is one of them; status is then the exit status.
bool LCommandLineAnswerConvention(const std::vector<const char*>& words, int& status);

// The usage text of --help.
const char* LCommandLineUsage();

// The line on stderr after "Command Not Specified.", for a start without any word.
inline constexpr const char kLCommandLineHelpHint[] =
    "zel: give command words, for example zel -decrypt FILE.zel; zel --help lists them.";
