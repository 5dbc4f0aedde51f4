#include "LZipUnpack.h"

#include "LChildProcess.h"
#include "LFileDescriptor.h"
#include "LFolderEntries.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

namespace {

// unzip's exit status for a write that failed (its "disk full").
constexpr int kUnzipWriteFailed = 50;

using Clock = std::chrono::steady_clock;

// Waits for unzip, measuring the folder between looks; a look costs a walk of the folder, so
// looks are spaced by a multiple of what the last one took.
LZipUnpackResult Watch(pid_t pid, int folderFd, uint64_t allowed) {
    auto pause = std::chrono::milliseconds(10);
    for (;;) {
        int status = 0;
        const pid_t got = waitpid(pid, &status, WNOHANG);
        if (got < 0 && errno != EINTR) {
            return LZipUnpackResult::Failed;
        }
        if (got == pid) {
            if (WIFSIGNALED(status)) {
                return WTERMSIG(status) == SIGXFSZ ? LZipUnpackResult::Overrun
                                                   : LZipUnpackResult::Failed;
            }
            if (LZipFolderBytes(folderFd) > allowed) {
                return LZipUnpackResult::Overrun;
            }
            return WEXITSTATUS(status) == kUnzipWriteFailed ? LZipUnpackResult::Failed
                                                            : LZipUnpackResult::Done;
        }
        std::this_thread::sleep_for(pause);
        const Clock::time_point start = Clock::now();
        if (LZipFolderBytes(folderFd) > allowed) {
            kill(-pid, SIGKILL);
            int ignored = 0;
            LChildWait(pid, ignored);
            return LZipUnpackResult::Overrun;
        }
        pause = std::max(pause, std::chrono::duration_cast<std::chrono::milliseconds>(
                                    4 * (Clock::now() - start)));
    }
}

}  // namespace

uint64_t LZipFolderBytes(int folderFd) {
    uint64_t bytes = 0;
    for (const std::string& name : LFolderEntryNames(folderFd)) {
        struct stat status {};
        if (fstatat(folderFd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        if (S_ISREG(status.st_mode)) {
            bytes += static_cast<uint64_t>(status.st_size);
        } else if (S_ISDIR(status.st_mode)) {
            LFileDescriptor inner(LFolderOpenAt(folderFd, name));
            if (inner.IsOpen()) {
                bytes += LZipFolderBytes(inner.Get());
            }
        }
    }
    return bytes;
}

LZipUnpackResult LZipUnpack(const std::string& archive, const std::string& folder, int folderFd,
                            const LZipStatedSizes& stated) {
    LChildSpec spec;
    // Quiet, never asking (a name met twice is overwritten, as extraction in order would),
    // absolute names and ".." left to unzip's own defaults, which keep them inside folder.
    spec.argv = {"/usr/bin/unzip", "-qq", "-o", archive, "-d", folder};
    spec.input = LChildStream::Null;
    spec.output = LChildStream::Null;
    // A limit of 0 would mean none: empty entries still get the smallest real one.
    spec.fileSizeLimit = std::max<uint64_t>(stated.largest, 1);
    LChild child;
    if (!LChildStart(spec, child)) {
        return LZipUnpackResult::Failed;
    }
    return Watch(child.pid, folderFd, stated.total);
}
