/*
 * Tests the text-only pieces of the terminal host, none of which need a terminal. They cover
 * mapping a typed answer to a button, composing the progress line from a progress window's
 * controls, and the path a chooser proposes by default.
 */
#include "LMessageBox.h"
#include "LProgressLayouts.h"
#include "LTerminalChooser.h"
#include "LTerminalProgressLine.h"
#include "LTerminalQuestion.h"
#include "LWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

TEST(TerminalQuestionAnswer, NumbersTitlesAndUniqueBeginningsChooseAButton) {
    LMessageBoxRequest request;
    request.buttons = {"Overwrite", "No", "Cancel"};
    request.defaultButton = 0;
    struct Case {
        const char* typed;
        int button;
    };
    // Blank input picks the default button and numbers count from 1. A title matches whole or by a
    // unique beginning, in any case. Anything else, out of range or mixed, gives -1.
    for (const Case& c : {Case{"", 0}, Case{"  ", 0}, Case{"2", 1}, Case{" 3 ", 2}, Case{"0", -1},
                          Case{"4", -1}, Case{"99999999999", -1}, Case{"cancel", 2},
                          Case{"OVER", 0}, Case{"n", 1}, Case{"x", -1}, Case{"2b", -1}}) {
        EXPECT_EQ(LTerminalButtonAnswer(request, c.typed), c.button) << '"' << c.typed << '"';
    }
    // A beginning two titles share names neither.
    request.buttons = {"Skip", "Skip all"};
    EXPECT_EQ(LTerminalButtonAnswer(request, "sk"), -1);
    // skip is a whole title, so it chooses Skip even though it also begins Skip all.
    EXPECT_EQ(LTerminalButtonAnswer(request, "skip"), 0);
}

namespace {

// A progress window's controls as the progress layouts declare them.
class ProgressModel : public LWindow {
public:
    // Fills the window with the controls the progress layout declares, placed at 0, 0.
    ProgressModel() { DlgGendlgLPROGRESSDIALOG(*this, 0, 0, false); }
};

}  // namespace

TEST(TerminalProgressLine, ShowsTheBarThePercentAndBothStatusLines) {
    ProgressModel window;
    window.SetItemText(kLProgressStatus0, "Encrypting...");
    window.SetItemText(kLProgressStatus1, "a.txt");
    window.SetProgressValue(kLProgressBar, 99);
    // The bar has 20 cells, and 99% fills 19 of them (99 × 20 / 100 = 19.8, cut down); the percent
    // takes three columns, right-aligned.
    EXPECT_EQ(LTerminalProgressLine::Compose(window, 200, 0),
              "[################### ]  99% Encrypting... a.txt");
    window.SetProgressValue(kLProgressBar, 100);
    window.SetItemText(kLProgressStatus1, {});
    // An empty second status line leaves no trailing space or name.
    EXPECT_EQ(LTerminalProgressLine::Compose(window, 200, 0),
              "[####################] 100% Encrypting...");
}

TEST(TerminalProgressLine, IsCutToTheWidthAtACharacterBoundary) {
    ProgressModel window;
    window.SetItemText(kLProgressStatus1, "\xC3\xA9t\xC3\xA9.txt");  // "été.txt"
    // 27 columns of bar and percent, a space, then two characters of the name.
    EXPECT_EQ(LTerminalProgressLine::Compose(window, 30, 0),
              "[                    ]   0% \xC3\xA9t");
}

TEST(TerminalProgressLine, ControlCharactersOfANameAreShownEscaped) {
    ProgressModel window;
    window.SetItemText(kLProgressStatus1,
                       "a\x1b[2K\rb\x07\n\xc2\x9b"
                       "c");
    // The C1 control U+009B, two bytes in UTF-8, is also escaped byte by byte.
    EXPECT_EQ(LTerminalProgressLine::Compose(window, 200, 0),
              "[                    ]   0% a\\x1b[2K\\x0db\\x07\\x0a\\xc2\\x9bc");
}

TEST(TerminalProgressLine, ABusyBarSweepsInsteadOfAPercent) {
    ProgressModel window;
    window.SetProgressIndeterminate(kLProgressBar, true);
    const std::string first = LTerminalProgressLine::Compose(window, 200, 0);
    EXPECT_EQ(first.find('%'), std::string::npos);
    EXPECT_EQ(first.substr(0, 5), "[<=> ");
    // A different value for the last argument moves the sweep, so the line changes.
    EXPECT_NE(LTerminalProgressLine::Compose(window, 200, 5), first);
}

TEST(TerminalChooserDefault, IsTheProposedFileOrTheStartFolder) {
    LChooserRequest request;
    request.kind = LChooserKind::Save;
    request.folder = "/home/u/Documents";
    request.name = "Untitled.zel";
    EXPECT_EQ(LTerminalChooserDefault(request), "/home/u/Documents/Untitled.zel");
    request.kind = LChooserKind::Folder;
    request.name.clear();
    // For a folder chooser, the default is the start folder itself.
    EXPECT_EQ(LTerminalChooserDefault(request), "/home/u/Documents");
}

TEST(TerminalChooserDefault, WithoutAStartFolderIsTheCurrentFolder) {
    const std::string here = std::filesystem::current_path().string();
    LChooserRequest request;
    request.kind = LChooserKind::Folder;
    EXPECT_EQ(LTerminalChooserDefault(request), here);
    request.kind = LChooserKind::Save;
    request.name = "Untitled.zel";
    // An empty start folder falls back to the current directory.
    EXPECT_EQ(LTerminalChooserDefault(request), here + "/Untitled.zel");
}
