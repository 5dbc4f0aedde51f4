/*
 * Chooses an attachment's MIME type from the extension of its path alone, compared without regard
 * to case, so the file's content is never read.
 */
#include "LEmailContentType.h"

#include "LPath.h"

#include <strings.h>

const char* LEmailContentType(const std::string& path) {
    const std::string extension = LPathGetExtension(path);
    if (strcasecmp(extension.c_str(), ".wav") == 0) {
        return "audio/wav";
    }
    if (strcasecmp(extension.c_str(), ".mp3") == 0) {
        return "audio/mpeg";
    }
    return "application/octet-stream";
}
