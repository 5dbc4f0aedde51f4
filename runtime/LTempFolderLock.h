#pragma once

#include <string>

// The lock file inside each private temporary folder. The run that made the folder holds an
// exclusive flock on it for as long as the folder lives; a later start of the program removes
// only folders whose lock it can take, which is what a run killed outright leaves behind. The
// descriptor is close-on-exec, so a child tool never keeps a lock alive, and a flock belongs to
// its open file description, so nothing but the run itself holds it.

// The name of the lock file inside a temporary folder.
extern const char* const kTempFolderLockName;

// For the folder a run has just made at path: creates the lock file in it, locks it without
// waiting and checks that path still names that folder and the folder still holds that file
// (a cleaner may have removed it in the meantime). The locked descriptor, or -1 when any of
// that failed; the caller then makes a new folder. On a file system that has no locks the
// lock file is taken away again, so that no cleaner ever counts the folder as its own, and
// unguarded is set: the folder is usable, but nothing removes it after a kill.
int LTempFolderLockNew(const std::string& path, bool& unguarded);

// For a folder that another run may have left (folderFd, opened without following a link):
// opens its lock file without following a link and takes the lock without waiting. The locked
// descriptor, or -1 when there is no lock file of this user's or a live run holds it.
int LTempFolderLockStale(int folderFd);
