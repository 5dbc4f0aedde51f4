#pragma once

#include <string>
#include <vector>

// The per-user list of the hidden temporary folders the program made outside the temporary
// root (beside outputs, in destinations): one absolute path a line in the user's state folder,
// so that a later start can find what a run killed outright left there. Every change is made
// under an exclusive lock on the list; lines that do not name such a folder are ignored when
// read and dropped when the list is rewritten.

// <state folder>/zel/temporary-folders.
std::string LTempFolderListPath();

// Adds folder, an absolute path whose last component is a hidden temporary folder name. False
// when it cannot be recorded (also for a path holding a line end).
bool LTempFolderListAdd(const std::string& folder);

// Removes these folders from the list, together with any line that names no such folder.
void LTempFolderListRemove(const std::vector<std::string>& folders);

// The folders listed, in the order they were added.
std::vector<std::string> LTempFolderListRead();
