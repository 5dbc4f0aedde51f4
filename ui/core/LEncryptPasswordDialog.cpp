/*
 * Asks for a new password and its confirmation in a fixed layout. While the user types, a strength
 * meter rates the password and reports whether the confirmation matches. EvOK checks the two
 * fields and stores the password. The meter is attached in InitDialog, after the template's layout
 * has made the controls it reads.
 */
#include "LEncryptPasswordDialog.h"

#include "LHelpTopics.h"
#include "LLayout.h"
#include "LMessageBox.h"
#include "LOpenHelpTopic.h"

namespace {

// Ids of the controls the meter and EvOK reach; -1 marks labels nobody looks up.
enum Ids {
    kStrength = 101,
    kPassword = 102,
    kPasswordLabel = 103,
    kConfirmation = 104,
    kConfirmationLabel = 105,
    kMatch = 106,
};

}  // namespace

// Rows are placed from the origin: password field at y + 58, confirmation at y + 90, match text at
// y + 122 and separator at y + 148. The standard buttons at y + 158 are 20 high, so they end at
// 178, inside the 194-point template height.
void DlgGendlgCRYPTOENCRYPTPASSWORD(LWindow& window, int x, int y, bool standardButtons) {
    const LTextAlignment left = LTextAlignment::Left;
    LLayoutStaticText(window, -1, {}, left, {x + 18, y + 14, 249, 18});
    // Left empty here; the meter fills it. It is 32 high, so a two-line rating fits.
    LLayoutStaticText(window, kStrength, {}, left, {x + 273, y + 14, 249, 32});
    LLayoutStaticText(window, kPasswordLabel, "Password:", left, {x + 18, y + 60, 243, 18});
    LLayoutPasswordField(window, kPassword, x + 270, y + 58, 252);
    LLayoutStaticText(window, kConfirmationLabel, "Confirm:", left, {x + 18, y + 92, 243, 18});
    LLayoutPasswordField(window, kConfirmation, x + 270, y + 90, 252);
    LLayoutStaticText(window, -1, {}, left, {x + 18, y + 122, 249, 18});
    LLayoutStaticText(window, kMatch, {}, left, {x + 273, y + 122, 249, 18});
    LLayoutSeparator(window, x + 18, y + 148, 504);
    if (standardButtons) {
        LLayoutStandardButtons(window, x, y + 158, 540);
    }
}

LEncryptPasswordDialog::LEncryptPasswordDialog(const std::string& title)
    : LDialog(LDialogTemplate{540, 194, title, 0, DlgGendlgCRYPTOENCRYPTPASSWORD}) {}

void LEncryptPasswordDialog::InitDialog() {
    SetTooltips({
        {kPassword, "Password for the encrypted file"},
        {kConfirmation, "Confirm the password to ensure you did not make any typos"},
    });
    // The meter reads both password fields, writes its rating into kStrength and the match state
    // into kMatch, and is woken by the command id passed last.
    meter.Attach(*this, kPassword, kStrength, kConfirmation, kMatch, LStrengthMeter::kCommand);
}

void LEncryptPasswordDialog::Command(int id) {
    if (id == LStrengthMeter::kCommand) {
        // Any other command id falls through, so the OK, Cancel and Help buttons are not handled
        // here.
        meter.Update();
    }
}

bool LEncryptPasswordDialog::EvOK() {
    // Stored before it is checked, so after a rejected OK the field holds text that was never
    // accepted.
    password = GetPasswordText(kPassword);
    // Tested before the match, so an empty password with an empty confirmation reports emptiness
    // rather than passing as a match.
    if (password.empty()) {
        LMessageBoxError(this, "Empty passwords are not allowed.", kLMessageBoxCaption);
        return false;
    }
    if (password != GetPasswordText(kConfirmation)) {
        LMessageBoxError(this, "Passwords do not match.", kLMessageBoxCaption);
        return false;
    }
    return true;
}

void LEncryptPasswordDialog::EvHelp() {
    LOpenHelpTopic(LHelpTopic::kCryptoEncryptPassword);
}
