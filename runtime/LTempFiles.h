#pragma once

#include "LTempFolder.h"

#include <string>

// Temporary names and folders. They live under "/var/tmp/" unless the environment variable
// ZEL_TMPDIR names another folder. Everything made here is private to the user (0600 files,
// 0700 folders); the run that made it removes it.

// The folder temporary things go to: ZEL_TMPDIR when set and not empty, else "/var/tmp/".
std::string LTempRoot();

// True if name has the form of a temporary folder made here: "0" and six letters or digits,
// with a leading "." when hidden.
bool LTempFolderIsName(const std::string& name, bool hidden);

// Makes a new, empty file folder/0XXXXXX<suffix> (the six X replaced) and returns its path, or
// "" on failure. The file is left for the caller to overwrite.
std::string LFileCreateTempName(const std::string& folder, const std::string& suffix = {});

// Makes a new private folder LTempRoot()/0XXXXXX holding the run's lock; not set on failure.
LTempFolder LFolderCreateTemp();

// A private temporary folder on the file system of outputPath, so that the finished output can
// be renamed into place: under LTempRoot() when that is on the same file system as the
// output's folder, else LFolderCreateTempHidden in the output's folder. Not set on failure.
LTempFolder LFolderCreateTempBeside(const std::string& outputPath);

// Makes a new private hidden folder folder/.0XXXXXX holding the run's lock and records it in
// the list of such folders (LTempFolderList.h). Not set on failure.
LTempFolder LFolderCreateTempHidden(const std::string& folder);

// Takes charge of a private hidden folder the caller has just made itself (for example
// relative to a folder descriptor) at path, absolute, named ".0XXXXXX": puts the run's lock in
// it and lists it, as LFolderCreateTempHidden does. The folder is held, and removed when the
// result goes, even when it could not be locked or listed. A tool that fills the folder from
// untrusted input should write into a subfolder, so that nothing it writes can replace the
// lock file.
LTempFolder LTempFolderTakeCharge(const std::string& path);
