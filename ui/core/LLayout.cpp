/*
 * Declares dialog controls by appending them to a window. Each function fills an LControl's id,
 * kind, text and rectangle and hands it to AddControl, returning that reference so callers can
 * adjust the control further. A zero height leaves the size to the toolkit. Push buttons derive
 * their default, cancel or help role from the command id alone. LLayoutStandardButtons places the
 * three standard buttons from the right edge of a given width.
 */
#include "LLayout.h"

#include "LCommand.h"
#include "LWindow.h"

namespace {

// The help button is square and ignores the size it is given.
constexpr int kHelpButtonSize = 20;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 20;

// The common builder for kinds that need nothing beyond id, kind, text and rectangle.
LControl& Add(LWindow& window, int id, LControlKind kind, const std::string& text, LRect rect) {
    LControl control;
    control.id = id;
    control.kind = kind;
    control.text = text;
    control.rect = rect;
    return window.AddControl(std::move(control));
}

}  // namespace

// Written out in full because Add takes no alignment.
LControl& LLayoutStaticText(LWindow& window, int id, const std::string& text,
                            LTextAlignment alignment, LRect rect) {
    LControl control;
    control.id = id;
    control.kind = LControlKind::StaticText;
    control.text = text;
    control.alignment = alignment;
    control.rect = rect;
    return window.AddControl(std::move(control));
}

LControl& LLayoutEditField(LWindow& window, int id, int x, int y, int width) {
    // Height 0: a single-line field takes the toolkit's natural height.
    return Add(window, id, LControlKind::EditField, {}, {x, y, width, 0});
}

LControl& LLayoutPasswordField(LWindow& window, int id, int x, int y, int width) {
    return Add(window, id, LControlKind::PasswordField, {}, {x, y, width, 0});
}

LControl& LLayoutMultiLineEdit(LWindow& window, int id, LRect rect) {
    return Add(window, id, LControlKind::MultiLineEdit, {}, rect);
}

LControl& LLayoutPushButton(LWindow& window, int id, const std::string& title, LRect rect) {
    LControl control;
    control.id = id;
    control.kind = LControlKind::PushButton;
    control.text = title;
    control.rect = rect;
    // The role flags come from the id alone. Any button given the OK id becomes the default,
    // whatever its title.
    control.isDefault = id == kLCommandOK;
    control.isCancel = id == kLCommandCancel;
    control.isHelp = id == kLCommandHelp;
    if (control.isHelp) {
        // The help button shows no title, so any title passed is dropped.
        control.text.clear();
        control.rect.width = kHelpButtonSize;
        control.rect.height = kHelpButtonSize;
    }
    return window.AddControl(std::move(control));
}

LControl& LLayoutIconButton(LWindow& window, int id, const std::string& title,
                            const std::string& icon, LRect rect) {
    // Built as a push button, so the role flags and the help button's fixed size apply here too;
    // only the icon is added.
    LControl& button = LLayoutPushButton(window, id, title, rect);
    button.icon = icon;
    return button;
}

LControl& LLayoutCheckBox(LWindow& window, int id, const std::string& title, LRect rect) {
    return Add(window, id, LControlKind::CheckBox, title, rect);
}

LControl& LLayoutRadioButton(LWindow& window, int id, const std::string& title, LRect rect) {
    return Add(window, id, LControlKind::RadioButton, title, rect);
}

LControl& LLayoutGroupBox(LWindow& window, int id, const std::string& title, LRect rect) {
    return Add(window, id, LControlKind::GroupBox, title, rect);
}

LControl& LLayoutSeparator(LWindow& window, int x, int y, int width) {
    // Horizontal separators always get id -1, so they cannot be looked up later.
    return Add(window, -1, LControlKind::Separator, {}, {x, y, width, 0});
}

LControl& LLayoutVerticalSeparator(LWindow& window, int id, int x, int y, int height) {
    // A width of 1 with the given height makes it vertical; it keeps its id, unlike the horizontal
    // kind.
    return Add(window, id, LControlKind::Separator, {}, {x, y, 1, height});
}

LControl& LLayoutPopupMenu(LWindow& window, int id, int x, int y, int width) {
    return Add(window, id, LControlKind::PopupMenu, {}, {x, y, width, 0});
}

LControl& LLayoutComboBox(LWindow& window, int id, int x, int y, int width) {
    return Add(window, id, LControlKind::ComboBox, {}, {x, y, width, 0});
}

LControl& LLayoutListView(LWindow& window, int id, LRect rect) {
    return Add(window, id, LControlKind::ListView, {}, rect);
}

LControl& LLayoutProgressBar(LWindow& window, int id, int x, int y, int width) {
    return Add(window, id, LControlKind::ProgressBar, {}, {x, y, width, 0});
}

// Positions are measured from the right edge. With x 0 and width 540: Help at 18, Cancel at 308
// (ending at 408), OK at 422 (ending at 522), leaving an 18-point margin on the right.
void LLayoutStandardButtons(LWindow& window, int x, int y, int width) {
    // A zero size is enough, since LLayoutPushButton forces the help button to 20 x 20.
    LLayoutPushButton(window, kLCommandHelp, {}, {x + 18, y, 0, 0});
    LLayoutPushButton(window, kLCommandCancel, "Cancel",
                      {x + width - 232, y, kButtonWidth, kButtonHeight});
    LLayoutPushButton(window, kLCommandOK, "OK", {x + width - 118, y, kButtonWidth, kButtonHeight});
}
