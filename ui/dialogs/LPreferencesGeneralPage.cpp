/*
 * Builds and runs the General preferences page. InitDialog fills the cipher and location popups
 * and the extension list from user settings. Command refreshes the enabled states before every
 * action, and the list and the extension field report edits with kChanged only to trigger that
 * refresh. EvOK checks a fixed output folder when one is chosen, then writes the cipher, location
 * type, folder and space-joined ignore list together.
 */
#include "LPreferencesGeneralPage.h"

#include "LCommand.h"
#include "LEmailSettingsAndTest.h"
#include "LFileChooser.h"
#include "LFileNameClean.h"
#include "LFileStatus.h"
#include "LFolderCreate.h"
#include "LHelpTopics.h"
#include "LLayout.h"
#include "LMessageBox.h"
#include "LOpenHelpTopic.h"
#include "LSendTestEmail.h"
#include "LTextParse.h"
#include "LUserSettings.h"

#include <algorithm>
#include <cctype>

namespace {

enum Ids {
    kCipher = 7600,
    kCipherLabel = 7601,
    kLocationType = 7602,
    kLocationTypeLabel = 7603,
    kFolder = 7604,
    kFolderLabel = 7605,
    kBrowse = 7606,
    kExtension = 7607,
    kExtensionLabel = 7608,
    kAdd = 7609,
    kExtensions = 7610,
    kRemove = 7611,
    kEmailSettings = 7612,
    kTestEmail = 7613,
};

// What the extension field and the list send when they change: only a refresh.
constexpr int kChanged = 0;

// The index of "Always use folder" in the location popup, as "Crypto"/"OutputLocationType"
// stores it.
constexpr int kAlwaysUseFolder = 2;

constexpr const char* kSettings = "Settings";
constexpr const char* kCrypto = "Crypto";
constexpr const char* kInvalidExtension = "Invalid Extension";

std::string StoredText(const char* section, const char* key) {
    std::string text;
    LUserSettingGet(section, key, "", text);
    return text;
}

// Spaces and control characters: what separates the words of the ignore list.
bool IsBlank(char c) {
    // Example: ' ', '\t' and '\n' count as blank, while '!' and every character above it do not.
    // The unsigned cast keeps bytes above 127 from turning negative and counting as blank.
    return static_cast<unsigned char>(c) < '!';
}

bool AllBlank(const std::string& text) {
    // An empty string counts as all blank, which AddExtension relies on to reject a dot with
    // nothing after it.
    return std::all_of(text.begin(), text.end(), IsBlank);
}

std::string LowerCase(std::string text) {
    for (char& c : text) {
        // The cast to unsigned char comes first because std::tolower is undefined for negative
        // values other than EOF.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

}  // namespace

void DlgGendlgGENERAL(LWindow& window, int x, int y, bool standardButtons) {
    const LTextAlignment left = LTextAlignment::Left;
    LLayoutGroupBox(window, -1, "Crypto Options", {x + 18, y + 14, 601, 68});
    LLayoutStaticText(window, kCipherLabel, "Crypto Algorithm:", left, {x + 30, y + 50, 127, 18});
    LLayoutPopupMenu(window, kCipher, x + 157, y + 48, 450);
    LLayoutGroupBox(window, -1, "Output Options", {x + 18, y + 92, 601, 100});
    LLayoutStaticText(window, kLocationTypeLabel, "Location of Encrypted/Decrypted File:", left,
                      {x + 30, y + 128, 290, 18});
    LLayoutPopupMenu(window, kLocationType, x + 320, y + 126, 287);
    LLayoutStaticText(window, kFolderLabel, "Output Folder:", left, {x + 30, y + 158, 118, 18});
    LLayoutEditField(window, kFolder, x + 157, y + 156, 405);
    LLayoutPushButton(window, kBrowse, "...", {x + 571, y + 156, 36, 20});
    LLayoutGroupBox(window, -1, "Extension Ignore List for Compression",
                    {x + 18, y + 202, 601, 240});
    LLayoutStaticText(window, kExtensionLabel, "Extension:", left, {x + 30, y + 238, 134, 18});
    LLayoutEditField(window, kExtension, x + 173, y + 236, 142);
    LLayoutPushButton(window, kAdd, "Add", {x + 321, y + 236, 286, 20});
    LLayoutListView(window, kExtensions, {x + 30, y + 268, 577, 128});
    LLayoutPushButton(window, kRemove, "Remove Extension", {x + 30, y + 406, 577, 20});
    LLayoutPushButton(window, kEmailSettings, "Email Settings...", {x + 18, y + 452, 298, 20});
    LLayoutPushButton(window, kTestEmail, "Send Test Email", {x + 322, y + 452, 299, 20});
    if (standardButtons) {
        LLayoutStandardButtons(window, x, y + 484, 639);
    }
}

LPreferencesGeneralPage::LPreferencesGeneralPage()
    : LPropertyPage(LDialogTemplate{639, 484, "", 0, DlgGendlgGENERAL}) {}

void LPreferencesGeneralPage::InitDialog() {
    PopupClear(kCipher);
    PopupAdd(kCipher, "Blowfish");
    PopupAdd(kCipher, "Des");
    // Indices follow the popup order, 0 Blowfish and 1 Des; 0 is used when nothing is stored.
    PopupSelect(kCipher, LUserSettingGet(kSettings, "CryptoAlg", 0));
    PopupClear(kLocationType);
    PopupAdd(kLocationType, "Prompt for folder");
    PopupAdd(kLocationType, "Decode/Encode to the same folder");
    PopupAdd(kLocationType, "Always use folder");
    // The three location entries are stored as 0, 1 and 2, the last matching kAlwaysUseFolder.
    PopupSelect(kLocationType, LUserSettingGet(kCrypto, "OutputLocationType", 0));
    SetItemText(kFolder, StoredText(kCrypto, "OutputLocation"));

    ListSetColumns(kExtensions, {{"Extension", 15, LListColumnText, true}}, nullptr);
    const std::string ignoreList = StoredText(kCrypto, "CompressionIgnoreList");
    // Splits the stored list at blanks. Each call copies one word into word and returns how far to
    // advance, so ".zip .gz" gives the rows ".zip" and ".gz". An empty word is not added.
    for (const char* at = ignoreList.c_str(); *at != '\0';) {
        char word[LTextBufferSize];
        at += LParseGetToWhiteSpaceAndSkipIt(at, word);
        if (*word != '\0') {
            ListAddRow(kExtensions, word);
        }
    }

    // kChanged reaches Command, which does nothing more for it but runs RefreshControls first, so
    // Add and Remove follow the field and the selection.
    NotifyOnEdit(kExtensions, kChanged);
    NotifyOnEdit(kExtension, kChanged);
    SetTooltips({
        {kCipher, "Encryption method to use - BlowFish or Des"},
        {kLocationType, "Where encrypted/decrypted files will be saved"},
        {kFolder, "The specific folder to save the encrypted/decrypted files"},
        {kBrowse, "Browse to locate the folder the save the encrypted/decrypted files"},
    });
}

void LPreferencesGeneralPage::RefreshControls() {
    const bool fixedFolder = PopupGetSelection(kLocationType) == kAlwaysUseFolder;
    EnableItem(kFolder, fixedFolder);
    EnableItem(kBrowse, fixedFolder);
    EnableItem(kAdd, !GetItemText(kExtension).empty());
    EnableItem(kRemove, ListGetSelectedCount(kExtensions) > 0);
}

void LPreferencesGeneralPage::Command(int id) {
    // Refresh runs before the action on every command, kChanged notifications included.
    RefreshControls();
    switch (id) {
        case kBrowse:
            BrowseFolder();
            break;
        case kAdd:
            AddExtension();
            break;
        case kRemove:
            RemoveExtensions();
            break;
        case kEmailSettings:
            EmailSettingsAndTest(this);
            break;
        case kTestEmail:
            SendTestEmailCommand(this);
            break;
        default:
            break;
    }
}

void LPreferencesGeneralPage::BrowseFolder() {
    std::string folder = StoredText(kSettings, "LastAlwaysLocation");
    if (!LFolderChoose(this, folder, "Select output location")) {
        return;
    }
    SetItemText(kFolder, folder);
    // The browsed folder is remembered at once, even if the window is later cancelled; the field
    // itself is stored only on OK.
    LUserSettingSet(kSettings, "LastAlwaysLocation", folder);
}

void LPreferencesGeneralPage::AddExtension() {
    // Lowercased first, so ".ZIP" and ".zip" end up as the same row.
    const std::string text = LowerCase(GetItemText(kExtension));
    if (text.empty()) {
        return;
    }
    // Text equal to a row, such as ".zip" while ".zip" is listed, is dropped and the field is
    // cleared.
    for (int row = 0; row < ListGetCount(kExtensions); ++row) {
        if (ListGetText(kExtensions, row, 0) == text) {
            SetItemText(kExtension, "");
            return;
        }
    }
    const size_t dot = text.rfind('.');
    // Keeps the text from the last dot on, or adds a dot. "archive.tar.gz" gives ".gz" and "zip"
    // gives ".zip". "txt." gives ".", which the next line rejects because nothing follows the dot.
    const std::string entry = dot != std::string::npos ? text.substr(dot) : "." + text;
    const bool invalid = dot != std::string::npos ? AllBlank(entry.substr(1)) : AllBlank(text);
    if (invalid) {
        ShowBubbleTip(kExtension, kInvalidExtension);
        return;
    }
    ListAddRow(kExtensions, entry);
    SetItemText(kExtension, "");
    RefreshControls();
}

void LPreferencesGeneralPage::RemoveExtensions() {
    // row advances only past unselected rows, because removing a row moves the next one into its
    // index. The loop ends when no selection is left.
    for (int row = 0; ListGetSelectedCount(kExtensions) > 0;) {
        if (ListIsSelected(kExtensions, row)) {
            ListRemoveRow(kExtensions, row);
        } else {
            ++row;
        }
    }
    RefreshControls();
}

bool LPreferencesGeneralPage::CheckFixedFolder(const std::string& folder) {
    if (folder.empty()) {
        LMessageBoxError(this, "Please specify output folder", "Error");
        return false;
    }
    std::string cleaned;
    // A name the cleaner rejects is refused, and so is one with no "/" or "\" such as "output";
    // "/home/me/out" passes.
    if (!LFileNameClean(folder, cleaned) || folder.find_first_of("/\\") == std::string::npos) {
        LMessageBoxError(this, "Please specify valid output folder", "Error");
        return false;
    }
    if (LFolderExists(folder)) {
        return true;
    }
    const int answer = LMessageBoxThreeButtons(
        this, "Folder for output file does not exist. Do you wish to create the folder?",
        kLMessageBoxCaption, "Create", "Cancel", "No");
    // Only the OK answer tries to create the folder, and the Other answer explains why the page
    // stays. Any other answer keeps the page open without a message.
    if (answer == kLCommandOK) {
        if (LFolderCreate(folder)) {
            return true;
        }
        LMessageBoxError(this, "Folder for output file could not be created.");
    } else if (answer == kLCommandOther) {
        LMessageBoxError(this,
                         "Folder for output file does not exist, please specify a valid folder.");
    }
    return false;
}

std::string LPreferencesGeneralPage::IgnoreListText() const {
    std::string list;
    for (int row = 0; row < ListGetCount(kExtensions); ++row) {
        // Every row is followed by one space, so ".zip" and ".gz" give ".zip .gz ", the form
        // InitDialog splits again.
        list += ListGetText(kExtensions, row, 0) + " ";
    }
    return list;
}

bool LPreferencesGeneralPage::EvOK() {
    std::string folder = GetItemText(kFolder);
    const int cipher = PopupGetSelection(kCipher);
    const int type = PopupGetSelection(kLocationType);
    // Nothing is stored when the fixed folder fails its checks, so a refused OK leaves all four
    // settings as they were.
    if (type == kAlwaysUseFolder) {
        if (!CheckFixedFolder(folder)) {
            return false;
        }
    } else {
        // For the other location types the stored folder is emptied, not kept.
        folder.clear();
    }
    LUserSettingSet(kSettings, "CryptoAlg", cipher);
    LUserSettingSet(kCrypto, "OutputLocationType", type);
    LUserSettingSet(kCrypto, "OutputLocation", folder);
    LUserSettingSet(kCrypto, "CompressionIgnoreList", IgnoreListText());
    return true;
}

void LPreferencesGeneralPage::EvHelp() {
    LOpenHelpTopic(LHelpTopic::kGeneral);
}
