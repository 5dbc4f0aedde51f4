/*
 * Drives LCommandLineLayer through HandleAPICommand with an LScriptedHost installed for each test;
 * the host answers choosers, dialogs and message boxes from scripts set beforehand and records
 * what was asked. Each test gets a fresh folder holding Docs/a.txt, settings under its own
 * XDG_CONFIG_HOME and no ZEL_PASSWORD, so neither earlier tests nor the environment can answer a
 * question. Tests then read the result text, layer.Outcome(), the files written and the settings
 * remembered.
 */
#include "LCommand.h"
#include "LCommandLineLayer.h"
#include "LScriptedHost.h"
#include "LUserSettings.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the scope and puts back what was there.
class ScopedVariable {
public:
    // The old value is copied before setenv can replace the storage getenv returned; name is kept
    // as a pointer, so it must outlive the object.
    ScopedVariable(const char* variable, const char* value) : name(variable) {
        if (const char* old = std::getenv(name)) {
            saved = old;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // Put back the saved value, or remove the variable when there was none.
    ~ScopedVariable() {
        if (saved) {
            setenv(name, saved->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    // A copy would restore the variable twice, the second time over a newer scope's value.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name;
    std::optional<std::string> saved;
};

class CommandLayer : public ::testing::Test {
protected:
    // Members are built in declaration order: the folder exists before root reads it, and the
    // environment is set before host, scope and layer are made, so reordering them changes what
    // the layer sees.
    CommandLayer() : scope(host) {
        fs::create_directories(root + "/Docs");
        std::ofstream(root + "/Docs/a.txt") << "alpha";
    }

    std::string Run(std::vector<std::string> words) {
        std::vector<const char*> pointers;
        for (const std::string& word : words) {
            pointers.push_back(word.c_str());
        }
        // Starts empty, so a cancelled command that writes nothing returns "".
        char result[kAPIResultSize] = "";
        layer.HandleAPICommand(static_cast<int>(pointers.size()), pointers.data(), result);
        return result;
    }

    TestFolder folder;
    std::string root = folder.Path();
    // setenv copies the value, so the temporary string may go at once.
    ScopedVariable config{"XDG_CONFIG_HOME", (folder.Path() + "/config").c_str()};
    ScopedVariable password{"ZEL_PASSWORD", nullptr};
    LScriptedHost host;
    LUIHostScope scope;
    LCommandLineLayer layer;
};

}  // namespace

// Without a destination the layer asks where to save; the chosen path is used and its folder is
// remembered as LastFolder.
TEST_F(CommandLayer, SaveChooserNamesTheContainerAndIsRemembered) {
    LUserSettingSet("Crypto", "LastFolder", root);
    host.Choose({root + "/chosen.zel"});
    EXPECT_EQ(Run({"-encrypt", root + "/Docs", "-password", "pw"}),
              "Encryption finished successfully.");
    ASSERT_EQ(host.Choosers().size(), 1u);
    EXPECT_EQ(host.Choosers()[0].prompt, "Please specify where to save encrypted file");
    EXPECT_TRUE(fs::exists(root + "/chosen.zel"));
    std::string remembered;
    LUserSettingGet("Crypto", "LastFolder", "", remembered);
    EXPECT_EQ(remembered, root);
}

TEST_F(CommandLayer, CancelledQuestionsWriteNoText) {
    host.CancelChooser();
    // Cancelling the chooser ends the command with no text and a cancelled outcome.
    EXPECT_EQ(Run({"-encrypt", root + "/Docs", "-password", "pw"}), "");
    EXPECT_TRUE(layer.Outcome().Cancelled());

    // The password dialog, dismissed with Escape.
    host.PressEscape();
    EXPECT_EQ(Run({"-encrypt", root + "/Docs", "-destination", root + "/box"}), "");
    EXPECT_TRUE(layer.Outcome().Cancelled());
    EXPECT_FALSE(fs::exists(root + "/box.zel"));
    EXPECT_TRUE(host.Faults().empty());
}

TEST_F(CommandLayer, OutputLocationSettingPlacesTheContainer) {
    fs::create_directories(root + "/fixed");
    // Type 2 with OutputLocation puts the container in that folder: Docs/a.txt becomes
    // fixed/a.zel.
    LUserSettingSet<int>("Crypto", "OutputLocationType", 2);
    LUserSettingSet("Crypto", "OutputLocation", root + "/fixed");
    EXPECT_EQ(Run({"-encrypt", root + "/Docs/a.txt", "-password", "pw"}),
              "Encryption finished successfully.");
    EXPECT_TRUE(fs::exists(root + "/fixed/a.zel"));
    // And a quiet decryption without -destination goes there too.
    fs::remove(root + "/Docs/a.txt");
    EXPECT_EQ(Run({"-decrypt", root + "/fixed/a.zel", "-quiet", "-password", "pw"}),
              "Decryption finished successfully.");
    EXPECT_TRUE(fs::exists(root + "/fixed/a.txt"));
}

TEST_F(CommandLayer, EncryptWithoutItemsIsAUsageError) {
    EXPECT_EQ(Run({"-encrypt", "-password", "pw"}), "Error. Please specify files to encrypt.");
}

TEST_F(CommandLayer, DecryptFlowShowsItsMessages) {
    // The password comes from the environment, so no dialog is needed; later scopes override it.
    ScopedVariable given{"ZEL_PASSWORD", "pw"};
    LUserSettingSet<int>("Crypto", "OutputLocationType", 1);
    EXPECT_EQ(Run({"-encrypt", root + "/Docs", "-destination", root + "/box"}),
              "Encryption finished successfully.");
    // Any file that is not a container is refused with this text and a message box.
    std::ofstream(root + "/box.txt") << "x";
    EXPECT_EQ(Run({"-decrypt", root + "/box.txt"}), "Not a valid ZEL or CRY file");
    {
        ScopedVariable wrong{"ZEL_PASSWORD", "wrong"};
        // Leaving the block puts "pw" back for the runs below.
        EXPECT_EQ(Run({"-decrypt", root + "/box.zel"}), "Invalid Password");
    }
    // With type 1 the files go back where they came from, so the removed Docs folder must
    // reappear.
    fs::remove_all(root + "/Docs");
    EXPECT_EQ(Run({"-decrypt", root + "/box.zel"}), "All files decrypted successfully.");
    EXPECT_TRUE(fs::exists(root + "/Docs/a.txt"));
    std::vector<std::string> boxes;
    for (const LMessageBoxRequest& box : host.MessageBoxes()) {
        boxes.push_back(box.caption + " | " + box.message);
    }
    // Message boxes are recorded in the order shown, one for each run that reported.
    EXPECT_EQ(boxes, (std::vector<std::string>{
                         "ZEL Encryption Software | Not a valid ZEL or CRY file",
                         "ZEL Encryption Software | Invalid Password",
                         "Decryption Successful | All files decrypted successfully.",
                     }));
    std::string lastInput;
    LUserSettingGet("Settings", "LastInputFolder", "", lastInput);
    EXPECT_EQ(lastInput, root);
}

// In a window the flow's result is shown with what could not be written listed in it; a
// terminal that prints the result itself is shown nothing more.
TEST_F(CommandLayer, DecryptFlowListsWhatCouldNotBeWritten) {
    ScopedVariable given{"ZEL_PASSWORD", "pw"};
    std::ofstream(root + "/Docs/b.txt") << "beta";
    LUserSettingSet<int>("Crypto", "OutputLocationType", 2);
    LUserSettingSet("Crypto", "OutputLocation", root + "/out");
    EXPECT_EQ(Run({"-encrypt", root + "/Docs", "-destination", root + "/box"}),
              "Encryption finished successfully.");
    // A folder where a.txt must go makes that one write fail with "Is a directory".
    fs::create_directories(root + "/out/Docs/a.txt");
    host.Answer(0, true);  // "File Exists": Overwrite, for each file
    EXPECT_EQ(Run({"-decrypt", root + "/box.zel"}),
              "Decryption finished, but 1 files could not be written.");
    EXPECT_EQ(layer.Outcome().status, LExitIncomplete);
    const std::string line =
        "\"" + root + "/out/Docs/a.txt\" could not be written: Is a directory.";
    EXPECT_EQ(layer.Outcome().leftOut, std::vector<std::string>{line});
    // The question and the result box; the result lists the failed file after its first line.
    ASSERT_EQ(host.MessageBoxes().size(), 2u);
    EXPECT_EQ(host.MessageBoxes()[1].message,
              "Decryption finished, but 1 files could not be written.\n" + line);

    // With results not shown, only the "File Exists" question adds a box, and both blocked files
    // make the run fail.
    layer.SetShowsResults(false);
    fs::remove(root + "/out/Docs/b.txt");
    fs::create_directories(root + "/out/Docs/b.txt");
    host.Answer(0, true);
    EXPECT_EQ(Run({"-decrypt", root + "/box.zel"}), "Decryption aborted due to errors");
    EXPECT_EQ(layer.Outcome().status, LExitFailed);
    EXPECT_EQ(layer.Outcome().leftOut.size(), 2u);
    EXPECT_EQ(host.MessageBoxes().size(), 3u);  // the question only
}

// The window settles the defaults before the run the other words ask for reads them; Cancel
// there ends the command as a cancelled question.
TEST_F(CommandLayer, PreferencesComeBeforeTheRunAndCancelEndsTheCommand) {
    fs::create_directories(root + "/fixed");
    // Scripted answers for the Preferences window, taken when the window opens.
    host.SelectItem(7602, 2).Type(7604, root + "/fixed").Click(kLCommandOK);
    // Given last and in capitals, the word still opens the window first, and the encryption reads
    // the settings it saved.
    EXPECT_EQ(Run({"-encrypt", root + "/Docs/a.txt", "-password", "pw", "-PREFERENCES"}),
              "Encryption finished successfully.");
    EXPECT_EQ(host.Log().front(), "window: Preferences");
    EXPECT_TRUE(fs::exists(root + "/fixed/a.zel"));
    EXPECT_EQ(layer.Outcome().status, LExitSuccess);

    host.Click(kLCommandCancel);
    // Cancel in the window stops the encryption from running at all; ScriptDone shows every
    // scripted answer was used.
    EXPECT_EQ(Run({"-preferences", "-encrypt", root + "/Docs", "-password", "pw"}), "");
    EXPECT_TRUE(layer.Outcome().Cancelled());
    EXPECT_FALSE(fs::exists(root + "/fixed/Docs.zel"));
    EXPECT_TRUE(host.Faults().empty());
    EXPECT_TRUE(host.ScriptDone());
}
