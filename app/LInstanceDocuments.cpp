#include "LInstanceDocuments.h"

#include <sys/stat.h>

std::vector<std::string> LInstanceAcceptDocuments(const std::vector<std::string>& paths) {
    std::vector<std::string> accepted;
    for (const std::string& path : paths) {
        struct stat status {};
        // A relative path would be read against this program's folder, not the sender's; a
        // leading '-' cannot pass either, being relative.
        if (path.empty() || path.front() != '/' || stat(path.c_str(), &status) != 0 ||
            !S_ISREG(status.st_mode)) {
            continue;
        }
        accepted.push_back(path);
    }
    return accepted;
}
