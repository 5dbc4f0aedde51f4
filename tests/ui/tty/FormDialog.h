/*
 * Test dialog for terminal forms that puts one control of each kind on a form. Layout places every
 * control at an offset from x and y. InitDialog then gives the controls their starting values.
 * RefreshControls and Command keep the enabled state of some controls in step with the others.
 * EvOK decides whether the dialog may close. Values reads the whole model back as one line, and
 * the refreshes and okPresses counters let tests see how often the hooks ran.
 */
#pragma once

#include "LDialog.h"
#include "LFileChooser.h"
#include "LLayout.h"
#include "LMessageBox.h"

#include <string>

// A dialog with every kind of input control a terminal form asks, declared as the program's
// dialogs are: labels beside or above their fields, a radio group in a group box, a check box
// whose RefreshControls enables a field, a list with an action that opens a chooser and one
// that is enabled only while rows are selected, and an EvOK that refuses an empty name with a
// bubble tip and the name "box" with a message box.
class FormDialog : public LDialog {
public:
    // Control ids. kSelectionChanged is not a control: it is the id the list is given through
    // NotifyOnEdit, and Command treats it as "the list's selection changed".
    enum : int {
        kName = 101,
        kTo = 102,
        kBody = 103,
        kSecret = 104,
        kSlow = 105,
        kFast = 106,
        kProxy = 107,
        kProxyLabel = 108,
        kProxyHost = 109,
        kCipherLabel = 110,
        kCipher = 111,
        kRows = 112,
        kAdd = 113,
        kRemove = 114,
        kSelectionChanged = 1000,
    };

    // The dialog is 440 wide and 590 high, titled "Form Test", and its controls are placed by
    // Layout.
    FormDialog() : LDialog(LDialogTemplate{440, 590, "Form Test", 0, &Layout}) {}

    // Every rectangle is relative to x and y, so the same form can stand alone at 0, 0 or sit
    // lower on a page. The standard buttons go at y + 560, inside the 590 height, and only when
    // standardButtons is set.
    static void Layout(LWindow& w, int x, int y, bool standardButtons) {
        LLayoutStaticText(w, -1, "Name:", LTextAlignment::Left, {x + 18, y + 14, 90, 18});
        LLayoutEditField(w, kName, x + 114, y + 14, 300);
        LLayoutStaticText(w, -1, "Recipient:", LTextAlignment::Left, {x + 18, y + 46, 90, 18});
        LLayoutComboBox(w, kTo, x + 114, y + 46, 300);
        LLayoutStaticText(w, -1, "Body:", LTextAlignment::Left, {x + 18, y + 78, 300, 18});
        LLayoutMultiLineEdit(w, kBody, {x + 18, y + 100, 400, 80});
        LLayoutStaticText(w, -1, "Secret:", LTextAlignment::Left, {x + 18, y + 190, 90, 18});
        LLayoutPasswordField(w, kSecret, x + 114, y + 190, 300);
        LLayoutGroupBox(w, -1, "Speed", {x + 18, y + 220, 400, 80});
        LLayoutRadioButton(w, kSlow, "Slow", {x + 30, y + 240, 300, 20});
        LLayoutRadioButton(w, kFast, "Fast", {x + 30, y + 266, 300, 20});
        LLayoutCheckBox(w, kProxy, "Use a proxy", {x + 18, y + 310, 400, 20});
        LLayoutStaticText(w, kProxyLabel, "Proxy host:", LTextAlignment::Left,
                          {x + 40, y + 340, 100, 18});
        LLayoutEditField(w, kProxyHost, x + 150, y + 340, 260);
        LLayoutStaticText(w, kCipherLabel, "Cipher:", LTextAlignment::Left,
                          {x + 18, y + 370, 90, 18});
        LLayoutPopupMenu(w, kCipher, x + 114, y + 370, 300);
        LLayoutStaticText(w, -1, "Rows:", LTextAlignment::Left, {x + 18, y + 400, 300, 18});
        LLayoutListView(w, kRows, {x + 18, y + 420, 400, 100});
        LLayoutPushButton(w, kAdd, "Add File...", {x + 18, y + 530, 150, 20});
        LLayoutPushButton(w, kRemove, "Remove Selected", {x + 180, y + 530, 150, 20});
        if (standardButtons) {
            LLayoutStandardButtons(w, x, y + 560, 440);
        }
    }

    // Slow starts checked, so Values reports speed=slow until Fast is chosen. Remove starts
    // disabled because no row is selected yet.
    void InitDialog() override {
        SetItemText(kName, "Ann");
        ComboAddItem(kTo, "a@b.test");
        ComboAddItem(kTo, "c@d.test");
        SetItemText(kTo, "a@b.test");
        SetItemText(kBody, "Hello\nthere");
        SetChecked(kSlow, true);
        PopupAdd(kCipher, "Blowfish");
        PopupAdd(kCipher, "Des");
        PopupSelect(kCipher, 0);
        ListAddRow(kRows, "first.txt");
        ListAddRow(kRows, "second.txt");
        NotifyOnEdit(kRows, kSelectionChanged);
        EnableItem(kRemove, false);
    }

    // The proxy label and the proxy host field are both enabled exactly when the check box is
    // ticked. Each call adds one to refreshes.
    void RefreshControls() override {
        EnableItem(kProxyLabel, IsChecked(kProxy));
        EnableItem(kProxyHost, IsChecked(kProxy));
        ++refreshes;
    }

    void Command(int id) override {
        // Ticking or unticking the proxy box refreshes right away, so the proxy host becomes
        // enabled or disabled before the next field is reached.
        if (id == kProxy) {
            RefreshControls();
        } else if (id == kAdd) {
            std::string path;
            std::string folder;
            // The path is added only when the chooser reports success. A cancelled chooser leaves
            // the list unchanged.
            if (LFileChooseOpen(this, path, "Select file", folder, {kLFilterAllFiles}, "*")) {
                ListAddRow(kRows, path);
            }
        } else if (id == kRemove) {
            // Rows are walked from last to first so that a removal never shifts a row still to be
            // visited. With rows 0 and 1 both selected, going forward would move row 1 to index 0
            // after the first removal, and it would be skipped.
            for (int row = ListGetCount(kRows) - 1; row >= 0; --row) {
                if (ListIsSelected(kRows, row)) {
                    ListRemoveRow(kRows, row);
                }
            }
            // No row is selected after the removal, so this disables Remove again.
            EnableItem(kRemove, ListGetSelectedCount(kRows) > 0);
        } else if (id == kSelectionChanged) {
            EnableItem(kRemove, ListGetSelectedCount(kRows) > 0);
        }
    }

    // The press is counted before the checks, so refused presses count too. An empty name followed
    // by a valid one leaves okPresses at 2.
    bool EvOK() override {
        ++okPresses;
        if (GetItemText(kName).empty()) {
            ShowBubbleTip(kName, "Please enter a name.\nAny name will do.", "Name Required");
            return false;
        }
        if (GetItemText(kName) == "box") {
            LMessageBoxError(this, "A name cannot be \"box\"");
            return false;
        }
        return true;
    }

    // The values as one line: what the form left in the model.
    std::string Values() const {
        // Newlines become '|' so the report stays on one line: "Hello\nthere" becomes
        // "Hello|there".
        std::string body = GetItemText(kBody);
        for (char& c : body) {
            c = c == '\n' ? '|' : c;
        }
        std::string rows;
        for (int row = 0; row < ListGetCount(kRows); ++row) {
            rows += (row == 0 ? "" : ",") + ListGetText(kRows, row, 0);
        }
        // Fast is tested before Slow, and "none" is reported when neither is checked. The proxy
        // flag is printed as 0 or 1, and the cipher as its selected index.
        return "name=" + GetItemText(kName) + " to=" + GetItemText(kTo) + " body=" + body +
               " secret=" + GetPasswordText(kSecret) + " speed=" +
               (IsChecked(kFast)   ? "fast"
                : IsChecked(kSlow) ? "slow"
                                   : "none") +
               " proxy=" + std::to_string(IsChecked(kProxy)) + ":" + GetItemText(kProxyHost) +
               " cipher=" + std::to_string(PopupGetSelection(kCipher)) + " rows=" + rows +
               " oks=" + std::to_string(okPresses);
    }

    int refreshes = 0;
    int okPresses = 0;
};
