/*
 * Checks where the single-instance socket and lock file are placed. LInstanceFolderIsPrivate
 * decides whether a runtime folder may be used, and LInstancePlaceFind builds both paths from
 * XDG_RUNTIME_DIR and the display name. Folders are made in a TestFolder with chosen modes, and
 * each TempEnvironment sets or clears one variable for its scope. An empty socketPath means there
 * is no place, and the tests expect that rather than any fallback.
 */
#include "LInstancePlace.h"

#include "TempEnvironment.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace {

// A folder this user owns with the given mode.
std::string MakeFolder(const TestFolder& root, const std::string& name, mode_t mode) {
    // mkdir is given 0700 and chmod then sets the wanted mode, since the mode passed to mkdir is
    // reduced by the umask while chmod sets it exactly.
    const std::string path = root / name;
    mkdir(path.c_str(), 0700);
    chmod(path.c_str(), mode);
    return path;
}

// A private-looking folder (0700) that belongs to someone else: made and given away as root,
// or the super-user's own home folder otherwise. Empty when there is none to be had.
std::string ForeignFolder(const TestFolder& root) {
    // As root, a fresh 0700 folder is given to user and group 65534; if chown fails the empty
    // string tells the caller there is none.
    if (geteuid() == 0) {
        const std::string path = MakeFolder(root, "foreign", 0700);
        return chown(path.c_str(), 65534, 65534) == 0 ? path : std::string();
    }
    // Otherwise /root is used only when lstat (which does not follow links) shows a real directory
    // owned by another user with exactly mode 0700.
    struct stat status {};
    if (lstat("/root", &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid != geteuid() &&
        (status.st_mode & 0777) == 0700) {
        return "/root";
    }
    return {};
}

}  // namespace

// Private means absolute, a directory itself rather than a link or a file, owned by this user and
// with mode exactly 0700; a trailing slash on a good folder is still accepted.
TEST(InstancePlace, OnlyAnAbsoluteRealFolderOfThisUserWithMode0700IsPrivate) {
    TestFolder root;
    const std::string good = MakeFolder(root, "good", 0700);
    const std::string link = root / "link";
    ASSERT_EQ(symlink(good.c_str(), link.c_str()), 0);
    const std::string file = root / "file";
    ASSERT_EQ(close(creat(file.c_str(), 0600)), 0);
    chmod(file.c_str(), 0700);
    struct Case {
        const char* what;
        std::string folder;
        bool isPrivate;
    } cases[] = {
        {"unset", "", false},
        {"relative", "good", false},
        {"mode 0755", MakeFolder(root, "open", 0755), false},
        {"mode 0750", MakeFolder(root, "group", 0750), false},
        {"mode 0500", MakeFolder(root, "readonly", 0500), false},
        {"a link to a good folder", link, false},
        {"a file with mode 0700", file, false},
        {"missing", root / "missing", false},
        {"not owned", ForeignFolder(root), false},
        {"good", good, true},
        {"good, with a final /", good + "/", true},
    };
    ASSERT_EQ(chdir(root.Path().c_str()), 0);  // so that "good" would be found if taken
    for (const Case& c : cases) {
        if (std::string(c.what) == "not owned" && c.folder.empty()) {
            continue;  // no foreign private folder on this machine
        }
        EXPECT_EQ(LInstanceFolderIsPrivate(c.folder), c.isPrivate) << c.what;
    }
    // Returns to / so that later tests do not run inside a folder about to be deleted.
    ASSERT_EQ(chdir("/"), 0);
}

// The name comes from WAYLAND_DISPLAY when it is set and not empty, otherwise from DISPLAY with
// the screen number after its last dot dropped; ':', '/' and ' ' become '_' while '.' and '-'
// stay, so ":0.1" gives "_0" and "../../x y" gives ".._.._x_y".
TEST(InstancePlace, TheDisplayNamesTheSocketAndIsMadeSafeForAFileName) {
    TestFolder root;
    const std::string runtime = MakeFolder(root, "run", 0700);
    TempEnvironment runtimeDir("XDG_RUNTIME_DIR", runtime);
    struct Case {
        std::optional<std::string> wayland;
        std::optional<std::string> x;
        std::string name;  // empty: no place
    } cases[] = {
        {std::nullopt, ":0", "_0"},
        {std::nullopt, "localhost:10.0", "localhost_10"},
        {std::nullopt, ":0.1", "_0"},      // another screen of the same server
        {"wayland-0", ":0", "wayland-0"},  // Wayland's own name first
        {"", ":1", "_1"},
        {"/run/user/1000/wayland-1", std::nullopt, "_run_user_1000_wayland-1"},
        {"../../x y", std::nullopt, ".._.._x_y"},
        {std::nullopt, std::nullopt, ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        // Each pass sets or clears both variables; nullopt removes a variable and "" sets it
        // empty, and the two are treated alike when finding a name.
        TempEnvironment wayland("WAYLAND_DISPLAY", c.wayland);
        TempEnvironment x("DISPLAY", c.x);
        const LInstancePlace place = LInstancePlaceFind();
        if (c.name.empty()) {
            EXPECT_EQ(place.socketPath, "") << c.wayland.value_or("-") << c.x.value_or("-");
            continue;
        }
        // Socket and lock share the name and sit directly in the runtime folder, e.g.
        // run/zel-_0.socket and run/zel-_0.lock for ":0".
        EXPECT_EQ(place.socketPath, runtime + "/zel-" + c.name + ".socket");
        EXPECT_EQ(place.lockPath, runtime + "/zel-" + c.name + ".lock");
    }
}

// With the display fixed at ":0", the runtime folder decides: unset or not private gives no place,
// and a 120-character display makes the socket path too long for a Unix socket address, so no
// place is given rather than a cut name.
TEST(InstancePlace, NoPlaceWithoutAPrivateRuntimeFolderOrWhenTheNameWouldNotFit) {
    TestFolder root;
    TempEnvironment x("DISPLAY", ":0");
    TempEnvironment wayland("WAYLAND_DISPLAY", std::nullopt);
    {
        TempEnvironment runtimeDir("XDG_RUNTIME_DIR", std::nullopt);
        EXPECT_EQ(LInstancePlaceFind().socketPath, "");  // never a fallback to /tmp
    }
    {
        TempEnvironment runtimeDir("XDG_RUNTIME_DIR", MakeFolder(root, "open", 0755));
        EXPECT_EQ(LInstancePlaceFind().socketPath, "");
    }
    {
        TempEnvironment runtimeDir("XDG_RUNTIME_DIR", MakeFolder(root, "run", 0700));
        TempEnvironment longDisplay("DISPLAY", std::string(120, 'd'));
        EXPECT_EQ(LInstancePlaceFind().socketPath, "");  // a socket address holds 107 bytes
    }
}
