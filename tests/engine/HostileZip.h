#pragma once

#include "LRunCommand.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One entry of a test archive, written by Python's zipfile with its name unchecked, as a
// hostile archive would hold it.
struct HostileEntry {
    std::string name;
    std::string data;                     // a Python expression for the content
    bool link = false;                    // a symbolic link whose target is the content
    std::optional<uint64_t> stated = {};  // the size its headers state, when not the real one
};

inline std::string ZipHex(const std::string& text) {
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : text) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    return hex;
}

// Python expressions for a content.
inline std::string ZipText(const std::string& text) {
    return "bytes.fromhex('" + ZipHex(text) + "')";
}
inline std::string ZipZeros(size_t count) {
    return "bytes(" + std::to_string(count) + ")";
}

// Writes the archive; a stated size goes into the central directory and, when it fits, the
// local header, so the archive lies about what it holds.
constexpr const char* kMakeArchive = R"(
import struct, sys, zipfile
path = sys.argv[1]
z = zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED)
stated = []
def add(name, data, link, size):
    info = zipfile.ZipInfo(name)
    info.create_system = 3
    info.compress_type = zipfile.ZIP_DEFLATED
    info.external_attr = (0o120777 if link else 0o100644) << 16
    z.writestr(info, data)
    if size >= 0:
        info.file_size = size
        stated.append((info.header_offset, size))
)";

constexpr const char* kPatchLocalHeaders = R"(
z.comment = comment
z.close()
with open(path, 'r+b') as f:
    for offset, size in stated:
        if size < 0xFFFFFFFF:
            f.seek(offset + 22)
            f.write(struct.pack('<I', size))
)";

// Writes the archive at path with the entries in order and the archive comment given.
inline bool MakeHostileZip(const std::string& path, const std::vector<HostileEntry>& entries,
                           const std::string& comment = {}) {
    std::string script = kMakeArchive;
    script += "comment = " + ZipText(comment) + "\n";
    for (const HostileEntry& entry : entries) {
        script += "add(" + ZipText(entry.name) + ".decode('utf-8', 'surrogateescape'), " +
                  entry.data + ", " + (entry.link ? "True" : "False") + ", " +
                  (entry.stated ? std::to_string(*entry.stated) : "-1") + ")\n";
    }
    script += kPatchLocalHeaders;
    return LRunCommandArgv({"/usr/bin/python3", "-c", script, path});
}
