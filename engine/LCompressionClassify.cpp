/*
 * Decides which collected files are packed and sorts them into groups keyed by top folder. Each
 * group's working folder starts as its first file's folder and narrows to the part that later
 * files share.
 */
#include "LCompressionClassify.h"

#include "LPath.h"
#include "LZipCommand.h"
#include "LZipName.h"

#include <algorithm>
#include <cctype>

namespace {

std::string LowerExtension(const std::string& path) {
    std::string extension = LPathGetExtension(path);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// The common beginning of a and b, cut after the last separator within it.
std::string CommonFolder(const std::string& a, const std::string& b) {
    size_t common = 0;
    while (common < a.size() && common < b.size() && a[common] == b[common]) {
        ++common;
    }
    // For "/home/ann/docs/" and "/home/ann/dl/" the common part is "/home/ann/d". The last
    // separator in it is at index 9, so the result is "/home/ann/". With no separator in common,
    // the result is "".
    size_t last = a.substr(0, common).find_last_of("/\\");
    return last == std::string::npos ? std::string() : a.substr(0, last + 1);
}

}  // namespace

bool LCompressionIsPacked(const std::string& path, bool compress, const std::string& ignoreList) {
    return compress && ignoreList.find(LowerExtension(path)) == std::string::npos &&
           LZipCarriesName(path);
}

std::string LCompressionGroupKey(const std::string& path) {
    return LPathGetTopFolder(path);
}

bool LCompressionInGroup(const std::string& path, const std::string& key) {
    // The separator test keeps neighbouring names apart: under key "/home", "/home" and
    // "/home/ann" belong, while "/homes/x" does not.
    return path.starts_with(key) &&
           (path.size() == key.size() || LPathIsSeparator(path[key.size()]));
}

void LCompressionGroupAdd(LMap<std::string, std::string>& groups, const std::string& path) {
    std::string key = LCompressionGroupKey(path);
    std::string folder = LZipFileFolder(path);
    // Groups are found by key, so every later file only narrows that group's stored folder.
    if (const std::string* stored = groups.Find(key)) {
        groups.Set(key, CommonFolder(folder, *stored));
    } else {
        groups.Set(key, folder);
    }
}
