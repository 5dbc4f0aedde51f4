#pragma once

#include "LDialog.h"

// Layout of the Email Settings dialog, 720 x 430 points.
void DlgGendlgEMAIL(LWindow& window, int x, int y, bool standardButtons);

// How mail leaves the computer (sendmail, an SMTP server, or directly to the recipients) and
// the user's own address. Shows the stored settings (after the first-use defaults) and saves
// them on OK once they hold together.
class LEmailSettingsDialog : public LDialog {
public:
    LEmailSettingsDialog();

    void InitDialog() override;
    void RefreshControls() override;
    void Command(int id) override;
    bool EvOK() override;

private:
    // The first failed check of the server fields shows its tip; false then.
    bool CheckServerFields();
    void SaveSendMethod();
};

// Runs the dialog on parent; true when it ended with OK (and saved).
bool ShowEmailSettingsDialog(LWindow* parent);
