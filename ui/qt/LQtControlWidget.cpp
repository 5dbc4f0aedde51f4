/*
 * Creates the Qt widget for each model control kind and wires its user signals back to the owning
 * LWindow. Edits, clicks, popup choices, row selections, column resizes, file drops and tab
 * changes each call the matching owner.User... method and then the done callback. The lambdas hold
 * owner by reference, so the LWindow must outlive the widget. Each connection uses the widget as
 * its context, so it is dropped along with the widget. LQtApplyControl sets the widgets' contents
 * afterwards.
 */
#include "LQtControlWidget.h"

#include "LQtListView.h"
#include "LQtTabControl.h"
#include "LWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <string>
#include <utility>

namespace {

using Done = std::function<void()>;

// This is also the cap that LQtApplyControl uses when a control's declared height is 0.
constexpr int kProgressBarHeight = 16;

QWidget* MakeLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    // Control text is shown literally, never as rich text, and wraps inside the control's
    // rectangle.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QWidget* MakeLineEdit(const LControl& control, LWindow& owner, QWidget* parent, Done done) {
    auto* edit = new QLineEdit(parent);
    if (control.kind == LControlKind::PasswordField) {
        edit->setEchoMode(QLineEdit::Password);
    }
    // textEdited fires only for typing, not for setText, so model updates don't loop back. The
    // text reaches the model before done runs.
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [&owner, id = control.id, done = std::move(done)](const QString& text) {
                         owner.UserSetText(id, text.toStdString());
                         done();
                     });
    return edit;
}

QWidget* MakeMultiLineEdit(const LControl& control, LWindow& owner, QWidget* parent, Done done) {
    auto* edit = new QPlainTextEdit(parent);
    // textChanged also fires for setPlainText, and the signal blocker in LQtApplyControl is what
    // stops model updates echoing back.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit,
                     [edit, &owner, id = control.id, done = std::move(done)] {
                         owner.UserSetText(id, edit->toPlainText().toStdString());
                         done();
                     });
    return edit;
}

// The round help button: a question mark in a circle.
QPushButton* MakeHelpButton(QWidget* parent) {
    auto* button = new QPushButton(QStringLiteral("?"), parent);
    button->setStyleSheet(
        QStringLiteral("QPushButton { border: 1px solid palette(mid); border-radius: 10px;"
                       " background: palette(button); font-weight: bold; padding: 0; }"
                       "QPushButton:pressed { background: palette(mid); }"));
    return button;
}

// A large button with its icon above its title, which reads as the button's name.
QToolButton* MakeIconButton(QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

QWidget* MakeButton(const LControl& control, LWindow& owner, QWidget* parent, Done done) {
    QAbstractButton* button = nullptr;
    switch (control.kind) {
        case LControlKind::CheckBox:
            button = new QCheckBox(parent);
            break;
        case LControlKind::RadioButton: {
            auto* radio = new QRadioButton(parent);
            // The model keeps one radio group per window.
            radio->setAutoExclusive(false);
            button = radio;
            break;
        }
        default:
            // A push button with an icon becomes a tool button showing its icon above its title.
            if (!control.icon.empty()) {
                button = MakeIconButton(parent);
                break;
            }
            button = control.isHelp ? MakeHelpButton(parent) : new QPushButton(parent);
            // Without auto-default, the Enter key goes only to the button that ApplyButton marks
            // as default, not to whichever push button has focus.
            static_cast<QPushButton*>(button)->setAutoDefault(false);
    }
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [&owner, id = control.id, done = std::move(done)] {
                         owner.UserClick(id);
                         done();
                     });
    return button;
}

QWidget* MakeComboBox(const LControl& control, LWindow& owner, QWidget* parent, Done done) {
    auto* combo = new QComboBox(parent);
    const int id = control.id;
    // activated fires only when the user picks an entry, so setting the current index from the
    // model is never reported.
    if (control.kind == LControlKind::PopupMenu) {
        QObject::connect(combo, &QComboBox::activated, combo,
                         [&owner, id, done = std::move(done)](int index) {
                             owner.UserSelectPopup(id, index);
                             done();
                         });
        return combo;
    }
    // NoInsert stops typed text from being added to the item list, so the list stays as the model
    // gives it.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // done is copied rather than moved here, because the activated handler below needs it too.
    QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo,
                     [&owner, id, done](const QString& text) {
                         owner.UserSetText(id, text.toStdString());
                         done();
                     });
    // Picking an entry is reported as text, the same as typing, so the model sees one kind of
    // change for an editable combo.
    QObject::connect(combo, &QComboBox::activated, combo, [combo, &owner, id, done](int index) {
        owner.UserSetText(id, combo->itemText(index).toStdString());
        done();
    });
    return combo;
}

// The list view reports three events: the selected rows, a column's new width, and the local paths
// dropped on it. Each calls done afterwards.
QWidget* MakeListView(const LControl& control, LWindow& owner, QWidget* parent, Done done) {
    const int id = control.id;
    return new LQtListView(
        parent,
        [&owner, id, done](const std::vector<int>& rows) {
            owner.UserSelectRows(id, rows);
            done();
        },
        [&owner, id, done](int column, int width) {
            owner.UserResizeColumn(id, column, width);
            done();
        },
        [&owner, id, done](const std::vector<std::string>& paths) {
            owner.UserDropFiles(id, paths);
            done();
        });
}

QWidget* MakeTabControl(const LControl& control, LWindow& owner, QWidget* parent, Done done) {
    // A tab change is reported like a popup choice: the new tab's index through UserSelectPopup.
    return new LQtTabControl(parent, [&owner, id = control.id, done](int index) {
        owner.UserSelectPopup(id, index);
        done();
    });
}

QWidget* MakeSeparator(const LControl& control, QWidget* parent) {
    auto* line = new QFrame(parent);
    // Declared taller than wide: a vertical line, one pixel wide, too thin for a sunken one's two
    // shades: it is drawn plain in the palette's mid tone.
    if (control.rect.height > control.rect.width) {
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Plain);
        line->setForegroundRole(QPalette::Mid);
        return line;
    }
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QWidget* MakeProgressBar(QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setTextVisible(false);
    // The layouts leave room for a slim bar; the style's own is as tall as a field.
    bar->setMaximumHeight(kProgressBarHeight);
    return bar;
}

}  // namespace

QWidget* LQtMakeControlWidget(const LControl& control, LWindow& owner, QWidget* parent,
                              std::function<void()> inputDone) {
    // Kinds that take no user input are left unconnected and ignore inputDone.
    switch (control.kind) {
        case LControlKind::StaticText:
            return MakeLabel(parent);
        case LControlKind::EditField:
        case LControlKind::PasswordField:
            return MakeLineEdit(control, owner, parent, std::move(inputDone));
        case LControlKind::MultiLineEdit:
            return MakeMultiLineEdit(control, owner, parent, std::move(inputDone));
        case LControlKind::PushButton:
        case LControlKind::CheckBox:
        case LControlKind::RadioButton:
            return MakeButton(control, owner, parent, std::move(inputDone));
        case LControlKind::GroupBox:
            return new QGroupBox(parent);
        case LControlKind::Separator:
            return MakeSeparator(control, parent);
        case LControlKind::PopupMenu:
        case LControlKind::ComboBox:
            return MakeComboBox(control, owner, parent, std::move(inputDone));
        case LControlKind::ListView:
            return MakeListView(control, owner, parent, std::move(inputDone));
        case LControlKind::ProgressBar:
            return MakeProgressBar(parent);
        case LControlKind::TabControl:
            return MakeTabControl(control, owner, parent, std::move(inputDone));
    }
    // A kind value outside the cases above still gets a widget, a plain label.
    return MakeLabel(parent);
}
