#include "LTempFiles.h"

#include "LFileStatus.h"
#include "LPath.h"
#include "LTempFolderList.h"
#include "LTempFolderLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>

namespace {

constexpr const char* kTempPattern = "0XXXXXX";

// A cleaner starting at the same moment may remove a folder before its lock is taken; a few
// new names are then enough.
constexpr int kLockAttempts = 8;

LTempFolder MakeTempFolder(const std::string& folder, const std::string& prefix, bool list) {
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        std::string path = LPathAppend(folder, prefix + kTempPattern);
        if (mkdtemp(path.data()) == nullptr) {
            return {};
        }
        // mkdtemp asks for 0700; make sure a narrow umask left the owner able to use it.
        chmod(path.c_str(), 0700);
        bool unguarded = false;
        LFileDescriptor lock(LTempFolderLockNew(path, unguarded));
        if (lock.IsOpen()) {
            bool listed = list && LTempFolderListAdd(path);
            return LTempFolder(path, std::move(lock), listed);
        }
        if (unguarded) {
            return LTempFolder(path);
        }
        // Whoever holds the lock file now removes the folder; one that is empty is ours alone.
        rmdir(path.c_str());
    }
    return {};
}

}  // namespace

std::string LTempRoot() {
    const char* root = std::getenv("ZEL_TMPDIR");
    return root != nullptr && *root != '\0' ? root : "/var/tmp/";
}

bool LTempFolderIsName(const std::string& name, bool hidden) {
    const std::string prefix = hidden ? ".0" : "0";
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        // ASCII as mkdtemp makes them, whatever letters the locale knows.
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
            return false;
        }
    }
    return true;
}

std::string LFileCreateTempName(const std::string& folder, const std::string& suffix) {
    std::string path = LPathAppend(folder, kTempPattern, suffix);
    int fd = mkostemps(path.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
    if (fd < 0) {
        return {};
    }
    close(fd);
    return path;
}

LTempFolder LFolderCreateTemp() {
    return MakeTempFolder(LTempRoot(), "", false);
}

LTempFolder LFolderCreateTempBeside(const std::string& outputPath) {
    std::string parent = LPathGetFolder(outputPath);
    const std::string folder = parent.empty() ? std::string(".") : parent;
    struct stat status {};
    if (stat(folder.c_str(), &status) != 0 || LSameFileSystem(folder, LTempRoot())) {
        return LFolderCreateTemp();
    }
    return LFolderCreateTempHidden(folder);
}

LTempFolder LFolderCreateTempHidden(const std::string& folder) {
    // Recorded by its absolute path, so that a start in any folder finds it.
    char* absolute = realpath(folder.c_str(), nullptr);
    if (absolute == nullptr) {
        return {};
    }
    std::string parent = absolute;
    free(absolute);
    return MakeTempFolder(parent, ".", true);
}

LTempFolder LTempFolderTakeCharge(const std::string& path) {
    bool unguarded = false;
    LFileDescriptor lock(LTempFolderLockNew(path, unguarded));
    if (!lock.IsOpen()) {
        return LTempFolder(path);
    }
    bool listed = LTempFolderListAdd(path);
    return LTempFolder(path, std::move(lock), listed);
}
