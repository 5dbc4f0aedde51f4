#pragma once

#include "LDialog.h"

#include <string>

// Layout of the "Send Test Email To..." dialog, 540 x 92 points.
void DlgGendlgTESTEMAIL(LWindow& window, int x, int y, bool standardButtons);

// Asks where the test message goes; OK only with a valid address list.
class LTestEmailDialog : public LDialog {
public:
    LTestEmailDialog();

    const std::string& Address() const { return address; }

    bool EvOK() override;
    void EvHelp() override;

private:
    std::string address;
};
