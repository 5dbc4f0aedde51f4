/*
 * Checks three start-up decisions through their free functions: which argv words are kept, which
 * UI mode comes from ZEL_UI and the display variables, and when the words count as documents to
 * open. The environment and working directory are changed per case and put back at the end.
 */
#include "LDocumentArguments.h"
#include "LStartup.h"
#include "LUIMode.h"
#include "TestFiles.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

// A -psn_ word is dropped only when it is the first word after the program name, so three words
// become two here; in any later place it stays and all three remain.
TEST(Startup, ProcessSerialNumberIsDroppedOnlyInSecondPlace) {
    const char* withSerial[] = {"zel", "-psn_0_12345", "-version"};
    EXPECT_EQ(LCaptureArguments(3, withSerial), (std::vector<std::string>{"zel", "-version"}));
    const char* later[] = {"zel", "-version", "-psn_0_1"};
    EXPECT_EQ(LCaptureArguments(3, later),
              (std::vector<std::string>{"zel", "-version", "-psn_0_1"}));
}

// A set ZEL_UI decides even against a display or command words; unset, a non-empty DISPLAY gives
// Window and an empty one Terminal.
TEST(Startup, ModeFollowsZelUiThenTheDisplay) {
    struct Case {
        const char* ui;
        const char* display;
        bool command;
        LUIMode mode;
    } cases[] = {
        {"terminal", ":0", false, LUIMode::Terminal},
        {"gui", "", true, LUIMode::Window},
        {nullptr, "", false, LUIMode::Terminal},
        {nullptr, ":0", false, LUIMode::Window},
    };
    for (const Case& c : cases) {
        if (c.ui) {
            setenv("ZEL_UI", c.ui, 1);
        } else {
            unsetenv("ZEL_UI");
        }
        setenv("DISPLAY", c.display, 1);
        unsetenv("WAYLAND_DISPLAY");
        EXPECT_EQ(LChooseUIMode(c.command), c.mode) << (c.ui ? c.ui : "-") << c.display;
    }
    unsetenv("ZEL_UI");
    unsetenv("DISPLAY");
}

TEST(Startup, OnlyPathsOfExistingFilesAreDocuments) {
    TestFolder folder;
    const std::string file = folder / "box.zel";
    const std::string dashed = folder / "-x";
    WriteAll(file, "x");
    WriteAll(dashed, "x");
    struct Case {
        std::vector<std::string> words;
        bool documents;
    } cases[] = {
        {{file}, true},
        {{file, file}, true},
        {{}, false},
        {{folder.Path()}, false},                 // a folder is no document
        {{file, folder / "missing.zel"}, false},  // every word must be one
        {{"-version"}, false},
        {{"-decrypt", file}, false},
        {{"-x"}, false},  // even when a file of that name exists here
    };
    const std::string here = std::filesystem::current_path().string();
    // Run from the folder so the relative word -x names a real file, showing that a leading dash
    // still rules it out.
    std::filesystem::current_path(folder.Path());
    for (const Case& c : cases) {
        EXPECT_EQ(LArgumentsAreDocuments(c.words), c.documents)
            << (c.words.empty() ? "(none)" : c.words.front());
    }
    std::filesystem::current_path(here);
}
