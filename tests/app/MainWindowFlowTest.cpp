/*
 * Drives the real main window through a scripted UI host to check what each user action leads to:
 * which window or chooser opens, which containers are written or restored, which message boxes
 * appear and with what status the program ends. The fixture points the settings, the temporary
 * folder and the password at private values, installs the scripted host for its lifetime and
 * builds the main window, whose end callback stores the status in ended. Steps are queued on the
 * host (clicks, choices, answers, Inspect callbacks) before the action that brings up what they
 * answer. The destructor checks that the host saw no fault, that every queued step was used and
 * that the temporary folder is empty. Helpers make and restore containers without any window so
 * results can be compared as trees.
 */
#include "LCommand.h"
#include "LContainerReader.h"
#include "LDecryptProcess.h"
#include "LEncryptEmailDialog.h"
#include "LEncryptOutputPage.h"
#include "LEncryptPasswordPage.h"
#include "LEncryptProcess.h"
#include "LEncryptSelectFilesPage.h"
#include "LProcessInterfaceSilent.h"
#include "LScriptedHost.h"
#include "LUserSettings.h"
#include "MainDialog.h"
#include "TempEnvironment.h"
#include "TestFiles.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The real main window on the scripted host, with private settings, a private ZEL_TMPDIR and
// the password "pw" given as ZEL_PASSWORD (the flows take it as typed).
class MainWindowFlows : public ::testing::Test {
protected:
    // Two source files give the flows something to encrypt; tmp must exist because the
    // temporary-folder variable points there and the destructor checks that it is empty.
    MainWindowFlows() {
        WriteAll(root + "/src/a.txt", "alpha");
        WriteAll(root + "/src/b.txt", "beta");
        fs::create_directories(root + "/tmp");
        EXPECT_TRUE(main.Create());
    }

    ~MainWindowFlows() override {
        EXPECT_TRUE(host.Faults().empty()) << host.Faults().front();
        EXPECT_TRUE(host.ScriptDone());
        // Nothing of any run is left behind.
        EXPECT_TRUE(fs::is_empty(root + "/tmp"));
    }

    // A container of items made without any window.
    void MakeContainer(const std::string& path, const std::vector<std::string>& items,
                       const std::string& key = "pw") {
        // Encrypts through the silent process interface, so no window or message box is involved;
        // the key defaults to the fixture's "pw", and a failure prints errorText.
        LCryptData data;
        data.items = items;
        data.containerPath = path;
        data.password = key;
        LEncryptProcess run{&data};
        LProcessInterfaceSilent silent;
        ASSERT_EQ(Process(silent, run), LProcessResultSuccess) << data.errorText;
    }

    // What the container at path restores, as a tree (empty when it cannot be decrypted).
    Tree Restored(const std::string& path) {
        // Each check restores into its own numbered folder so that earlier results do not mix in;
        // a failed decryption yields an empty Tree, which does not equal an expected one.
        const std::string out = root + "/check-" + std::to_string(++checks);
        fs::create_directories(out);
        LCryptData data;
        data.containerPath = path;
        data.password = "pw";
        data.destination = out;
        data.quiet = 1;
        LDecryptProcess run{&data};
        LProcessInterfaceSilent silent;
        return Process(silent, run) == LProcessResultSuccess ? Snapshot(out) : Tree{};
    }

    // Integer centre of the control's rectangle: a rect at x 10 with width 101 gives x 60.
    LPoint Centre(int id) const {
        const LRect& rect = main.FindControl(id)->rect;
        return {rect.x + rect.width / 2, rect.y + rect.height / 2};
    }

    bool Logged(const std::string& line) const {
        return std::find(host.Log().begin(), host.Log().end(), line) != host.Log().end();
    }

    // The flows' own boxes from the index-th on; the runs' reasons (titled by their progress
    // windows) are left out.
    std::vector<std::string> Boxes(size_t from = 0) const {
        std::vector<std::string> shown;
        for (size_t i = from; i < host.MessageBoxes().size(); ++i) {
            const LMessageBoxRequest& box = host.MessageBoxes()[i];
            if (box.caption != "Decrypting files" && box.caption != "Encrypting files") {
                shown.push_back(box.caption + " | " + box.message);
            }
        }
        return shown;
    }

    TestFolder folder;
    std::string root = folder.Path();
    // Members are built in declaration order, so root is known before the environment is set, the
    // host and its scope exist before main is created, and main is destroyed before any of them.
    TempEnvironment config{"XDG_CONFIG_HOME", root + "/config"};
    TempEnvironment temporary{"ZEL_TMPDIR", root + "/tmp"};
    TempEnvironment password{"ZEL_PASSWORD", "pw"};
    LScriptedHost host;
    LUIHostScope scope{host};
    std::optional<int> ended;
    MainDialog main{[this](int status) { ended = status; }};
    int checks = 0;
};

}  // namespace

TEST_F(MainWindowFlows, CaptionCarriesTheVersion) {
    EXPECT_EQ(main.GetTitle(), "ZEL Encryption Software v 2.16");
}

// For each command, every way of invoking it must put the same first window or chooser as the
// first new log line; the dismiss step is queued before the action so that what opens is closed at
// once.
TEST_F(MainWindowFlows, EveryButtonItemAndKeyStartsItsFlow) {
    // What each command opens first, and the step that dismisses it.
    struct Flow {
        int command;
        const char* key;
        const char* opened;
        std::function<void(LScriptedHost&)> dismiss;
    };
    const auto escape = [](LScriptedHost& h) { h.PressEscape(); };
    const Flow flows[] = {
        {MainDialog::kEncryptFiles, "Ctrl+E", "window: Encrypt Wizard", escape},
        {MainDialog::kEncryptEmail, "Ctrl+M", "window: Encrypt E-mail", escape},
        {MainDialog::kDecryptFile, "Ctrl+D", "chooser: Select file to decrypt",
         [](LScriptedHost& h) { h.CancelChooser(); }},
        {MainDialog::kValidateHash, "Ctrl+H", "window: Hash validation", escape},
        {MainDialog::kPreferences, "Ctrl+,", "window: Preferences", escape},
    };
    // Only the first three commands have a button in the main window; hash validation and
    // preferences are reached by menu and key only.
    const bool isButton[] = {true, true, true, false, false};
    for (size_t i = 0; i < std::size(flows); ++i) {
        const Flow& flow = flows[i];
        // The button (where there is one), the menu item, the key (any case).
        std::vector<std::function<bool()>> ways = {
            [&] { return main.UserChooseMenuItem(flow.command); },
            [&] { return main.UserKeyDown(flow.key); },
            [&] {
                std::string lower = flow.key;
                // Lower-casing "Ctrl+E" gives "ctrl+e", which must work just as well.
                std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
                return main.UserKeyDown(lower);
            },
        };
        if (isButton[i]) {
            ways.push_back([&] { return main.UserClick(flow.command); });
        }
        for (size_t way = 0; way < ways.size(); ++way) {
            const size_t before = host.Log().size();
            flow.dismiss(host);
            EXPECT_TRUE(ways[way]()) << flow.opened << " way " << way;
            ASSERT_GT(host.Log().size(), before) << flow.opened << " way " << way;
            EXPECT_EQ(host.Log()[before], flow.opened) << "way " << way;
        }
    }
    // A key bound to nothing returns false, and the window stays open.
    EXPECT_FALSE(main.UserKeyDown("Ctrl+J"));
    EXPECT_FALSE(ended);
}

TEST_F(MainWindowFlows, WizardChoicesReachTheEncryption) {
    // Queued steps: add the src folder, pick the second cipher entry and ask for compression, type
    // matching passwords, then answer the final box with its first button.
    host.Click(LEncryptSelectFilesPage::kAddFolder)
        .Choose({root + "/src"})
        .Click(kLCommandNext)
        .SelectItem(LEncryptOutputPage::kCipher, 1)
        .Click(LEncryptOutputPage::kCompress)
        .Click(kLCommandNext)
        .Type(LEncryptPasswordPage::kPassword, "pass word 1")
        .Type(LEncryptPasswordPage::kConfirmation, "pass word 1")
        .Click(kLCommandNext)
        .Answer(0);
    main.UserClick(MainDialog::kEncryptFiles);
    EXPECT_TRUE(Logged("window: Encrypting files"));
    EXPECT_EQ(Boxes(),
              std::vector<std::string>{"ZEL Encryption | Encrypt process finished successfully"});
    LContainerReader reader;
    ASSERT_EQ(reader.Open(root + "/src.zel", "pass word 1"), LContainerReadOK);
    // Entry 1 of the cipher list is DES.
    EXPECT_EQ(reader.Algorithm(), LCipher::DES);
    // Compressed: the files travel inside the zip archive.
    LCryptData data;
    data.containerPath = root + "/src.zel";
    data.password = "pass word 1";
    data.destination = root + "/out";
    data.quiet = 1;
    fs::create_directories(data.destination);
    LDecryptProcess run{&data};
    LProcessInterfaceSilent silent;
    ASSERT_EQ(Process(silent, run), LProcessResultSuccess);
    EXPECT_TRUE(fs::exists(root + "/out/crypted.zip"));
}

// Help opens one URL ending in index.html, About shows one box naming the version, and Ctrl+Q ends
// with status 0, hides the window and keeps its position for a new window.
TEST_F(MainWindowFlows, HelpAboutAndQuitItems) {
    EXPECT_TRUE(main.UserChooseMenuItem(MainDialog::kHelp));
    ASSERT_EQ(host.URLs().size(), 1u);
    EXPECT_TRUE(host.URLs()[0].ends_with("/index.html")) << host.URLs()[0];

    EXPECT_TRUE(main.UserChooseMenuItem(MainDialog::kAbout));
    ASSERT_EQ(host.MessageBoxes().size(), 1u);
    EXPECT_EQ(host.MessageBoxes()[0].caption, "About Zel");
    EXPECT_NE(host.MessageBoxes()[0].message.find("version 2.16"), std::string::npos);

    main.FinishStartUp();
    main.UserMoveTo({40, 60});
    EXPECT_TRUE(main.UserKeyDown("Ctrl+Q"));
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(main.IsVisible());
    // The place it was left is where the next start puts it.
    MainDialog next{[](int) {}};
    ASSERT_TRUE(next.Create());
    EXPECT_EQ(next.Frame().x, 40);
    EXPECT_EQ(next.Frame().y, 60);
}

TEST_F(MainWindowFlows, CloseBoxQuits) {
    main.FinishStartUp();
    main.UserRequestClose();
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(main.IsVisible());
}

// While a modal dialog is open (the Inspect callback runs inside it), Quit and the close box do
// nothing and ended stays unset; a signal quits at once with 128 plus its number, here 143.
TEST_F(MainWindowFlows, QuitUnderAModalDialogIsIgnoredButASignalIsNot) {
    host.Inspect([this](LWindow&) {
            EXPECT_TRUE(main.UserChooseMenuItem(MainDialog::kQuit));
            main.UserRequestClose();
            EXPECT_FALSE(ended);
        })
        .PressEscape();
    main.UserChooseMenuItem(MainDialog::kValidateHash);
    EXPECT_FALSE(ended);

    // A signal does not wait for the dialog: the host closes what is open as cancelled.
    host.Inspect([this](LWindow&) { main.EvQuitSignal(15); }).PressEscape();
    main.UserChooseMenuItem(MainDialog::kPreferences);
    EXPECT_EQ(ended, 128 + 15);
}

// OutputLocationType picks the container's folder: 0 asks with a folder chooser, 1 puts it beside
// the first file, 2 uses OutputLocation, and an unknown value such as 7 leaves the path to the
// encryption run, which asks for a file.
TEST_F(MainWindowFlows, DropOfTwoFilesOnEncryptPlacesTheContainerBySetting) {
    fs::create_directories(root + "/chosen");
    fs::create_directories(root + "/fixed");
    LUserSettingSet("Crypto", "OutputLocation", root + "/fixed");
    struct Case {
        int locationType;
        std::function<void()> answer;  // the chooser that setting brings
        std::string container;
    } cases[] = {
        {0, [&] { host.Choose({root + "/chosen"}); }, root + "/chosen/a.zel"},
        {1, [] {}, root + "/src/a.zel"},
        {2, [] {}, root + "/fixed/a.zel"},
        // A value the program does not know leaves the path to the run, which asks.
        {7, [&] { host.Choose({root + "/asked.zel"}); }, root + "/asked.zel"},
    };
    const Tree both{{"a.txt", "file:alpha"}, {"b.txt", "file:beta"}};
    bool first = true;
    for (const Case& c : cases) {
        LUserSettingSet<int>("Crypto", "OutputLocationType", c.locationType);
        c.answer();
        if (first) {
            // Only the first drop answers the success box with its tick set; afterwards
            // ShowSuccessEncrypt reads true and later drops show no box.
            host.Answer(0, true);  // "Do not show again." ticked
        }
        const size_t boxes = host.MessageBoxes().size();
        EXPECT_TRUE(main.UserDropFilesAt(Centre(MainDialog::kEncryptFiles),
                                         {root + "/src/a.txt", root + "/src/b.txt"}));
        EXPECT_EQ(Restored(c.container), both) << c.locationType;
        LContainerReader reader;
        ASSERT_EQ(reader.Open(c.container, "pw"), LContainerReadOK);
        // Drops use Blowfish without compression, so the restore yields the two files rather than
        // crypted.zip.
        EXPECT_EQ(reader.Algorithm(), LCipher::Blowfish);
        EXPECT_FALSE(Restored(c.container).contains("crypted.zip"));
        if (first) {
            ASSERT_EQ(host.MessageBoxes().size(), boxes + 1);
            const LMessageBoxRequest& box = host.MessageBoxes().back();
            EXPECT_EQ(box.caption, "ZEL Encryption");
            EXPECT_EQ(box.message, "Encrypt process finished successfully");
            EXPECT_EQ(box.tickText, "Do not show again.");
            EXPECT_TRUE(LUserSettingGet<bool>("Settings", "ShowSuccessEncrypt", false));
        } else {
            EXPECT_EQ(host.MessageBoxes().size(), boxes) << c.locationType;
        }
        first = false;
    }
    // The first chooser, from the locationType 0 case, asks for the output folder.
    ASSERT_GE(host.Choosers().size(), 1u);
    EXPECT_EQ(host.Choosers()[0].prompt, "Browse for output folder");
}

// An output folder that does not exist makes the encryption fail; Boxes leaves out the run's own
// boxes, so only the flow's one summary box is expected.
TEST_F(MainWindowFlows, DropOnEncryptThatFailsSaysSoWithoutTheReason) {
    LUserSettingSet<int>("Crypto", "OutputLocationType", 2);
    LUserSettingSet("Crypto", "OutputLocation", root + "/missing/folder");
    main.UserDropFilesAt(Centre(MainDialog::kEncryptFiles), {root + "/src/a.txt"});
    EXPECT_EQ(Boxes(), std::vector<std::string>{
                           "ZEL Encryption Software | Encryption aborted due to errors"});
}

// Four containers are dropped in the order .cry, one, two (another password, upper-case
// extension), three. Answer 0 goes on past two's failure and restores three, ending with the
// all-successful box; answer 1 stops there. In the answer 1 case c.txt is missing although
// four.cry, made from the same file, was dropped first.
TEST_F(MainWindowFlows, DropsOnDecryptGoOnAfterAFailureWhenAskedTo) {
    fs::create_directories(root + "/box");
    MakeContainer(root + "/box/one.zel", {root + "/src/a.txt"});
    // Another password: its decryption fails.
    MakeContainer(root + "/box/two.zel", {root + "/src/b.txt"}, "other");
    fs::rename(root + "/box/two.zel", root + "/box/two.ZEL");
    WriteAll(root + "/src/c.txt", "gamma");
    MakeContainer(root + "/box/three.zel", {root + "/src/c.txt"});
    MakeContainer(root + "/box/four.cry", {root + "/src/c.txt"});
    // Beside each container: no folder dialog.
    LUserSettingSet<int>("Crypto", "OutputLocationType", 1);
    const std::string failed =
        "Decryption Error | Decryption of file \"" + root + "/box/two.ZEL\" failed due to error.";
    const std::vector<std::string> drop = {root + "/box/four.cry", root + "/box/one.zel",
                                           root + "/box/two.ZEL", root + "/box/three.zel"};
    struct Case {
        int answer;  // to "Continue decrypting other files?"
        bool thirdRestored;
        std::vector<std::string> boxes;
    } cases[] = {
        {0,
         true,
         {failed + "  Continue decrypting other files?",
          "Decryption Successful | All files decrypted successfully."}},
        {1, false, {failed + "  Continue decrypting other files?"}},
    };
    for (const Case& c : cases) {
        // Files from the previous pass are removed so each case shows only what its own drop
        // restored.
        fs::remove(root + "/box/a.txt");
        fs::remove(root + "/box/c.txt");
        host.Answer(c.answer);
        const size_t before = host.MessageBoxes().size();
        main.UserDropFilesAt(Centre(MainDialog::kDecryptFile), drop);
        EXPECT_EQ(Boxes(before), c.boxes);
        EXPECT_EQ(ReadAll(root + "/box/a.txt"), "alpha");
        EXPECT_EQ(fs::exists(root + "/box/c.txt"), c.thirdRestored);
        // Setting 1 places the output beside each container, so no chooser is used.
        EXPECT_TRUE(host.Choosers().empty());
    }

    // A failure on the last container says so and ends; the .cry after it does not count.
    const size_t before = host.MessageBoxes().size();
    main.UserDropFilesAt(Centre(MainDialog::kDecryptFile),
                         {root + "/box/two.ZEL", root + "/box/four.cry"});
    // The box for a failure on the last container lacks the continue question.
    EXPECT_EQ(Boxes(before), std::vector<std::string>{failed});
}

// Points on the button's four edges, at the separator's x and near the window corner count as
// outside the button, so a drop there decrypts nothing and opens no window.
TEST_F(MainWindowFlows, DropOnABorderOrBesideTheButtonsDoesNothing) {
    const LRect rect = main.FindControl(MainDialog::kDecryptFile)->rect;
    const LPoint points[] = {
        {rect.x, rect.y + 10},
        {rect.x + rect.width, rect.y + 10},
        {rect.x + 10, rect.y},
        {rect.x + 10, rect.y + rect.height},
        {main.FindControl(MainDialog::kSeparator)->rect.x, rect.y + 10},
        {2, 2},
    };
    MakeContainer(root + "/one.zel", {root + "/src/a.txt"});
    for (const LPoint& point : points) {
        main.UserDropFilesAt(point, {root + "/one.zel"});
    }
    EXPECT_TRUE(host.Log().size() == 1u) << host.Log().back();  // the main window only
    EXPECT_FALSE(fs::exists(root + "/a.txt"));
}

// The Inspect callback runs while the e-mail dialog is open and checks that both dropped paths are
// in its list in drop order; Escape then closes it.
TEST_F(MainWindowFlows, DropOnEmailOpensTheDialogWithTheFilesAttached) {
    host.Inspect([this](LWindow& dialog) {
            ASSERT_EQ(dialog.ListGetCount(LEncryptEmailDialog::kList), 2);
            EXPECT_EQ(dialog.ListGetText(LEncryptEmailDialog::kList, 0, 0), root + "/src/a.txt");
            EXPECT_EQ(dialog.ListGetText(LEncryptEmailDialog::kList, 1, 0), root + "/src/b.txt");
        })
        .PressEscape();
    main.UserDropFilesAt(Centre(MainDialog::kEncryptEmail),
                         {root + "/src/a.txt", root + "/src/b.txt"});
    EXPECT_TRUE(Logged("window: Encrypt E-mail"));
}

// Opened documents are decrypted whatever their extension (archive.dat), a broken file does not
// stop the one after it, and at the end only the aborted box is shown, with no success box.
TEST_F(MainWindowFlows, OpenedDocumentsAreDecryptedWithoutExtensionTestOrSuccessMessage) {
    fs::create_directories(root + "/box");
    MakeContainer(root + "/box/archive.zel", {root + "/src/a.txt"});
    fs::rename(root + "/box/archive.zel", root + "/box/archive.dat");
    WriteAll(root + "/box/broken.zel", "not a container");
    MakeContainer(root + "/box/later.zel", {root + "/src/b.txt"});
    LUserSettingSet<int>("Crypto", "OutputLocationType", 1);
    main.FinishStartUp();
    main.EvOpenDocuments(
        {root + "/box/archive.dat", root + "/box/broken.zel", root + "/box/later.zel"});
    EXPECT_EQ(ReadAll(root + "/box/a.txt"), "alpha");
    EXPECT_EQ(ReadAll(root + "/box/b.txt"), "beta");
    EXPECT_EQ(Boxes(), std::vector<std::string>{
                           "ZEL Encryption Software | Decryption aborted due to errors"});
}

// With MainWindowShownAtStartup false the window stays hidden after FinishStartUp; both a "-show"
// command and a reopen make it visible and bring it forward, logged with its title.
TEST_F(MainWindowFlows, HiddenAtStartUpUntilShowOrReopen) {
    const std::function<void(MainDialog&)> bringers[] = {
        [](MainDialog& window) {
            const char* words[] = {"-show"};
            char result[kAPIResultSize] = "";
            window.HandleAPICommand(1, words, result);
        },
        [](MainDialog& window) { window.EvReopen(); },
    };
    LUserSettingSet<bool>("Settings", "MainWindowShownAtStartup", false);
    for (const auto& bring : bringers) {
        MainDialog window{[](int) {}};
        ASSERT_TRUE(window.Create());
        window.FinishStartUp();
        EXPECT_FALSE(window.IsVisible());
        bring(window);
        EXPECT_TRUE(window.IsVisible());
        EXPECT_EQ(host.Log().back(), "forward: ZEL Encryption Software v 2.16");
    }
}

// Words handled before FinishStartUp decide visibility and the exit: a hash alone leaves the
// window shown, "-quiet" hides it, and "-exit" after the hash ends with status 0.
TEST_F(MainWindowFlows, StartUpWordsActOnTheWindow) {
    WriteAll(root + "/abc.txt", "abc");
    struct Case {
        std::vector<std::string> words;
        bool visible;
        std::optional<int> ended;
    } cases[] = {
        {{"-calculatehash", "md5", root + "/abc.txt"}, true, std::nullopt},
        {{"-quiet", "-calculatehash", "md5", root + "/abc.txt"}, false, std::nullopt},
        {{"-calculatehash", "md5", root + "/abc.txt", "-exit"}, false, 0},
        // -exit before an error still quits, with the error's status.
        {{"-exit", "-nonsense"}, false, 2},
    };
    for (const Case& c : cases) {
        std::optional<int> status;
        MainDialog window{[&status](int s) { status = s; }};
        ASSERT_TRUE(window.Create());
        std::vector<const char*> words;
        for (const std::string& word : c.words) {
            words.push_back(word.c_str());
        }
        char result[kAPIResultSize] = "";
        // The words are C strings pointing into c.words, which outlives the call.
        window.HandleAPICommand(static_cast<int>(words.size()), words.data(), result);
        window.FinishStartUp();
        EXPECT_EQ(window.IsVisible(), c.visible) << c.words.front();
        EXPECT_EQ(status, c.ended) << c.words.front();
    }
}
