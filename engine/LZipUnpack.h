#pragma once

#include "LZipStatedSizes.h"

#include <string>

enum class LZipUnpackResult {
    Done,     // unzip ended; what it could extract is in the folder
    Overrun,  // the archive holds more than it states: unzip was ended
    Failed,   // unzip could not be started, or could not write (a full disk)
};

// Has unzip extract the whole archive into folder, a fresh private folder whose descriptor is
// folderFd, with no file larger than the largest stated entry and no more in all than the
// stated total: it is ended as soon as the folder holds more.
LZipUnpackResult LZipUnpack(const std::string& archive, const std::string& folder, int folderFd,
                            const LZipStatedSizes& stated);

// The bytes held by the regular files below the open folder, never through a link.
uint64_t LZipFolderBytes(int folderFd);
