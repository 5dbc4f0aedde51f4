/*
 * Builds, enciphers and deciphers the names stored for entries, all under one Blowfish key
 * schedule made on first use. It also splits off a stored name's last component.
 */
#include "LEntryName.h"

#include "LBlowfish.h"
#include "LContainerFormat.h"

#include <algorithm>

namespace {

// The key never changes, so its schedule is made once.
const LBlowfishContext& NameContext() {
    // A function-local static is built only once, even when several threads reach it first.
    static const LBlowfishContext context = [] {
        LBlowfishContext made{};
        BlowfishInit(made, kEntryNameKey);
        return made;
    }();
    return context;
}

}  // namespace

std::string LEntryNameForPath(const std::string& path) {
    if (path.size() <= kContainerMaxNameLength) {
        return path;
    }
    // With a limit of 10, "abc/defgh/ij.txt" is searched from index 6, finds '/' at 9 and keeps
    // "/ij.txt", separator included.
    size_t from = path.find('/', path.size() - kContainerMaxNameLength);
    if (from == std::string::npos) {
        // No separator in reach: the end of the name is all that can be kept.
        from = path.size() - kContainerMaxNameLength;
    }
    return path.substr(from);
}

std::vector<unsigned char> LEntryNameEncipher(const std::string& name) {
    std::vector<unsigned char> data(LContainerPaddedNameLength(static_cast<uint32_t>(name.size())),
                                    0);
    std::copy(name.begin(), name.end(), data.begin());
    BlowfishEncryptBuffer(NameContext(), data.data(), static_cast<unsigned int>(data.size()));
    return data;
}

std::string LEntryNameDecipher(unsigned char* data, uint32_t paddedLength, uint32_t length) {
    BlowfishDecryptBuffer(NameContext(), data, paddedLength);
    // Taking the min stops a length larger than the padded size from reading beyond the deciphered
    // bytes.
    std::string name(reinterpret_cast<const char*>(data), std::min(length, paddedLength));
    return name.substr(0, name.find('\0'));
}

std::string LEntryNameLastComponent(const std::string& name) {
    size_t separator = name.find_last_of("/\\");
    // A name that ends in a separator gives an empty component.
    return separator == std::string::npos ? name : name.substr(separator + 1);
}
