#pragma once

// Whether an optional component the program leans on is available, answered from what is
// installed: "openssl" when the TLS libraries load, "infozip2" when /usr/bin/zip and
// /usr/bin/unzip are executable. Nothing is ever downloaded; any other name is unavailable.
bool LComponentProvide(const char* name);
