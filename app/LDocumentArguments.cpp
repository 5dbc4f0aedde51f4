/*
 * Decides whether command-line words are documents to open: each must be a non-empty word not
 * starting with '-' that stat, following links, finds to be a regular file.
 */
#include "LDocumentArguments.h"

#include <sys/stat.h>

bool LIsDocumentPath(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool LArgumentsAreDocuments(const std::vector<std::string>& words) {
    // No words at all means a command run, not a document open.
    if (words.empty()) {
        return false;
    }
    for (const std::string& word : words) {
        if (word.empty() || word[0] == '-' || !LIsDocumentPath(word)) {
            return false;
        }
    }
    return true;
}
