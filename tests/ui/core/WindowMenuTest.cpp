/*
 * Tests the menu, key, drop and frame handling of a small main window, plus the count of
 * application-modal windows. MenuWindow declares a layout and a menu table and records each
 * command, key, drop and refresh it receives. It routes keys through the menu table back into
 * UserChooseMenuItem. The fixture opens it hidden as a main window and clears the record, so only
 * what a test does is seen. Further tests check key lookup on the table alone, menu locks, refusal
 * while a box is up, and which windows count as application-modal.
 */
#include "LApplicationModal.h"
#include "LCommand.h"
#include "LFileChooser.h"
#include "LMenu.h"
#include "LMenuBarLock.h"
#include "LMessageBox.h"
#include "ScriptedTest.h"

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A main window in small: two buttons, two menus with keys, and a record of what reached it.
class MenuWindow : public LDialog {
public:
    // Rects are x, y, width, height offset by the origin passed in. The separator is given its
    // length only, and a later test expects width 1 with the 50 as height.
    static void Layout(LWindow& window, int x, int y, bool /*standardButtons*/) {
        LLayoutIconButton(window, 110, "Encrypt", "zel-encrypt-files", {x + 7, y + 41, 70, 50});
        LLayoutIconButton(window, 113, "Decrypt", "zel-decrypt-file", {x + 84, y + 41, 70, 50});
        LLayoutVerticalSeparator(window, 114, x + 161, y + 41, 50);
    }

    MenuWindow() : LDialog(LDialogTemplate{250, 100, "Main", 0, Layout}) {}

    // Each item is command id, title and key. An empty initializer is a separator, and Validate
    // hash has no key, so both make up the empty-key case of the lookup test.
    static std::vector<LMenu> Table() {
        return {{"Zel",
                 {{110, "Encrypt files or folders...", "Ctrl+E"},
                  {113, "Decrypt a file...", "Ctrl+D"},
                  {},
                  {kLCommandQuit, "Quit", "Ctrl+Q"}}},
                {"Tools",
                 {{2002, "Validate hash...", ""}, {kLCommandPreferences, "Preferences...", ""}}}};
    }

    void InitDialog() override { SetMenus(Table()); }
    void Command(int id) override { record.push_back("Command " + std::to_string(id)); }
    bool EvKeyDown(const std::string& key) override {
        record.push_back("key " + key);
        // A command of 0 means no item has this key. The key is still recorded, and returning
        // false tells the caller it was not handled.
        const int command = LMenuCommandForKey(Menus(), key);
        if (command == 0) {
            return false;
        }
        UserChooseMenuItem(command);
        return true;
    }
    void EvDropFilesAt(const LPoint& point, const std::vector<std::string>& paths) override {
        std::string line = "drop " + std::to_string(point.x) + "," + std::to_string(point.y);
        for (const std::string& path : paths) {
            line += " " + path;
        }
        record.push_back(line);
    }
    void RefreshControls() override { record.push_back("RefreshControls"); }

    std::vector<std::string> record;
};

class WindowMenu : public ScriptedTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.Open(nullptr, LWindowForm::Main, false));
        // Cleared after Open, so entries made while opening count in no test.
        window.record.clear();
    }
    void TearDown() override {
        // The window is disposed before the base teardown runs its own checks.
        window.Dispose();
        ScriptedTest::TearDown();
    }

    MenuWindow window;
};

}  // namespace

TEST(MenuKeys, KeyLookupIgnoresCaseSeparatorsAndEmptyKeys) {
    const std::vector<LMenu> menus = MenuWindow::Table();
    struct Case {
        std::string key;
        int command;
    } cases[] = {
        {"Ctrl+E", 110}, {"ctrl+e", 110},     {"CTRL+Q", kLCommandQuit},
        {"Ctrl+D", 113}, {"Ctrl+Shift+E", 0}, {"E", 0},
        {"", 0},  // items without keys and separators must not match an empty key
        {"Ctrl+", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LMenuCommandForKey(menus, c.key), c.command) << c.key;
    }
}

TEST_F(WindowMenu, ChoosingAnItemDispatchesItsCommandOnce) {
    EXPECT_TRUE(window.UserChooseMenuItem(110));
    EXPECT_TRUE(window.UserChooseMenuItem(2002));
    EXPECT_TRUE(window.UserChooseMenuItem(kLCommandPreferences));
    EXPECT_THAT(window.record, ElementsAre("Command 110", "Command 2002",
                                           "Command " + std::to_string(kLCommandPreferences)));
}

TEST_F(WindowMenu, CommandsNotOnTheMenusAndSeparatorsAreRefused) {
    EXPECT_FALSE(window.UserChooseMenuItem(112));
    EXPECT_FALSE(window.UserChooseMenuItem(0));
    EXPECT_THAT(window.record, IsEmpty());
}

TEST_F(WindowMenu, LockedMenusRefuseEveryItemUntilTheLastLockGoes) {
    {
        LMenuBarLock outer;
        {
            LMenuBarLock inner;
            // With two nested locks, menus stay refused and the bar disabled until the outer lock,
            // the last one, is destroyed.
            EXPECT_FALSE(window.UserChooseMenuItem(110));
        }
        EXPECT_FALSE(window.UserChooseMenuItem(110));
        EXPECT_FALSE(host.MenuBarEnabled());
    }
    EXPECT_TRUE(host.MenuBarEnabled());
    EXPECT_TRUE(window.UserChooseMenuItem(110));
    EXPECT_THAT(window.record, ElementsAre("Command 110"));
}

TEST_F(WindowMenu, MenusChosenWhileABoxIsUpAreRefused) {
    struct Probe : LScriptedHost {
        LMessageBoxAnswer ShowMessageBox(const LMessageBoxRequest& request) override {
            // chosen starts true, so a box that was never shown would fail the test. A choice made
            // inside the box must come back refused.
            chosen = target->UserChooseMenuItem(110);
            return LScriptedHost::ShowMessageBox(request);
        }
        MenuWindow* target = nullptr;
        bool chosen = true;
    } probe;
    probe.target = &window;
    LUIHostScope use(probe);
    LMessageBoxInfo(&window, "busy");
    EXPECT_FALSE(probe.chosen);
    EXPECT_THAT(window.record, IsEmpty());
}

TEST_F(WindowMenu, KeysReachEvKeyDownWhichDecides) {
    EXPECT_TRUE(window.UserKeyDown("Ctrl+E"));
    EXPECT_FALSE(window.UserKeyDown("Ctrl+K"));
    EXPECT_THAT(window.record, ElementsAre("key Ctrl+E", "Command 110", "key Ctrl+K"));
}

TEST_F(WindowMenu, WindowDropsNeedAcceptanceAndFiles) {
    // Drops are refused until AcceptWindowDrops, and even then an empty path list is refused. An
    // accepted drop is followed by RefreshControls, and the path with a space stays one path.
    EXPECT_FALSE(window.UserDropFilesAt({30, 60}, {"/tmp/a"}));
    EXPECT_THAT(window.record, IsEmpty());
    window.AcceptWindowDrops();
    EXPECT_TRUE(window.AcceptsWindowDrops());
    EXPECT_FALSE(window.UserDropFilesAt({30, 60}, {}));
    EXPECT_TRUE(window.UserDropFilesAt({30, 60}, {"/tmp/a", "/tmp/b c"}));
    EXPECT_THAT(window.record, ElementsAre("drop 30,60 /tmp/a /tmp/b c", "RefreshControls"));
}

TEST_F(WindowMenu, IconButtonsAndTheVerticalSeparatorAreDeclaredAsGiven) {
    const LControl* encrypt = window.FindControl(110);
    ASSERT_NE(encrypt, nullptr);
    EXPECT_EQ(encrypt->kind, LControlKind::PushButton);
    EXPECT_EQ(encrypt->icon, "zel-encrypt-files");
    EXPECT_EQ(encrypt->text, "Encrypt");
    EXPECT_EQ(encrypt->rect, (LRect{7, 41, 70, 50}));
    const LControl* line = window.FindControl(114);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->kind, LControlKind::Separator);
    EXPECT_EQ(line->rect, (LRect{161, 41, 1, 50}));
}

// SetUp opened the window with false, so it starts hidden. BringForward both shows it and undoes
// the collapse.
TEST_F(WindowMenu, AMainWindowOpensHiddenWhenAskedAndComesForwardUncollapsed) {
    EXPECT_FALSE(window.IsVisible());
    EXPECT_THAT(host.Log(), ElementsAre("window: Main"));
    host.SetCollapsed(window, true);
    EXPECT_TRUE(host.IsCollapsed(window));
    window.BringForward();
    EXPECT_TRUE(window.IsVisible());
    EXPECT_FALSE(host.IsCollapsed(window));
    EXPECT_THAT(host.Log(), ElementsAre("window: Main", "forward: Main"));
}

TEST_F(WindowMenu, TheUsersMoveIsKeptInTheFrame) {
    const LRect before = window.Frame();
    window.UserMoveTo({300, 200});
    EXPECT_EQ(window.Frame(), (LRect{300, 200, before.width, before.height}));
}

TEST(ApplicationModal, CountsDialogsBoxesAndChoosersNestedAndNotProgressWindows) {
    struct Recording : LScriptedHost {
        LMessageBoxAnswer ShowMessageBox(const LMessageBoxRequest& request) override {
            seen.push_back(request.message + (LApplicationModalOpen() ? " open" : " closed"));
            return LScriptedHost::ShowMessageBox(request);
        }
        bool ShowChooser(const LChooserRequest& request, LChooserAnswer& answer) override {
            seen.push_back(request.prompt + (LApplicationModalOpen() ? " open" : " closed"));
            LMessageBoxInfo(nullptr, "inside chooser");
            return LScriptedHost::ShowChooser(request, answer);
        }
        std::vector<std::string> seen;
    } host;
    LUIHostScope use(host);
    EXPECT_FALSE(LApplicationModalOpen());

    ProbeDialog dialog;
    bool duringDialog = false;
    // The inspection runs while the dialog is up, so it captures the modal state during DoModal.
    host.Inspect([&duringDialog](LWindow&) { duringDialog = LApplicationModalOpen(); })
        .Click(kLCommandCancel);
    dialog.DoModal(nullptr);
    EXPECT_TRUE(duringDialog);
    EXPECT_FALSE(LApplicationModalOpen());

    std::string path;
    host.CancelChooser();
    LFolderChoose(nullptr, path, "Pick");
    LMessageBoxInfo(nullptr, "alone");
    // The chooser, the box opened inside it and a lone box all see the modal state open.
    EXPECT_THAT(host.seen, ElementsAre("Pick open", "inside chooser open", "alone open"));
    EXPECT_FALSE(LApplicationModalOpen());

    // A window opened as modeless does not count as application-modal.
    MenuWindow progressLike;
    ASSERT_TRUE(progressLike.Open(nullptr, LWindowForm::Modeless));
    EXPECT_FALSE(LApplicationModalOpen());
    progressLike.Dispose();
    EXPECT_THAT(host.Faults(), IsEmpty());
}
