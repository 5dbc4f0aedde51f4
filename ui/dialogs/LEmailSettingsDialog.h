#pragma once

#include "LDialog.h"

// Layout of the Email Settings dialog, 720 x 430 points.
void DlgGendlgEMAIL(LWindow& window, int x, int y, bool standardButtons);

// How mail leaves the computer (sendmail, an SMTP server, or directly to the recipients) and
// the user's own address. Shows the stored settings (after the first-use defaults) and saves
// them on OK once they hold together.
class LEmailSettingsDialog : public LDialog {
public:
    // The controls, by the ids of the layout.
    enum Ids {
        kUseSendMail = 101,
        kUseSMTPHost = 102,
        kHost = 103,
        kHostLabel = 104,
        kAuthOn = 105,
        kUserName = 106,
        kUserNameLabel = 107,
        kPassword = 108,
        kPasswordLabel = 109,
        kUseSSL = 110,
        kDownSend = 111,
        kSendDirect = 112,
        kReplyTo = 113,
        kReplyToLabel = 114,
    };

    LEmailSettingsDialog();

    void InitDialog() override;
    void RefreshControls() override;
    void Command(int id) override;
    bool EvOK() override;
    void EvHelp() override;

private:
    // The first failed check of the server fields shows its tip; false then.
    bool CheckServerFields();
    void SaveSendMethod();
};

// Runs the dialog on parent; true when it ended with OK (and saved).
bool ShowEmailSettingsDialog(LWindow* parent);
