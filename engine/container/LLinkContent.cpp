/*
 * Copies a symbolic link's target text and a zero byte into a new temporary file under LTempRoot,
 * so the link can be read like a file; the destructor unlinks it.
 */
#include "LLinkContent.h"

#include "LFileDescriptor.h"
#include "LTempFiles.h"
#include "LWriteFileRef.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kLinkTargetLimit = 520;

}  // namespace

LLinkContent::LLinkContent(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        return;
    }
    char target[kLinkTargetLimit];
    ssize_t length = readlink(path.c_str(), target, sizeof target);
    // readlink writes no terminator and fills the whole buffer when the target may have been cut
    // off, so a full buffer counts as unreadable.
    if (length < 0 || static_cast<size_t>(length) >= sizeof target) {
        return;
    }
    target[length] = '\0';
    tempPath = LFileCreateTempName(LTempRoot());
    if (tempPath.empty()) {
        return;
    }
    LFileDescriptor out(open(tempPath.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    LWriteFileRef writer(out.Get());
    isLink = out.IsOpen() && writer.Write(target, static_cast<size_t>(length) + 1);
}

LLinkContent::~LLinkContent() {
    // The file is removed whenever a name was made, even if writing to it failed.
    if (!tempPath.empty()) {
        unlink(tempPath.c_str());
    }
}
