#pragma once

#include <string>
#include <vector>

// The paths of a hand-off that the running program opens: absolute paths of existing regular
// files, in order. Whatever else arrived is dropped: a command word ("-version"), a relative
// path, a folder, a device, a file that is gone. A hand-off opens documents and nothing more.
std::vector<std::string> LInstanceAcceptDocuments(const std::vector<std::string>& paths);
