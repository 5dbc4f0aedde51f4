/*
 * Deletes leftover temporary folders whose run's lock can still be taken: first those in the
 * temporary root, then those in the list. RemoveIfStale does the work in both cases. It opens the
 * candidate through OpenUsersFolder, takes its lock through LTempFolderLockStale, empties it and
 * then removes its name. The list is then rewritten without every entry that turned out Gone or
 * NotOurs, so only Kept entries remain listed.
 */
#include "LTempFolderClean.h"

#include "LFileDescriptor.h"
#include "LFolderEntries.h"
#include "LFolderTree.h"
#include "LTempFiles.h"
#include "LTempFolderList.h"
#include "LTempFolderLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <string>
#include <vector>

namespace {

enum class Found {
    Gone,     // nothing there any more, or it has just been removed
    NotOurs,  // not a folder of this user's runs: never touched
    Kept,     // a live run holds it, or it could not all be removed
};

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool IsUsersFolder(const struct stat& status) {
    return S_ISDIR(status.st_mode) && status.st_uid == geteuid();
}

// The folder name in parentFd opened without following a link, when it is the user's; else -1
// and whyNot says what is there.
int OpenUsersFolder(int parentFd, const std::string& name, Found& whyNot) {
    struct stat named {};
    if (fstatat(parentFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) {
        // Only ENOENT means Gone. Any other stat error gives Kept, so a listed path stays for a
        // later try.
        whyNot = errno == ENOENT ? Found::Gone : Found::Kept;
        return -1;
    }
    whyNot = Found::NotOurs;
    if (!IsUsersFolder(named)) {
        return -1;
    }
    LFileDescriptor folder(LFolderOpenAt(parentFd, name));
    struct stat opened {};
    // The folder is opened after the lstat. Comparing device and inode from both catches a name
    // swapped in between.
    if (!folder.IsOpen() || fstat(folder.Get(), &opened) != 0 || !SameFile(named, opened) ||
        !IsUsersFolder(opened)) {
        return -1;
    }
    return folder.Release();
}

Found RemoveIfStale(int parentFd, const std::string& name) {
    Found whyNot = Found::Kept;
    LFileDescriptor folder(OpenUsersFolder(parentFd, name, whyNot));
    if (!folder.IsOpen()) {
        return whyNot;
    }
    LFileDescriptor lock(LTempFolderLockStale(folder.Get()));
    if (!lock.IsOpen()) {
        struct stat status {};
        // When the lock cannot be taken, a lock file that is present means a live run holds it.
        // Without a lock file the folder was never one of ours.
        bool hasLock =
            fstatat(folder.Get(), kTempFolderLockName, &status, AT_SYMLINK_NOFOLLOW) == 0;
        return hasLock ? Found::Kept : Found::NotOurs;
    }
    LFolderDeleteContents(folder.Get());
    struct stat opened {};
    struct stat named {};
    // The name is checked again to be the folder just emptied before it is removed; any mismatch
    // leaves it Kept.
    bool removed = fstat(folder.Get(), &opened) == 0 &&
                   fstatat(parentFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                   SameFile(opened, named) && unlinkat(parentFd, name.c_str(), AT_REMOVEDIR) == 0;
    return removed ? Found::Gone : Found::Kept;
}

void RemoveStaleInRoot() {
    LFileDescriptor root(open(LTempRoot().c_str(), O_RDONLY | O_DIRECTORY | O_NOCTTY | O_CLOEXEC));
    if (!root.IsOpen()) {
        return;
    }
    for (const std::string& name : LFolderEntryNames(root.Get())) {
        if (LTempFolderIsName(name, false)) {
            RemoveIfStale(root.Get(), name);
        }
    }
}

Found RemoveListedIfStale(const std::string& path) {
    size_t slash = path.rfind('/');
    // Listed lines always start with '/', so slash is found. "/.0abc123" gives parent "/";
    // "/a/.0abc123" gives "/a" and ".0abc123".
    std::string parent = slash == 0 ? std::string("/") : path.substr(0, slash);
    LFileDescriptor folder(open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_NOCTTY | O_CLOEXEC));
    if (!folder.IsOpen()) {
        // A parent that is gone or is not a folder means the entry can leave the list.
        return errno == ENOENT || errno == ENOTDIR ? Found::Gone : Found::Kept;
    }
    return RemoveIfStale(folder.Get(), path.substr(slash + 1));
}

void RemoveStaleListed() {
    std::vector<std::string> done;
    for (const std::string& path : LTempFolderListRead()) {
        // NotOurs entries are dropped as well, so the list never names them again.
        if (RemoveListedIfStale(path) != Found::Kept) {
            done.push_back(path);
        }
    }
    // Rewritten even when nothing went, which drops any garbage lines.
    LTempFolderListRemove(done);
}

}  // namespace

void LTempFolderRemoveStale() {
    RemoveStaleInRoot();
    RemoveStaleListed();
}
