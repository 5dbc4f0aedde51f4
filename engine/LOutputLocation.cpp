/*
 * Decides where output goes from the "Crypto" user settings. LOutputLocationSetting maps the
 * stored number to a location kind. The other functions use that kind, with the OutputLocation,
 * LastFolder and LastOutputFolder settings, to build a path, to open a chooser and remember the
 * folder picked, or to settle the container path before writing. LOutputPathKind then fixes the
 * final extension.
 */
#include "LOutputLocation.h"

#include "LCollectFiles.h"
#include "LFileChooser.h"
#include "LPath.h"
#include "LUserSettings.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr const char* kSection = "Crypto";

std::string Setting(const char* key) {
    std::string value;
    LUserSettingGet(kSection, key, "", value);
    return value;
}

// The save chooser, proposing the current name (or "Untitled") as a ".cry" file
// in folder.
bool AskForPath(std::string& containerPath, const std::string& folder) {
    const std::string name = LPathGetFileName(containerPath);
    std::string path = name.empty() ? folder : LPathAppend(folder, name);
    std::string chosenFolder;
    int filterIndex = 0;
    if (!LFileChooseSave(nullptr, path, "Please specify where to save encrypted file", chosenFolder,
                         {kLFilterZel}, "cry", filterIndex)) {
        return false;
    }
    containerPath = path;
    LUserSettingSet(kSection, "LastFolder", chosenFolder);
    return true;
}

}  // namespace

LOutputLocation LOutputLocationSetting() {
    // Stored numbers: 0 asks, 1 puts output beside the item, 2 uses a fixed folder; any other
    // value is Other.
    switch (LUserSettingGet<int>(kSection, "OutputLocationType", 0)) {
        case 1:
            return LOutputLocation::BesideItem;
        case 0:
            return LOutputLocation::Ask;
        case 2:
            return LOutputLocation::FixedFolder;
        default:
            return LOutputLocation::Other;
    }
}

std::string LOutputDestination(const std::string& containerPath, bool mayAsk) {
    switch (LOutputLocationSetting()) {
        case LOutputLocation::FixedFolder:
            return Setting("OutputLocation");
        case LOutputLocation::Ask:
            // With Ask, the result is empty when asking is allowed, else the container's own
            // folder.
            return mayAsk ? std::string() : LPathGetFolder(containerPath);
        case LOutputLocation::BesideItem:
            return LPathGetFolder(containerPath);
        default:
            return {};
    }
}

bool LOutputAskDestination(LWindow* parent, std::string& destination) {
    std::string chosen = Setting("LastOutputFolder");
    if (!LFolderChoose(parent, chosen, "Please specify folder to decrypt files to.")) {
        return false;
    }
    destination = chosen;
    LUserSettingSet(kSection, "LastOutputFolder", destination);
    return true;
}

bool LOutputContainerPathForItem(const std::string& firstItem, const std::string& extension,
                                 std::string& path) {
    switch (LOutputLocationSetting()) {
        case LOutputLocation::Ask:
            break;
        case LOutputLocation::BesideItem:
            path = LPathReplaceExtension(firstItem, extension);
            return true;
        default:
            // FixedFolder and Other both land here: the item's file name, extension replaced,
            // inside the OutputLocation folder.
            path = LPathAppend(Setting("OutputLocation"),
                               LPathReplaceExtension(LPathGetFileName(firstItem), extension));
            return true;
    }
    std::string folder = Setting("LastFolder");
    path = folder;
    int filterIndex = 1;
    // This chooser starts at LastFolder with the "zel" extension and filter index 1, where
    // AskForPath uses "cry" and index 0.
    if (!LFileChooseSave(nullptr, path, "Please specify where to save encrypted file", folder,
                         {kLFilterZel}, "zel", filterIndex)) {
        return false;
    }
    LUserSettingSet(kSection, "LastFolder", folder);
    return true;
}

LProcessResult LOutputPathSettle(LCryptData& data, LOutputLocation location) {
    const bool fixed = location == LOutputLocation::FixedFolder;
    const bool asked = location == LOutputLocation::Ask || location == LOutputLocation::BesideItem;
    std::string folder = Setting(fixed ? "OutputLocation" : "LastFolder");
    const bool bare = LPathGetFolder(data.containerPath).empty();
    // The chooser opens when there is no path, or when a bare name meets Ask or BesideItem; under
    // FixedFolder a bare name such as "notes" becomes OutputLocation/notes, and under Other a bare
    // name is kept as it is.
    if (data.containerPath.empty() || (bare && asked)) {
        if (!AskForPath(data.containerPath, folder)) {
            return LProcessResultStopped;
        }
    } else if (bare && fixed) {
        data.containerPath = LPathAppend(folder, data.containerPath);
    }
    data.containerPath = LCollectNormalPath(data.containerPath);
    return LProcessResultSuccess;
}

LOutputKind LOutputPathKind(std::string& containerPath) {
    std::string extension = LPathGetExtension(containerPath);
    // Lowercased through unsigned char, so ".APP" matches too and tolower never gets a negative
    // value.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".app") {
        return LOutputKind::SelfDecrypting;
    }
    // Any other extension, none included, is replaced with .zel in the caller's string, so the
    // name later checked for free space and replaced is the final one.
    containerPath = LPathReplaceExtension(containerPath, ".zel");
    return LOutputKind::Container;
}
