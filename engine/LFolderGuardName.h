#pragma once

#include <string>
#include <vector>

// The components a stored name leads through below the destination, the one
// rule for folder names of a container and entry names of an archive. '\'
// separates like '/' (names come from other systems too), one leading
// separator is dropped, and empty and "." components are passed over. False
// when what is left is absolute or climbs with "..": such a name would lie
// outside the destination.
bool LFolderGuardComponents(const std::string& stored, std::vector<std::string>& components);

// The components joined with '/': the folder's name as the user sees it.
std::string LFolderGuardJoin(const std::vector<std::string>& components);

// How many temporary names are tried before giving up.
constexpr int kLFolderGuardNameAttempts = 100;

// A fresh hidden name in the pattern of the program's temporary files, ".0XXXXXX".
std::string LFolderGuardTemporaryName();
