/*
 * Builds and runs the Info-ZIP command lines and works out the folders and relative entry names
 * that decide how a file is stored. Adding and extracting go through LRunCommandArgv, and listing
 * reads "unzip -Z1" output through LCommandOutputReader. LZipFileAdd joins these: the file's
 * folder becomes zip's working folder, and the name is taken relative to it.
 */
#include "LZipCommand.h"

#include "LCommandOutputReader.h"
#include "LRunCommand.h"

#include <sstream>
#include <vector>

std::string LZipFileFolder(const std::string& path) {
    size_t last = path.find_last_of("/\\");
    if (last == std::string::npos) {
        return {};
    }
    // A separator at index 0 means the file lies at the root, so "/" is kept rather than an empty
    // folder: "/a" gives "/", and "/x/a" gives "/x".
    return last == 0 ? path.substr(0, 1) : path.substr(0, last);
}

std::string LZipArchivePath(const std::string& entry, const std::string& workingFolder) {
    std::string folder = workingFolder;
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    // The common prefix is counted by characters. Example: entry "/a/b/c.txt" and folder "/a/x/"
    // share "/a/" (3 characters). The rest of the folder, "x/", holds one '/', which gives one
    // "../". entry[3] is 'b', not '/', so the result is "../b/c.txt".
    size_t common = 0;
    while (common < folder.size() && common < entry.size() && folder[common] == entry[common]) {
        ++common;
    }
    std::string relative;
    for (size_t i = common; i < folder.size(); ++i) {
        if (folder[i] == '/') {
            relative += "../";
        }
    }
    size_t rest = common;
    if (rest < entry.size() && entry[rest] == '/') {
        ++rest;
    }
    return relative + entry.substr(rest);
}

std::vector<std::string> LZipAddArgv(const std::string& archive,
                                     const std::vector<std::string>& relativePaths) {
    std::vector<std::string> argv{"/usr/bin/zip", "-y", "-MM", archive};
    for (const std::string& path : relativePaths) {
        // zip would read a name beginning with '-' as an option.
        argv.push_back(path.starts_with('-') ? "./" + path : path);
    }
    return argv;
}

bool LZipAddCommand(const std::string& archive, const std::string& workingFolder,
                    const std::vector<std::string>& relativePaths) {
    return LRunCommandArgv(LZipAddArgv(archive, relativePaths), workingFolder, true);
}

bool LZipExtractCommand(const std::string& archive, const std::string& destination) {
    return LRunCommandArgv({"/usr/bin/unzip", "-o", archive, "-d", destination}, {}, true);
}

bool LZipFileAdd(const std::string& archive, const std::string& file) {
    std::string folder = LZipFileFolder(file);
    return LZipAddCommand(archive, folder, {folder.empty() ? file : LZipArchivePath(file, folder)});
}

std::vector<std::string> LZipEntryNames(const std::string& archive) {
    std::vector<std::string> names;
    LCommandOutputReader reader;
    if (!reader.Open({"/usr/bin/unzip", "-Z1", archive})) {
        return names;
    }
    std::string output;
    char buffer[8192];
    while (size_t got = reader.Read(buffer, sizeof buffer)) {
        output.append(buffer, got);
    }
    // A nonzero exit throws away everything read, so a partial listing never passes as a complete
    // one.
    if (reader.Close() != 0) {
        return {};
    }
    std::stringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty()) {
            names.push_back(line);
        }
    }
    return names;
}
