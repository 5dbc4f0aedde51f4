/*
 * Runs the encrypted-email flow after the dialog's OK: LEncryptEmailLoop shows the dialog and
 * calls LEncryptEmailPass for each accepted opening. A pass checks the attachment names, gets the
 * password, makes a temporary folder, gathers the items into one LCryptData job, runs
 * LEncryptProcess on it, reports the result and hands the container to the send process. The
 * message text file and the folder are held by LTempFile and LTempFolder objects, so the early
 * returns need no cleanup of their own.
 */
#include "LEncryptEmailFlow.h"

#include "LComponentService.h"
#include "LCryptResult.h"
#include "LEmailSendProcess.h"
#include "LEncryptPasswordDialog.h"
#include "LEncryptProcess.h"
#include "LFileCopy.h"
#include "LFolderTree.h"
#include "LMessageBox.h"
#include "LPath.h"
#include "LProcessRunAsDialog.h"
#include "LTempFile.h"
#include "LTempFiles.h"

#include <sys/stat.h>
#include <algorithm>
#include <cstdio>
#include <set>

namespace {

// lstat does not follow links, so a link to a folder is handed to LFileCopy rather than
// LFolderCopyTree.
bool IsFolder(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The attachments once each, in order; false, with the name, when two different ones (or one
// and the message text) share a last component: restored, one would overwrite the other.
bool DistinctAttachments(const std::vector<std::string>& attachments,
                         const std::string& messageFile, std::vector<std::string>& distinct,
                         std::string& sameName) {
    // Seeded with the message text file's name, so an attachment named like it fails too. Example:
    // /a/x.txt and /b/x.txt fail with x.txt, while /a/x.txt listed twice is taken once. The set
    // compares names exactly, with case.
    std::set<std::string> names{LPathGetFileName(messageFile)};
    for (const std::string& path : attachments) {
        if (std::find(distinct.begin(), distinct.end(), path) != distinct.end()) {
            continue;
        }
        if (!names.insert(LPathGetFileName(path)).second) {
            sameName = LPathGetFileName(path);
            return false;
        }
        distinct.push_back(path);
    }
    return true;
}

// A copy of each attachment under its own name in folder, and the message text file moved
// there; the job encrypts the copies. False when one could not be made.
bool PlaceItems(const std::string& folder, const std::vector<std::string>& attachments,
                LTempFile& messageFile, LCryptData& job) {
    // Each copy is named by its path's last component, which DistinctAttachments made unique, so
    // no copy overwrites another.
    for (const std::string& path : attachments) {
        const std::string copy = LPathAppend(folder, LPathGetFileName(path));
        const bool copied = IsFolder(path) ? LFolderCopyTree(path, copy) : LFileCopy(path, copy);
        if (!copied) {
            job.errorText = "Could not copy \"" + path + "\".";
            return false;
        }
        job.items.push_back(copy);
    }
    const std::string moved = LPathAppend(folder, LPathGetFileName(messageFile.Path()));
    // std::rename fails when the file and the folder lie on different file systems; Release
    // follows only a successful rename, so on failure messageFile still holds the original path.
    if (std::rename(messageFile.Path().c_str(), moved.c_str()) != 0) {
        job.errorText = "Could not move \"" + messageFile.Path() + "\".";
        return false;
    }
    messageFile.Release();
    job.items.push_back(moved);
    return true;
}

// The encryption's own report: why it failed, or what it left out.
void ReportEncryption(LWindow* parent, LProcessResult result, const LCryptData& job) {
    // The result's text is always built, but shown only as an error on failure or as a warning
    // when items were left out; a clean success shows nothing.
    std::string report = LEncryptResult(result, job).text;
    for (const std::string& line : job.leftOut) {
        report += "\n" + line;
    }
    if (result == LProcessResultFailed) {
        LMessageBoxError(parent, report);
    } else if (!job.leftOut.empty()) {
        LMessageBoxWarning(parent, report);
    }
}

LEncryptEmailEnd Send(LWindow* parent, const LEncryptEmailDialog& dialog,
                      const std::string& container) {
    LEmailSendProcess record;
    SetupEmailSendProcess(record, dialog.To().c_str(), dialog.Subject().c_str(),
                          kLEncryptedEmailNotice, container.c_str());
    // Stopped means the user stopped the send; every result other than success or stopped counts
    // as failed.
    switch (ProcessRunAsDialog(parent, "Sending E-mail message", record)) {
        case LProcessResultSuccess:
            return LEncryptEmailEnd::Sent;
        case LProcessResultStopped:
            return LEncryptEmailEnd::Cancelled;
        default:
            LMessageBoxError(parent,
                             "Encryption aborted due to errors.\nPlease check email client "
                             "installation and/or email settings.");
            return LEncryptEmailEnd::Failed;
    }
}

}  // namespace

LEncryptEmailEnd LEncryptEmailPass(LWindow* parent, const LEncryptEmailDialog& dialog,
                                   LCryptData* commandJob) {
    // Removed on every way out, wherever it has been moved to by then.
    LTempFile messageFile(dialog.MessageFilePath());
    std::vector<std::string> attachments;
    std::string sameName;
    // Checked before the password, so a name clash costs the user no typing.
    if (!DistinctAttachments(dialog.Attachments(), messageFile.Path(), attachments, sameName)) {
        LMessageBoxError(parent, "Two attachments have the same name: " + sameName + ".");
        return LEncryptEmailEnd::Failed;
    }
    LCryptData job;
    // A command's job supplies the password; one typed below is written back so later passes of
    // the same loop skip the prompt.
    if (commandJob != nullptr) {
        job.password = commandJob->password;
    }
    if (job.password.empty()) {
        LEncryptPasswordDialog password("Enter Password");
        if (!password.DoModal(parent)) {
            return LEncryptEmailEnd::Cancelled;
        }
        job.password = password.Password();
        if (commandJob != nullptr) {
            commandJob->password = job.password;
        }
    }
    LTempFolder folder(LFolderCreateTemp());
    if (!folder.IsSet()) {
        LMessageBoxError(parent, "Error: Could not create temp file.");
        return LEncryptEmailEnd::Failed;
    }
    // The container lies inside the temporary folder, so it goes with it.
    job.containerPath = LPathAppend(folder.Path(), "email.zel");
    // Popup index 1 is Des; any other value, including 0, gives Blowfish.
    job.algorithm = dialog.Algorithm() == 1 ? LCipher::DES : LCipher::Blowfish;
    job.compress = dialog.Compress() ? 1 : 0;
    // With a command's job the items are encrypted where they lie, and the zip component is not
    // provided.
    if (commandJob != nullptr) {
        job.items = attachments;
        job.items.push_back(messageFile.Path());
    } else {
        if (!PlaceItems(folder.Path(), attachments, messageFile, job)) {
            ReportEncryption(parent, LProcessResultFailed, job);
            return LEncryptEmailEnd::Failed;
        }
        // Ended makes the loop return at once instead of showing the dialog again.
        if (job.compress && !LComponentProvide("infozip2")) {
            LMessageBoxButton(parent, "Zip component could not be installed.", "Compression failed",
                              "Continue");
            return LEncryptEmailEnd::Ended;
        }
    }
    LEncryptProcess run{&job};
    const LProcessResult encrypted =
        ProcessRunAsDialog(parent, "Encrypting E-mail attachment", run);
    // A stopped encryption returns without any report.
    if (encrypted == LProcessResultStopped) {
        return LEncryptEmailEnd::Cancelled;
    }
    ReportEncryption(parent, encrypted, job);
    if (encrypted != LProcessResultSuccess) {
        return LEncryptEmailEnd::Failed;
    }
    // Only a successful encryption reaches the send.
    return Send(parent, dialog, job.containerPath);
}

LEncryptEmailEnd LEncryptEmailLoop(LWindow* parent, LEncryptEmailDialog& dialog,
                                   LCryptData* commandJob) {
    bool failed = false;
    while (dialog.DoModal(parent)) {
        const LEncryptEmailEnd end = LEncryptEmailPass(parent, dialog, commandJob);
        // failed reflects only the latest pass: a Failed pass followed by a Cancelled one returns
        // Cancelled once the user closes the dialog.
        if (end == LEncryptEmailEnd::Sent || end == LEncryptEmailEnd::Ended) {
            return end;
        }
        failed = end == LEncryptEmailEnd::Failed;
    }
    return failed ? LEncryptEmailEnd::Failed : LEncryptEmailEnd::Cancelled;
}

void EncryptEmailFlow(LWindow* mainWindow, const std::vector<std::string>& initialAttachments) {
    LEncryptEmailDialog dialog(initialAttachments);
    // The outcome is not used; the pass has already shown every message.
    LEncryptEmailLoop(mainWindow, dialog, nullptr);
}
