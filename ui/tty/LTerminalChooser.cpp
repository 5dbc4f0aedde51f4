/*
 * Asks for a file or folder path on the terminal. Each typed line, or the default when Return
 * alone is typed, is made absolute and normalised. For a save it is turned into a save target, and
 * for opening it is checked against the chooser kind. Once a path is accepted, the filter index is
 * worked out from its name. A refused path prints why and prompts again. Only an interrupt or end
 * of input ends the loop without an answer.
 */
#include "LTerminalChooser.h"

#include "LPath.h"
#include "LTerminalDevice.h"
#include "LWildcardMatch.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// An absolute, lexically normal path for what was typed.
std::string Absolute(const std::string& typed) {
    // "~" becomes HOME, and "~/x" becomes HOME + "/x". "~name" is left alone, and so is everything
    // when HOME is unset.
    std::string path = typed;
    const char* home = std::getenv("HOME");
    if (home != nullptr && (path == "~" || path.rfind("~/", 0) == 0)) {
        path = std::string(home) + path.substr(1);
    }
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    // When the path cannot be made absolute, the tilde-expanded text is returned unnormalised.
    if (error) {
        return path;
    }
    std::string normal = absolute.lexically_normal().string();
    // lexically_normal keeps a trailing slash, so "/tmp/a/" is cut to "/tmp/a". A single "/" stays
    // as it is.
    if (normal.size() > 1 && normal.back() == '/') {
        normal.pop_back();
    }
    return normal;
}

bool IsFolder(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool Exists(const std::string& path) {
    std::error_code error;
    // symlink_status makes a dangling symlink count as existing, so saving over it is still asked.
    return fs::exists(fs::symlink_status(path, error));
}

// Gives the 1-based index of the first filter with a ';'-separated pattern that matches the file
// name. With patterns "*.zel;*.cry", the pieces "*.zel" (0 to 5) and "*.cry" (6 to 11) are tried,
// and start becomes 12, past 11, which ends the loop. Without a match the result is 1, or 0 when
// there are no filters.
int FilterIndexFor(const LFileFilters& filters, const std::string& path) {
    const std::string name = LPathGetFileName(path);
    for (size_t i = 0; i < filters.size(); ++i) {
        size_t start = 0;
        while (start <= filters[i].patterns.size()) {
            size_t end = filters[i].patterns.find(';', start);
            end = end == std::string::npos ? filters[i].patterns.size() : end;
            if (LWildcardMatch(filters[i].patterns.substr(start, end - start), name)) {
                return static_cast<int>(i) + 1;
            }
            start = end + 1;
        }
    }
    return filters.empty() ? 0 : 1;
}

// The file to save under for what was typed; nullopt (after saying why) when it cannot be.
std::optional<std::string> SavePath(const LTerminalDevice& terminal, const LChooserRequest& request,
                                    std::string path) {
    // A typed folder gets the proposed name, or "Untitled" when there is none. An extensionless
    // name then gets the default one, so "/tmp/notes" with "zel" becomes "/tmp/notes.zel", while
    // "*" adds nothing.
    if (IsFolder(path)) {
        path = LPathAppend(path, request.name.empty() ? "Untitled" : request.name);
    }
    const std::string& extension = request.defaultExtension;
    if (!extension.empty() && extension != "*" && LPathGetExtension(path).empty()) {
        path += "." + extension;
    }
    if (!IsFolder(LPathGetFolder(path))) {
        terminal.WriteLine("There is no folder " + LPathGetFolder(path));
        return std::nullopt;
    }
    if (Exists(path)) {
        std::string line;
        const LTerminalReadResult read = terminal.ReadLine(
            "\"" + LPathGetFileName(path) + "\" already exists. Replace it? [y/N]: ", line, true);
        // Only "y", "Y" or "yes" replaces the file. Any other answer, Ctrl-C or end of input
        // returns nullopt, and the caller prompts again.
        if (read != LTerminalReadResult::Line || (line != "y" && line != "Y" && line != "yes")) {
            return std::nullopt;
        }
    }
    return path;
}

// Whether path fits the chooser's kind, saying why not.
bool Acceptable(const LTerminalDevice& terminal, LChooserKind kind, const std::string& path) {
    if (kind == LChooserKind::Folder) {
        if (!IsFolder(path)) {
            terminal.WriteLine("There is no folder " + path);
            return false;
        }
        return true;
    }
    if (!Exists(path) || IsFolder(path)) {
        terminal.WriteLine("There is no file " + path);
        return false;
    }
    return true;
}

}  // namespace

std::string LTerminalChooserDefault(const LChooserRequest& request) {
    std::string folder = request.folder;
    if (folder.empty()) {
        std::error_code error;
        folder = fs::current_path(error).string();
    }
    // For a save, the proposed name joined to the start folder is the default. Every other case
    // shows just the folder.
    if (request.kind == LChooserKind::Save && !request.name.empty() && !folder.empty()) {
        return LPathAppend(folder, request.name);
    }
    return folder;
}

bool LTerminalChoose(const LTerminalDevice& terminal, const LChooserRequest& request,
                     LChooserAnswer& answer) {
    const std::string fallback = LTerminalChooserDefault(request);
    const std::string prompt = (request.prompt.empty() ? std::string("Path") : request.prompt) +
                               (fallback.empty() ? "" : " [" + fallback + "]") + ": ";
    answer.paths.clear();
    std::string line;
    while (terminal.ReadLine(answer.paths.empty() ? prompt : "Another file (Return ends): ", line,
                             true) == LTerminalReadResult::Line) {
        // In OpenMultiple, Return alone after at least one path ends the list, and the filter
        // index comes from the first path. When nothing has been typed yet, Return takes the
        // default instead.
        if (line.empty() && request.kind == LChooserKind::OpenMultiple && !answer.paths.empty()) {
            answer.filterIndex = FilterIndexFor(request.filters, answer.paths.front());
            return true;
        }
        const std::string typed = line.empty() ? fallback : line;
        if (typed.empty()) {
            continue;
        }
        std::string path = Absolute(typed);
        if (request.kind == LChooserKind::Save) {
            const std::optional<std::string> target = SavePath(terminal, request, path);
            if (!target) {
                continue;
            }
            answer.paths = {*target};
            answer.filterIndex = FilterIndexFor(request.filters, *target);
            return true;
        }
        // When the default names a folder, it is only accepted for a Folder chooser. File kinds
        // refuse it with "There is no file".
        if (!Acceptable(terminal, request.kind, path)) {
            continue;
        }
        answer.paths.push_back(path);
        if (request.kind != LChooserKind::OpenMultiple) {
            answer.filterIndex = FilterIndexFor(request.filters, path);
            return true;
        }
    }
    // An interrupt or end of input gives false, even when OpenMultiple already collected paths
    // into answer.
    return false;
}
