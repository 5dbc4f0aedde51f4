/*
 * Pushes the model's state for one control onto the Qt widget made for it. LQtApplyControl sets
 * the font first, then the kind-specific state, then geometry, tooltip, enabled state and
 * visibility. Each setter is skipped when the widget already shows the value, and the whole update
 * runs under a signal blocker. The widget must be the type LQtMakeControlWidget creates for the
 * same control kind, because ApplyKind casts without checking.
 */
#include "LQtControlWidget.h"

#include "LQtGeometry.h"
#include "LQtIcon.h"
#include "LQtListView.h"
#include "LQtTabControl.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr double kSmallFontScale = 0.85;

Qt::Alignment LabelAlignment(LTextAlignment alignment) {
    switch (alignment) {
        case LTextAlignment::Centre:
            return Qt::AlignHCenter | Qt::AlignTop;
        case LTextAlignment::Right:
            return Qt::AlignRight | Qt::AlignTop;
        case LTextAlignment::Left:
            break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

void ApplyFont(QWidget& widget, LFontStyle style) {
    // The font is derived from the parent's font, not the widget's own, so repeated applies don't
    // compound. A Small control under a 10 pt parent gets 8.5 pt every time, not 8.5 and then 7.2.
    QFont font = widget.parentWidget() != nullptr ? widget.parentWidget()->font() : widget.font();
    if (style == LFontStyle::Bold) {
        font.setBold(true);
    } else if (style == LFontStyle::Small) {
        font.setPointSizeF(font.pointSizeF() * kSmallFontScale);
    }
    if (widget.font() != font) {
        widget.setFont(font);
    }
}

void ApplyLabel(QLabel& label, const LControl& control) {
    label.setAlignment(LabelAlignment(control.alignment));
    const QString text = LQtString(control.text);
    if (label.text() != text) {
        label.setText(text);
    }
    QPalette palette = label.palette();
    // The channels are 16-bit and the colour is opaque. Without a control colour, the label falls
    // back to the default palette's window text.
    const QColor colour = control.hasTextColour
                              ? QColor::fromRgba64(control.textColour.red, control.textColour.green,
                                                   control.textColour.blue)
                              : QPalette().color(QPalette::WindowText);
    // Only the Active and Inactive groups are recoloured, so a disabled label keeps the style's
    // disabled colour.
    palette.setColor(QPalette::Active, QPalette::WindowText, colour);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    label.setPalette(palette);
}

void ApplyLineEdit(QLineEdit& edit, const LControl& control) {
    const QString text = LQtString(control.text);
    if (edit.text() != text) {
        edit.setText(text);
    }
    edit.setPlaceholderText(LQtString(control.emptyText));
}

void ApplyMultiLineEdit(QPlainTextEdit& edit, const LControl& control) {
    const QString text = LQtString(control.text);
    if (edit.toPlainText() != text) {
        edit.setPlainText(text);
    }
    edit.setPlaceholderText(LQtString(control.emptyText));
}

// The icon of an icon button, as large as the button leaves room for above its title, at most
// 32 pixels.
void ApplyIcon(QToolButton& button, const LControl& control) {
    constexpr int kLargest = 32;
    constexpr int kSmallest = 16;
    constexpr int kMargins = 12;
    // The room is the control's height minus the title line and the margins. For example, 60 - 16
    // - 12 gives 32, while 40 - 16 - 12 gives 12, which is clamped up to 16.
    const int room = control.rect.height - button.fontMetrics().height() - kMargins;
    const int side = std::clamp(room, kSmallest, kLargest);
    button.setIconSize(QSize(side, side));
    const QString name = LQtString(control.icon);
    // The icon name is remembered as a widget property, so the theme icon is loaded again only
    // when the name changes.
    if (button.property("zelIcon").toString() != name) {
        button.setProperty("zelIcon", name);
        button.setIcon(LQtThemeIcon(control.icon));
    }
}

void ApplyButton(QAbstractButton& button, const LControl& control) {
    // A help button keeps the "?" it was made with.
    if (!control.isHelp) {
        button.setText(LQtString(control.text));
    }
    if (control.kind == LControlKind::CheckBox || control.kind == LControlKind::RadioButton) {
        button.setCheckable(true);
        // Only a value of 1 checks the box; any other value clears it.
        button.setChecked(control.value == 1);
    } else if (auto* push = qobject_cast<QPushButton*>(&button); push != nullptr) {
        push->setDefault(control.isDefault);
    } else if (auto* tool = qobject_cast<QToolButton*>(&button); tool != nullptr) {
        ApplyIcon(*tool, control);
    }
}

void ApplyItems(QComboBox& combo, const LControl& control) {
    QStringList items;
    for (const std::string& item : control.items) {
        items << LQtString(item);
    }
    QStringList shown;
    for (int index = 0; index < combo.count(); ++index) {
        shown << combo.itemText(index);
    }
    // The list is rebuilt only when it differs, because clearing it also drops the current item.
    // The steps after this set the text or selection again.
    if (shown != items) {
        combo.clear();
        combo.addItems(items);
    }
}

void ApplyComboBox(QComboBox& combo, const LControl& control) {
    ApplyItems(combo, control);
    // Only ComboBox widgets are made editable and take the control's text. PopupMenu widgets
    // follow the selection index.
    if (combo.isEditable()) {
        const QString text = LQtString(control.text);
        if (combo.currentText() != text) {
            combo.setEditText(text);
        }
        combo.lineEdit()->setPlaceholderText(LQtString(control.emptyText));
    } else if (combo.currentIndex() != control.selection) {
        combo.setCurrentIndex(control.selection);
    }
}

void ApplyProgressBar(QProgressBar& bar, const LControl& control) {
    // A range of 0 to 0 is Qt's busy display.
    bar.setRange(0, control.indeterminate ? 0 : 100);
    if (!control.indeterminate) {
        bar.setValue(control.value);
    }
}

// Each cast relies on the widget having been made by LQtMakeControlWidget for this same kind.
void ApplyKind(QWidget& widget, const LControl& control) {
    switch (control.kind) {
        case LControlKind::StaticText:
            ApplyLabel(static_cast<QLabel&>(widget), control);
            break;
        case LControlKind::EditField:
        case LControlKind::PasswordField:
            ApplyLineEdit(static_cast<QLineEdit&>(widget), control);
            break;
        case LControlKind::MultiLineEdit:
            ApplyMultiLineEdit(static_cast<QPlainTextEdit&>(widget), control);
            break;
        case LControlKind::PushButton:
        case LControlKind::CheckBox:
        case LControlKind::RadioButton:
            ApplyButton(static_cast<QAbstractButton&>(widget), control);
            break;
        case LControlKind::GroupBox:
            static_cast<QGroupBox&>(widget).setTitle(LQtString(control.text));
            break;
        case LControlKind::PopupMenu:
        case LControlKind::ComboBox:
            ApplyComboBox(static_cast<QComboBox&>(widget), control);
            break;
        case LControlKind::ListView:
            static_cast<LQtListView&>(widget).Apply(control);
            break;
        case LControlKind::ProgressBar:
            ApplyProgressBar(static_cast<QProgressBar&>(widget), control);
            break;
        case LControlKind::TabControl:
            static_cast<LQtTabControl&>(widget).Apply(control);
            break;
        case LControlKind::Separator:
            break;
    }
}

}  // namespace

void LQtApplyControl(QWidget& widget, const LControl& control, bool shown, bool enabled) {
    // While blocked, setText, setPlainText and setCurrentIndex emit no signals, so a model update
    // is not reported back to the model as user input.
    const QSignalBlocker quiet(&widget);
    ApplyFont(widget, control.font);
    ApplyKind(widget, control);
    QRect rect = LQtRect(control.rect);
    // A height of 0 means the widget's natural height, capped by its maximum height. A progress
    // bar, for example, stays at the 16 pixels its creator allows.
    if (rect.height() == 0) {
        rect.setHeight(std::min(widget.sizeHint().height(), widget.maximumHeight()));
    }
    if (widget.geometry() != rect) {
        widget.setGeometry(rect);
    }
    // A list view keeps its current tooltip unless the control supplies one.
    if (control.kind != LControlKind::ListView || !control.tooltip.empty()) {
        widget.setToolTip(LQtString(control.tooltip));
    }
    widget.setEnabled(enabled);
    widget.setVisible(shown);
}
