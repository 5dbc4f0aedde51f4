/*
 * Records an install in the user settings and checks whether that record still fits the running
 * program. LInstallRecordWrite copies the bundled "install" folder into the shared folder, stamps
 * the current time and version, and keeps a differing earlier version as PreviousVersion.
 * LInstallRecordIsCurrent needs a parsable date and the same version, then compares the date with
 * the executable's status-change time.
 */
#include "LInstallRecord.h"

#include "LFolderTree.h"
#include "LPath.h"
#include "LStandardFolders.h"
#include "LUserSettings.h"
#include "LVersion.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

void CopyInstallFolder() {
    const std::string source = LPathAppend(LGetBundleResourcesFolder(), "install");
    struct stat status {};
    // A bundle without an install folder is passed over, not treated as an error.
    if (stat(source.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        LFolderCopyTree(source, LPathAppend(GetSharedFolder(), "install"));
    }
}

// The recorded date; false when none is recorded.
bool RecordedDate(long long& date) {
    std::string text;
    if (!LUserSettingGet("Settings", "InstallDate", "", text) || text.empty()) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    date = std::strtoll(text.c_str(), &end, 10);
    // errno catches overflow (ERANGE) and end catches text with no digits; characters after the
    // digits are accepted, so "12x" reads as 12.
    return errno == 0 && end != text.c_str();
}

}  // namespace

void LInstallRecordWrite() {
    CopyInstallFolder();
    LUserSettingSet("Settings", "InstallDate",
                    std::to_string(static_cast<long long>(time(nullptr))));
    std::string current;
    // Rewriting the same version keeps the earlier PreviousVersion.
    if (LUserSettingGet("Settings", "CurrentVersion", "", current) && current != kLVersion) {
        LUserSettingSet("Settings", "PreviousVersion", current);
    }
    LUserSettingSet("Settings", "CurrentVersion", kLVersion);
}

bool LInstallRecordIsCurrent() {
    long long date = 0;
    std::string version;
    LUserSettingGet("Settings", "CurrentVersion", "", version);
    if (!RecordedDate(date) || version != kLVersion) {
        return false;
    }
    struct stat status {};
    const std::string executable = LGetBundleExeFile();
    // An executable that cannot be found or stat'ed leaves the record current; one changed after
    // the recorded second, say ctime 1000 against date 999, makes it stale.
    return executable.empty() || stat(executable.c_str(), &status) != 0 ||
           date >= static_cast<long long>(status.st_ctime);
}
