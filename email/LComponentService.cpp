/*
 * Answers whether a named component is present by checking what is installed, never fetching
 * anything.
 */
#include "LComponentService.h"

#include "LSSLAPI.h"

#include <unistd.h>

#include <cstring>

namespace {

bool IsExecutable(const char* path) {
    return access(path, X_OK) == 0;
}

}  // namespace

bool LComponentProvide(const char* name) {
    if (name == nullptr) {
        return false;
    }
    if (std::strcmp(name, "openssl") == 0) {
        // Availability here is whatever the TLS library initialisation reports.
        return LSSLLibraryInit();
    }
    if (std::strcmp(name, "infozip2") == 0) {
        return IsExecutable("/usr/bin/zip") && IsExecutable("/usr/bin/unzip");
    }
    return false;
}
