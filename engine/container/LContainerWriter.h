#pragma once

#include "LContainerFormat.h"
#include "LWriteFileRef.h"

#include <string>
#include <vector>

// Writers of the parts of a container (the layout: README.md in this folder); LEncryptFile
// writes file and link entries, LContainerHeader the header.

// Whether a name can be stored whole (at most 259 characters).
bool LContainerNameFits(const std::string& name);

// The start of every entry: type, name length and the enciphered, padded name.
std::vector<unsigned char> LContainerEntryHead(LContainerEntryType type, const std::string& name);
bool LContainerWriteEntryHead(LWriteFileRef& output, LContainerEntryType type,
                              const std::string& name);

// A folder entry. The name must fit; false when it does not or a write failed.
bool LContainerWriteFolderEntry(LWriteFileRef& output, const std::string& name);
