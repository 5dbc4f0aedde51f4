#include "LTempFolder.h"

#include "LFolderTree.h"
#include "LTempFolderList.h"
#include "LTempFolderLock.h"

#include <fcntl.h>
#include <unistd.h>
#include <utility>

LTempFolder::LTempFolder(std::string folder, LFileDescriptor heldLock, bool isListed)
    : path(std::move(folder)), lock(std::move(heldLock)), listed(isListed) {}

LTempFolder::LTempFolder(LTempFolder&& other) noexcept
    : path(std::exchange(other.path, std::string())),
      lock(std::move(other.lock)),
      listed(std::exchange(other.listed, false)) {}

LTempFolder& LTempFolder::operator=(LTempFolder&& other) noexcept {
    if (this != &other) {
        Reset();
        path = std::exchange(other.path, std::string());
        lock = std::move(other.lock);
        listed = std::exchange(other.listed, false);
    }
    return *this;
}

std::string LTempFolder::Release() {
    if (lock.IsOpen()) {
        // Unlinked while still held, so no cleaner can take it between the two steps.
        unlinkat(AT_FDCWD, (path + "/" + kTempFolderLockName).c_str(), 0);
        lock.Reset();
    }
    if (std::exchange(listed, false)) {
        LTempFolderListRemove({path});
    }
    return std::exchange(path, std::string());
}

bool LTempFolder::Reset(std::string folder) {
    bool removed = path.empty() || LFolderDeleteTree(path);
    if (removed && listed) {
        LTempFolderListRemove({path});
    }
    // The lock goes only after the folder: until then no cleaner may touch what is left.
    lock.Reset();
    listed = false;
    path = std::move(folder);
    return removed;
}
