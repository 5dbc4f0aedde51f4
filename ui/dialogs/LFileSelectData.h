#pragma once

#include "LProcessInterface.h"
#include "LProcessResult.h"

#include <string>
#include <vector>

// The file-list run of the encrypt wizard: every file below the chosen items, in the order the
// items and the file system give them. The caller owns both lists.
struct LFileSelectData {
    const std::vector<std::string>* items = nullptr;  // files and folders as chosen
    std::vector<std::string>* files = nullptr;        // filled: the files found, appended
};

// Lists the items into files: a folder's entries ("." names included, links to folders
// entered) one level at a time, each nested level filling its item's share of the progress.
// Stopped as soon as a stop is asked for; reports no error of its own.
LProcessResult Process(LProcessInterface& process, LFileSelectData& data);
