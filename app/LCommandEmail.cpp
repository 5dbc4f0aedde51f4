/*
 * Turns an email command into the encrypt-email flow. It tidies the attachment list, reads the
 * message text from a file or from standard input, and fills the dialog's fields. With -send it
 * then submits those fields without showing the dialog; otherwise it runs the dialog loop. Either
 * way the command ends with one stderr line and an exit status chosen from how the flow ended, and
 * writes no result text.
 */
#include "LCommandEmail.h"

#include "LCommandPassword.h"
#include "LCommandPaths.h"
#include "LEncryptEmailFlow.h"
#include "LFileIO.h"
#include "LTempFile.h"

#include <unistd.h>

namespace {

// The whole of the message file, or of standard input for "-"; false when it cannot be read.
bool ReadMessage(const std::string& path, std::string& text) {
    // "-" reads from standard input, which is read but not closed, since the process still holds
    // it.
    const bool standardInput = path == "-";
    const int fd = standardInput ? STDIN_FILENO : LFileOpenRead(path);
    if (fd < 0) {
        return false;
    }
    char buffer[8192];
    ssize_t count = 0;
    while ((count = read(fd, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<size_t>(count));
    }
    if (!standardInput) {
        close(fd);
    }
    // read returns 0 at the end of the file and -1 on an error, so a loop stopped by an error
    // leaves count negative and the message counts as unreadable even when some text was already
    // appended.
    return count == 0;
}

// Gives an outcome with no result text and with line as its only stderr line.
LCommandOutcome Said(LExitStatus status, std::string line) {
    LCommandOutcome outcome("", status);
    outcome.leftOut.push_back(std::move(line));
    return outcome;
}

LCommandOutcome Ended(LEncryptEmailEnd end, const std::string& to) {
    switch (end) {
        case LEncryptEmailEnd::Sent:
            return Said(LExitSuccess, "The encrypted e-mail was sent to " + to + ".");
        case LEncryptEmailEnd::Cancelled:
            return Said(LExitStopped, "No e-mail was sent: cancelled.");
        // Any end other than sent or cancelled counts as a failure.
        default:
            return Said(LExitFailed, "No e-mail was sent.");
    }
}

// The dialog's OK on the filled fields, then one pass.
LCommandOutcome SendWithoutDialog(LWindow* parent, LCommandRequest& request,
                                  LEncryptEmailDialog& dialog, const std::string& body) {
    LEmailMessageText message{"", request.to, request.subject, body, request.items};
    // When SenderText returns false, message.from holds the text that is returned as the usage
    // error.
    if (!LEncryptEmailDialog::SenderText(message.from)) {
        return {message.from, LExitUsage};
    }
    const std::string refusal = dialog.Submit(message, static_cast<int>(request.data.algorithm),
                                              request.data.compress != 0);
    if (!refusal.empty()) {
        return {refusal, LExitUsage};
    }
    if (!LCommandGivenPassword(request.data.password)) {
        LTempFile unused(dialog.MessageFilePath());
        return {"Error. -send needs the password from -password or ZEL_PASSWORD.", LExitUsage};
    }
    return Ended(LEncryptEmailPass(parent, dialog, &request.data), dialog.To());
}

}  // namespace

LCommandOutcome LCommandEmail(LWindow* parent, LCommandRequest& request) {
    std::string sameName;
    if (!LCommandTidyItems(request.items, sameName)) {
        return {"Error. Two items have the same name:" + sameName + ".", LExitUsage};
    }
    std::string body;
    if (!request.messageFile.empty() && !ReadMessage(request.messageFile, body)) {
        return {"Error. Could not read message file:" + request.messageFile + ".", LExitUsage};
    }
    LEncryptEmailDialog dialog(request.items);
    dialog.SetFields(request.to, request.subject, body);
    if (request.send) {
        return SendWithoutDialog(parent, request, dialog, body);
    }
    // A password given beforehand serves every pass without the dialog.
    LCommandGivenPassword(request.data.password);
    return Ended(LEncryptEmailLoop(parent, dialog, &request.data), dialog.To());
}
