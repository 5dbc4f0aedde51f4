#pragma once

#include <string>

// Where a running windowed program listens for the starts that come after it: a socket and
// its lock file in the user's runtime folder, named after the display, so that a program on
// another display is never reached. Without a private runtime folder there is no place at all:
// every start then runs on its own (never a shared folder such as /tmp, where others could
// listen first).
struct LInstancePlace {
    std::string socketPath;  // empty: no place, no hand-off and no listening
    std::string lockPath;
};

// The place for this user and display, from XDG_RUNTIME_DIR and WAYLAND_DISPLAY or DISPLAY.
LInstancePlace LInstancePlaceFind();

// True when folder is an absolute path to a real folder (not a link) owned by this user and
// open to nobody else: mode 0700.
bool LInstanceFolderIsPrivate(const std::string& folder);

// The display's name as a file name: every character other than a letter, a digit, '.', '-'
// or '_' becomes '_'. Empty when there is no display.
std::string LInstanceDisplayName();
