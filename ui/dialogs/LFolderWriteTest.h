#pragma once

#include <string>

// Whether a new file can be made in folder: creates one under a unique hidden name with an
// exclusive create and removes it again, so no file already there is ever touched.
bool LFolderWriteTest(const std::string& folder);
