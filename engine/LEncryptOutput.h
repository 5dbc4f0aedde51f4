#pragma once

#include "LCryptData.h"
#include "LFileDescriptor.h"
#include "LProcessInterface.h"
#include "LWriteFileRef.h"

#include <cstdint>
#include <string>

// The output steps of the encryption run, in the order it takes them: the free-space checks,
// the container while it is written, the check that the target folder takes files, and
// moving the finished container into place or making the self-decrypting bundle around it.

// Whether totalBytes fit on the volume of containerPath's folder, comparing
// whole mebibytes. A regular file already at containerPath counts as free
// space, since the container replaces it.
bool LEncryptTargetHasSpace(const std::string& containerPath, uint64_t totalBytes);

// Whether totalBytes fit in the temporary folder, comparing whole mebibytes.
bool LEncryptTempHasSpace(const std::string& tempFolder, uint64_t totalBytes);

// The container while it is written: "crypto" in the run's private temporary
// folder, opened under an exclusive lock so nobody else writes it meanwhile.
// The folder owner removes it.
class LEncryptTempContainer {
public:
    // Creates folder/crypto, private to the user; false when it cannot be made or
    // locked.
    bool Open(const std::string& folder);

    const std::string& Path() const { return path; }
    LWriteFileRef Output() const { return LWriteFileRef(file.Get()); }

    // Gives the container the mode of a file the user makes (0666 less the
    // umask), flushes it to the disk, so that a full disk shows now and not after
    // it replaced an older file, and closes it. False when any of that failed.
    bool Finish();

private:
    LFileDescriptor file;
    std::string path;
};

// Moves the finished file source to target, replacing what is there, so that
// target never holds a partial file. Normally a rename; when that meets another
// file system (EXDEV), source is copied to a new file beside target, synced and
// renamed over it, and source is deleted. False, with errno saying why, when target could not
// be made.
bool LEncryptMoveIntoPlace(const std::string& source, const std::string& target);

// Whether a file can be made in the folder target goes into, tried with an exclusive create
// of a unique name that is removed at once, so that a folder that refuses the output fails the
// run before the work. False with the system's reason when not.
bool LEncryptFolderTakesFiles(const std::string& target, std::string& reason);

// Makes the self-decrypting bundle data.containerPath around the finished
// container at container. When that fails, data.errorText says so and what the
// attempt made is removed; anything that was at the path before is left alone. A link at
// the path is replaced by the bundle, never written through.
LProcessResult LEncryptMakeBundle(LProcessInterface& process, LCryptData& data,
                                  const std::string& container);
