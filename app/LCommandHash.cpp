#include "LCommandHash.h"

#include "LFileDescriptor.h"
#include "LFileDigest.h"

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
    LFileDescriptor input(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (!input.IsOpen() || fstat(input.Get(), &status) != 0) {
        return CouldNotRead(file, errno);
    }
    return S_ISDIR(status.st_mode) ? CouldNotRead(file, EISDIR) : std::string();
}

}  // namespace

bool LCommandFileDigest(const std::string& algorithm, const std::string& file, std::string& digest,
                        std::string& reason) {
    char text[64] = "";
    const char* word = algorithm.c_str();
    if (strcasecmp(word, "md5") != 0 && strcasecmp(word, "sha1") != 0 &&
        strcasecmp(word, "tiger") != 0) {
        return false;
    }
    digest.clear();
    reason = Unreadable(file);
    if (!reason.empty()) {
        return true;
    }
    errno = 0;
    if (strcasecmp(word, "md5") == 0) {
        LMD5FileCreateDigest(file, text);
    } else if (strcasecmp(word, "sha1") == 0) {
        LSHA1FileCreateDigest(file, text);
    } else {
        LTigerFileCreateDigest(file, text);
    }
    digest = text;
    if (digest.empty()) {
        reason = CouldNotRead(file, errno != 0 ? errno : EIO);
    }
    return true;
}
