#pragma once

#include <string_view>

// True when zip and unzip give path back exactly as it went in: well-formed UTF-8 without
// control characters (below 0x20, DEL) or backslashes. The tools drop or rewrite the rest
// (a newline or ESC vanishes, "\xff\xfe" loses a byte, a backslash can become a separator),
// so a file whose path fails this is stored as itself instead of being packed.
bool LZipCarriesName(std::string_view path);
