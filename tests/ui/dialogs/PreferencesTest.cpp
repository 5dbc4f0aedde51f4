/*
 * Tests the Preferences window, with its single General page, by queuing steps on a scripted host
 * and then calling ShowPreferences, which returns true on OK and false on Cancel. The fixture
 * gives each test private settings and a host scope. On teardown it requires that no fault
 * occurred and the whole script was used. Tests check how stored settings load and how the
 * extension list is parsed, edited and written back. Others check which controls are enabled, how
 * the output folder is validated or created, and how Browse and the email buttons behave.
 */
#include "LCommand.h"
#include "LPreferences.h"
#include "LScriptedHost.h"
#include "LTabView.h"
#include "LUIHost.h"
#include "LUserSettings.h"
#include "PrivateSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::EndsWith;
using ::testing::IsEmpty;

namespace {

// Control ids on the General page, as the tests pass them to the page and to the script.
enum Ids {
    kCipher = 7600,
    kLocationType = 7602,
    kFolder = 7604,
    kBrowse = 7606,
    kExtension = 7607,
    kAdd = 7609,
    kExtensions = 7610,
    kRemove = 7611,
    kEmailSettings = 7612,
    kTestEmail = 7613,
};

// Button indexes passed to Answer for the three-button create-folder question.
constexpr int kCreate = 0;
constexpr int kCancelAnswer = 1;
constexpr int kNo = 2;

// The default <unset> is returned for a key with no value, so a test can tell a key never written
// from one stored empty.
std::string Stored(const char* section, const char* key) {
    std::string text;
    LUserSettingGet(section, key, "<unset>", text);
    return text;
}

// Collects the first column of every extension row, in list order.
std::vector<std::string> Rows(const LWindow& page) {
    std::vector<std::string> rows;
    for (int row = 0; row < page.ListGetCount(kExtensions); ++row) {
        rows.push_back(page.ListGetText(kExtensions, row, 0));
    }
    return rows;
}

// The page the script's inspections look at: the General page of the open window.
LWindow& Page(LWindow& sheet) {
    // Falls back to the window itself when it has no pages.
    return sheet.Pages().empty() ? sheet : *sheet.Pages().front();
}

// True only for an existing directory; a missing path or a plain file gives false.
bool IsFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

// The window runs through the scripted host with settings of its own; the script must be used
// up without a step out of place.
class Preferences : public ::testing::Test {
protected:
    // Every test must use its whole script without a fault.
    void TearDown() override {
        EXPECT_THAT(host.Faults(), IsEmpty());
        EXPECT_TRUE(host.ScriptDone());
    }

    // The boxes shown, as "CAPTION | MESSAGE".
    std::vector<std::string> Boxes() const {
        std::vector<std::string> boxes;
        // Box lines in the host's log start with "box: ", and that five-character prefix is cut
        // off.
        for (const std::string& line : host.Log()) {
            if (line.rfind("box: ", 0) == 0) {
                boxes.push_back(line.substr(5));
            }
        }
        return boxes;
    }

    // Members are built in this order and destroyed in reverse, so the scope ends before the host
    // it refers to.
    PrivateSettings settings;
    LScriptedHost host;
    LUIHostScope scope{host};
};

// Spaces and a tab, in any number, all split the stored list, and empty pieces are dropped.
TEST_F(Preferences, OpensOnTheStoredValuesWithTheListSplitAtWhiteSpace) {
    LUserSettingSet("Settings", "CryptoAlg", 1);
    LUserSettingSet("Crypto", "OutputLocationType", 2);
    LUserSettingSet("Crypto", "OutputLocation", settings.Folder().Path());
    LUserSettingSet("Crypto", "CompressionIgnoreList", " .jpg  .gz\t.mp3 ");
    host.Inspect([this](LWindow& sheet) {
            LWindow& page = Page(sheet);
            EXPECT_EQ(page.TopLevel().GetTitle(), "Preferences");
            EXPECT_THAT(page.TopLevel().FindControl(kLTabControl)->items, ElementsAre("General"));
            // The cipher popup lists two names, and the stored 1 selects the second.
            EXPECT_THAT(page.FindControl(kCipher)->items, ElementsAre("Blowfish", "Des"));
            EXPECT_EQ(page.PopupGetSelection(kCipher), 1);
            EXPECT_THAT(page.FindControl(kLocationType)->items,
                        ElementsAre("Prompt for folder", "Decode/Encode to the same folder",
                                    "Always use folder"));
            EXPECT_EQ(page.PopupGetSelection(kLocationType), 2);
            EXPECT_EQ(page.GetItemText(kFolder), settings.Folder().Path());
            EXPECT_THAT(Rows(page), ElementsAre(".jpg", ".gz", ".mp3"));
            EXPECT_EQ(page.FindControl(kBrowse)->tooltip,
                      "Browse to locate the folder the save the encrypted/decrypted files");
            EXPECT_EQ(page.FindControl(kCipher)->tooltip,
                      "Encryption method to use - BlowFish or Des");
        })
        .Click(kLCommandHelp)
        .Click(kLCommandOK);
    EXPECT_TRUE(ShowPreferences(nullptr));
    EXPECT_THAT(host.URLs(), ElementsAre(EndsWith("/help/general.html")));
    // Written back with one space after each entry.
    EXPECT_EQ(Stored("Crypto", "CompressionIgnoreList"), ".jpg .gz .mp3 ");
    EXPECT_EQ(Stored("Crypto", "OutputLocation"), settings.Folder().Path());
}

// Out-of-range stored indexes 5 and 9 fall back to item 0, and OK writes 0 back. With no stored
// list the rows are empty and an empty list is written.
TEST_F(Preferences, AStoredIndexThatDoesNotExistShowsTheFirstItems) {
    LUserSettingSet("Settings", "CryptoAlg", 5);
    LUserSettingSet("Crypto", "OutputLocationType", 9);
    host.Inspect([](LWindow& sheet) {
            LWindow& page = Page(sheet);
            EXPECT_EQ(page.PopupGetSelection(kCipher), 0);
            EXPECT_EQ(page.PopupGetSelection(kLocationType), 0);
            EXPECT_THAT(Rows(page), IsEmpty());
        })
        .Click(kLCommandOK);
    EXPECT_TRUE(ShowPreferences(nullptr));
    EXPECT_EQ(LUserSettingGet("Settings", "CryptoAlg", -1), 0);
    EXPECT_EQ(LUserSettingGet("Crypto", "OutputLocationType", -1), 0);
    EXPECT_EQ(Stored("Crypto", "CompressionIgnoreList"), "");
}

// Add lowercases the text after its last dot, adding a dot when there is none: JPG gives .jpg and
// photo.Tar.GZ gives .gz. Text ending in a dot, with only white space after the dot, or made only
// of spaces is refused with a tip and kept in the field. A duplicate, compared after lowercasing,
// empties the field without adding a row.
TEST_F(Preferences, AddTurnsTheTypedTextIntoAnExtensionOrRefusesIt) {
    struct Case {
        const char* typed;
        std::vector<std::string> rows;  // after Add, the list starting as ".zip"
        const char* fieldAfter;
        bool refused;  // "Invalid Extension" beside the field
    };
    const Case cases[] = {
        {"JPG", {".zip", ".jpg"}, "", false},
        {"photo.Tar.GZ", {".zip", ".gz"}, "", false},
        {".Mp3", {".zip", ".mp3"}, "", false},
        {"archive.", {".zip"}, "archive.", true},
        {"movie. \t", {".zip"}, "movie. \t", true},
        {"   ", {".zip"}, "   ", true},
        // The exact text of a row: the field is emptied and nothing is added.
        {".ZIP", {".zip"}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case starts from the stored list .zip, and Cancel leaves it there for the next
        // case.
        LUserSettingSet("Crypto", "CompressionIgnoreList", ".zip ");
        host.Type(kExtension, c.typed)
            .Click(kAdd)
            .Inspect([&c](LWindow& sheet) {
                LWindow& page = Page(sheet);
                EXPECT_THAT(Rows(page), ElementsAreArray(c.rows));
                EXPECT_EQ(page.GetItemText(kExtension), c.fieldAfter);
                // Add is enabled exactly when the field is non-empty.
                EXPECT_EQ(page.IsItemEnabled(kAdd), *c.fieldAfter != '\0');
            })
            .Click(kLCommandCancel);
        // Tips are counted before and after the run because the host keeps tips across cases.
        const size_t tipsBefore = host.BubbleTips().size();
        EXPECT_FALSE(ShowPreferences(nullptr));
        const bool tipShown = host.BubbleTips().size() > tipsBefore;
        EXPECT_EQ(tipShown, c.refused);
        if (tipShown) {
            EXPECT_EQ(host.BubbleTips().back().id, kExtension);
            EXPECT_EQ(host.BubbleTips().back().text, "Invalid Extension");
        }
        // Cancel stores nothing.
        EXPECT_EQ(Stored("Crypto", "CompressionIgnoreList"), ".zip ");
    }
}

// Folder and Browse follow the location type, enabled only for Always use folder (index 2). Add
// follows the field and Remove the selection. Removing rows 0, 2 and 3 of .a .b .c .d leaves .b,
// and OK stores the last location type chosen, 1.
TEST_F(Preferences, ButtonsAreEnabledExactlyWhenTheirInputIsThere) {
    LUserSettingSet("Crypto", "CompressionIgnoreList", ".a .b .c .d");
    auto folderEnabled = [](bool enabled) {
        return [enabled](LWindow& sheet) {
            LWindow& page = Page(sheet);
            EXPECT_EQ(page.IsItemEnabled(kFolder), enabled);
            EXPECT_EQ(page.IsItemEnabled(kBrowse), enabled);
        };
    };
    host.Inspect(folderEnabled(false))
        .SelectItem(kLocationType, 2)
        .Inspect(folderEnabled(true))
        .SelectItem(kLocationType, 1)
        .Inspect(folderEnabled(false))
        .Inspect([](LWindow& sheet) {
            LWindow& page = Page(sheet);
            EXPECT_FALSE(page.IsItemEnabled(kAdd));
            EXPECT_FALSE(page.IsItemEnabled(kRemove));
        })
        .Type(kExtension, "x")
        .Inspect([](LWindow& sheet) {
            LWindow& page = Page(sheet);
            EXPECT_TRUE(page.IsItemEnabled(kAdd));
        })
        .Type(kExtension, "")
        .Inspect([](LWindow& sheet) {
            LWindow& page = Page(sheet);
            EXPECT_FALSE(page.IsItemEnabled(kAdd));
        })
        .SelectRows(kExtensions, {0, 2, 3})
        .Inspect([](LWindow& sheet) {
            LWindow& page = Page(sheet);
            EXPECT_TRUE(page.IsItemEnabled(kRemove));
        })
        .Click(kRemove)
        .Inspect([](LWindow& sheet) {
            LWindow& page = Page(sheet);
            EXPECT_THAT(Rows(page), ElementsAre(".b"));
            EXPECT_FALSE(page.IsItemEnabled(kRemove));
        })
        .Click(kLCommandOK);
    EXPECT_TRUE(ShowPreferences(nullptr));
    EXPECT_EQ(Stored("Crypto", "CompressionIgnoreList"), ".b ");
    EXPECT_EQ(LUserSettingGet("Crypto", "OutputLocationType", -1), 1);
}

// For types 0 and 1 a typed folder is discarded and an empty location is stored, replacing /old.
// Only type 2 stores the folder, and the cipher choice is stored either way.
TEST_F(Preferences, OnlyAlwaysUseFolderStoresTheFolder) {
    LUserSettingSet("Crypto", "OutputLocation", "/old");
    for (int type : {0, 1}) {
        SCOPED_TRACE(type);
        host.SelectItem(kLocationType, 2)
            .Type(kFolder, settings.Folder().Path())
            .SelectItem(kLocationType, type)
            .SelectItem(kCipher, 1)
            .Click(kLCommandOK);
        EXPECT_TRUE(ShowPreferences(nullptr));
        EXPECT_EQ(LUserSettingGet("Crypto", "OutputLocationType", -1), type);
        EXPECT_EQ(Stored("Crypto", "OutputLocation"), "");
        EXPECT_EQ(LUserSettingGet("Settings", "CryptoAlg", -1), 1);
    }
    host.SelectItem(kLocationType, 2).Type(kFolder, settings.Folder().Path()).Click(kLCommandOK);
    EXPECT_TRUE(ShowPreferences(nullptr));
    EXPECT_EQ(LUserSettingGet("Crypto", "OutputLocationType", -1), 2);
    EXPECT_EQ(Stored("Crypto", "OutputLocation"), settings.Folder().Path());
    EXPECT_THAT(Boxes(), IsEmpty());
}

// With Always use folder, OK rejects an empty text, a text without a slash, or one with nothing
// left after cleaning (//\\) with an error box. A missing folder brings the create question:
// Create makes it, No explains and keeps the window, and Cancel just keeps it. A folder two levels
// deep below a missing one cannot be created.
TEST_F(Preferences, AFixedFolderIsCheckedAndAMissingOneOfferedForCreation) {
    const std::string missing = settings.Folder() / "out";
    const std::string deeper = settings.Folder() / "no/such/out";
    const std::string asked =
        "ZEL Encryption Software | Folder for output file does not exist. Do you wish to create "
        "the folder?";
    struct Case {
        const char* name;
        std::string folder;
        std::vector<int> answers;  // to the three-button question
        std::vector<std::string> boxes;
        bool accepted;
    };
    const Case cases[] = {
        {"empty", "", {}, {"Error | Please specify output folder"}, false},
        {"no slash", "output", {}, {"Error | Please specify valid output folder"}, false},
        {"nothing left when cleaned",
         "//\\",
         {},
         {"Error | Please specify valid output folder"},
         false},
        {"create", missing, {kCreate}, {asked}, true},
        {"no",
         missing,
         {kNo},
         {asked,
          "ZEL Encryption Software | Folder for output file does not exist, please specify a "
          "valid folder."},
         false},
        {"cancel", missing, {kCancelAnswer}, {asked}, false},
        {"creation fails",
         deeper,
         {kCreate},
         {asked, "ZEL Encryption Software | Folder for output file could not be created."},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the folder a create case made, so each case starts with it missing.
        rmdir(missing.c_str());
        LUserSettingSet("Crypto", "OutputLocationType", 0);
        LUserSettingSet("Crypto", "OutputLocation", "");
        // Counts the boxes so far, so only this case's boxes are compared.
        const size_t logBefore = Boxes().size();
        host.SelectItem(kLocationType, 2).Type(kFolder, c.folder).Click(kLCommandOK);
        for (int answer : c.answers) {
            host.Answer(answer);
        }
        // Only a refused case needs the extra Cancel; an accepted OK has already ended the window.
        if (!c.accepted) {
            // The window stays open with the user's input.
            host.Inspect([&c](LWindow& sheet) {
                    LWindow& page = Page(sheet);
                    EXPECT_FALSE(page.TopLevel().IsEnded());
                    EXPECT_EQ(page.GetItemText(kFolder), c.folder);
                    EXPECT_EQ(page.PopupGetSelection(kLocationType), 2);
                })
                .Click(kLCommandCancel);
        }
        EXPECT_EQ(ShowPreferences(nullptr), c.accepted);
        const std::vector<std::string> all = Boxes();
        // Slices off the boxes from earlier cases, whose count is logBefore.
        EXPECT_THAT(std::vector<std::string>(all.begin() + static_cast<long>(logBefore), all.end()),
                    ElementsAreArray(c.boxes));
        EXPECT_EQ(IsFolder(missing), c.accepted);
        // A refused OK stores nothing, so the type reset to 0 above remains.
        EXPECT_EQ(LUserSettingGet("Crypto", "OutputLocationType", -1), c.accepted ? 2 : 0);
        EXPECT_EQ(Stored("Crypto", "OutputLocation"), c.accepted ? c.folder : "");
    }
    // The failed deeper creation left no partial folders behind.
    EXPECT_FALSE(IsFolder(settings.Folder() / "no"));
}

// The chooser starts at LastAlwaysLocation. Cancelling it keeps the typed /typed, while confirming
// replaces the field with the chosen folder.
TEST_F(Preferences, BrowseStartsAtTheRememberedFolderAndRemembersTheChoiceAtOnce) {
    const std::string start = settings.Folder() / "start";
    const std::string chosen = settings.Folder() / "chosen";
    // Creates both folders with owner-only permissions.
    mkdir(start.c_str(), 0700);
    mkdir(chosen.c_str(), 0700);
    LUserSettingSet("Settings", "LastAlwaysLocation", start);
    host.SelectItem(kLocationType, 2)
        .Type(kFolder, "/typed")
        .Click(kBrowse)
        .CancelChooser()
        .Inspect([](LWindow& sheet) {
            LWindow& page = Page(sheet);
            EXPECT_EQ(page.GetItemText(kFolder), "/typed");
        })
        .Click(kBrowse)
        .Choose({chosen})
        .Inspect([&chosen](LWindow& sheet) {
            LWindow& page = Page(sheet);
            EXPECT_EQ(page.GetItemText(kFolder), chosen);
        })
        .Click(kLCommandCancel);
    EXPECT_FALSE(ShowPreferences(nullptr));
    ASSERT_EQ(host.Choosers().size(), 2u);
    EXPECT_EQ(host.Choosers()[0].kind, LChooserKind::Folder);
    EXPECT_EQ(host.Choosers()[0].prompt, "Select output location");
    EXPECT_EQ(host.Choosers()[0].folder, start);
    // Kept although the window was cancelled; the folder setting itself was not stored.
    EXPECT_EQ(Stored("Settings", "LastAlwaysLocation"), chosen);
    EXPECT_EQ(Stored("Crypto", "OutputLocation"), "<unset>");
}

// Each email button opens its own dialog, closed here with Cancel, before the final Cancel closes
// Preferences. The log shows the three windows in the order they opened.
TEST_F(Preferences, TheEmailButtonsOpenTheEmailSettingsAndTheTestAddressDialogs) {
    host.Click(kEmailSettings)
        .Inspect([](LWindow& dialog) { EXPECT_EQ(dialog.GetTitle(), "Email Settings"); })
        .Click(kLCommandCancel)
        .Click(kTestEmail)
        .Inspect([](LWindow& dialog) { EXPECT_EQ(dialog.GetTitle(), "Send Test Email To..."); })
        .Click(kLCommandCancel)
        .Click(kLCommandCancel);
    EXPECT_FALSE(ShowPreferences(nullptr));
    EXPECT_THAT(host.Log(), ElementsAre("window: Preferences", "window: Email Settings",
                                        "window: Send Test Email To..."));
}
