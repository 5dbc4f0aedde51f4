#include "LFolderWriteTest.h"

#include "LPath.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <vector>

bool LFolderWriteTest(const std::string& folder) {
    const std::string pattern = LPathAppend(folder, ".zel-write-test-XXXXXX");
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkostemp opens with O_CREAT | O_EXCL: only a file made now is ever opened.
    const int descriptor = mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    close(descriptor);
    unlink(name.data());
    return true;
}
