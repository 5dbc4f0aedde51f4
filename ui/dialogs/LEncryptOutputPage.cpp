/*
 * Builds the wizard page that chooses the encrypted output: the file path, self-decrypting or not,
 * compression and cipher. InitDialog proposes a path from the settings and the chosen items, the
 * checkbox and the browse button keep the path's extension matched to the self-decrypt choice, and
 * EvOK checks the name and the destination before storing the cipher, compression and path for the
 * caller. Message boxes are parented to TopLevel so they sit on the whole wizard.
 */
#include "LEncryptOutputPage.h"

#include "LFileChooser.h"
#include "LFileStatus.h"
#include "LFolderCreate.h"
#include "LFolderWriteTest.h"
#include "LHelpTopics.h"
#include "LLayout.h"
#include "LMessageBox.h"
#include "LOpenHelpTopic.h"
#include "LPath.h"
#include "LTextBuffer.h"
#include "LUTF8.h"
#include "LUserSettings.h"

#include <strings.h>

#include <algorithm>

namespace {

constexpr const char* kNoName = "Please specify output filename";

// A name with nothing to call the file: empty, blank, or a title that is empty or hidden.
bool LacksName(const std::string& path) {
    // Control characters, space and DEL count as blank; an empty path is blank too, since all_of
    // holds over no characters.
    const bool blank = std::all_of(path.begin(), path.end(), [](char c) {
        return static_cast<unsigned char>(c) <= ' ' || c == 0x7F;
    });
    // A title starting with a dot would make a hidden file, which counts as no name.
    const std::string title = LPathGetTitle(path);
    return blank || title.empty() || title.starts_with('.');
}

std::string CutToBuffer(const std::string& text) {
    char buffer[LTextBufferSize];
    const size_t length = LUTF8CopyBounded(buffer, sizeof buffer, text.c_str());
    return std::string(buffer, length);
}

// The folder the file goes into; a bare name goes into the working folder.
std::string FolderOf(const std::string& path) {
    // Example: out.zel has no folder part, so the checks run on . instead.
    const std::string folder = LPathGetFolder(path);
    return folder.empty() ? std::string(".") : folder;
}

std::string OverwriteQuestion(const std::string& path) {
    std::string question = "File \"";
    question.append(path);
    question.append("\" already exists. Do you wish to overwrite it?");
    return question;
}

}  // namespace

void DlgGendlgENCRYPTEDOUTPUT(LWindow& window, int x, int y, bool /*standardButtons*/) {
    LLayoutStaticText(window, LEncryptOutputPage::kPathLabel,
                      "Output filename:", LTextAlignment::Left, {x + 18, y + 16, 144, 18});
    LLayoutEditField(window, LEncryptOutputPage::kPath, x + 171, y + 14, 450);
    LLayoutPushButton(window, LEncryptOutputPage::kBrowse, "...", {x + 630, y + 14, 36, 20});
    LLayoutCheckBox(window, LEncryptOutputPage::kSelfDecrypt, "Create Self-Decrypting file.",
                    {x + 18, y + 46, 648, 20});
    LLayoutCheckBox(window, LEncryptOutputPage::kCompress, "Compress file before encrypting.",
                    {x + 18, y + 72, 648, 20});
    LLayoutSeparator(window, x + 18, y + 98, 648);
    LLayoutStaticText(window, LEncryptOutputPage::kCipherLabel,
                      "Crypto algorithm:", LTextAlignment::Left, {x + 18, y + 110, 153, 18});
    LLayoutPopupMenu(window, LEncryptOutputPage::kCipher, x + 171, y + 108, 495);
}

LEncryptOutputPage::LEncryptOutputPage(const std::vector<std::string>& chosen) : items(chosen) {}

void LEncryptOutputPage::InitDialog() {
    PopupClear(kCipher);
    PopupAdd(kCipher, "Blowfish");
    PopupAdd(kCipher, "Des");
    PopupSelect(kCipher, LUserSettingGet("Settings", "CryptoAlg", 0));
    std::string folder;
    // Location type 2 takes the stored OutputLocation (default .); otherwise the first chosen
    // item's folder, or no folder when nothing was chosen.
    if (LUserSettingGet("Crypto", "OutputLocationType", 0) == 2) {
        LUserSettingGet("Crypto", "OutputLocation", ".", folder);
    } else if (!items.empty()) {
        folder = LPathGetFolder(items.front());
    }
    // Several items get the name untitled; a single item lends its own title, so the proposal sits
    // beside it with .zel.
    std::string name = "untitled";
    if (items.size() == 1) {
        name = LPathGetTitle(items.front());
    }
    SetItemText(kPath, LPathAppend(folder, name, ".zel"));
    SetTooltips({
        {kPath, "Filename for the encrypted file"},
        {kBrowse, "Browse to locate the location and file to save"},
        {kSelfDecrypt,
         "Check this and an application will be created (extension .app) that will "
         "decrypt when run, otherwise a file with extension .zel will be created."},
        {kCipher, "Encryption method to use - BlowFish or Des"},
    });
    SetChecked(kSelfDecrypt, false);
    SetChecked(kCompress, false);
}

std::string LEncryptOutputPage::Extension() const {
    // Every extension change goes through here, so the checkbox alone decides between .app and
    // .zel.
    return IsChecked(kSelfDecrypt) ? ".app" : ".zel";
}

void LEncryptOutputPage::Command(int id) {
    if (id == kSelfDecrypt) {
        SelfDecryptToggled();
    } else if (id == kBrowse) {
        Browse();
    }
}

void LEncryptOutputPage::SelfDecryptToggled() {
    const std::string path = GetItemText(kPath);
    // With no usable name there is nothing to rename, and the path is left unchanged.
    if (path.empty() || LPathGetTitle(path).empty() || path.starts_with('.')) {
        LMessageBoxError(&TopLevel(), kNoName);
        return;
    }
    SetItemText(kPath, LPathReplaceExtension(path, Extension()));
}

void LEncryptOutputPage::Browse() {
    const bool selfDecrypt = IsChecked(kSelfDecrypt);
    std::string folder;
    LUserSettingGet("Settings", "LastEncryptedOutputFolder", "", folder);
    std::string path = GetItemText(kPath);
    // A stored last folder replaces the field's folder but keeps its file name.
    if (!folder.empty()) {
        path = LPathAppend(folder, LPathGetFileName(path));
    }
    int filterIndex = 1;
    // Filter and default extension follow the checkbox; the chosen folder is saved only when the
    // chooser is accepted.
    if (LFileChooseSave(&TopLevel(), path, "Select filename to encrypt to", folder,
                        {selfDecrypt ? kLFilterSelfDecrypting : kLFilterZel},
                        selfDecrypt ? "app" : "zel", filterIndex)) {
        LUserSettingSet("Settings", "LastEncryptedOutputFolder", folder);
        SetItemText(kPath, path);
    }
    // Runs even after a cancelled chooser, so the field ends with the extension the checkbox asks
    // for; a path whose extension differs only in letter case is left as typed.
    const std::string current = GetItemText(kPath);
    const std::string replaced = LPathReplaceExtension(current, Extension());
    if (strcasecmp(current.c_str(), replaced.c_str()) != 0) {
        SetItemText(kPath, replaced);
    }
}

bool LEncryptOutputPage::EvOK() {
    std::string path = GetItemText(kPath);
    if (LacksName(path)) {
        LMessageBoxError(&TopLevel(), kNoName);
        return false;
    }
    // The extension is forced before the checks, so the overwrite question names the file that
    // will really be written.
    path = LPathReplaceExtension(path, Extension());
    const int chosenCipher = PopupGetSelection(kCipher);
    if (!CheckDestination(path)) {
        return false;
    }
    // The cipher becomes the stored default only once the destination is accepted; a refused OK
    // stores nothing.
    LUserSettingSet("Settings", "CryptoAlg", chosenCipher);
    cipher = chosenCipher;
    compress = IsChecked(kCompress);
    // The kept path is cut to a text buffer's size.
    outputPath = CutToBuffer(path);
    return true;
}

bool LEncryptOutputPage::CheckDestination(const std::string& path) {
    LWindow* wizard = &TopLevel();
    // The order is fixed: an existing file is confirmed first, then a missing folder may be
    // created, and only then is writing tried; any refusal or failure keeps the page open.
    if (LFileExists(path) && !LMessageBoxOKCancel(wizard, OverwriteQuestion(path),
                                                  "Output File Conflict", "Overwrite")) {
        return false;
    }
    const std::string folder = FolderOf(path);
    if (!LFolderExists(folder)) {
        if (!LMessageBoxOKCancel(
                wizard, "Folder for output file does not exist. Do you wish to create the folder?",
                kLMessageBoxCaption, "Create")) {
            return false;
        }
        if (!LFolderCreate(folder)) {
            LMessageBoxError(wizard, "Folder for output file could not be created.");
            return false;
        }
    }
    if (!LFolderWriteTest(folder)) {
        LMessageBoxError(
            wizard, "You cannot save to this folder. Please choose a different output folder.");
        return false;
    }
    return true;
}

void LEncryptOutputPage::EvHelp() {
    LOpenHelpTopic(LHelpTopic::kEncryptedOutput);
}
