/*
 * Opens the host's file and folder choosers. Each public function fills a request with its kind,
 * sheet parent and prompt. It then picks a start folder from ordered candidates and passes the
 * request through Ask, which locks the menu bar and holds an application-modal scope around the
 * host call. Results are written back into the caller's reference arguments only when Ask reports
 * a non-empty first path.
 */
#include "LFileChooser.h"

#include "LApplicationModal.h"
#include "LFileStatus.h"
#include "LMenuBarLock.h"
#include "LPath.h"
#include "LSheet.h"
#include "LStandardFolders.h"
#include "LUIHost.h"
#include "LWindow.h"

#include <cstdlib>

namespace {

// The first of the candidates that is an existing folder, else "Documents" when it exists
// (a fresh account has none), else empty: the host's own start.
std::string StartFolder(std::initializer_list<std::string> candidates) {
    // Candidates are tried in the given order; empty ones are skipped without touching the file
    // system.
    for (const std::string& folder : candidates) {
        if (!folder.empty() && LFolderExists(folder)) {
            return folder;
        }
    }
    const std::string documents = LDocumentsFolder();
    return LFolderExists(documents) ? documents : std::string();
}

LChooserRequest Request(LChooserKind kind, LWindow* parent, const std::string& prompt) {
    LChooserRequest request;
    request.kind = kind;
    // The parent passed on and the sheet flag both come from the window the caller gave, so a
    // hidden parent or one that cannot take a sheet gives a free-standing chooser.
    request.parent = LSheetParent(parent);
    request.sheet = LShowAsSheet(parent);
    request.prompt = prompt;
    return request;
}

bool Ask(const LChooserRequest& request, LChooserAnswer& answer) {
    LMenuBarLock menusOff;
    LApplicationModalScope modal;
    // A host success with no paths, or with an empty first path, counts as a cancel, so callers
    // can read paths.front() without a check.
    return LUIHostCurrent().ShowChooser(request, answer) && !answer.paths.empty() &&
           !answer.paths.front().empty();
}

}  // namespace

std::string LDocumentsFolder() {
    const char* home = std::getenv("HOME");
    // HOME is used only when it is an absolute path. For example, HOME unset or "home/me" falls
    // back to the account's home directory from LGetUserHomeDirectory.
    const std::string folder = home != nullptr && home[0] == '/' ? home : LGetUserHomeDirectory();
    return LPathAppend(folder, "Documents");
}

bool LFileChooseSave(LWindow* parent, std::string& path, const std::string& prompt,
                     std::string& folder, const LFileFilters& filters,
                     const std::string& defaultExtension, int& filterIndex) {
    LChooserRequest request = Request(LChooserKind::Save, parent, prompt);
    // An existing folder in path is the start folder itself and proposes no file name.
    const bool isFolder = !path.empty() && LFolderExists(path);
    request.folder = StartFolder({isFolder ? path : std::string(), LPathGetFolder(path)});
    const std::string name = isFolder ? std::string() : LPathGetFileName(path);
    // With path "/a/b/report.txt" and defaultExtension "zel", the proposal becomes "report.zel".
    // With an empty path and "cry", it becomes "Untitled.cry".
    request.name = name.empty() ? "Untitled.txt" : name;
    if (!defaultExtension.empty() && defaultExtension != "*") {
        request.name = LPathReplaceExtension(request.name, "." + defaultExtension);
    }
    request.filters = filters;
    request.defaultExtension = defaultExtension;
    LChooserAnswer answer;
    if (!Ask(request, answer)) {
        return false;
    }
    path = answer.paths.front();
    folder = LPathGetFolder(path);
    filterIndex = answer.filterIndex;
    return true;
}

bool LFileChooseOpen(LWindow* parent, std::string& path, const std::string& prompt,
                     std::string& folder, const LFileFilters& filters,
                     const std::string& defaultExtension) {
    LChooserRequest request = Request(LChooserKind::Open, parent, prompt);
    // The caller's last folder wins over the folder of the previous file.
    request.folder = StartFolder({folder, LPathGetFolder(path)});
    request.filters = filters;
    request.defaultExtension = defaultExtension;
    LChooserAnswer answer;
    if (!Ask(request, answer)) {
        return false;
    }
    path = answer.paths.front();
    folder = LPathGetFolder(path);
    return true;
}

bool LFileChooseOpenMultiple(LWindow* parent, std::vector<std::string>& files,
                             const std::string& prompt, std::string& folder,
                             const LFileFilters& filters, const std::string& defaultExtension) {
    LChooserRequest request = Request(LChooserKind::OpenMultiple, parent, prompt);
    request.folder = StartFolder({folder});
    request.filters = filters;
    request.defaultExtension = defaultExtension;
    LChooserAnswer answer;
    if (!Ask(request, answer)) {
        return false;
    }
    files = answer.paths;
    // Ask guarantees at least one path, and the folder is taken from the first file chosen.
    folder = LPathGetFolder(files.front());
    return true;
}

bool LFolderChoose(LWindow* parent, std::string& path, const std::string& prompt) {
    LChooserRequest request = Request(LChooserKind::Folder, parent, prompt);
    request.folder = StartFolder({path, LPathGetFolder(path)});
    LChooserAnswer answer;
    if (!Ask(request, answer)) {
        return false;
    }
    // Only path is updated; this chooser has no separate folder result.
    path = answer.paths.front();
    return true;
}
