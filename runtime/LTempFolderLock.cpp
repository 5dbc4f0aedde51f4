/*
 * Creates and takes the exclusive flock on the lock file inside a temporary folder, both for the
 * run that made the folder and for a cleaner looking at a folder left behind. LockNow never waits,
 * and StillInPlace and HoldsLockFile compare device and inode, so a folder or lock file swapped or
 * removed between steps is noticed. Each entry point hands its descriptor out through Release only
 * once every check has passed.
 */
#include "LTempFolderLock.h"

#include "LFileDescriptor.h"
#include "LFolderEntries.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

const char* const kTempFolderLockName = ".zel-lock";

namespace {

bool LockNow(int fd) {
    int result;
    do {
        // LOCK_NB makes a held lock fail at once with EWOULDBLOCK rather than block; EINTR is
        // retried because a signal says nothing about the lock.
        result = flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// path is still the folder folderFd was opened on.
bool StillInPlace(const std::string& path, int folderFd) {
    struct stat atPath {};
    struct stat folder {};
    return lstat(path.c_str(), &atPath) == 0 && fstat(folderFd, &folder) == 0 &&
           SameFile(atPath, folder);
}

// The lock file in folderFd is still lockFd's file.
bool HoldsLockFile(int folderFd, int lockFd) {
    struct stat named {};
    struct stat lock {};
    return fstatat(folderFd, kTempFolderLockName, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           fstat(lockFd, &lock) == 0 && SameFile(named, lock);
}

}  // namespace

int LTempFolderLockNew(const std::string& path, bool& unguarded) {
    unguarded = false;
    LFileDescriptor folder(LFolderOpenAt(AT_FDCWD, path));
    if (!folder.IsOpen()) {
        return -1;
    }
    // O_EXCL fails when a lock file already exists, so a run never adopts another run's lock;
    // O_NOFOLLOW refuses a link put in its place.
    LFileDescriptor lock(openat(folder.Get(), kTempFolderLockName,
                                O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!lock.IsOpen()) {
        return -1;
    }
    if (!LockNow(lock.Get())) {
        // Held: a cleaner took it and is removing the folder. Any other failure: no locks here.
        unguarded = errno != EWOULDBLOCK && unlinkat(folder.Get(), kTempFolderLockName, 0) == 0 &&
                    StillInPlace(path, folder.Get());
        return -1;
    }
    // Checked after locking: a cleaner that removed the folder or the lock file before the lock
    // was taken leaves a lock on an unlinked file, which guards nothing.
    if (!StillInPlace(path, folder.Get()) || !HoldsLockFile(folder.Get(), lock.Get())) {
        return -1;
    }
    return lock.Release();
}

int LTempFolderLockStale(int folderFd) {
    LFileDescriptor lock(openat(folderFd, kTempFolderLockName,
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (!lock.IsOpen() || fstat(lock.Get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_uid != geteuid() || !LockNow(lock.Get())) {
        return -1;
    }
    return lock.Release();
}
