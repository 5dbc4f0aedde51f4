#include "LEncryptBundle.h"

#include "LFileStatus.h"
#include "LFolderTree.h"
#include "LPackFile.h"
#include "LPath.h"
#include "LTempFiles.h"
#include "LTempFolder.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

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
