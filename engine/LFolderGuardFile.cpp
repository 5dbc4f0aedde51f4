/*
 * Writes a file under a hidden temporary name made with O_EXCL, and either renames it over its
 * real name in Commit or unlinks it in Discard.
 */
#include "LFolderGuardFile.h"

#include "LFileIO.h"
#include "LFolderGuardName.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

bool LFolderGuardFile::Create(int parent) {
    Discard();
    for (int attempt = 0; attempt < kLFolderGuardNameAttempts; ++attempt) {
        std::string name = LFolderGuardTemporaryName();
        file.Reset(
            openat(parent, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (file.IsOpen()) {
            folder = parent;
            temporaryName = std::move(name);
            return true;
        }
        // Any error other than a taken name ends at once; a taken name tries another, up to
        // kLFolderGuardNameAttempts.
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

bool LFolderGuardFile::Write(const void* data, size_t length) {
    // errno is cleared so that a short write without a system error still reports EIO.
    errno = 0;
    if (LFileWrite(file.Get(), data, length) == length) {
        return true;
    }
    if (errno == 0) {
        errno = EIO;
    }
    return false;
}

bool LFolderGuardFile::Commit(const std::string& name, mode_t mode) {
    if (fchmod(file.Get(), mode) != 0 ||
        renameat(folder, temporaryName.c_str(), folder, name.c_str()) != 0) {
        // Kept because the unlinkat in Discard may overwrite errno.
        const int error = errno;
        Discard();
        errno = error;
        return false;
    }
    temporaryName.clear();
    file.Reset();
    return true;
}

void LFolderGuardFile::Discard() {
    file.Reset();
    if (!temporaryName.empty()) {
        unlinkat(folder, temporaryName.c_str(), 0);
        temporaryName.clear();
    }
}
