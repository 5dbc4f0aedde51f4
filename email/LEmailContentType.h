#pragma once

#include <string>

// The MIME type of an attachment by its extension, whatever its case: "audio/wav" for ".wav",
// "audio/mpeg" for ".mp3", else "application/octet-stream".
const char* LEmailContentType(const std::string& path);
