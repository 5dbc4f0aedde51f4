/*
 * Puts a finished file at its final path. LEncryptMoveIntoPlace renames it; only on EXDEV does
 * CopyIntoPlace copy it to a temporary name in the target's folder, sync it, rename that over the
 * target and unlink the source, so the target name only ever points at a complete file.
 * LEncryptFolderTakesFiles makes and removes such a name to learn early whether the folder accepts
 * files.
 */
#include "LEncryptPlaceOutput.h"
#include "LPath.h"

#include "LFileDescriptor.h"
#include "LTempFile.h"
#include "LTempFiles.h"
#include "LWriteFileRef.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kCopyBuffer = 1 << 20;

// Copies until end of file, retrying reads interrupted by a signal; false on any read or write
// error.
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
    // Masking with 07777 keeps only the permission bits, and fsync runs before rename points the
    // target at the data.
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
