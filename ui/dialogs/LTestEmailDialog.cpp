/*
 * Builds and runs the "Send Test Email To..." dialog. DlgGendlgTESTEMAIL lays out a label, an
 * address field and a separator, plus the standard buttons when asked, all offset by x and y. The
 * dialog's template uses that layout, and OK stores the field's text in address.
 */
#include "LTestEmailDialog.h"

#include "LEmailAddressList.h"
#include "LHelpTopics.h"
#include "LLayout.h"
#include "LOpenHelpTopic.h"

namespace {

enum Ids {
    kAddress = 101,
    kAddressLabel = 102,
};

}  // namespace

void DlgGendlgTESTEMAIL(LWindow& window, int x, int y, bool standardButtons) {
    LLayoutStaticText(window, kAddressLabel, "Email:", LTextAlignment::Left,
                      {x + 18, y + 16, 243, 18});
    LLayoutEditField(window, kAddress, x + 270, y + 14, 252);
    LLayoutSeparator(window, x + 18, y + 46, 504);
    if (standardButtons) {
        LLayoutStandardButtons(window, x, y + 56, 540);
    }
}

LTestEmailDialog::LTestEmailDialog()
    : LDialog(LDialogTemplate{540, 92, "Send Test Email To...", 0, DlgGendlgTESTEMAIL}) {}

bool LTestEmailDialog::EvOK() {
    address = GetItemText(kAddress);
    // address is stored before the check, so it holds the rejected text too. Returning false keeps
    // the dialog open, with the tip on the field.
    if (!LEmailAddressListIsValid(address)) {
        ShowBubbleTip(kAddress, "Please enter a valid email address.");
        return false;
    }
    return true;
}

void LTestEmailDialog::EvHelp() {
    LOpenHelpTopic(LHelpTopic::kTestEmail);
}
