#pragma once

#include "LCryptData.h"
#include "LEncryptEmailDialog.h"

#include <string>
#include <vector>

class LWindow;

// The notice every encrypted email carries as its body; the real message travels inside the
// attached container.
inline constexpr const char* kLEncryptedEmailNotice =
    "This is an encrypted email. Please use ZEL Encryption Software from QOR Software to decrypt "
    "and view this email's contents.";

// How one pass (from an accepted dialog to the send) or a whole flow ended.
enum class LEncryptEmailEnd {
    Sent,
    Failed,     // the encryption or the send failed
    Cancelled,  // the dialog or the password was cancelled, or a run was stopped
    Ended,      // the flow cannot go on (the zip tools are missing)
};

// One pass after the dialog's OK: the password (the job's, else asked), a private temporary
// folder, the items, the encryption under "Encrypting E-mail attachment" and the send under
// "Sending E-mail message". commandJob is the command's job record: its password serves every
// pass and a password typed here is kept in it; the attachments and the message text file are
// then encrypted where they are, and no zip tools are asked for. Without one the attachments
// are copied and the message text file moved into the temporary folder. Whatever the end,
// nothing of the pass is left: message text file, copies, container and folder are removed.
// A failed encryption is reported with its own text and nothing is sent. An attachment listed
// twice is taken once; two that share a name (or one named as the message text) fail the pass
// before the password, since restored one would overwrite the other.
LEncryptEmailEnd LEncryptEmailPass(LWindow* parent, const LEncryptEmailDialog& dialog,
                                   LCryptData* commandJob);

// The flow's loop over one dialog: shown until it is cancelled, a message is sent, or the
// flow cannot go on; a pass that failed or was stopped shows it again. Returns how the last
// pass ended: Sent, Failed when the user gave up after a failed pass, Cancelled otherwise.
LEncryptEmailEnd LEncryptEmailLoop(LWindow* parent, LEncryptEmailDialog& dialog,
                                   LCryptData* commandJob);

// The encrypted-email flow from the main window, with the given initial attachments (dropped
// files, or none).
void EncryptEmailFlow(LWindow* mainWindow, const std::vector<std::string>& initialAttachments);
