/*
 * Captures the email settings dialog and the test email dialog, with XDG_CONFIG_HOME pointed at a
 * fresh temporary folder while they run. Each scene gives the studio a name, a function that
 * yields the widgets to capture and two steps, the last of which closes the dialog, and then runs
 * the dialog modally. The store is made before both scenes and destroyed after them, so the
 * variable and the folder are restored only once both have finished.
 */
#include "LCommand.h"
#include "LEmailSettingsDialog.h"
#include "LQtBubbleTip.h"
#include "LQtWindow.h"
#include "LScreenshots.h"
#include "LTestEmailDialog.h"

#include <QCoreApplication>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// The dialogs read and write the user's email settings: while the scenes run, a private,
// empty store stands in for the user's own.
class PrivateSettingsStore {
public:
    PrivateSettingsStore() {
        // The old value, or its absence, is kept so that the destructor can restore it exactly.
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
            saved = old;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "zelshots-XXXXXX").string();
        // mkdtemp rewrites the XXXXXX in place; if it fails, folder stays empty and the variable
        // is left as it was.
        if (mkdtemp(pattern.data()) != nullptr) {
            folder = pattern;
            setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        }
    }
    ~PrivateSettingsStore() {
        if (saved) {
            setenv("XDG_CONFIG_HOME", saved->c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
        std::error_code ignored;
        // The error_code overload keeps the destructor from throwing if removal fails.
        std::filesystem::remove_all(folder, ignored);
    }
    PrivateSettingsStore(const PrivateSettingsStore&) = delete;
    PrivateSettingsStore& operator=(const PrivateSettingsStore&) = delete;

private:
    std::string folder;
    std::optional<std::string> saved;
};

void EmailSettings(LScreenshots& studio) {
    LEmailSettingsDialog dialog;
    LQtHost& host = studio.Host();
    studio.WhenShown(
        "email-settings", [&] { return LScreenshots::Widgets{host.Window(dialog)}; },
        [&dialog] {
            dialog.UserClick(102);
            dialog.SetItemText(103, "smtp.example.test:587");
            dialog.UserClick(105);
            dialog.SetItemText(106, "jane");
            dialog.UserClick(110);
            dialog.SetItemText(113, "jane@example.test");
        },
        [&] {
            // OK without a password: the refusal beside the password field.
            dialog.UserClick(kLCommandOK);
            // Lets the bubble tip raised by the refused OK appear before the capture is taken.
            QCoreApplication::processEvents();
            // The bubble tip is captured along with the dialog, since it is a widget of its own.
            studio.Save("email-settings-bubble-tip", {host.Window(dialog), host.BubbleTip()});
            dialog.Close(kLCommandCancel);
        });
    dialog.DoModal(nullptr);
}

void SendTestEmailTo(LScreenshots& studio) {
    LTestEmailDialog dialog;
    LQtHost& host = studio.Host();
    studio.WhenShown(
        "send-test-email", [&] { return LScreenshots::Widgets{host.Window(dialog)}; },
        [&dialog] { dialog.SetItemText(101, "friend@example.test"); },
        [&dialog] { dialog.Close(kLCommandCancel); });
    dialog.DoModal(nullptr);
}

}  // namespace

void LScreenshotEmailSettingsScenes(LScreenshots& studio) {
    // Lives until both scenes have run, then restores the user's settings location.
    PrivateSettingsStore store;
    EmailSettings(studio);
    SendTestEmailTo(studio);
}
