/*
 * Builds and drives the encrypted-email dialog: the layout function places the controls,
 * InitDialog fills them from the user settings and from the fields the object kept, and Command
 * handles the attachment list's buttons. OK reads the controls into an LEmailMessageText and hands
 * it to Submit, which checks it, writes the message text file and the recipient history, and
 * stores the path, cipher and compression for the flow to read through the getters. Because Submit
 * keeps the cut To, subject and body even when it refuses, the next opening shows what the user
 * last typed.
 */
#include "LEncryptEmailDialog.h"

#include "LCommaSeparatedListIteratorTemplate.h"
#include "LCommand.h"
#include "LEmailAddressList.h"
#include "LFileChooser.h"
#include "LFileIO.h"
#include "LHelpTopics.h"
#include "LLayout.h"
#include "LMessageBox.h"
#include "LOpenHelpTopic.h"
#include "LTextBuffer.h"
#include "LUTF8.h"
#include "LUserSettings.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {

using enum LEncryptEmailDialog::Ids;

// A command id outside the layout's ids (101 to 110), registered with NotifyOnEdit on the list, so
// Command can tell the list's change notice apart from a button.
constexpr int kSelectionChanged = 1000;

constexpr const char* kCaption = "Zel";
constexpr const char* kUseClientAccount = "Use account from your email client";

const LDialogTemplate kTemplate{540, 646, "Encrypt E-mail", 0, DlgGendlgENCRYPTEMAIL};

// Returns the text as far as the bounded copy fits it into a buffer of LTextBufferSize bytes;
// shorter text comes back whole.
std::string Cut(const std::string& text) {
    char buffer[LTextBufferSize];
    const size_t length = LUTF8CopyBounded(buffer, sizeof buffer, text.c_str());
    return std::string(buffer, length);
}

// Case-insensitive, so two spellings of a path that differ only in letter case count as the same
// row.
bool SameText(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

bool IsFolder(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

void DlgGendlgENCRYPTEMAIL(LWindow& window, int x, int y, bool standardButtons) {
    LLayoutStaticText(window, -1, "From:", LTextAlignment::Left, {x + 18, y + 14, 90, 18});
    LLayoutEditField(window, kFrom, x + 114, y + 14, 408);
    LLayoutStaticText(window, -1, "To:", LTextAlignment::Left, {x + 18, y + 46, 90, 18});
    LLayoutComboBox(window, kTo, x + 114, y + 46, 408);
    LLayoutStaticText(window, -1, "Subject:", LTextAlignment::Left, {x + 18, y + 78, 90, 18});
    LLayoutEditField(window, kSubject, x + 114, y + 78, 408);
    LLayoutStaticText(window, -1, "E-mail body:", LTextAlignment::Left, {x + 18, y + 110, 504, 18});
    LLayoutMultiLineEdit(window, kBody, {x + 18, y + 136, 504, 160});
    LLayoutStaticText(window, -1, "Attached files:", LTextAlignment::Left,
                      {x + 18, y + 306, 504, 18});
    LLayoutListView(window, kList, {x + 18, y + 332, 504, 160});
    LLayoutPushButton(window, kAdd, "Add Attachment(s)...", {x + 18, y + 502, 249, 20});
    LLayoutPushButton(window, kRemove, "Remove Selected", {x + 273, y + 502, 249, 20});
    LLayoutStaticText(window, -1, "Other Options", LTextAlignment::Left,
                      {x + 18, y + 534, 135, 18});
    LLayoutSeparator(window, x + 153, y + 534, 369);
    LLayoutStaticText(window, kCipherLabel, "Crypto algorithm:", LTextAlignment::Left,
                      {x + 18, y + 546, 162, 18});
    LLayoutPopupMenu(window, kCipher, x + 180, y + 544, 342);
    LLayoutCheckBox(window, kCompress, "Compress files before encrypting.",
                    {x + 18, y + 574, 504, 20});
    LLayoutSeparator(window, x + 18, y + 600, 504);
    if (standardButtons) {
        LLayoutStandardButtons(window, x, y + 610, 540);
    }
}

// Only the initial attachments are taken here; the other kept fields start empty until SetFields
// or Submit fills them.
LEncryptEmailDialog::LEncryptEmailDialog(std::vector<std::string> initialAttachments)
    : LDialog(kTemplate), initial(std::move(initialAttachments)) {}

void LEncryptEmailDialog::SetFields(const std::string& toText, const std::string& subjectText,
                                    const std::string& bodyText) {
    to = toText;
    subject = subjectText;
    body = bodyText;
}

// UseMAPI defaults to true, so with no stored value the client's account is used and the reply
// address is never read.
bool LEncryptEmailDialog::SenderText(std::string& sender) {
    if (LUserSettingGet("Email", "UseMAPI", true)) {
        sender = kUseClientAccount;
        return true;
    }
    LUserSettingGet("Email", "ReplyToEmail", "", sender);
    if (sender.empty()) {
        sender = "Please specify \"From\" value in \"Default Reply Email\" field in Email Settings";
        return false;
    }
    return true;
}

void LEncryptEmailDialog::InitDialog() {
    ListSetColumns(kList, {{"Filename", 53, LListColumnText, true}}, nullptr);
    SetTooltips({
        {kFrom, "Email address of the person sending this email, normally yourself"},
        {kTo, "Email address of the person you are sending to"},
        {kSubject, "Descriptive subject for the email"},
        {kBody, "Main text for the email"},
        {kList, "A list of files attached to the email"},
        {kAdd, "Attach a file to the email"},
        {kRemove, "Remove the selected file from being attached to the email"},
    });
    EnableItem(kFrom, true);
    std::string sender;
    // With no reply address there is no sender to offer, so the refusal text is shown and the
    // dialog closes as cancelled before anything else is filled.
    if (!SenderText(sender)) {
        LMessageBoxError(this, sender, kCaption);
        Close(kLCommandCancel);
        return;
    }
    SetItemText(kFrom, sender);
    // The system's account cannot be edited here.
    EnableItem(kFrom, sender != kUseClientAccount);
    SetItemEmptyText(kSubject, "Note: Subject will not be encrypted");
    // The controls are made anew on every opening, so the list is told again each time.
    NotifyOnEdit(kList, kSelectionChanged);
    // Nothing is selected yet; the list's change notice turns Remove on once rows are selected.
    EnableItem(kRemove, false);
    std::string history;
    LUserSettingGet("Settings", "LastEmails", "", history);
    // The To box offers each comma-separated address of the stored history, in the order
    // StoreRecipients wrote them, latest first.
    for (LCommaSeparatedListIteratorTemplate<char> it(history.c_str()); !it.IsAtEnd(); it.Next()) {
        ComboAddItem(kTo, it.GetItem().c_str());
    }
    // Empty paths are skipped; these rows are not run through IsListed.
    for (const std::string& path : initial) {
        if (!path.empty()) {
            ListAddRow(kList, path);
        }
    }
    PopupClear(kCipher);
    PopupAdd(kCipher, "Blowfish");
    PopupAdd(kCipher, "Des");
    // The popup's order matters: index 0 is Blowfish and 1 is Des, the stored CryptoAlg defaults
    // to 0, and the flow maps 1 to DES and anything else to Blowfish.
    PopupSelect(kCipher, LUserSettingGet("Settings", "CryptoAlg", 0));
    // Compression is not remembered between openings; it starts off each time.
    SetChecked(kCompress, false);
    SetItemText(kTo, to);
    SetItemText(kSubject, subject);
    SetItemText(kBody, body);
}

void LEncryptEmailDialog::Command(int id) {
    if (id == kAdd) {
        AddFiles();
    } else if (id == kRemove) {
        RemoveSelected();
    } else if (id == kSelectionChanged) {
        // Remove is enabled just while at least one row is selected.
        EnableItem(kRemove, ListGetSelectedCount(kList) > 0);
    }
}

void LEncryptEmailDialog::AddFiles() {
    std::string folder;
    LUserSettingGet("Settings", "LastAttachmentsFolder", "", folder);
    std::vector<std::string> files;
    // Cancelling the chooser adds nothing; the start folder is read from LastAttachmentsFolder but
    // not written back here.
    if (!LFileChooseOpenMultiple(this, files, "Select file(s)", folder, {kLFilterAllFiles}, "")) {
        return;
    }
    for (const std::string& path : files) {
        // Each chosen file is added at most once: files already listed, or lying inside a listed
        // folder, are left out.
        if (!path.empty() && !IsListed(path)) {
            ListAddRow(kList, path);
        }
    }
}

bool LEncryptEmailDialog::IsListed(const std::string& path) const {
    const int count = ListGetCount(kList);
    for (int row = 0; row < count; ++row) {
        const std::string listed = ListGetText(kList, row, 0);
        if (SameText(listed, path)) {
            return true;
        }
        // Only rows shorter than path can contain it, so stat runs on those alone. Example: row
        // /home/u/docs is a folder and path /home/u/docs/a.txt begins with /home/u/docs/, so the
        // file counts as listed; the added slash keeps /home/u/docs2/b from matching.
        if (listed.size() < path.size() && IsFolder(listed)) {
            const std::string prefix = listed.ends_with('/') ? listed : listed + '/';
            if (prefix.size() <= path.size() && SameText(prefix, path.substr(0, prefix.size()))) {
                return true;
            }
        }
    }
    return false;
}

void LEncryptEmailDialog::RemoveSelected() {
    // Walks from the last row down, so removing a row never shifts the rows still to be checked.
    for (int row = ListGetCount(kList) - 1; row >= 0; --row) {
        if (ListIsSelected(kList, row)) {
            ListRemoveRow(kList, row);
        }
    }
    // While rows remain, Remove keeps its state; it is turned off here only when the list is
    // empty.
    if (ListGetCount(kList) == 0) {
        EnableItem(kRemove, false);
    }
}

// Returning false keeps the dialog open, with what the user typed, after the refusal has been
// shown.
bool LEncryptEmailDialog::EvOK() {
    LEmailMessageText message;
    message.from = GetItemText(kFrom);
    message.to = GetItemText(kTo);
    message.subject = GetItemText(kSubject);
    message.body = GetItemText(kBody);
    const int count = ListGetCount(kList);
    for (int row = 0; row < count; ++row) {
        message.attachments.push_back(ListGetText(kList, row, 0));
    }
    // The popup index and checkbox are passed as read; Submit stores them only when the file is
    // written.
    const std::string refusal = Submit(message, PopupGetSelection(kCipher), IsChecked(kCompress));
    if (!refusal.empty()) {
        LMessageBoxError(this, refusal, kCaption);
        return false;
    }
    return true;
}

std::string LEncryptEmailDialog::Submit(const LEmailMessageText& message, int cipher,
                                        bool compressFiles) {
    // Kept before any check, so even a refused message reappears on the next opening; the kept
    // values are cut, while the checks below use the whole text.
    from = Cut(message.from);
    to = Cut(message.to);
    subject = Cut(message.subject);
    body = Cut(message.body);
    if (message.to.empty()) {
        return "Please specify \"To\" value";
    }
    if (!LEmailAddressListIsValid(message.to)) {
        return "Please specify a valid \"To\" email address";
    }
    if (message.body.empty()) {
        return "Please specify message body";
    }
    std::string path;
    // Creates the message text file and sets path to it; when it cannot be opened nothing further
    // is stored.
    LFileDescriptor file = LEmailMessageFileCreate(path);
    if (!file.IsOpen()) {
        return "Internal Error occured";
    }
    // The fields as kept, so the file says what the dialog shows again; the message whole.
    LEmailMessageText kept = message;
    kept.from = from;
    kept.to = to;
    kept.subject = subject;
    // The attachments are stored before the write, so they are set even when writing fails, unlike
    // messagePath, algorithm and compress.
    attachments = message.attachments;
    // The history is written once the checks pass and a file exists, before the file's content is
    // written.
    StoreRecipients(message.to);
    // On a failed write the file is unlinked, so no partial message text file is left behind.
    if (!LFileWriteString(file.Get(), LEmailMessageCompose(kept))) {
        unlink(path.c_str());
        return "Internal Error occured";
    }
    // Set only on success; the flow reads these through the getters after OK.
    messagePath = path;
    algorithm = cipher;
    compress = compressFiles;
    return {};
}

std::vector<std::string> LEncryptEmailDialog::RecipientsUsed() const {
    std::vector<std::string> used;
    if (FindControl(kTo) == nullptr) {
        // Sent without being shown: the box would have listed the history.
        std::string history;
        LUserSettingGet("Settings", "LastEmails", "", history);
        for (LCommaSeparatedListIteratorTemplate<char> it(history.c_str()); !it.IsAtEnd();
             it.Next()) {
            used.emplace_back(it.GetItem().c_str());
        }
        return used;
    }
    // The box's items as InitDialog loaded them from the history; typed text that is not an item
    // is not among them.
    const int count = ComboGetCount(kTo);
    for (int index = 0; index < count; ++index) {
        used.push_back(ComboGetItem(kTo, index));
    }
    return used;
}

// Puts toText first and keeps every older entry that differs from it exactly. Example: To b@x with
// the list a@x,b@x stores b@x,a@x. The comparison is case-sensitive, so B@x and b@x are both kept.
void LEncryptEmailDialog::StoreRecipients(const std::string& toText) const {
    std::string history = toText;
    for (const std::string& item : RecipientsUsed()) {
        if (item != toText) {
            history += "," + item;
        }
    }
    LUserSettingSet("Settings", "LastEmails", history);
}

void LEncryptEmailDialog::EvHelp() {
    LOpenHelpTopic(LHelpTopic::kEncryptEmail);
}
