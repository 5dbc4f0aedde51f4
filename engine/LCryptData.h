#pragma once

#include "LContainerFormat.h"
#include "LList.h"
#include "LMap.h"
#include "LSecretString.h"

#include <cstdint>
#include <string>
#include <vector>

// One folder found while collecting the items of an encryption.
struct LCryptFSFolder {
    std::string path;  // the folder's full path
    std::string name;  // the name stored in the container (path without the base folder)
};

// The job record of an encryption or a decryption. The caller makes it empty, fills what it
// knows, keeps it alive for the run and reads errorText after a failure. Paths are unbounded:
// nothing is ever cut and then used.
struct LCryptData {
    std::vector<std::string> items;            // files and folders chosen for encryption
    std::vector<std::string> zipFiles;         // files to pack into the zip archive
    std::vector<std::string> entryFiles;       // files written as entries; the archive goes last
    LList<LCryptFSFolder> folders;             // collected folders, newest first
    LMap<std::string, std::string> zipGroups;  // packing groups
    std::string zipPath;                       // the temporary zip archive
    std::string containerPath;                 // output of an encryption, input of a decryption
    LSecretString password;
    std::string destination;  // folder that receives decrypted files
    std::string errorText;    // why a run failed
    std::string errorDetail;  // errorText with the system's reason, when there is one
    LCipher algorithm = LCipher::Blowfish;
    int selfDecrypt = 0;  // encryption: make a self-decrypting bundle; decryption: ask the folder
    int compress = 0;     // pack files into a zip archive before encryption
    int packByItem = 0;   // 0 by groups, 1 by chosen item
    int quiet = 0;        // decryption overwrites existing files without asking
    uint64_t totalBytes = 0;  // expected output size, for the free-space checks
    std::string baseFolder;   // parent folder, ending with '/', of the last top-level folder item
    // What a run that otherwise succeeded left out: files that could not be read or written,
    // entries restored incomplete, names that could not be stored. One line each, saying
    // which and why; the caller reports them when the run ends.
    std::vector<std::string> leftOut;
    // The counts the result is chosen by (LCryptResult.h): files and folders stored
    // (encryption) or files and links written (decryption), and the entries that failed.
    // Entries the user skipped count as neither; an incomplete one counts as both.
    uint32_t doneCount = 0;
    uint32_t failedCount = 0;
};
