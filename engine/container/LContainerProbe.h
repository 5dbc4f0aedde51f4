#pragma once

#include <string>

// Whether the container at path opens and its password check belongs to password. Only the
// check is read, so this is cheap enough to ask before a decryption starts.
bool LContainerTestPassword(const std::string& path, const char* password);

// Whether path opens and begins with a container's magic and version, so that a missing file or
// one that is no container is refused before anybody is asked for a password. When not, reason
// says so: Could not open "PATH": REASON. or Not a ZEL or CRY container: "PATH".
bool LContainerProbe(const std::string& path, std::string& reason);

// Whether path names a container by its extension: ".zel" or ".cry", in any case.
bool LContainerTestExtension(const std::string& path);
