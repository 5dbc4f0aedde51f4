/*
 * The Email Settings dialog: InitDialog loads the stored send method, server, account and reply-to
 * address into the controls; RefreshControls enables the server and account fields according to
 * the chosen method and the authentication box; EvOK validates the fields for the chosen method,
 * then writes everything back to the email section of the user settings, with the password stored
 * encrypted. ShowEmailSettingsDialog runs the dialog modally and returns whether it ended with OK.
 */
#include "LEmailSettingsDialog.h"

#include "LComponentService.h"
#include "LEmailAddressList.h"
#include "LEmailDefaults.h"
#include "LEmailSettings.h"
#include "LHelpTopics.h"
#include "LLayout.h"
#include "LOpenHelpTopic.h"
#include "LSecretString.h"
#include "LUserSettings.h"

#include <string>

namespace {

using enum LEmailSettingsDialog::Ids;

// Shared by CheckServerFields and EvOK, so an invalid address gets the same tip from both paths.
const char kInvalidReplyTo[] = "Please enter a valid reply-to email address.";

// An unset key reads as an empty string.
std::string StoredText(const char* key) {
    std::string text;
    LUserSettingGet(kEmailSection, key, "", text);
    return text;
}

// An unset flag reads as false.
bool StoredFlag(const char* key) {
    return LUserSettingGet(kEmailSection, key, false);
}

}  // namespace

// Rectangles are offset by (x, y); the account fields are indented under the authentication box,
// which is indented under the SMTP radio button.
void DlgGendlgEMAIL(LWindow& window, int x, int y, bool standardButtons) {
    const LTextAlignment left = LTextAlignment::Left;
    LLayoutGroupBox(window, -1, "Send Method", {x + 18, y + 14, 682, 290});
    LLayoutRadioButton(window, kUseSendMail, "Use sendmail unix default script",
                       {x + 30, y + 48, 658, 20});
    LLayoutRadioButton(window, kUseSMTPHost, "Use SMTP to send email directly to the mail server",
                       {x + 30, y + 74, 658, 20});
    LLayoutStaticText(window, kHostLabel, "SMTP mail host:", left, {x + 57, y + 102, 321, 18});
    LLayoutEditField(window, kHost, x + 387, y + 100, 301);
    LLayoutCheckBox(window, kAuthOn, "Server requires authentication", {x + 57, y + 132, 631, 20});
    LLayoutStaticText(window, kUserNameLabel, "User Name:", left, {x + 84, y + 160, 321, 18});
    LLayoutEditField(window, kUserName, x + 414, y + 158, 274);
    LLayoutStaticText(window, kPasswordLabel, "Password:", left, {x + 84, y + 192, 321, 18});
    LLayoutPasswordField(window, kPassword, x + 414, y + 190, 274);
    LLayoutCheckBox(window, kUseSSL, "Use secure connection (SSL/TLS) if available",
                    {x + 57, y + 222, 631, 20});
    LLayoutCheckBox(window, kDownSend, "If server is down, attempt to send directly",
                    {x + 57, y + 248, 631, 20});
    LLayoutRadioButton(window, kSendDirect, "Send directly to other side (work as own SMTP server)",
                       {x + 30, y + 274, 658, 20});
    LLayoutGroupBox(window, -1, "Default Reply Email", {x + 18, y + 314, 682, 70});
    LLayoutStaticText(window, kReplyToLabel, "Default reply email:", left,
                      {x + 30, y + 350, 321, 18});
    LLayoutEditField(window, kReplyTo, x + 360, y + 348, 328);
    if (standardButtons) {
        LLayoutStandardButtons(window, x, y + 394, 720);
    }
}

LEmailSettingsDialog::LEmailSettingsDialog()
    : LDialog(LDialogTemplate{720, 430, "Email Settings", 0, DlgGendlgEMAIL}) {}

// Defaults are applied before anything is read. The send method is chosen in priority order: send
// direct, then SMTP host, then sendmail. If no flag is stored, no radio button is checked.
void LEmailSettingsDialog::InitDialog() {
    ApplyEmailDefaults();
    if (StoredFlag(kEmailSendDirect)) {
        SetChecked(kSendDirect, true);
    } else if (StoredFlag(kEmailUseSMTPHost)) {
        SetChecked(kUseSMTPHost, true);
    } else if (StoredFlag(kEmailUseSendMail)) {
        SetChecked(kUseSendMail, true);
    }
    SetItemText(kHost, StoredText(kEmailSMTPHost));
    SetChecked(kAuthOn, StoredFlag(kEmailSMTPAuthOn));
    SetItemText(kUserName, StoredText(kEmailSMTPUserName));
    // The password is read through the encrypted setting into an LSecretString rather than as
    // plain text.
    LSecretString password;
    LUserSettingGetEncrypted(kEmailSection, kEmailSMTPPassword, password);
    SetItemText(kPassword, password);
    SetChecked(kDownSend, StoredFlag(kEmailSMTPDownSend));
    SetItemText(kReplyTo, StoredText(kEmailReplyTo));
    SetChecked(kUseSSL, StoredFlag(kEmailUseSSL));
}

// Server fields follow the SMTP host button. Account fields also need the authentication box, so
// with send direct chosen and authentication checked, both groups are still disabled.
void LEmailSettingsDialog::RefreshControls() {
    const bool server = IsChecked(kUseSMTPHost);
    for (int id : {kHost, kHostLabel, kAuthOn, kUseSSL, kDownSend}) {
        EnableItem(id, server);
    }
    const bool account = server && IsChecked(kAuthOn);
    for (int id : {kUserName, kUserNameLabel, kPassword, kPasswordLabel}) {
        EnableItem(id, account);
    }
}

// Only changes that can alter the enabled state call RefreshControls.
void LEmailSettingsDialog::Command(int id) {
    switch (id) {
        case kUseSendMail:
        case kUseSMTPHost:
        case kSendDirect:
        case kAuthOn:
            RefreshControls();
            break;
        default:
            break;
    }
}

// Checks run in a fixed order and stop at the first failure: reply-to present, reply-to valid,
// then for SMTP host a mail host, and with authentication a user name and a password. Send direct
// only needs the reply-to address.
bool LEmailSettingsDialog::CheckServerFields() {
    const std::string replyTo = GetItemText(kReplyTo);
    if (replyTo.empty()) {
        ShowBubbleTip(
            kReplyTo,
            "If you choose SMTP you must enter a valid reply-to address. Enter your email address.",
            "Reply Email Required");
        return false;
    }
    if (!LEmailAddressListIsValid(replyTo)) {
        ShowBubbleTip(kReplyTo, kInvalidReplyTo);
        return false;
    }
    if (!IsChecked(kUseSMTPHost)) {
        return true;
    }
    if (GetItemText(kHost).empty()) {
        ShowBubbleTip(kHost,
                      "If you choose SMTP you must enter an SMTP mail host.\nPlease contact your "
                      "ISP if you don't know what your SMTP mail host is.",
                      "Mail host required");
        return false;
    }
    if (!IsChecked(kAuthOn)) {
        return true;
    }
    if (GetItemText(kUserName).empty()) {
        ShowBubbleTip(kUserName,
                      "If your SMTP server requires authentication,\nyou must enter an SMTP "
                      "username to connect to your server.",
                      "User Name Required");
        return false;
    }
    if (GetPasswordText(kPassword).empty()) {
        ShowBubbleTip(kPassword,
                      "If your SMTP server requires authentication,\nyou must enter a valid SMTP "
                      "password to connect to your server.",
                      "Password Required");
        return false;
    }
    return true;
}

// Host, user name and password are saved even when their fields are disabled, so switching back to
// SMTP later finds them again. The reply-to address and SSL are written by EvOK.
void LEmailSettingsDialog::SaveSendMethod() {
    LUserSettingSet(kEmailSection, kEmailUseSendMail, IsChecked(kUseSendMail));
    LUserSettingSet(kEmailSection, kEmailUseSMTPHost, IsChecked(kUseSMTPHost));
    LUserSettingSet(kEmailSection, kEmailSendDirect, IsChecked(kSendDirect));
    LUserSettingSet(kEmailSection, kEmailSMTPHost, GetItemText(kHost));
    LUserSettingSet(kEmailSection, kEmailSMTPAuthOn, IsChecked(kAuthOn));
    LUserSettingSet(kEmailSection, kEmailSMTPUserName, GetItemText(kUserName));
    LSecretString password = GetPasswordText(kPassword);
    LUserSettingSetEncrypted(kEmailSection, kEmailSMTPPassword, password);
    LUserSettingSet(kEmailSection, kEmailSMTPDownSend, IsChecked(kDownSend));
}

// A failed server check returns before anything is saved, so no setting changes.
bool LEmailSettingsDialog::EvOK() {
    const bool viaServer = IsChecked(kUseSMTPHost) || IsChecked(kSendDirect);
    if (viaServer && !CheckServerFields()) {
        return false;
    }
    SaveSendMethod();
    const std::string replyTo = GetItemText(kReplyTo);
    // With sendmail the address may stay empty, but what is given must be an address; the send
    // method is kept even when it is not.
    if (!viaServer && !replyTo.empty() && !LEmailAddressListIsValid(replyTo)) {
        ShowBubbleTip(kReplyTo, kInvalidReplyTo);
        return false;
    }
    LUserSettingSet(kEmailSection, kEmailReplyTo, replyTo);
    // Set on every OK that gets past the checks.
    LUserSettingSet(kEmailSection, kEmailSetViewed, true);
    const bool useSSL = IsChecked(kUseSSL);
    LUserSettingSet(kEmailSection, kEmailUseSSL, useSSL);
    if (useSSL) {
        // Only asked so the library is in place; the setting stands either way.
        LComponentProvide("openssl");
    }
    return true;
}

void LEmailSettingsDialog::EvHelp() {
    LOpenHelpTopic(LHelpTopic::kEmailSettings);
}

// The result, OK or not, is what EmailSettingsAndTest loops on.
bool ShowEmailSettingsDialog(LWindow* parent) {
    LEmailSettingsDialog dialog;
    return dialog.DoModal(parent);
}
