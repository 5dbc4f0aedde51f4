/*
 * Opens a destination folder once and reaches everything below it only through descriptors
 * relative to it. OpenFolder walks the components one at a time from a duplicate of that
 * descriptor, making each folder when missing and opening it without following links.
 * MakePrivateFolder makes a fresh 0700 folder in the guarded one, and WhyNotEntered turns a failed
 * step into a message that names a link or a non-folder.
 */
#include "LFolderGuard.h"

#include "LFileStatus.h"
#include "LFolderCreate.h"
#include "LFolderGuardName.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <cerrno>
#include <cstring>

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// Why a component could not be entered: links and files in the way are named as
// such, since the system's own wording for them ("Too many levels of symbolic
// links") misleads.
std::string WhyNotEntered(int parent, const std::string& name, int error) {
    struct stat status {};
    if (fstatat(parent, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(status.st_mode)) {
            return "\"" + name + "\" is a symbolic link, which is never followed";
        }
        if (!S_ISDIR(status.st_mode)) {
            return "\"" + name + "\" is not a folder";
        }
    }
    return std::strerror(error);
}

}  // namespace

bool LFolderGuard::Open(const std::string& path) {
    // The result of creating is not checked; the open below reports the failure. This open follows
    // links, unlike every step below it.
    if (!LFolderExists(path)) {
        LFolderCreateWithParents(path);
    }
    folder.Reset(open(path.c_str(), kFolderFlags));
    return folder.IsOpen();
}

LFileDescriptor LFolderGuard::OpenFolder(const std::vector<std::string>& components,
                                         std::string& reason) const {
    // A duplicate, so that moving next into current closes only descriptors made here, never the
    // guard's own.
    LFileDescriptor current(fcntl(folder.Get(), F_DUPFD_CLOEXEC, 0));
    if (!current.IsOpen()) {
        reason = std::strerror(errno);
        return current;
    }
    for (const std::string& name : components) {
        // EEXIST is accepted whatever the existing entry is; the O_NOFOLLOW and O_DIRECTORY open
        // below rejects a link or a file.
        if (mkdirat(current.Get(), name.c_str(), 0777) != 0 && errno != EEXIST) {
            // errno is passed by value, so the fstatat inside WhyNotEntered cannot change the
            // error reported.
            reason = WhyNotEntered(current.Get(), name, errno);
            return LFileDescriptor();
        }
        LFileDescriptor next(openat(current.Get(), name.c_str(), kFolderFlags | O_NOFOLLOW));
        if (!next.IsOpen()) {
            reason = WhyNotEntered(current.Get(), name, errno);
            return next;
        }
        current = std::move(next);
    }
    return current;
}

bool LFolderGuard::MakePrivateFolder(LFolderGuard& inner, std::string& name) const {
    for (int attempt = 0; attempt < kLFolderGuardNameAttempts; ++attempt) {
        name = LFolderGuardTemporaryName();
        if (mkdirat(folder.Get(), name.c_str(), 0700) == 0) {
            inner.folder.Reset(openat(folder.Get(), name.c_str(), kFolderFlags | O_NOFOLLOW));
            return inner.folder.IsOpen();
        }
        if (errno != EEXIST) {
            break;
        }
    }
    name.clear();
    return false;
}

bool LFolderGuardNameExists(int folder, const std::string& name) {
    struct stat status {};
    return fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}
