/*
 * Removes folder trees depth first, naming each entry relative to an open descriptor of its
 * parent. DeleteTree opens the top folder, DeleteContents empties it recursively, and rmdir
 * removes the top folder last. With force, the immutable and append-only attributes are cleared
 * first on every folder and regular file, since either attribute stops an entry from being
 * removed.
 */
#include "LFileDescriptor.h"
#include "LFolderEntries.h"
#include "LFolderTree.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kLockingFlags = FS_IMMUTABLE_FL | FS_APPEND_FL;

void ClearLockingFlags(int fd) {
    int flags = 0;
    // SETFLAGS is called only when one of the two flags is actually set; the other attributes keep
    // their values.
    if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & kLockingFlags) != 0) {
        flags &= ~kLockingFlags;
        ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
}

void ClearLockingFlagsAt(int dirFd, const std::string& name) {
    LFileDescriptor fd(
        openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.IsOpen()) {
        ClearLockingFlags(fd.Get());
    }
}

void DeleteContents(int dirFd, bool force) {
    for (const std::string& name : LFolderEntryNames(dirFd)) {
        struct stat status {};
        if (fstatat(dirFd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        bool isFolder = S_ISDIR(status.st_mode);
        // A folder's flags are cleared before it is entered, because no entry can be removed from
        // an immutable folder.
        if (force && (isFolder || S_ISREG(status.st_mode))) {
            ClearLockingFlagsAt(dirFd, name);
        }
        if (isFolder) {
            LFileDescriptor child(LFolderOpenAt(dirFd, name));
            if (child.IsOpen()) {
                DeleteContents(child.Get(), force);
            }
        }
        // Failures are ignored: a folder that still holds entries simply stays.
        unlinkat(dirFd, name.c_str(), isFolder ? AT_REMOVEDIR : 0);
    }
}

bool DeleteTree(const std::string& path, bool force) {
    if (path.empty()) {
        return false;
    }
    // When the folder cannot be opened, nothing inside is removed and rmdir alone decides the
    // result.
    LFileDescriptor folder(LFolderOpenAt(AT_FDCWD, path));
    if (folder.IsOpen()) {
        if (force) {
            ClearLockingFlags(folder.Get());
        }
        DeleteContents(folder.Get(), force);
    }
    // Succeeds only when every entry was removed and the folder is empty.
    return rmdir(path.c_str()) == 0;
}

}  // namespace

bool LFolderDeleteTree(const std::string& path) {
    return DeleteTree(path, false);
}

void LFolderDeleteContents(int folderFd) {
    DeleteContents(folderFd, false);
}

bool LFolderDeleteTreeForce(const std::string& path) {
    return DeleteTree(path, true);
}
