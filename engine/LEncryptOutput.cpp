#include "LEncryptOutput.h"

#include "LFileCreationMask.h"
#include "LFileDescriptor.h"
#include "LFileStatus.h"
#include "LFolderTree.h"
#include "LFreeDiskSpace.h"
#include "LPackFile.h"
#include "LPath.h"
#include "LTempFile.h"
#include "LTempFiles.h"
#include "LTempFolder.h"
#include "LWriteFileRef.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

bool FitsInMebibytes(uint64_t needed, uint64_t free) {
    return needed >> 20 <= free >> 20;
}

// A link at the path is replaced, not what it points to, so only a regular file
// frees space.
uint64_t ReplacedFileSize(const std::string& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return 0;
    }
    return static_cast<uint64_t>(status.st_size);
}

}  // namespace

bool LEncryptTargetHasSpace(const std::string& containerPath, uint64_t totalBytes) {
    uint64_t free = LGetFreeDiskSpace(LPathGetFolder(containerPath));
    return FitsInMebibytes(totalBytes, free + ReplacedFileSize(containerPath));
}

bool LEncryptTempHasSpace(const std::string& tempFolder, uint64_t totalBytes) {
    return FitsInMebibytes(totalBytes, LGetFreeDiskSpace(tempFolder));
}

bool LEncryptTempContainer::Open(const std::string& folder) {
    path = LPathAppend(folder, "crypto");
    file.Reset(open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
    return file.IsOpen() && flock(file.Get(), LOCK_EX | LOCK_NB) == 0;
}

bool LEncryptTempContainer::Finish() {
    bool finished = fchmod(file.Get(), 0666 & ~LFileCreationMask()) == 0 && fsync(file.Get()) == 0;
    // Closing reports the last delayed write errors of some file systems.
    return close(file.Release()) == 0 && finished;
}

namespace {

constexpr size_t kCopyBuffer = 1 << 20;

bool CopyData(int from, int to) {
    std::vector<unsigned char> buffer(kCopyBuffer);
    LWriteFileRef output(to);
    for (;;) {
        ssize_t n = read(from, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return n == 0;
        }
        if (!output.Write(buffer.data(), static_cast<size_t>(n))) {
            return false;
        }
    }
}

bool CopyIntoPlace(const std::string& source, const std::string& target) {
    LFileDescriptor input(open(source.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (!input.IsOpen() || fstat(input.Get(), &status) != 0) {
        return false;
    }
    LTempFile copy(LFileCreateTempName(LPathGetFolder(target)));
    if (!copy.IsSet()) {
        return false;
    }
    LFileDescriptor output(open(copy.Path().c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC));
    bool copied = output.IsOpen() && CopyData(input.Get(), output.Get()) &&
                  fchmod(output.Get(), status.st_mode & 07777) == 0 && fsync(output.Get()) == 0;
    if (!copied || close(output.Release()) != 0 ||
        rename(copy.Path().c_str(), target.c_str()) != 0) {
        return false;
    }
    copy.Release();
    unlink(source.c_str());
    return true;
}

}  // namespace

bool LEncryptFolderTakesFiles(const std::string& target, std::string& reason) {
    const std::string probe = LFileCreateTempName(LPathGetFolder(target));
    if (probe.empty()) {
        reason = std::strerror(errno);
        return false;
    }
    unlink(probe.c_str());
    return true;
}

bool LEncryptMoveIntoPlace(const std::string& source, const std::string& target) {
    if (rename(source.c_str(), target.c_str()) == 0) {
        return true;
    }
    return errno == EXDEV && CopyIntoPlace(source, target);
}

namespace {

bool IsLink(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

// Puts the finished bundle where the link is: the two are swapped in one step, so the link
// stays until a whole bundle takes its place. Without that kind of rename the link goes first.
bool SwapWithLink(const std::string& bundle, const std::string& link) {
    if (renameat2(AT_FDCWD, bundle.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE) == 0) {
        return true;
    }
    return errno == EINVAL && unlink(link.c_str()) == 0 &&
           rename(bundle.c_str(), link.c_str()) == 0;
}

// A link at the output is replaced, as a container's would be, and never written through:
// the bundle is made in a private folder on the output's file system and swapped in. The
// link, now inside that folder, goes with it.
bool MakeOverLink(LProcessInterface& process, const std::string& link,
                  const std::string& container) {
    LTempFolder staging(LFolderCreateTempBeside(link));
    if (!staging.IsSet()) {
        return false;
    }
    const std::string bundle = LPathAppend(staging.Path(), LPathGetFileName(link));
    const LPackFileData pack{bundle, container};
    return Process(process, pack) == LProcessResultSuccess && SwapWithLink(bundle, link);
}

bool MakeAt(LProcessInterface& process, const std::string& path, const std::string& container) {
    const bool existed = LFileExists(path);
    const LPackFileData pack{path, container};
    if (Process(process, pack) == LProcessResultSuccess) {
        return true;
    }
    // A half-made bundle is ours to remove; the user's own file or folder there is not.
    if (!existed) {
        LFolderDeleteTree(path);
    }
    return false;
}

}  // namespace

LProcessResult LEncryptMakeBundle(LProcessInterface& process, LCryptData& data,
                                  const std::string& container) {
    const std::string& path = data.containerPath;
    const bool made =
        IsLink(path) ? MakeOverLink(process, path, container) : MakeAt(process, path, container);
    if (made) {
        return LProcessResultSuccess;
    }
    data.errorText = "Could not create self unpacking file.";
    return LProcessResultFailed;
}
