/*
 * Lays out and runs the password page of the encrypt wizard. InitDialog hands both fields and
 * their two result texts to the strength meter, which reports edits back through Command.
 * RefreshControls enables Next only while the two fields match and neither is empty. EvOK repeats
 * that check with a message, so the page cannot be left with an empty or mismatched password. The
 * kept password is read again on every refresh, meter report and OK.
 */
#include "LEncryptPasswordPage.h"

#include "LCommand.h"
#include "LHelpTopics.h"
#include "LLayout.h"
#include "LMessageBox.h"
#include "LOpenHelpTopic.h"

void DlgGendlgENCRYPTPASSWORD(LWindow& window, int x, int y, bool /*standardButtons*/) {
    const LTextAlignment left = LTextAlignment::Left;
    LLayoutStaticText(window, LEncryptPasswordPage::kIntro,
                      "Enter the password to encrypt the data. Keep in mind that longer passwords "
                      "mean strong protection. Adding numbers and symbols will also increase the "
                      "protection.",
                      left, {x + 18, y + 14, 648, 128});
    LLayoutStaticText(window, -1, {}, left, {x + 18, y + 154, 321, 18});
    LLayoutStaticText(window, LEncryptPasswordPage::kStrength, {}, left,
                      {x + 345, y + 154, 321, 32});
    LLayoutStaticText(window, LEncryptPasswordPage::kPasswordLabel, "Password/Key:", left,
                      {x + 18, y + 217, 315, 18});
    LLayoutPasswordField(window, LEncryptPasswordPage::kPassword, x + 342, y + 215, 324);
    LLayoutStaticText(window, LEncryptPasswordPage::kConfirmationLabel,
                      "Confirm password/Key:", left, {x + 18, y + 249, 315, 18});
    LLayoutPasswordField(window, LEncryptPasswordPage::kConfirmation, x + 342, y + 247, 324);
    LLayoutStaticText(window, -1, {}, left, {x + 18, y + 279, 321, 18});
    LLayoutStaticText(window, LEncryptPasswordPage::kMatch, {}, left, {x + 345, y + 279, 321, 32});
}

void LEncryptPasswordPage::InitDialog() {
    // The meter watches kPassword and kConfirmation and writes its ratings into kStrength and
    // kMatch. It notifies the page with LStrengthMeter::kCommand, which Command handles.
    meter.Attach(*this, kPassword, kStrength, kConfirmation, kMatch, LStrengthMeter::kCommand);
}

void LEncryptPasswordPage::Command(int id) {
    if (id == LStrengthMeter::kCommand) {
        meter.Update();
        password = GetPasswordText(kPassword);
    }
}

void LEncryptPasswordPage::RefreshControls() {
    password = GetPasswordText(kPassword);
    const std::string confirmation = GetPasswordText(kConfirmation);
    // Example: "abc" and "abc" enable Next; "abc" and "abd", or either field empty, disable it.
    EnableItem(kLCommandNext,
               !password.empty() && !confirmation.empty() && password == confirmation);
}

bool LEncryptPasswordPage::EvOK() {
    const std::string confirmation = GetPasswordText(kConfirmation);
    password = GetPasswordText(kPassword);
    // Emptiness is tested before equality, so a single empty field gets the enter-password message
    // rather than the mismatch one.
    if (password.empty() || confirmation.empty()) {
        LMessageBoxError(&TopLevel(), "Please enter your password");
        return false;
    }
    if (password != confirmation) {
        LMessageBoxError(&TopLevel(), "Passwords do not match");
        return false;
    }
    return true;
}

void LEncryptPasswordPage::EvHelp() {
    LOpenHelpTopic(LHelpTopic::kEncryptPassword);
}
