#include "LQtWindow.h"

#include "LMenuBarLock.h"
#include "LQtControlWidget.h"
#include "LQtDraggedFiles.h"
#include "LQtGeometry.h"
#include "LWindow.h"
#include "LWizardDialog.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

#include <string>
#include <vector>

namespace {

// The wizard's header, down to the separator under its title and subtitle.
constexpr int kWizardHeaderHeight = 58;

// A group box holds the controls declared after it inside its rectangle: hiding or disabling the
// box hides or disables them too.
bool Encloses(const LControl& box, const LControl& control) {
    const QRect outer = LQtRect(box.rect);
    QRect inner = LQtRect(control.rect);
    if (inner.height() == 0) {
        inner.setHeight(1);
    }
    return box.kind == LControlKind::GroupBox && &box != &control && outer.contains(inner);
}

Qt::WindowFlags FlagsFor(LWindowForm form) {
    switch (form) {
        case LWindowForm::Sheet:
            return Qt::Sheet;
        case LWindowForm::Main:
            return Qt::Window;
        case LWindowForm::Modal:
        case LWindowForm::Modeless:
            break;
    }
    return Qt::Dialog;
}

// A menu or item text shown as given: '&' is not a mnemonic here.
QString MenuText(const std::string& text) {
    return LQtString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The widget of a control that went: it may be the one whose signal is running now.
void Discard(QWidget* widget) {
    if (widget != nullptr) {
        widget->hide();
        widget->deleteLater();
    }
}

}  // namespace

LQtWindow::LQtWindow(LWindow& window, QWidget* parent, LWindowForm windowForm)
    : QWidget(parent, FlagsFor(windowForm)), model(window), form(windowForm), content(this) {
    setAcceptDrops(true);
    installEventFilter(this);
    if (form == LWindowForm::Main) {
        menuBar = new QMenuBar(this);
        content = new QWidget(this);
        content->setAcceptDrops(true);
        content->installEventFilter(this);
    }
    if (form == LWindowForm::Modal) {
        setWindowModality(Qt::ApplicationModal);
    } else if (form == LWindowForm::Sheet) {
        setWindowModality(Qt::WindowModal);
    }
}

void LQtWindow::Sync() {
    setWindowTitle(LQtString(model.GetTitle()));
    SyncMenus();
    SyncFrame();
    std::map<const LControl*, Entry> kept;
    SyncOwner(model, true, kept);
    for (LWindow* page : model.Pages()) {
        SyncOwner(*page, page->IsVisible(), kept);
    }
    for (auto& [control, entry] : widgets) {
        Discard(entry.widget);
    }
    widgets = std::move(kept);
    SyncTabOrder();
}

void LQtWindow::SyncControl(LWindow& owner, const LControl& control) {
    if (control.kind == LControlKind::GroupBox || widgets.count(&control) == 0) {
        Sync();
        return;
    }
    ApplyWithin(owner, control);
}

QWidget* LQtWindow::WidgetFor(const LControl& control) const {
    auto found = widgets.find(&control);
    return found != widgets.end() ? found->second.widget.data() : nullptr;
}

QWidget* LQtWindow::WidgetFor(int id) const {
    LWindow* owner = model.FindInputOwner(id);
    const LControl* control = owner != nullptr ? owner->FindControl(id) : nullptr;
    return control != nullptr ? WidgetFor(*control) : nullptr;
}

void LQtWindow::keyPressEvent(QKeyEvent* event) {
    if (TakeMenuKey(*event)) {
        event->accept();
        return;
    }
    // Return and Escape answer dialogs; on the main window Escape is no request to quit.
    if (form == LWindowForm::Main) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            model.UserPressReturn();
            break;
        case Qt::Key_Escape:
            model.UserPressEscape();
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

void LQtWindow::closeEvent(QCloseEvent* event) {
    // The model decides: a close request is Cancel, which the dialog may refuse.
    event->ignore();
    model.UserRequestClose();
}

bool LQtWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
        return QWidget::eventFilter(watched, event);
    }
    auto* drag = static_cast<QDropEvent*>(event);
    const std::vector<std::string> paths = LQtDraggedFiles(drag->mimeData());
    LWindow* owner = nullptr;
    const LControl* target = DropTarget(watched, owner);
    if (!paths.empty() && target == nullptr && model.AcceptsWindowDrops()) {
        TakeWindowDrop(watched, *drag, paths);
        return true;
    }
    if (paths.empty() || target == nullptr) {
        return QWidget::eventFilter(watched, event);
    }
    if (type != QEvent::Drop || owner->UserDropFiles(target->id, paths)) {
        drag->acceptProposedAction();
    } else {
        drag->ignore();
    }
    return true;
}

const LControl* LQtWindow::DropTarget(QObject* watched, LWindow*& owner) const {
    auto takes = [this](const LControl& control, const LWindow& controlOwner) {
        return control.acceptsDrops && control.enabled && control.visible &&
               IsShownOwner(controlOwner) && widgets.count(&control) != 0;
    };
    for (const auto& [control, entry] : widgets) {
        if (entry.widget == watched) {
            owner = entry.owner;
            return takes(*control, *owner) ? control : nullptr;
        }
    }
    if (watched != content || model.AcceptsWindowDrops()) {
        return nullptr;
    }
    // Dropped on the window itself: the first control that takes files, a shown page's first.
    std::vector<LWindow*> owners = model.Pages();
    owners.push_back(&model);
    for (LWindow* candidate : owners) {
        for (const LControl& control : candidate->Controls()) {
            if (takes(control, *candidate)) {
                owner = candidate;
                return &control;
            }
        }
    }
    return nullptr;
}

void LQtWindow::TakeWindowDrop(QObject* watched, QDropEvent& drag,
                               const std::vector<std::string>& paths) {
    if (drag.type() != QEvent::Drop) {
        drag.acceptProposedAction();
        return;
    }
    // The point in the controls' coordinates, whichever widget the drop came to.
    auto* widget = qobject_cast<QWidget*>(watched);
    const QPoint local = drag.position().toPoint();
    const QPoint at =
        widget != nullptr ? content->mapFromGlobal(widget->mapToGlobal(local)) : local;
    if (model.UserDropFilesAt({at.x(), at.y()}, paths)) {
        drag.acceptProposedAction();
    } else {
        drag.ignore();
    }
}

bool LQtWindow::TakeMenuKey(const QKeyEvent& event) {
    if (model.Menus().empty()) {
        return false;
    }
    // The keypad's keys are the same keys as the main block's.
    const QKeyCombination pressed(event.modifiers() & ~Qt::KeypadModifier,
                                  static_cast<Qt::Key>(event.key()));
    const std::string key =
        QKeySequence(pressed).toString(QKeySequence::PortableText).toStdString();
    if (LMenuCommandForKey(model.Menus(), key) == 0) {
        return false;
    }
    model.UserKeyDown(key);
    return true;
}

void LQtWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // The main window's place is kept where the user put it.
    if (form == LWindowForm::Main) {
        model.UserMoveTo({geometry().x(), geometry().y()});
    }
}

void LQtWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // A wizard's title and subtitle stand on a light band, as wizards show them.
    if (dynamic_cast<const LWizardDialog*>(&model) != nullptr) {
        QPainter painter(this);
        painter.fillRect(0, 0, width(), kWizardHeaderHeight, palette().base());
    }
}

void LQtWindow::SyncFrame() {
    const LRect& frame = model.Frame();
    const int bar = MenuBarHeight();
    QRect placed = LQtRect(frame);
    placed.setHeight(frame.height + bar);
    // A sheet is a window-modal dialog here, centred on its parent as such dialogs are.
    if (form == LWindowForm::Sheet && parentWidget() != nullptr) {
        placed.moveCenter(parentWidget()->geometry().center());
    }
    setFixedSize(placed.size());
    if (geometry() != placed) {
        setGeometry(placed);
    }
    if (menuBar != nullptr) {
        menuBar->setGeometry(0, 0, frame.width, bar);
        content->setGeometry(0, bar, frame.width, frame.height);
    }
}

void LQtWindow::SyncMenus() {
    if (menuBar == nullptr || model.Menus() == shownMenus) {
        return;
    }
    shownMenus = model.Menus();
    // The old menus go later: the item whose choice changed the menus may be running now.
    for (QAction* action : menuBar->actions()) {
        menuBar->removeAction(action);
        if (QMenu* menu = action->menu(); menu != nullptr) {
            menu->deleteLater();
        }
    }
    for (const LMenu& menu : shownMenus) {
        QMenu* shown = menuBar->addMenu(MenuText(menu.title));
        for (const LMenuItem& item : menu.items) {
            if (item.command == 0 && item.text.empty()) {
                shown->addSeparator();
                continue;
            }
            QAction* action = shown->addAction(MenuText(item.text));
            action->setShortcut(QKeySequence(LQtString(item.key), QKeySequence::PortableText));
            // Shown beside the item, but active only inside the open menu: elsewhere the key
            // press reaches the window, which hands it to the model once (keyPressEvent).
            action->setShortcutContext(Qt::WidgetShortcut);
            connect(action, &QAction::triggered, this,
                    [this, command = item.command] { model.UserChooseMenuItem(command); });
        }
    }
    menuBar->setEnabled(LMenuBarLock::Depth() == 0);
}

int LQtWindow::MenuBarHeight() const {
    // A menu bar that the desktop shows elsewhere (a global menu) takes no room in the window.
    return menuBar == nullptr || menuBar->isNativeMenuBar() ? 0 : menuBar->sizeHint().height();
}

void LQtWindow::SyncTabOrder() {
    // Tab goes through the window's own fields, then each page's, and ends on the button row,
    // though pages are made after the buttons around them.
    std::vector<QWidget*> order;
    auto add = [this, &order](const LWindow& owner, bool buttons) {
        for (const LControl& control : owner.Controls()) {
            QWidget* widget = WidgetFor(control);
            if ((control.kind == LControlKind::PushButton) == buttons && widget != nullptr &&
                (widget->focusPolicy() & Qt::TabFocus) != 0) {
                order.push_back(widget);
            }
        }
    };
    add(model, false);
    for (const LWindow* page : model.Pages()) {
        add(*page, false);
        add(*page, true);
    }
    add(model, true);
    for (size_t index = 1; index < order.size(); ++index) {
        QWidget::setTabOrder(order[index - 1], order[index]);
    }
}

void LQtWindow::SyncOwner(LWindow& owner, bool ownerShown, std::map<const LControl*, Entry>& kept) {
    std::vector<const LControl*> boxes;
    for (const LControl& control : owner.Controls()) {
        QWidget* widget = Widget(owner, control);
        widgets.erase(&control);
        kept[&control] = {&owner, control.kind, widget};
        bool shown = ownerShown && control.visible;
        bool enabled = control.enabled;
        for (const LControl* box : boxes) {
            if (Encloses(*box, control)) {
                shown = shown && box->visible;
                enabled = enabled && box->enabled;
            }
        }
        LQtApplyControl(*widget, control, shown, enabled);
        if (control.kind == LControlKind::GroupBox) {
            boxes.push_back(&control);
        }
    }
}

QWidget* LQtWindow::Widget(LWindow& owner, const LControl& control) {
    auto found = widgets.find(&control);
    if (found != widgets.end() && found->second.owner == &owner &&
        found->second.kind == control.kind && found->second.widget != nullptr) {
        return found->second.widget.data();
    }
    // A new control, or another one where a removed control was.
    if (found != widgets.end()) {
        Discard(found->second.widget);
        widgets.erase(found);
    }
    QWidget* made = LQtMakeControlWidget(
        control, owner, content, [this, &owner, id = control.id] { SyncAfterInput(owner, id); });
    if (made != nullptr) {
        made->installEventFilter(this);
    }
    return made;
}

void LQtWindow::ApplyWithin(LWindow& owner, const LControl& control) {
    bool shown = IsShownOwner(owner) && control.visible;
    bool enabled = control.enabled;
    for (const LControl& box : owner.Controls()) {
        if (&box == &control) {
            break;
        }
        if (Encloses(box, control)) {
            shown = shown && box.visible;
            enabled = enabled && box.enabled;
        }
    }
    if (QWidget* widget = WidgetFor(control); widget != nullptr) {
        LQtApplyControl(*widget, control, shown, enabled);
    }
}

void LQtWindow::SyncAfterInput(LWindow& owner, int id) {
    // The model may have refused the input (a disabled control) or changed it: show its state.
    if (const LControl* control = owner.FindControl(id); control != nullptr) {
        ApplyWithin(owner, *control);
    }
}

bool LQtWindow::IsShownOwner(const LWindow& owner) const {
    return &owner == &model || owner.IsVisible();
}
