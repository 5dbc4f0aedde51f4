/*
 * The hash validation dialog: the user picks a file by typing, browsing or dropping it, chooses
 * MD5, SHA-1 or Tiger by radio button, and either creates or validates a hash. Both Create and
 * Validate read the fields, check the path with ReadFileField (which may ask before a large file),
 * then run the digest under a progress window with RunDigest. Create shows the result and offers
 * the clipboard; Validate compares it with the typed hash, ignoring ASCII letter case. Only the
 * last browsed folder is kept between openings.
 */
#include "LChecksumDialog.h"

#include "LFileChooser.h"
#include "LHelpTopics.h"
#include "LLayout.h"
#include "LMessageBox.h"
#include "LOpenHelpTopic.h"
#include "LProcessRunAsDialog.h"
#include "LUIHost.h"
#include "LUserSettings.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace {

using enum LChecksumDialog::Ids;

// Decimal, not 100 MiB: a file of exactly this many bytes is hashed without a question.
constexpr long long kLargeFileLimit = 100000000;
// The fields are read as the fixed text buffers the checks were made for.
constexpr size_t kFieldBytes = 259;
// Title of every bubble tip this dialog shows about its fields.
constexpr const char* kTipTitle = "ZEL Encryption";

const std::vector<LTooltip> kTooltips = {
    {kHash, "The checksum/hash value supplied with the file"},
    {kFile, "The file you wish to compare the checksum/hash to"},
    {kBrowse, "Browse for the file to check"},
    {kMD5, "Generate a MD5 checksum"},
    {kSHA1, "Generate a SHA-1 hash"},
    {kTiger, "Generate a Tiger Tree hash"},
    {kValidate, "Generate the hash and compare it to the selected file"},
};

// Equal when only the case of ASCII letters differs; nothing is trimmed.
bool SameHash(const std::string& typed, const std::string& digest) {
    // Different lengths can never match, so a typed hash with a trailing space fails at once.
    if (typed.size() != digest.size()) {
        return false;
    }
    for (size_t i = 0; i < typed.size(); ++i) {
        unsigned char a = static_cast<unsigned char>(typed[i]);
        unsigned char b = static_cast<unsigned char>(digest[i]);
        // Only 'A' to 'Z' are folded, so "AB12" equals "ab12", while bytes outside ASCII must
        // match exactly.
        if (a >= 'A' && a <= 'Z') {
            a = static_cast<unsigned char>(a - 'A' + 'a');
        }
        if (b >= 'A' && b <= 'Z') {
            b = static_cast<unsigned char>(b - 'A' + 'a');
        }
        if (a != b) {
            return false;
        }
    }
    return true;
}

// Examples: "/a/b.txt" gives "/a", "/b.txt" gives "/", and "b.txt", which has no slash, gives an
// empty string.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return {};
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace

// Every rectangle is offset by (x, y), so the same layout can be placed inside a larger window;
// the standard buttons sit below the second separator, 540 points wide.
void DlgGendlgCHECKSUM(LWindow& window, int x, int y, bool standardButtons) {
    LLayoutStaticText(window, kHashLabel, "Hash:", LTextAlignment::Left, {x + 18, y + 16, 63, 18});
    LLayoutEditField(window, kHash, x + 90, y + 14, 432);
    LLayoutStaticText(window, kFileLabel, "Filename:", LTextAlignment::Left,
                      {x + 18, y + 48, 63, 18});
    LLayoutEditField(window, kFile, x + 90, y + 46, 387);
    LLayoutPushButton(window, kBrowse, "...", {x + 486, y + 46, 36, 20});
    LLayoutGroupBox(window, -1, "What type of hash are you validating", {x + 18, y + 78, 502, 116});
    LLayoutRadioButton(window, kMD5, "MD5 hash", {x + 30, y + 112, 478, 20});
    LLayoutRadioButton(window, kSHA1, "SHA-1 hash", {x + 30, y + 138, 478, 20});
    LLayoutRadioButton(window, kTiger, "Tiger Tree hash", {x + 30, y + 164, 478, 20});
    LLayoutSeparator(window, x + 18, y + 204, 504);
    LLayoutPushButton(window, kValidate, "Validate", {x + 18, y + 214, 249, 20});
    LLayoutPushButton(window, kCreate, "Create hash", {x + 273, y + 214, 249, 20});
    LLayoutSeparator(window, x + 18, y + 246, 504);
    if (standardButtons) {
        LLayoutStandardButtons(window, x, y + 256, 540);
    }
}

LChecksumDialog::LChecksumDialog()
    : LDialog(LDialogTemplate{540, 292, "Hash validation", 0, DlgGendlgCHECKSUM}) {}

// MD5 is the starting choice; AcceptDrops sends files dropped on the file field to EvDropFiles.
void LChecksumDialog::InitDialog() {
    SetChecked(kMD5, true);
    SetTooltips(kTooltips);
    AcceptDrops(kFile);
}

// Radio button clicks need no handling here, because Algorithm reads the check state only when a
// hash is run.
void LChecksumDialog::Command(int id) {
    switch (id) {
        case kBrowse:
            Browse();
            break;
        case kValidate:
            Validate();
            break;
        case kCreate:
            Create();
            break;
        default:
            break;
    }
}

void LChecksumDialog::EvHelp() {
    LOpenHelpTopic(LHelpTopic::kChecksum);
}

void LChecksumDialog::EvDropFiles(int /*id*/, const std::vector<std::string>& paths) {
    SetItemText(kFile, paths.front());
}

// When the chooser is cancelled, both the file field and the stored folder stay as they were.
void LChecksumDialog::Browse() {
    std::string folder;
    LUserSettingGet("Settings", "LastValidateFolder", "", folder);
    std::string path;
    if (!LFileChooseOpen(this, path, "Select the file to validate checksum", folder,
                         {kLFilterAllFiles}, "*")) {
        return;
    }
    SetItemText(kFile, path);
    LUserSettingSet("Settings", "LastValidateFolder", FolderOf(path));
}

// Checked in order MD5, then SHA-1; when neither is checked, Tiger is used.
LDigestAlgorithm LChecksumDialog::Algorithm() const {
    if (IsChecked(kMD5)) {
        return LDigestAlgorithm::MD5;
    }
    return IsChecked(kSHA1) ? LDigestAlgorithm::SHA1 : LDigestAlgorithm::Tiger;
}

bool LChecksumDialog::ReadFileField(std::string& path, const char* largeFileQuestion) {
    struct stat status {};
    // Any failure of stat, not only a missing file, is shown as "File does not exist".
    if (stat(path.c_str(), &status) != 0) {
        ShowBubbleTip(kFile, "File does not exist", kTipTitle);
        return false;
    }
    // A folder has no hash of its own: it is refused here rather than reported as unreadable.
    if (S_ISDIR(status.st_mode)) {
        ShowBubbleTip(kFile, "This is a folder; please choose a file", kTipTitle);
        return false;
    }
    // The comparison is strictly greater: a file of 100000000 bytes goes on without asking, while
    // 100000001 bytes leads to the question, and the user's answer becomes the result.
    if (static_cast<long long>(status.st_size) > kLargeFileLimit) {
        return LMessageBoxTwoButtons(this, largeFileQuestion, kLMessageBoxCaption, "Continue",
                                     "Cancel");
    }
    return true;
}

// Algorithm() is read both for the digest function and for the progress title, so both follow the
// radio button checked at this moment.
bool LChecksumDialog::RunDigest(const std::string& path, bool validate, LDigestProcess& run) {
    run.path = path;
    run.validate = validate ? 1 : 0;
    run.digestFunction = LDigestFunction(Algorithm());
    if (ProcessRunAsDialog(this, LDigestProcessTitle(Algorithm(), validate), run) !=
        LProcessResultSuccess) {
        return false;
    }
    // readError holds an errno value; strerror turns it into the reason shown after the path.
    if (run.readError != 0) {
        LMessageBoxError(this,
                         "Could not read \"" + path + "\": " + std::strerror(run.readError) + ".");
        return false;
    }
    return true;
}

void LChecksumDialog::Create() {
    // The field is cut to kFieldBytes bytes before it is checked or used as a path.
    std::string path = GetItemText(kFile).substr(0, kFieldBytes);
    if (path.empty()) {
        ShowBubbleTip(kFile, "Please specify input file", kTipTitle);
        return;
    }
    if (!ReadFileField(path,
                       "WARNING:\nA hash can take a long time to create with large "
                       "files.\nDo you wish to continue?")) {
        return;
    }
    LDigestProcess run;
    if (!RunDigest(path, false, run)) {
        return;
    }
    // Copy to Clipboard puts the hash on the host clipboard; with either button the hash also goes
    // into the hash field.
    if (LMessageBoxTwoButtons(this, std::string("Calculated hash is: \n") + run.result,
                              "Hash Calculated", "Copy to Clipboard", "OK")) {
        LUIHostCurrent().SetClipboardText(run.result);
    }
    SetItemText(kHash, run.result);
}

// The file field is checked before the hash field, so with both empty only the file tip is shown.
void LChecksumDialog::Validate() {
    const std::string typed = GetItemText(kHash).substr(0, kFieldBytes);
    std::string path = GetItemText(kFile).substr(0, kFieldBytes);
    if (path.empty()) {
        ShowBubbleTip(kFile, "Please specify input file", kTipTitle);
        return;
    }
    if (typed.empty()) {
        ShowBubbleTip(kHash, "Please enter checksum for validation", kTipTitle);
        return;
    }
    if (!ReadFileField(path,
                       "WARNING:\nLarge files can take a long time to validate.\nDo you "
                       "wish to continue?")) {
        return;
    }
    LDigestProcess run;
    if (!RunDigest(path, true, run)) {
        return;
    }
    if (SameHash(typed, run.result)) {
        LMessageBoxInfo(this, "Hash is valid");
    } else {
        LMessageBoxError(this, "Hash is not valid");
    }
}

// The dialog lives on the stack for the whole modal run; its result is not used.
void ShowChecksumDialog(LWindow* parent) {
    LChecksumDialog dialog;
    dialog.DoModal(parent);
}
