/*
 * Restores a container's entries one by one below a guarded destination folder, keeping a current
 * folder that folder entries switch and later entries are written into. Run reads each entry from
 * the stream and hands folders to EnterFolder and everything else to RestoreEntry, which sends
 * links to RestoreLink and files, after the overwrite question, to RestoreFile. A handled
 * non-folder entry ends in EntryDone, directly or through LeaveOut, which advances progress by one
 * file's weight; LeaveOut also counts a failure and records why. The root folder not opening, a
 * container read error or a folder outside the destination fails the run.
 */
#include "LDecryptEntries.h"

#include "LEntryName.h"
#include "LFileCreationMask.h"
#include "LFolderGuardFile.h"
#include "LFolderGuardName.h"
#include "LPath.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace {

// Inside a file, progress is reported only when the bytes counted so far are a whole multiple of
// this step, so a large file updates it now and then rather than every block.
constexpr uint64_t kProgressStep = 4096000;

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string NotWritten(const std::string& path, int error) {
    return Quoted(path) + " could not be written: " + std::strerror(error) + ".";
}

// Whether the name in folder is already a link to exactly target; a name that is no link, or
// cannot be read, gives false.
bool IsLinkTo(int folder, const std::string& name, const std::string& target) {
    // One byte more than the target, so that a longer existing target cannot pass
    // for it.
    std::string existing(target.size() + 1, '\0');
    ssize_t length = readlinkat(folder, name.c_str(), existing.data(), existing.size());
    if (length < 0) {
        return false;
    }
    // Example: target "a/b" gives a 4-byte buffer; an existing "a/bc" or "a/bcd" reads back as the
    // 4 bytes "a/bc" and never equals the 3-byte target.
    existing.resize(static_cast<size_t>(length));
    return existing == target;
}

}  // namespace

// Each entry that is not a folder is worth 1/FileCount of the progress, 0.25 for four files; an
// empty container gets weight 0 instead of a division by zero. Files get 0777 less the process's
// creation mask, 0755 under a mask of 022.
LDecryptEntries::LDecryptEntries(LProcessInterface& runner, LContainerReader& container,
                                 const LFolderGuard& output, const std::string& outputPath,
                                 LCryptData& job)
    : process(runner),
      reader(container),
      destination(output),
      destinationPath(outputPath),
      data(job),
      weight(container.FileCount() == 0 ? 0.0 : 1.0 / container.FileCount()),
      fileMode(0777 & ~LFileCreationMask()) {}

LProcessResult LDecryptEntries::Run() {
    std::string reason;
    // An empty component list opens the destination itself, so entries before any folder entry are
    // written there.
    folder = destination.OpenFolder({}, reason);
    if (!folder.IsOpen()) {
        return Fail("Could not open the folder " + Quoted(destinationPath) + ": " + reason + ".");
    }
    for (;;) {
        // A stop is honoured between entries, before the next one is read.
        if (process.IsToStop()) {
            return LProcessResultStopped;
        }
        LContainerEntry entry;
        LContainerReadResult read = reader.Next(entry);
        // The end of the container is the only way the loop succeeds.
        if (read == LContainerReadEnd) {
            return LProcessResultSuccess;
        }
        if (read != LContainerReadOK) {
            return Fail(reader.ErrorText());
        }
        LProcessResult result =
            entry.type == LContainerEntryFolder ? EnterFolder(entry) : RestoreEntry(entry);
        if (result != LProcessResultSuccess) {
            return result;
        }
    }
}

// Both errorText and the interface get the same text, and the Failed it returns is passed straight
// up by each caller.
LProcessResult LDecryptFail(LProcessInterface& process, LCryptData& data, const std::string& text) {
    data.errorText = text;
    process.SetError(text.c_str());
    return LProcessResultFailed;
}

LProcessResult LDecryptEntries::Fail(const std::string& text) {
    return LDecryptFail(process, data, text);
}

LProcessResult LDecryptEntries::EnterFolder(const LContainerEntry& entry) {
    std::vector<std::string> components;
    // A folder name that cannot be split into components below the destination refuses the whole
    // container, not just this entry.
    if (!LFolderGuardComponents(entry.name, components)) {
        return Fail("The container was refused: its folder " + Quoted(entry.name) +
                    " would lie outside the destination folder.");
    }
    // folderName is set before the open, so messages about this folder and its files name it even
    // when it cannot be made.
    folderName = LFolderGuardJoin(components);
    std::string reason;
    folder = destination.OpenFolder(components, reason);
    // A folder made counts for nothing on its own: a run whose files all failed has failed.
    if (!folder.IsOpen()) {
        // The folder's failure is counted once here; each later file in it is then left out on its
        // own by RestoreEntry until the next folder entry.
        ++data.failedCount;
        data.leftOut.push_back("The folder " + Quoted(LPathAppend(destinationPath, folderName)) +
                               " could not be created: " + reason + ".");
    }
    return LProcessResultSuccess;
}

std::string LDecryptEntries::OutputPath(const std::string& name) const {
    return LPathAppend(LPathAppend(destinationPath, folderName), name);
}

LProcessResult LDecryptEntries::RestoreEntry(const LContainerEntry& entry) {
    // Only the last component of the entry's name is used; where the file goes comes from the
    // folder entry before it.
    const std::string name = LEntryNameLastComponent(entry.name);
    const std::string path = OutputPath(name);
    if (!folder.IsOpen()) {
        return LeaveOut(Quoted(path) + " was not decrypted: its folder could not be created.");
    }
    // These names would stand for the folder itself or its parent, so the entry is left out rather
    // than written.
    if (name.empty() || name == "." || name == "..") {
        return LeaveOut(Quoted(entry.name) + " was not decrypted: it has no usable file name.");
    }
    if (entry.type == LContainerEntryLink) {
        return RestoreLink(name, path);
    }
    // A quiet run writes without asking; otherwise an existing name leads to the overwrite
    // question.
    if (!data.quiet && LFolderGuardNameExists(folder.Get(), name)) {
        switch (overwrite.Decide(path)) {
            case LDecryptOverwriteChoice::Cancel:
                // Cancel stops the whole run, not just this entry.
                return LProcessResultStopped;
            case LDecryptOverwriteChoice::Skip:
                // A skipped file advances the progress but counts as neither done nor failed.
                return EntryDone();
            case LDecryptOverwriteChoice::Write:
                break;
        }
    }
    return RestoreFile(entry, name, path);
}

LProcessResult LDecryptEntries::RestoreLink(const std::string& name, const std::string& path) {
    process.SetStatus(path.c_str(), 1);
    std::string target;
    // A target that cannot be read fails the whole run, like any other container read error.
    if (reader.ReadLinkTarget(target) != LContainerReadOK) {
        return Fail(reader.ErrorText());
    }
    if (target.empty()) {
        return LeaveOut("The link " + Quoted(path) + " was not created: it has no target.");
    }
    // A link never replaces anything: an existing name stays as it is.
    if (symlinkat(target.c_str(), folder.Get(), name.c_str()) != 0) {
        const int error = errno;
        if (error != EEXIST) {
            return LeaveOut("The link " + Quoted(path) +
                            " was not created: " + std::strerror(error) + ".");
        }
        // An existing link with the very same target counts as restored, so running again over the
        // same destination does not list it.
        if (!IsLinkTo(folder.Get(), name, target)) {
            return LeaveOut("The link " + Quoted(path) +
                            " was not created: something of that name already exists.");
        }
    }
    ++data.doneCount;
    return EntryDone();
}

LProcessResult LDecryptEntries::RestoreFile(const LContainerEntry& entry, const std::string& name,
                                            const std::string& path) {
    LFolderGuardFile file;
    // Create takes only the folder; the name is given at Commit, after all data is written.
    if (!file.Create(folder.Get())) {
        return LeaveOut(NotWritten(path, errno));
    }
    process.SetStatus(name.c_str(), 1);
    uint64_t done = 0;
    for (;;) {
        if (process.IsToStop()) {
            return LProcessResultStopped;
        }
        LContainerBlocks run;
        LContainerReadResult read = reader.ReadBlocks(run);
        if (read == LContainerReadEnd) {
            break;
        }
        if (read != LContainerReadOK) {
            return Fail(reader.ErrorText());
        }
        // One stop query a block, as the first one was asked above; the run is written whole.
        for (uint32_t block = 0; block < run.blocks; ++block) {
            if (block > 0 && process.IsToStop()) {
                return LProcessResultStopped;
            }
            done += kContainerBlockSize;
            // Progress runs from the value before the file by weight times the share of dataLength
            // read: with weight 0.25 and half the data read, 0.125 above it.
            if (done % kProgressStep == 0) {
                process.SetProgress(progress + weight * (static_cast<double>(done) /
                                                         static_cast<double>(entry.dataLength)));
            }
        }
        // The run's contentBytes are written, not the block count times the block size that the
        // progress counts.
        if (!file.Write(run.data, run.contentBytes)) {
            return LeaveOut(NotWritten(path, errno));
        }
    }
    // Commit gives the written data its name and mode; a failure here leaves the entry out like a
    // failed write.
    if (!file.Commit(name, fileMode)) {
        return LeaveOut(NotWritten(path, errno));
    }
    ++data.doneCount;
    // An incomplete entry is written and counted done, then also counted failed through LeaveOut,
    // so it counts as both.
    if (entry.Incomplete()) {
        return LeaveOut(Quoted(path) + " is incomplete: the container holds " +
                        std::to_string(entry.dataLength) + " of its " + std::to_string(entry.size) +
                        " bytes.");
    }
    return EntryDone();
}

LProcessResult LDecryptEntries::LeaveOut(const std::string& line) {
    ++data.failedCount;
    data.leftOut.push_back(line);
    return EntryDone();
}

LProcessResult LDecryptEntries::EntryDone() {
    // progress is the sum of finished entries' weights, so this also replaces any partial value
    // set while a file was read.
    progress += weight;
    process.SetProgress(progress);
    return LProcessResultSuccess;
}
