#pragma once

#include <string>
#include <vector>

// Whether path names an existing regular file (links followed): what can be opened as a document.
bool LIsDocumentPath(const std::string& path);

// Whether the words after the program's name ask to open documents rather than give a command:
// there is at least one, none begins with '-', and each is the path of an existing file.
bool LArgumentsAreDocuments(const std::vector<std::string>& words);
