#include "LInstanceDocuments.h"

#include "LDocumentArguments.h"

std::vector<std::string> LInstanceAcceptDocuments(const std::vector<std::string>& paths) {
    std::vector<std::string> accepted;
    for (const std::string& path : paths) {
        // A relative path would be read against this program's folder, not the sender's; a
        // leading '-' cannot pass either, being relative.
        if (path.empty() || path.front() != '/' || !LIsDocumentPath(path)) {
            continue;
        }
        accepted.push_back(path);
    }
    return accepted;
}
