/*
 * Scenes that open the program's dialogs and have each one pictured. Each scene registers a
 * WhenShown before it enters the blocking call that shows a window. The registered close callback
 * then ends that call. A box raised from inside a close callback gets its own WhenShown,
 * registered just before the click that raises it. Scenes that touch the disk or the environment
 * use a temporary folder, and they restore or remove it once the window is gone. LScreenshotScenes
 * runs the scenes one after another, each finishing before the next opens.
 */
#include "LChecksumDialog.h"
#include "LCommand.h"
#include "LDecryptPasswordDialog.h"
#include "LDialog.h"
#include "LEncryptEmailDialog.h"
#include "LEncryptPasswordDialog.h"
#include "LFileChooser.h"
#include "LFileExistsQuestion.h"
#include "LLayout.h"
#include "LListColumns.h"
#include "LMessageBox.h"
#include "LPreferencesGeneralPage.h"
#include "LProcessRunAsDialog.h"
#include "LQtBubbleTip.h"
#include "LQtMessageBox.h"
#include "LQtWindow.h"
#include "LScreenshots.h"
#include "LTabView.h"
#include "LUserSettings.h"
#include "LWizardDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QPushButton>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using Widgets = LScreenshots::Widgets;

// Sends a single Backspace press straight to the Qt widget of control id, removing one character
// as a user would.
void Backspace(LQtHost& host, const LWindow& window, int id) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QCoreApplication::sendEvent(host.Widget(window, id), &press);
}

// The Qt window of a window of the model, once it is made.
std::function<Widgets()> WindowOf(LScreenshots& studio, const LWindow& window) {
    // The lambda keeps references, so window must outlive the poll. host.Window is asked again on
    // every poll, and until the window is made AllShown rejects what it gives, so the studio keeps
    // waiting.
    return [&studio, &window] { return Widgets{studio.Host().Window(window)}; };
}

void EncryptPassword(LScreenshots& studio) {
    LEncryptPasswordDialog dialog;
    LQtHost& host = studio.Host();
    // Both fields get the same password, and the dialog is pictured that way. The close callback
    // then deletes the last character of the second field, so the fields hold "Correct7horse" and
    // "Correct7hors". The refusal is registered before OK is clicked, because that click blocks in
    // the refusal's own loop until its first button answers. Cancel then ends the dialog itself.
    studio.WhenShown(
        "encrypt-password", WindowOf(studio, dialog),
        [&studio, &dialog] {
            studio.Type(dialog, 102, "Correct7horse");
            studio.Type(dialog, 104, "Correct7horse");
        },
        [&] {
            // OK with two passwords that differ: the refusal hangs on the dialog as a sheet.
            Backspace(host, dialog, 104);
            studio.WhenShown(
                "encrypt-password-mismatch",
                [&] {
                    return Widgets{host.Window(dialog), host.MessageBox()};
                },
                {}, [&host] { host.MessageBox()->Buttons().front()->click(); });
            host.Widget(dialog, kLCommandOK)->setFocus();
            static_cast<QPushButton*>(host.Widget(dialog, kLCommandOK))->click();
            dialog.Close(kLCommandCancel);
        });
    dialog.DoModal(nullptr);
}

void DecryptPassword(LScreenshots& studio) {
    LDecryptPasswordDialog dialog;
    LQtHost& host = studio.Host();
    // The bubble tip on control 101 appears without a modal loop of its own. One processEvents is
    // enough before the dialog and tip are saved together.
    studio.WhenShown("decrypt-password", WindowOf(studio, dialog), {}, [&] {
        dialog.ShowBubbleTip(101, "Empty passwords are not allowed.", "Password");
        QCoreApplication::processEvents();
        studio.Save("decrypt-password-bubble-tip", {host.Window(dialog), host.BubbleTip()});
        dialog.Close(kLCommandCancel);
    });
    dialog.DoModal(nullptr);
}

// Pictures the next message box under name and answers it with its first button.
void NextBox(LScreenshots& studio, const std::string& name) {
    // This must be called just before the box function, because that call blocks until the
    // registered close clicks the box's first button.
    LQtHost& host = studio.Host();
    studio.WhenShown(
        name, [&host] { return Widgets{host.MessageBox()}; }, {},
        [&host] { host.MessageBox()->Buttons().front()->click(); });
}

void MessageBoxes(LScreenshots& studio) {
    NextBox(studio, "box-error");
    LMessageBoxError(nullptr,
                     "Encryption aborted due to errors.\n Could not write encrypted file.");
    NextBox(studio, "box-warning");
    LMessageBoxWarning(nullptr, "Not a valid ZEL or CRY file");
    NextBox(studio, "box-info");
    LMessageBoxInfo(nullptr, "All files decrypted successfully.");
    NextBox(studio, "box-ok-cancel");
    LMessageBoxOKCancel(nullptr, "The file already exists. Do you want to replace it?",
                        "Output File Conflict", "Overwrite");
    NextBox(studio, "box-two-buttons");
    LMessageBoxTwoButtons(nullptr, "The decrypted files hold a compressed archive.",
                          kLMessageBoxCaption, "Decompress", "Leave");
    NextBox(studio, "box-three-buttons");
    LMessageBoxThreeButtons(nullptr, "The folder does not exist.", kLMessageBoxCaption, "Create",
                            "Cancel", "No");
    // The same tick is passed to both the file-exists question and the do-not-show-again box.
    bool tick = false;
    NextBox(studio, "box-file-exists");
    LAskFileExists(nullptr, "report.pdf", LFileExistsWording::DecryptRun, tick);
    NextBox(studio, "box-do-not-show-again");
    LMessageBoxDontShowAgain(nullptr, "Encrypt process finished successfully", kLMessageBoxCaption,
                             "Do not show again.", tick, "OK");
}

// A run that pictures its own progress window half-way.
struct ProgressScene {
    LScreenshots* studio;
    std::string name;
    bool busy;
    LWindow* parent;
};

// Both status lines and the progress are set before the picture, so it shows the run half-way: 42
// percent, or indeterminate for a busy scene. process must also be an LWindow, or the reference
// dynamic_cast throws std::bad_cast. The parent goes first in the list because Save draws in
// order, which puts the progress sheet above it.
LProcessResult Process(LProcessInterface& process, ProgressScene& scene) {
    process.SetStatus("Encrypting...", 0);
    process.SetStatus("/home/user/Documents/Quarterly report.pdf", 1);
    if (scene.busy) {
        process.SetProgressIndeterminateOn();
    } else {
        process.SetProgress(0.42);
    }
    process.IsToStop();
    LQtHost& host = scene.studio->Host();
    Widgets widgets{host.Window(dynamic_cast<LWindow&>(process))};
    if (scene.parent != nullptr) {
        widgets.insert(widgets.begin(), host.Window(*scene.parent));
    }
    scene.studio->Save(scene.name, widgets);
    return LProcessResultSuccess;
}

// The sheet scene only runs when the parent dialog opens. The parent is disposed after the run,
// and the progress window hangs on it.
void ProgressWindows(LScreenshots& studio) {
    ProgressScene plain{&studio, "progress-window", false, nullptr};
    ProcessRunAsDialog(nullptr, "Encrypting files", plain);
    ProgressScene busy{&studio, "progress-window-busy", true, nullptr};
    ProcessRunAsDialog(nullptr, "Creating MD5 Hash", busy);
    LDecryptPasswordDialog parent;
    if (parent.Open(nullptr, LWindowForm::Modal)) {
        ProgressScene sheet{&studio, "progress-sheet", false, &parent};
        ProcessRunAsDialog(&parent, "Decrypting files", sheet);
        parent.Dispose();
    }
}

// The -1 id gives the static text no control of its own to address. The page lays out the same
// text and edit field whatever standardButtons is.
void SamplePage(LWindow& window, int x, int y, bool /*standardButtons*/) {
    LLayoutStaticText(window, -1, "Controls of the page go here.", LTextAlignment::Left,
                      {x + 20, y + 20, 360, 18});
    LLayoutEditField(window, 1001, x + 20, y + 50, 300);
}

// The wizard and the property sheet each get two pages laid out by SamplePage. Each frame is
// pictured as soon as it is shown and then closed with Cancel.
void Frames(LScreenshots& studio) {
    LWizardDialog wizard("Encrypt");
    LWizardPage first;
    LWizardPage second;
    wizard.AddPage(first, {480, 200, "", 0, SamplePage}, "Page title", "The page's subtitle", true);
    wizard.AddPage(second, {480, 200, "", 0, SamplePage}, "Second page", "", false);
    studio.WhenShown("wizard-frame", WindowOf(studio, wizard), {},
                     [&wizard] { wizard.Close(kLCommandCancel); });
    wizard.DoModal(nullptr);

    LTabView sheet("Preferences");
    LPropertyPage general;
    LPropertyPage email;
    sheet.AddPage(general, {420, 160, "", 0, SamplePage}, "General");
    sheet.AddPage(email, {420, 160, "", 0, SamplePage}, "Email");
    studio.WhenShown("property-sheet-frame", WindowOf(studio, sheet), {},
                     [&sheet] { sheet.Close(kLCommandCancel); });
    sheet.DoModal(nullptr);
}

// Every kind of control in one window, to review how each one looks.
void GalleryLayout(LWindow& w, int x, int y, bool standardButtons) {
    LLayoutStaticText(w, -1, "Static text, right-aligned:", LTextAlignment::Right,
                      {x + 18, y + 16, 200, 18});
    LLayoutEditField(w, 1101, x + 230, y + 14, 232);
    LLayoutStaticText(w, -1, "Password field:", LTextAlignment::Right, {x + 18, y + 48, 200, 18});
    LLayoutPasswordField(w, 1102, x + 230, y + 46, 232);
    LLayoutGroupBox(w, 1103, "Group box", {x + 18, y + 80, 220, 110});
    LLayoutRadioButton(w, 1104, "Radio button", {x + 30, y + 108, 190, 20});
    LLayoutRadioButton(w, 1105, "Another radio button", {x + 30, y + 132, 190, 20});
    LLayoutCheckBox(w, 1106, "Check box", {x + 30, y + 158, 190, 20});
    LLayoutMultiLineEdit(w, 1107, {x + 250, y + 86, 212, 104});
    LLayoutPopupMenu(w, 1108, x + 18, y + 204, 220);
    LLayoutComboBox(w, 1109, x + 250, y + 204, 212);
    LLayoutListView(w, 1110, {x + 18, y + 244, 444, 100});
    LLayoutProgressBar(w, 1111, x + 18, y + 356, 444);
    LLayoutPushButton(w, 1112, "Push button", {x + 18, y + 382, 120, 20});
    LLayoutSeparator(w, x + 18, y + 414, 444);
    if (standardButtons) {
        LLayoutStandardButtons(w, x, y + 424, 480);
    }
}

class GalleryDialog : public LDialog {
public:
    GalleryDialog() : LDialog(LDialogTemplate{480, 460, "Every control", 0, GalleryLayout}) {}

    // Field 1101 is left empty so its dimmed empty text shows. 1104 and 1106 are checked, and 1112
    // is disabled so a dimmed push button is pictured. The list gets an editable 12-wide column
    // and a second column, with two rows.
    void InitDialog() override {
        SetItemEmptyText(1101, "Dimmed text of an empty field");
        SetItemText(1102, "secret");
        SetChecked(1104, true);
        SetChecked(1106, true);
        SetItemText(1107, "Multi-line edit\nsecond line");
        PopupAdd(1108, "Blowfish");
        PopupAdd(1108, "DES");
        PopupSelect(1108, 0);
        ComboAddItem(1109, "smtp.example.org");
        SetItemText(1109, "smtp.example.org");
        ListSetColumns(1110,
                       {{"Extension", 12, LListColumnText | kLListColumnEditable, false},
                        {"Description", 0, LListColumnText, true}},
                       nullptr);
        ListAddRow(1110, "zip");
        ListAddRow(1110, "jpg");
        SetProgressValue(1111, 65);
        EnableItem(1112, false);
    }
};

void Gallery(LScreenshots& studio) {
    GalleryDialog dialog;
    studio.WhenShown("controls", WindowOf(studio, dialog), {},
                     [&dialog] { dialog.Close(kLCommandCancel); });
    dialog.DoModal(nullptr);
}

// The folder is made beforehand so the save dialog opens on a place that exists. Until the active
// modal widget is a QFileDialog the cast gives null, and AllShown keeps the poll waiting.
// Rejecting the dialog cancels the choice, and the folder is removed afterwards with errors
// ignored.
void Chooser(LScreenshots& studio) {
    const std::string folder =
        (std::filesystem::temp_directory_path() / "zel-screenshots").string();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    studio.WhenShown(
        "chooser-save",
        [] { return Widgets{qobject_cast<QFileDialog*>(QApplication::activeModalWidget())}; }, {},
        [] { qobject_cast<QFileDialog*>(QApplication::activeModalWidget())->reject(); });
    std::string path = folder + "/notes.txt";
    std::string chosenFolder;
    int filter = 0;
    LFileChooseSave(nullptr, path, "Save the encrypted file as", chosenFolder,
                    {kLFilterZel, kLFilterAllFiles}, "zel", filter);
    std::filesystem::remove_all(folder, ignored);
}

// The hash dialog with a file typed in, then Create and its result box.
void Checksum(LScreenshots& studio) {
    const std::string folder =
        (std::filesystem::temp_directory_path() / "zel-screenshots-hash").string();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::string file = folder + "/release-notes.txt";
    // A three-byte file, "abc", gives the dialog something real to hash.
    std::ofstream(file) << "abc";
    LChecksumDialog dialog;
    LQtHost& host = studio.Host();
    // The path is typed into control 103 before the first picture. The result box is registered
    // before control 110 is clicked, because that click blocks until the box's last button
    // answers. Cancel then ends the dialog.
    studio.WhenShown(
        "checksum", WindowOf(studio, dialog), [&] { studio.Type(dialog, 103, file); },
        [&] {
            studio.WhenShown(
                "checksum-result",
                [&] {
                    return Widgets{host.Window(dialog), host.MessageBox()};
                },
                {}, [&host] { host.MessageBox()->Buttons().back()->click(); });
            static_cast<QPushButton*>(host.Widget(dialog, 110))->click();
            dialog.Close(kLCommandCancel);
        });
    dialog.DoModal(nullptr);
    std::filesystem::remove_all(folder, ignored);
}

void EncryptEmail(LScreenshots& studio) {
    // Two attachments and the fields are set before DoModal, so they already show when the window
    // is first pictured.
    LEncryptEmailDialog dialog({"/home/ann/Documents/report.pdf", "/home/ann/Documents/Budget"});
    dialog.SetFields("bob@example.com", "",
                     "Hello Bob,\n\nthe report and the budget are attached.\n\nAnn");
    studio.WhenShown("encrypt-email", WindowOf(studio, dialog), {},
                     [&dialog] { dialog.Close(kLCommandCancel); });
    dialog.DoModal(nullptr);
}

// The preferences on settings of their own, so the picture shows the same values everywhere.
void Preferences(LScreenshots& studio) {
    const std::string folder =
        (std::filesystem::temp_directory_path() / "zel-screenshots-settings").string();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // previous holds a copy, since setenv may invalidate the pointer getenv gave. While the dialog
    // is up, XDG_CONFIG_HOME names the temporary folder, so the settings set below are the ones
    // the page reads.
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string previous = saved != nullptr ? saved : "";
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    LUserSettingSet("Crypto", "OutputLocationType", 2);
    LUserSettingSet("Crypto", "OutputLocation", "/home/user/Encrypted");
    LUserSettingSet("Crypto", "CompressionIgnoreList", ".jpg .zip .gz .mp3 ");

    LPreferencesGeneralPage general;
    LTabView sheet("Preferences");
    sheet.AddPage(general, general.Template(), "General");
    studio.WhenShown(
        "preferences", WindowOf(studio, sheet),
        [&] {
            // "png" is typed into control 7607 and row 1 of list 7610 is selected as a user would,
            // so the picture shows edited values.
            studio.Type(sheet, 7607, "png");
            general.UserSelectRows(7610, {1});
        },
        [&sheet] { sheet.Close(kLCommandCancel); });
    sheet.DoModal(nullptr);

    // The variable is put back to its old value, or unset when it was unset before, so later
    // scenes see the environment as it was.
    if (saved != nullptr) {
        setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace

// Each scene returns only after its window has closed, so the order here is the order the pictures
// are made in.
void LScreenshotScenes(LScreenshots& studio) {
    EncryptPassword(studio);
    DecryptPassword(studio);
    MessageBoxes(studio);
    ProgressWindows(studio);
    Frames(studio);
    Gallery(studio);
    Chooser(studio);
    Checksum(studio);
    EncryptEmail(studio);
    Preferences(studio);
    LScreenshotEmailSettingsScenes(studio);
    LScreenshotEncryptWizard(studio);
    LScreenshotHelpPages(studio);
    LScreenshotIcons(studio);
    LScreenshotMainWindow(studio);
}
