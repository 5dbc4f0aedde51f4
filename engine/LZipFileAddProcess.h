#pragma once

#include "LList.h"
#include "LProcessInterface.h"
#include "LProcessResult.h"

#include <cstddef>
#include <string>

// How many files one zip run adds at most: by count, so that a stop and the progress come
// round between runs, and by the bytes of the argument list, far below the system's limit on
// one command line (ARG_MAX, at least 2 MiB on Linux and shared with the environment).
struct LZipBatchLimits {
    size_t files = 1000;
    size_t argumentBytes = 128 * 1024;
};

// One packing step: files added to an archive, their names inside it relative to one working
// folder.
struct LProcessZipFileAdd {
    struct Entry {
        std::string path;  // the file's full path
    };
    std::string archive;
    std::string workingFolder;
    LList<Entry> entries;  // added in this order
    LZipBatchLimits limits;
};

// Adds every entry, a batch of them per zip run. After each run its files are named in turn
// on status line 0, the progress moving per file (0 after the first, (n-1)/n after the last).
// Stopped when a stop is asked between runs or during one (zip is ended). Failed, with the
// reason given to SetError, at a file that no longer exists when its batch is formed, or at
// the first file of a failed run that zip cannot add on its own either (the files before it
// are added).
LProcessResult Process(LProcessInterface& process, LProcessZipFileAdd& add);
