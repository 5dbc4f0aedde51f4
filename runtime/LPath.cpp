/*
 * Splits and joins '/'-separated path strings by position alone, without touching the file system.
 * Each getter finds the last separator, through LastComponentStart or rfind, and slices around it.
 * A '.' that comes before the last separator therefore never counts as an extension dot.
 */
#include "LPath.h"

namespace {

constexpr char kSeparator = '/';

// Index of the first character of the last component.
size_t LastComponentStart(const std::string& path) {
    // "/a/b" gives 3 and a bare "b" gives 0, so substr from here always yields the last component.
    size_t separator = path.rfind(kSeparator);
    return separator == std::string::npos ? 0 : separator + 1;
}

}  // namespace

bool LPathIsSeparator(char c) {
    return c == kSeparator;
}

std::string LPathAppend(const std::string& folder, const std::string& name,
                        const std::string& suffix) {
    std::string result = folder;
    if (!folder.empty() && !LPathIsSeparator(folder.back())) {
        result += '/';
    }
    return result + name + suffix;
}

std::string LPathGetFolder(const std::string& path) {
    size_t separator = path.rfind(kSeparator);
    if (separator == std::string::npos) {
        return {};
    }
    // For "/a" the separator is at 0; keeping one character returns "/" instead of "".
    return path.substr(0, separator == 0 ? 1 : separator);
}

std::string LPathGetFileName(const std::string& path) {
    return path.substr(LastComponentStart(path));
}

std::string LPathGetExtension(const std::string& path) {
    size_t start = LastComponentStart(path);
    size_t dot = path.rfind('.');
    // A dot inside a folder name is skipped: "/a.d/b" has dot 2 < start 5 and gives "".
    // "/h/.profile" has dot 3 == start 3 and gives ".profile".
    return dot == std::string::npos || dot < start ? std::string() : path.substr(dot);
}

std::string LPathGetTitle(const std::string& path) {
    std::string name = LPathGetFileName(path);
    size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string LPathReplaceExtension(const std::string& path, const std::string& extension) {
    size_t start = LastComponentStart(path);
    size_t dot = path.rfind('.');
    // With <=, "d/.rc" plus ".bak" becomes "d/.rc.bak" rather than "d/.bak".
    if (dot == std::string::npos || dot <= start) {
        return path + extension;
    }
    return path.substr(0, dot) + extension;
}

std::string LPathGetTopFolder(const std::string& path) {
    // Searching from index 2 passes a leading '/' and one character: "/Volumes/Disk/x" stops at 8.
    size_t separator = path.find(kSeparator, 2);
    return separator == std::string::npos ? path : path.substr(0, separator);
}
