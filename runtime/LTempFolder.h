#pragma once

#include "LFileDescriptor.h"

#include <string>

// Owns a temporary folder and removes it, with everything in it, when it goes, so every way
// out of a run cleans up. A folder made by LFolderCreateTemp* also carries the run's lock
// (held until the folder is removed) and, when it is a hidden one outside the temporary root,
// its line in the list of such folders, so that a run killed outright leaves nothing a later
// start cannot find and remove.
class LTempFolder {
public:
    LTempFolder() = default;
    // Takes charge of an existing folder that carries no lock.
    explicit LTempFolder(std::string folder) : path(std::move(folder)) {}
    // Takes charge of a folder just made, its held lock and whether it is listed.
    LTempFolder(std::string folder, LFileDescriptor heldLock, bool isListed);
    ~LTempFolder() { Reset(); }

    LTempFolder(LTempFolder&& other) noexcept;
    LTempFolder& operator=(LTempFolder&& other) noexcept;
    LTempFolder(const LTempFolder&) = delete;
    LTempFolder& operator=(const LTempFolder&) = delete;

    const std::string& Path() const { return path; }
    bool IsSet() const { return !path.empty(); }

    // Keeps the folder: the caller is in charge of it from now on. It stops being a temporary
    // folder of a run (its lock file and its line in the list go), so no later start removes it.
    std::string Release();

    // Removes the folder held (true if that worked or there was none) and holds folder, which
    // carries no lock, instead. A listed folder leaves the list once it is gone.
    bool Reset(std::string folder = {});

private:
    std::string path;
    LFileDescriptor lock;
    bool listed = false;
};
