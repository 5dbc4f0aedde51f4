/*
 * Builds the bytes that start every entry: a little-endian type, then the name's length, then the
 * name as LEntryNameEncipher returns it.
 */
#include "LContainerWriter.h"

#include "LEntryName.h"

#include <algorithm>
#include <vector>

bool LContainerNameFits(const std::string& name) {
    return name.size() <= kContainerMaxNameLength;
}

// For example, a 5-character name gives an 8-byte prefix whose stored length is 5, followed by
// however many bytes the enciphered name takes.
std::vector<unsigned char> LContainerEntryHead(LContainerEntryType type, const std::string& name) {
    std::vector<unsigned char> enciphered = LEntryNameEncipher(name);
    std::vector<unsigned char> head(8 + enciphered.size());
    LStoreLE32(type, head.data());
    LStoreLE32(static_cast<uint32_t>(name.size()), head.data() + 4);
    std::copy(enciphered.begin(), enciphered.end(), head.begin() + 8);
    return head;
}

bool LContainerWriteEntryHead(LWriteFileRef& output, LContainerEntryType type,
                              const std::string& name) {
    std::vector<unsigned char> head = LContainerEntryHead(type, name);
    return output.Write(head.data(), head.size());
}

bool LContainerWriteFolderEntry(LWriteFileRef& output, const std::string& name) {
    // The length check comes first, so a name that is too long writes nothing.
    return LContainerNameFits(name) &&
           LContainerWriteEntryHead(output, LContainerEntryFolder, name);
}
