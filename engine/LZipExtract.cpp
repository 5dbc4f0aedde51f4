#include "LZipExtract.h"

#include "LDecryptOverwrite.h"
#include "LFolderGuard.h"
#include "LFolderGuardName.h"
#include "LFreeDiskSpace.h"
#include "LPath.h"
#include "LTempFiles.h"
#include "LTempFolder.h"
#include "LZipCommand.h"
#include "LZipUnpack.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <cerrno>
#include <cstring>
#include <set>

namespace {

using Components = std::vector<std::string>;

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

Components Parents(const Components& components) {
    return Components(components.begin(), components.end() - 1);
}

// Where unzip put an entry in the unpacking folder, by its own rules: leading separators,
// empty, "." and ".." components dropped. It reads '\' as a separator only in archives it
// takes for made on DOS or Windows, so both readings are offered, '/' alone first.
std::vector<Components> UnpackedCandidates(const std::string& name) {
    std::vector<Components> candidates;
    for (const char* separators : {"/", "/\\"}) {
        Components components;
        size_t start = 0;
        while (start <= name.size()) {
            size_t end = name.find_first_of(separators, start);
            if (end == std::string::npos) {
                end = name.size();
            }
            std::string part = name.substr(start, end - start);
            if (!part.empty() && part != "." && part != "..") {
                components.push_back(std::move(part));
            }
            start = end + 1;
        }
        if (!components.empty() && (candidates.empty() || candidates[0] != components)) {
            candidates.push_back(std::move(components));
        }
    }
    return candidates;
}

// An empty file (the archive of a run that packed nothing) or an archive without entries.
bool HoldsNothing(const std::string& archive) {
    struct stat status {};
    LZipStatedSizes stated;
    return (lstat(archive.c_str(), &status) == 0 && status.st_size == 0) ||
           (LZipReadStatedSizes(archive, stated) && stated.entries == 0);
}

// What unzip made of one entry: the folder holding it in the unpacking folder, its name
// there and its type.
struct Unpacked {
    LFileDescriptor folder;
    std::string name;
    mode_t type = 0;
};

class Extraction {
public:
    Extraction(LWindow* parent, const std::string& archivePath, const std::string& folder,
               std::vector<std::string>& notExtracted)
        : archive(archivePath),
          destination(folder),
          leftOut(notExtracted),
          overwrite(LFileExistsWording::ExtractArchive, parent) {}

    bool Run();

private:
    bool Unpack();
    bool Place(const std::string& name);
    bool Find(const std::string& name, Unpacked& unpacked) const;
    bool PlaceFolder(const std::string& name, const Components& target);
    bool PlaceFile(const std::string& name, const Components& target, const Unpacked& unpacked);
    LFileDescriptor TargetFolder(const std::string& name, const Components& target);
    bool MayWrite(const std::string& name, int folder, const std::string& last, bool& cancel);
    void Refuse(const std::string& reason);
    void LeaveOut(const std::string& name, const std::string& reason);

    const std::string archive;
    const std::string destination;
    std::vector<std::string>& leftOut;
    LDecryptOverwriteQuestion overwrite;
    LFolderGuard guard;
    LFolderGuard unpacking;
    LTempFolder unpackingFolder;
    std::set<std::string> placed;
};

void Extraction::Refuse(const std::string& reason) {
    leftOut.push_back("The compressed files in " + Quoted(archive) +
                      " were not extracted: " + reason + ".");
}

void Extraction::LeaveOut(const std::string& name, const std::string& reason) {
    leftOut.push_back(Quoted(name) + " was not extracted: " + reason + ".");
}

bool Extraction::Run() {
    const std::vector<std::string> names = LZipEntryNames(archive);
    if (names.empty()) {
        if (!HoldsNothing(archive)) {
            Refuse("it could not be read as a zip archive");
        }
        return true;
    }
    if (!Unpack()) {
        return true;
    }
    for (const std::string& name : names) {
        if (!Place(name)) {
            return false;
        }
    }
    return true;
}

// Everything up to the unpacked archive in the private folder; false (the reason in
// leftOut) when the extraction is refused as a whole.
bool Extraction::Unpack() {
    LZipStatedSizes stated;
    if (!LZipReadStatedSizes(archive, stated)) {
        Refuse("it could not be read as a zip archive");
        return false;
    }
    if (!guard.Open(destination)) {
        Refuse("the folder " + Quoted(destination) + " could not be opened");
        return false;
    }
    const uint64_t free = LGetFreeDiskSpace(destination);
    if (stated.total > free) {
        Refuse("they need " + std::to_string(stated.total) + " bytes, but only " +
               std::to_string(free) + " bytes are free in " + Quoted(destination));
        return false;
    }
    std::string privateName;
    LFolderGuard privateFolder;
    const bool made = guard.MakePrivateFolder(privateFolder, privateName);
    if (!privateName.empty()) {
        // Locked and listed, so that a run killed outright leaves nothing a later start
        // cannot find and remove.
        unpackingFolder = LTempFolderTakeCharge(LPathAppend(destination, privateName));
    }
    // unzip writes one level down, where nothing in the archive can replace the lock file.
    std::string innerName;
    if (!made || !privateFolder.MakePrivateFolder(unpacking, innerName)) {
        Refuse("no private folder could be made in " + Quoted(destination));
        return false;
    }
    const std::string privatePath = LPathAppend(LPathAppend(destination, privateName), innerName);
    switch (LZipUnpack(archive, privatePath, unpacking.Descriptor(), stated)) {
        case LZipUnpackResult::Overrun:
            Refuse("the archive holds more than the " + std::to_string(stated.total) +
                   " bytes it states");
            return false;
        case LZipUnpackResult::Failed:
            Refuse(
                "unzip could not write them: the disk is full, or a file in the archive is larger "
                "than it states");
            return false;
        case LZipUnpackResult::Done:
            break;
    }
    return true;
}

bool Extraction::Place(const std::string& name) {
    // unzip kept the last of entries sharing a name; it is placed once.
    if (!placed.insert(name).second) {
        return true;
    }
    Components target;
    if (!LFolderGuardComponents(name, target)) {
        LeaveOut(name, "it would lie outside the destination folder");
        return true;
    }
    if (target.empty()) {
        return true;
    }
    Unpacked unpacked;
    if (!Find(name, unpacked)) {
        LeaveOut(name, "unzip could not extract it");
        return true;
    }
    if (S_ISDIR(unpacked.type)) {
        return PlaceFolder(name, target);
    }
    if (S_ISREG(unpacked.type) || S_ISLNK(unpacked.type)) {
        return PlaceFile(name, target, unpacked);
    }
    LeaveOut(name, "it is not a file, a folder or a link");
    return true;
}

bool Extraction::Find(const std::string& name, Unpacked& unpacked) const {
    for (const Components& candidate : UnpackedCandidates(name)) {
        std::string reason;
        LFileDescriptor folder = unpacking.OpenFolder(Parents(candidate), reason);
        struct stat status {};
        if (folder.IsOpen() &&
            fstatat(folder.Get(), candidate.back().c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
            unpacked.folder = std::move(folder);
            unpacked.name = candidate.back();
            unpacked.type = status.st_mode & S_IFMT;
            return true;
        }
    }
    return false;
}

// The folder the target goes in, made through the guard; not open (the entry left out) when
// it cannot be, a link on the way included.
LFileDescriptor Extraction::TargetFolder(const std::string& name, const Components& target) {
    std::string reason;
    LFileDescriptor folder = guard.OpenFolder(Parents(target), reason);
    if (!folder.IsOpen()) {
        LeaveOut(name, reason);
    }
    return folder;
}

// Whether the target may be written: it does not exist, or the user chose Overwrite now or
// with the tick before. cancel is set when the user chose Cancel.
bool Extraction::MayWrite(const std::string& name, int folder, const std::string& last,
                          bool& cancel) {
    cancel = false;
    if (!LFolderGuardNameExists(folder, last)) {
        return true;
    }
    switch (overwrite.Decide(name)) {
        case LDecryptOverwriteChoice::Cancel:
            cancel = true;
            return false;
        case LDecryptOverwriteChoice::Skip:
            return false;
        case LDecryptOverwriteChoice::Write:
            break;
    }
    return true;
}

bool Extraction::PlaceFolder(const std::string& name, const Components& target) {
    LFileDescriptor parent = TargetFolder(name, target);
    bool cancel = false;
    if (!parent.IsOpen() || !MayWrite(name, parent.Get(), target.back(), cancel)) {
        return !cancel;
    }
    std::string reason;
    if (!guard.OpenFolder(target, reason).IsOpen()) {
        LeaveOut(name, reason);
    }
    return true;
}

// A file or link is moved as itself: a rename never follows a link, and over an existing
// file it replaces it whole or not at all.
bool Extraction::PlaceFile(const std::string& name, const Components& target,
                           const Unpacked& unpacked) {
    LFileDescriptor parent = TargetFolder(name, target);
    bool cancel = false;
    if (!parent.IsOpen() || !MayWrite(name, parent.Get(), target.back(), cancel)) {
        return !cancel;
    }
    if (renameat(unpacked.folder.Get(), unpacked.name.c_str(), parent.Get(),
                 target.back().c_str()) != 0) {
        LeaveOut(name, std::strerror(errno));
    }
    return true;
}

}  // namespace

bool LZipExtract(LWindow* parent, const std::string& archive, const std::string& destination,
                 std::vector<std::string>& leftOut) {
    return Extraction(parent, archive, destination, leftOut).Run();
}
