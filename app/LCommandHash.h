#pragma once

#include <string>

enum class LCommandHashRun {
    Done,         // digest holds the hash, or is empty with reason saying why
    Unsupported,  // the algorithm word is none of "md5", "sha1", "tiger"
    Stopped,      // the user stopped the run (Ctrl-C, Cancel)
};

// The digest text of the file for a hash algorithm word ("md5", "sha1" or "tiger", in any
// case), hashed under a progress window titled as the hash dialog's runs are (check: a
// validation), which a terminal shows as a progress line and Ctrl-C stops. A file that cannot
// be read (missing, refused, a folder) gives Done with an empty digest and reason saying why:
// Could not read "PATH": REASON.
LCommandHashRun LCommandFileDigest(const std::string& algorithm, const std::string& file,
                                   bool check, std::string& digest, std::string& reason);
