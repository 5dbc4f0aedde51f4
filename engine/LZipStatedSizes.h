#pragma once

#include <cstdint>
#include <string>

// What a zip archive's central directory says its entries hold once extracted.
struct LZipStatedSizes {
    uint64_t total = 0;    // the sum of the stated uncompressed sizes
    uint64_t largest = 0;  // the largest of them
    uint64_t entries = 0;
};

// Reads the stated sizes from the archive's central directory (zip64 records included). Every
// length and offset is checked against the file before it is used, so a damaged or hostile
// archive can neither make it read outside the file nor allocate more than the directory's
// real bytes. False when no readable central directory is found.
bool LZipReadStatedSizes(const std::string& archive, LZipStatedSizes& sizes);
