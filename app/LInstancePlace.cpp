#include "LInstancePlace.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

bool IsFileNameSafe(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
}

}  // namespace

bool LInstanceFolderIsPrivate(const std::string& folder) {
    if (folder.empty() || folder.front() != '/') {
        return false;
    }
    // lstat: a link is refused, not followed, whatever it points at.
    struct stat status {};
    if (lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        return false;
    }
    return status.st_uid == geteuid() && (status.st_mode & 0777) == 0700;
}

std::string LInstanceDisplayName() {
    // A Wayland session often sets DISPLAY as well, for its X clients: its own name comes first.
    std::string display = Variable("WAYLAND_DISPLAY");
    if (display.empty()) {
        display = Variable("DISPLAY");
        // ":0" and ":0.0" are the same X server; only the screen number differs.
        const size_t colon = display.rfind(':');
        const size_t dot = display.find('.', colon == std::string::npos ? 0 : colon);
        if (colon != std::string::npos && dot != std::string::npos) {
            display.erase(dot);
        }
    }
    for (char& c : display) {
        if (!IsFileNameSafe(c)) {
            c = '_';
        }
    }
    return display;
}

LInstancePlace LInstancePlaceFind() {
    const std::string folder = Variable("XDG_RUNTIME_DIR");
    const std::string display = LInstanceDisplayName();
    if (display.empty() || !LInstanceFolderIsPrivate(folder)) {
        return {};
    }
    const std::string stem = folder + (folder.back() == '/' ? "" : "/") + "zel-" + display;
    LInstancePlace place{stem + ".socket", stem + ".lock"};
    // A name the socket address cannot hold would be cut, and then reach some other file.
    if (place.socketPath.size() >= sizeof(sockaddr_un{}.sun_path)) {
        return {};
    }
    return place;
}
