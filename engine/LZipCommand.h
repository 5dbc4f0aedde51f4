#pragma once

#include <string>
#include <vector>

// The Info-ZIP tools, run without a shell: every path is one argument, and names are given
// so that the tools cannot take them for options or patterns.

// The folder of path: the path cut at its last separator, "/" for a file at the top, "" for
// a bare name.
std::string LZipFileFolder(const std::string& path);

// The name of entry inside an archive whose paths are relative to workingFolder: what lies
// below workingFolder, with "../" for every level of workingFolder that entry is not under.
std::string LZipArchivePath(const std::string& entry, const std::string& workingFolder);

// The command that adds relativePaths, in order, to archive: "/usr/bin/zip -y -MM archive
// names...". With -MM a run is all or nothing: a name zip cannot find or read fails it and
// leaves the archive as it was. A name beginning with '-' goes in as "./name" (stored as
// "name").
std::vector<std::string> LZipAddArgv(const std::string& archive,
                                     const std::vector<std::string>& relativePaths);

// Runs LZipAddArgv in workingFolder. True when zip ended with status 0.
bool LZipAddCommand(const std::string& archive, const std::string& workingFolder,
                    const std::vector<std::string>& relativePaths);

// "/usr/bin/unzip -o archive -d destination", for archives the program made itself (the
// bundle template); a restored "crypted.zip" goes through LZipExtract. True when unzip ended
// with 0.
bool LZipExtractCommand(const std::string& archive, const std::string& destination);

// Adds file with its own folder as working folder, so it is stored by its name.
bool LZipFileAdd(const std::string& archive, const std::string& file);

// The entry names of the archive in archive order, as "unzip -Z1" lists them; empty when it
// cannot be read.
std::vector<std::string> LZipEntryNames(const std::string& archive);
