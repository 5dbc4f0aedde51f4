#pragma once

#include <string>

// The digest text of the file for a hash algorithm word ("md5", "sha1" or "tiger", in any
// case). False for any other word. A file that cannot be read (missing, refused, a folder)
// gives true with an empty digest and reason saying why: Could not read "PATH": REASON.
bool LCommandFileDigest(const std::string& algorithm, const std::string& file, std::string& digest,
                        std::string& reason);
