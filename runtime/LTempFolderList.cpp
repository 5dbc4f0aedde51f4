#include "LTempFolderList.h"

#include "LFileDescriptor.h"
#include "LFileIO.h"
#include "LFileLock.h"
#include "LFileReadLine.h"
#include "LFolderCreate.h"
#include "LPath.h"
#include "LStandardFolders.h"
#include "LTempFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <algorithm>

namespace {

// Long enough for another start to finish rewriting the list, short enough not to hold up a run.
constexpr unsigned int kListLockMs = 2000;

bool IsListedFolder(const std::string& line) {
    size_t slash = line.rfind('/');
    return !line.empty() && line[0] == '/' && line.find_first_of("\r\n") == std::string::npos &&
           LTempFolderIsName(line.substr(slash + 1), true);
}

// The list opened (created if missing, never through a link) and locked for a change; -1 when
// it cannot be had.
int OpenForChange(bool create) {
    std::string path = LTempFolderListPath();
    if (create) {
        LFolderCreateWithParents(LPathGetFolder(path), 0700);
    }
    LFileDescriptor fd(open(
        path.c_str(), O_RDWR | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC | (create ? O_CREAT : 0), 0600));
    if (!fd.IsOpen() || !LFileLockWithRetry(fd.Get(), LOCK_EX, kListLockMs)) {
        return -1;
    }
    return fd.Release();
}

std::vector<std::string> ReadFolders(int fd) {
    std::vector<std::string> folders;
    LFileLineReader reader(fd);
    std::string line;
    while (reader.ReadLine(line)) {
        if (IsListedFolder(line)) {
            folders.push_back(line);
        }
    }
    return folders;
}

bool EndsWithLineEnd(int fd) {
    off_t size = lseek(fd, 0, SEEK_END);
    char last = '\n';
    return size <= 0 || (pread(fd, &last, 1, size - 1) == 1 && last == '\n');
}

}  // namespace

std::string LTempFolderListPath() {
    return LPathAppend(LGetUserStateFolder(), "zel/temporary-folders");
}

bool LTempFolderListAdd(const std::string& folder) {
    if (!IsListedFolder(folder)) {
        return false;
    }
    LFileDescriptor fd(OpenForChange(true));
    // A line cut short by a crash stays a line of its own.
    return fd.IsOpen() && (EndsWithLineEnd(fd.Get()) || LFileWriteString(fd.Get(), "\n")) &&
           LFileWriteLine(fd.Get(), folder);
}

void LTempFolderListRemove(const std::vector<std::string>& folders) {
    LFileDescriptor fd(OpenForChange(false));
    if (!fd.IsOpen()) {
        return;
    }
    std::string kept;
    for (const std::string& listed : ReadFolders(fd.Get())) {
        if (std::find(folders.begin(), folders.end(), listed) == folders.end()) {
            kept += listed + "\n";
        }
    }
    if (lseek(fd.Get(), 0, SEEK_SET) == 0 && LFileWriteString(fd.Get(), kept)) {
        LFileTruncate(fd.Get());
    }
}

std::vector<std::string> LTempFolderListRead() {
    LFileDescriptor fd(LFileOpenReadLocked(LTempFolderListPath(), kListLockMs));
    return fd.IsOpen() ? ReadFolders(fd.Get()) : std::vector<std::string>();
}
