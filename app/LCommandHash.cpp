/*
 * Hashes one file for the hash command words. It maps the algorithm word to a digest algorithm and
 * first checks that the path opens and is not a folder. It then runs the digest process under a
 * progress window, or silently when no window can be shown. An empty digest after the run becomes
 * a "Could not read" reason.
 */
#include "LCommandHash.h"

#include "LDigestProcess.h"
#include "LFileDescriptor.h"
#include "LProcessInterfaceSilent.h"
#include "LProcessRunAsDialog.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace {

std::string CouldNotRead(const std::string& file, int error) {
    return "Could not read \"" + file + "\": " + std::strerror(error) + ".";
}

// Why file cannot be read as a file, or "" when it opens as one.
std::string Unreadable(const std::string& file) {
    // O_NONBLOCK keeps this open-only check from blocking on a FIFO or a device.
    LFileDescriptor input(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (!input.IsOpen() || fstat(input.Get(), &status) != 0) {
        return CouldNotRead(file, errno);
    }
    // A folder opens read-only without complaint, so it is refused here with EISDIR's text.
    return S_ISDIR(status.st_mode) ? CouldNotRead(file, EISDIR) : std::string();
}

bool AlgorithmOf(const char* word, LDigestAlgorithm& algorithm) {
    if (strcasecmp(word, "md5") == 0) {
        algorithm = LDigestAlgorithm::MD5;
    } else if (strcasecmp(word, "sha1") == 0) {
        algorithm = LDigestAlgorithm::SHA1;
    } else if (strcasecmp(word, "tiger") == 0) {
        algorithm = LDigestAlgorithm::Tiger;
    } else {
        return false;
    }
    return true;
}

}  // namespace

LCommandHashRun LCommandFileDigest(const std::string& algorithm, const std::string& file,
                                   bool check, std::string& digest, std::string& reason) {
    // MD5 is only a starting value: AlgorithmOf overwrites it, or the call returns early.
    LDigestAlgorithm chosen = LDigestAlgorithm::MD5;
    if (!AlgorithmOf(algorithm.c_str(), chosen)) {
        return LCommandHashRun::Unsupported;
    }
    digest.clear();
    reason = Unreadable(file);
    if (!reason.empty()) {
        return LCommandHashRun::Done;
    }
    LDigestProcess run;
    run.path = file;
    run.validate = check ? 1 : 0;
    run.digestFunction = LDigestFunction(chosen);
    LProcessResult result = ProcessRunAsDialog(nullptr, LDigestProcessTitle(chosen, check), run);
    if (result == LProcessResultFailed) {
        // No host can show a window: the hash is still owed, without one.
        LProcessInterfaceSilent silent;
        result = Process(silent, run);
    }
    if (result == LProcessResultStopped) {
        return LCommandHashRun::Stopped;
    }
    digest = run.result;
    if (digest.empty()) {
        // With no read error recorded, the reason falls back to EIO's text, so an empty digest
        // always comes with a reason.
        reason = CouldNotRead(file, run.readError != 0 ? run.readError : EIO);
    }
    return LCommandHashRun::Done;
}
