#pragma once

#include <string>
#include <vector>

class LWindow;

// Extracts the zip archive into destination (the "crypted.zip" a decryption restored). The
// stated uncompressed total must fit in the destination's free space; then unzip unpacks the
// whole archive into a private folder made inside destination, no file larger than the
// largest stated entry and no more in all than the stated total. The entries are then moved
// into place in archive order through the folder guard, so the name checked is the name
// written and nothing is written through a link; "File Exists" is asked for each target that
// exists (its tick applies the last answer to the rest), and an existing file is only ever
// replaced whole, by a rename. Entries left out (a name outside the destination, a target
// through a link, one unzip could not extract) are added to leftOut with the reason, as is
// an extraction refused as a whole, which puts nothing in place. The private folder goes on
// every way out; the archive itself stays. False when the user chose Cancel.
bool LZipExtract(LWindow* parent, const std::string& archive, const std::string& destination,
                 std::vector<std::string>& leftOut);
