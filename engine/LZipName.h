#pragma once

#include <string_view>

// True when zip and unzip give path back exactly as it went in: well-formed UTF-8 without
// control characters (below 0x20, DEL) or backslashes. The tools drop or rewrite the rest (a
// newline or ESC vanishes, "\xff\xfe" loses a byte), and a backslash in an archive's entry is
// read as a separator when it is unpacked. A file whose path fails this is stored in the
// container as itself instead, so compression never changes how a name comes back.
bool LZipCarriesName(std::string_view path);
