#pragma once

#include "LFileDescriptor.h"

#include <string>
#include <vector>

// The guard for writing inside a folder: the destination of a decryption, and of
// the files extracted from "crypted.zip". The folder is opened once, following
// links (a destination that is itself a link is the user's own choice);
// everything below it is made and opened relative to that descriptor, one
// component at a time and never through a symbolic link, so no entry of a
// container or archive can reach outside it, whatever links it or the folder
// holds. Names are split into components by LFolderGuardComponents.
class LFolderGuard {
public:
    // Makes the folder with its missing parents when it is not there, then opens
    // it.
    bool Open(const std::string& path);

    // The folder made of components below the destination (the destination itself
    // for none), made where missing. Not open when a component cannot be made or
    // is not a real folder; reason then says why.
    LFileDescriptor OpenFolder(const std::vector<std::string>& components,
                               std::string& reason) const;

    // Makes a private folder (0700) of a fresh hidden name directly in the guarded
    // folder and opens inner on it, never through a link. name is set to its name;
    // false when none could be made.
    bool MakePrivateFolder(LFolderGuard& inner, std::string& name) const;

    int Descriptor() const { return folder.Get(); }

private:
    LFileDescriptor folder;
};

// Whether anything, a dangling link included, has the name in folder.
bool LFolderGuardNameExists(int folder, const std::string& name);
