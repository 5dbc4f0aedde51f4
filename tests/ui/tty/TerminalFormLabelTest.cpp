#include "FormDialog.h"
#include "LLayout.h"
#include "LTerminalFormLabel.h"
#include "LWindow.h"

#include <gtest/gtest.h>

namespace {

class Declared : public LWindow {
public:
    Declared(int x, int y) { FormDialog::Layout(*this, x, y, true); }
};

}  // namespace

// Wherever the layout is placed (a stand-alone dialog at 0, 0 or a page below a header), a
// field takes the text beside it, else the one above it; a check box and a radio button their
// own title, the radio group its group box.
TEST(TerminalFormLabel, FieldsAreLabelledByTheTextBesideOrAboveThem) {
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{14, 54}}) {
        const Declared window(x, y);
        struct Case {
            int id;
            const char* label;
        };
        for (const Case& c :
             {Case{FormDialog::kName, "Name"}, Case{FormDialog::kTo, "Recipient"},
              Case{FormDialog::kBody, "Body"}, Case{FormDialog::kSecret, "Secret"},
              Case{FormDialog::kFast, "Fast"}, Case{FormDialog::kProxy, "Use a proxy"},
              Case{FormDialog::kProxyHost, "Proxy host"}, Case{FormDialog::kCipher, "Cipher"},
              Case{FormDialog::kRows, "Rows"}}) {
            EXPECT_EQ(LTerminalFormLabel(window, *window.FindControl(c.id)), c.label)
                << c.id << " at " << x << "," << y;
        }
        EXPECT_EQ(LTerminalFormGroupLabel(window, *window.FindControl(FormDialog::kSlow)), "Speed");
    }
}

// A text above a field with another control between them, or beside it, labels that control,
// not the field; the field falls back to the innermost group box around it, then to its help
// tag.
TEST(TerminalFormLabel, ATextAboveAnotherControlIsNotTheFieldsLabel) {
    LWindow window;
    LLayoutGroupBox(window, -1, "Outer", {0, 0, 500, 500});
    LLayoutStaticText(window, -1, "Heading:\n", LTextAlignment::Left, {18, 10, 300, 18});
    LLayoutCheckBox(window, 1, "", {18, 30, 300, 20});
    LLayoutEditField(window, 2, 18, 60, 300);
    LLayoutGroupBox(window, -1, "Inner", {10, 100, 400, 100});
    LLayoutEditField(window, 3, 20, 150, 300);
    LLayoutEditField(window, 4, 600, 600, 100);
    window.SetTooltips({{4, "What goes here"}});
    // "Suffix:" labels the field beside it, so the list below has only its group box.
    LLayoutGroupBox(window, -1, "Ignored suffixes", {0, 700, 500, 200});
    LLayoutStaticText(window, -1, "Suffix:", LTextAlignment::Left, {18, 720, 100, 18});
    LLayoutEditField(window, 5, 120, 718, 100);
    LLayoutListView(window, 6, {18, 750, 400, 100});
    EXPECT_EQ(LTerminalFormLabel(window, *window.FindControl(1)), "Heading");
    EXPECT_EQ(LTerminalFormLabel(window, *window.FindControl(2)), "Outer");
    EXPECT_EQ(LTerminalFormLabel(window, *window.FindControl(3)), "Inner");
    EXPECT_EQ(LTerminalFormLabel(window, *window.FindControl(4)), "What goes here");
    EXPECT_EQ(LTerminalFormLabel(window, *window.FindControl(5)), "Suffix");
    EXPECT_EQ(LTerminalFormLabel(window, *window.FindControl(6)), "Ignored suffixes");
}

// Of two texts to the left in the same row the nearer one labels the field; a hidden text
// labels nothing.
TEST(TerminalFormLabel, TheNearestShownTextOnTheLeftWins) {
    LWindow window;
    LLayoutStaticText(window, -1, "Section", LTextAlignment::Left, {0, 10, 80, 18});
    LLayoutStaticText(window, -1, "Port:", LTextAlignment::Right, {90, 10, 60, 18});
    LLayoutEditField(window, 1, 155, 8, 60);
    LLayoutStaticText(window, 9, "Hidden:", LTextAlignment::Left, {90, 40, 60, 18});
    LLayoutEditField(window, 2, 155, 40, 60);
    window.ShowItem(9, false);
    EXPECT_EQ(LTerminalFormLabel(window, *window.FindControl(1)), "Port");
    EXPECT_EQ(LTerminalFormLabel(window, *window.FindControl(2)), "");
}
