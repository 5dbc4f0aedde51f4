/*
 * Runs the interactive decryption of one container. It chooses the container when no path was
 * given, refuses a wrong extension or an unreadable container, then settles and tests the password
 * and settles the destination. It runs the decryption under a progress dialog and afterwards
 * offers to extract a restored archive. Every refusal passes through Failed and Shown, so a box
 * appears only when showsResult is set, while a cancellation returns LCommandOutcome::Cancel and
 * shows nothing. The extraction's losses join the run's leftOut and failedCount before
 * LDecryptResult judges the run.
 */
#include "LDecryptFlow.h"

#include "LCommandPassword.h"
#include "LContainerProbe.h"
#include "LDecryptProcess.h"
#include "LFileChooser.h"
#include "LMessageBox.h"
#include "LOutputLocation.h"
#include "LPath.h"
#include "LProcessRunAsDialog.h"
#include "LUserSettings.h"
#include "LZipExtract.h"

#include <sys/stat.h>

#include <utility>

namespace {

// The outcome's text, and what it lists, in a message box when the flow shows its results.
LCommandOutcome Shown(LWindow* parent, LCommandOutcome outcome, bool showsResult) {
    // Without showsResult the outcome is only returned; the message is built only when a box is
    // shown.
    if (!showsResult) {
        return outcome;
    }
    std::string message = outcome.text;
    for (const std::string& line : outcome.leftOut) {
        message += "\n" + line;
    }
    // Only a success gets the info box; every other status, usage or incomplete included, gets the
    // error box.
    if (outcome.status == LExitSuccess) {
        LMessageBoxInfo(parent, message, "Decryption Successful");
    } else {
        LMessageBoxError(parent, message);
    }
    return outcome;
}

LCommandOutcome Failed(LWindow* parent, const std::string& message, bool showsResult) {
    return Shown(parent, {message, LExitFailed}, showsResult);
}

bool ChooseContainer(LWindow* parent, std::string& path) {
    std::string folder;
    LUserSettingGet("Settings", "LastInputFolder", "", folder);
    return LFileChooseOpen(parent, path, "Select file to decrypt", folder, {kLFilterZel}, "zel");
}

bool HoldsArchive(const std::string& destination) {
    struct stat status {};
    const std::string archive = LPathAppend(destination, "crypted.zip");
    // The && order means an empty destination is never probed, and lstat does not follow a link,
    // so a link named crypted.zip is not offered for extraction.
    return !destination.empty() && lstat(archive.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// After a finished run: the offer to extract "crypted.zip"; false when its extraction was
// cancelled.
bool OfferExtraction(LWindow* parent, const std::string& destination,
                     std::vector<std::string>& leftOut) {
    if (!HoldsArchive(destination)) {
        return true;
    }
    if (!LMessageBoxTwoButtons(parent,
                               "Some of the files were compressed before encryption.  would you "
                               "like to extract them now?",
                               kLMessageBoxCaption, "Decompress", "Leave Compressed")) {
        return true;
    }
    // Declining the offer counts as done; only a cancelled extraction turns into the flow's
    // cancellation.
    return LZipExtract(parent, LPathAppend(destination, "crypted.zip"), destination, leftOut);
}

}  // namespace

LCommandOutcome LDecryptFlow(LWindow* parent, std::string path, bool canAsk, bool showsResult) {
    // A given path skips the chooser; an empty one cancelled in the chooser ends the flow
    // silently.
    if (path.empty() && !ChooseContainer(parent, path)) {
        return LCommandOutcome::Cancel();
    }
    if (!LContainerTestExtension(path)) {
        return Failed(parent, "Not a valid ZEL or CRY file", showsResult);
    }
    std::string reason;
    if (!LContainerProbe(path, reason)) {
        return Failed(parent, reason, showsResult);
    }
    LCryptData data;
    data.containerPath = path;
    // The folder is stored before the password step, so the chooser starts there next time even
    // when this run is cancelled.
    LUserSettingSet("Settings", "LastInputFolder", LPathGetFolder(path));
    // A declined password dialog is a cancellation, not an error, and shows nothing.
    if (!LCommandSettlePassword(data.password, false, canAsk)) {
        return LCommandOutcome::Cancel();
    }
    // The password is tested against the container before any destination is asked, so a wrong one
    // costs no folder choice.
    if (!LContainerTestPassword(path, data.password.c_str())) {
        return Failed(parent, "Invalid Password", showsResult);
    }
    // A setting the program does not know leaves the destination to the run, which asks.
    data.destination = LOutputDestination(path, true);
    if (LOutputLocationSetting() == LOutputLocation::Ask &&
        !LOutputAskDestination(parent, data.destination)) {
        return LCommandOutcome::Cancel();
    }
    LDecryptProcess run{&data};
    const LProcessResult result = ProcessRunAsDialog(parent, "Decrypting files", run);
    if (result == LProcessResultSuccess) {
        // What the extraction could not write counts with what the run could not.
        const size_t before = data.leftOut.size();
        if (!OfferExtraction(parent, data.destination, data.leftOut)) {
            return LCommandOutcome::Cancel();
        }
        // Example: a run that left out 2 paths, followed by an extraction that left out 3, gives
        // before 2 and a size of 5, so failedCount grows by 3.
        data.failedCount += static_cast<uint32_t>(data.leftOut.size() - before);
    }
    LCommandOutcome outcome(LDecryptResult(result, data, kLDecryptFlowWording));
    // A cancelled outcome returns without a box even when showsResult is set.
    if (outcome.Cancelled()) {
        return outcome;
    }
    // Left-out lines are attached only for a finished run; otherwise the outcome keeps what
    // LDecryptResult gave.
    if (result == LProcessResultSuccess) {
        outcome.leftOut = data.leftOut;
    }
    return Shown(parent, std::move(outcome), showsResult);
}
