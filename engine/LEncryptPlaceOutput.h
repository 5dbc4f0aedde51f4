#pragma once

#include <string>

// Moves the finished file source to target, replacing what is there, so that
// target never holds a partial file. Normally a rename; when that meets another
// file system (EXDEV), source is copied to a new file beside target, synced and
// renamed over it, and source is deleted. False, with errno saying why, when target could not
// be made.
bool LEncryptMoveIntoPlace(const std::string& source, const std::string& target);

// Whether a file can be made in the folder target goes into, tried with an exclusive create
// of a unique name that is removed at once, so that a folder that refuses the output fails the
// run before the work. False with the system's reason when not.
bool LEncryptFolderTakesFiles(const std::string& target, std::string& reason);
