/*
 * Implements the model's LUIHost on Qt. Each LWindow maps to one LQtWindow in windows, and lookups
 * always go through the window at the top, because pages draw inside their container. Modal loops,
 * message boxes, the bubble tip and timers are kept here, so DestroyWindow and the accessors can
 * reach them. CreateWindow must come before the show, sync and focus calls; those calls do nothing
 * for a window with no LQtWindow.
 */
#include "LQtHost.h"

#include "LCommand.h"
#include "LPlacement.h"
#include "LQtBubbleTip.h"
#include "LQtEventPump.h"
#include "LQtFileChooser.h"
#include "LQtGeometry.h"
#include "LQtMessageBox.h"
#include "LQtWindow.h"
#include "LWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QMenuBar>
#include <QScreen>
#include <QUrl>

namespace {

// The window that holds a page, or the window itself.
const LWindow* TopOf(const LWindow* window) {
    // Page windows have no widget of their own, so lookups climb to the outermost container.
    while (window != nullptr && window->Container() != nullptr) {
        window = window->Container();
    }
    return window;
}

}  // namespace

LQtHost::LQtHost() : quitWatch(std::make_unique<QObject>()) {
    // The QObject owned by the host is the connection's context, so the quit hook is dropped when
    // the host is destroyed.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, quitWatch.get(), LQtSetQuitting);
}

LQtHost::~LQtHost() {
    for (auto& [model, window] : windows) {
        // A QPointer becomes null when its window is already gone, and deleting null does nothing.
        delete window.data();
    }
}

LRect LQtHost::ScreenArea(const LWindow* parent) {
    const QWidget* widget = WidgetOf(TopOf(parent));
    const QScreen* screen = widget != nullptr ? widget->screen() : QGuiApplication::primaryScreen();
    // With no screen at all, a 1024 x 768 area is assumed.
    return screen != nullptr ? LQtFromRect(screen->availableGeometry()) : LRect{0, 0, 1024, 768};
}

bool LQtHost::CanAttachSheet(const LWindow& parent) {
    const QWidget* widget = WidgetOf(TopOf(&parent));
    return widget != nullptr && widget->isVisible() && !widget->isMinimized();
}

bool LQtHost::CreateWindow(LWindow& window, LWindow* parent, LWindowForm form) {
    // A window opened again without being destroyed starts afresh.
    DestroyWindow(window);
    auto* created = new LQtWindow(window, WidgetOf(TopOf(parent)), form);
    // The window is synced right after it is recorded, so it shows the model's state before
    // anything else touches it.
    windows[&window] = created;
    created->Sync();
    return true;
}

void LQtHost::WindowChanged(LWindow& window) {
    if (LQtWindow* shown = Window(window); shown != nullptr) {
        shown->Sync();
    }
}

void LQtHost::ControlChanged(LWindow& owner, const LControl& control) {
    // A control on a page is synced through the top window's LQtWindow, which holds the page's
    // widgets.
    if (LQtWindow* shown = Window(*TopOf(&owner)); shown != nullptr) {
        shown->SyncControl(owner, control);
    }
}

void LQtHost::ShowWindow(LWindow& window, bool show) {
    LQtWindow* shown = Window(window);
    if (shown == nullptr) {
        return;
    }
    if (!show) {
        shown->hide();
        return;
    }
    shown->show();
    shown->raise();
    shown->activateWindow();
}

void LQtHost::BringToFront(LWindow& window) {
    if (LQtWindow* shown = Window(window); shown != nullptr && shown->isVisible()) {
        shown->raise();
        shown->activateWindow();
    }
}

void LQtHost::BringProgramForward(LWindow& window) {
    LQtWindow* shown = Window(window);
    if (shown == nullptr) {
        return;
    }
    if (shown->isMinimized()) {
        // Only the minimized flag is cleared, so a maximized or full-screen state is kept.
        shown->setWindowState(shown->windowState() & ~Qt::WindowMinimized);
    }
    shown->show();
    shown->raise();
    shown->activateWindow();
}

bool LQtHost::IsCollapsed(const LWindow& window) {
    const LQtWindow* shown = Window(window);
    return shown != nullptr && shown->isMinimized();
}

void LQtHost::SetFocus(LWindow& owner, const LControl& control) {
    if (LQtWindow* shown = Window(*TopOf(&owner)); shown != nullptr) {
        if (QWidget* widget = shown->WidgetFor(control); widget != nullptr) {
            widget->setFocus(Qt::OtherFocusReason);
        }
    }
}

void LQtHost::RunModalLoop(LWindow& window) {
    QEventLoop loop;
    // The loop is recorded so that EndModalLoop can find and quit it.
    loops[&window] = &loop;
    while (!window.IsEnded()) {
        loop.exec(QEventLoop::DialogExec);
        if (!window.IsEnded()) {
            // Only the application's end stops the loop early: the window is closed as Cancel, and
            // ends even when its dialog would refuse.
            LQtSetQuitting();
            window.UserRequestClose();
            window.Close(kLCommandCancel);
        }
    }
    // The entry goes once the window has ended, so a later EndModalLoop call for it does nothing.
    loops.erase(&window);
}

void LQtHost::EndModalLoop(LWindow& window) {
    if (auto found = loops.find(&window); found != loops.end()) {
        found->second->quit();
    }
}

void LQtHost::DestroyWindow(LWindow& window) {
    // Timers are killed even for a window that never got an LQtWindow.
    timers.KillAll(window);
    auto found = windows.find(&window);
    if (found == windows.end()) {
        return;
    }
    LQtWindow* shown = found->second.data();
    // The entry is erased before the delete, so nothing done during destruction can find the dying
    // window through Window().
    windows.erase(found);
    // The bubble tip outlives windows, so it is hidden when its anchor widget belongs to the
    // window being deleted.
    if (tip != nullptr && shown != nullptr && tip->Anchor() != nullptr &&
        tip->Anchor()->window() == shown) {
        tip->hide();
    }
    delete shown;
}

void LQtHost::BeginModalState(LWindow& window) {
    LQtWindow* shown = Window(window);
    // A window that is already modal is not hidden and shown again.
    if (shown == nullptr || shown->isModal()) {
        return;
    }
    // Qt takes a new modality when a window is shown: show it again as application-modal.
    const bool wasShown = shown->isVisible();
    const QRect geometry = shown->geometry();
    shown->hide();
    shown->setWindowModality(Qt::ApplicationModal);
    if (wasShown) {
        shown->setGeometry(geometry);
        shown->show();
        shown->raise();
        shown->activateWindow();
    }
}

void LQtHost::EndModalState(LWindow& window) {
    LQtWindow* shown = Window(window);
    // A shown window stays modal until it is hidden, which its disposal does right after:
    // showing it again without the modality would only make it flash.
    if (shown != nullptr && shown->Form() == LWindowForm::Modeless && !shown->isVisible()) {
        shown->setWindowModality(Qt::NonModal);
    }
}

void LQtHost::ShowBubbleTip(LWindow& owner, const LControl& control, const std::string& text,
                            const std::string& title) {
    LQtWindow* shown = Window(*TopOf(&owner));
    QWidget* widget = shown != nullptr ? shown->WidgetFor(control) : nullptr;
    if (widget == nullptr) {
        return;
    }
    // Focus moves to the control first, so the tip sits beside the field the user must correct.
    widget->setFocus(Qt::OtherFocusReason);
    if (tip == nullptr) {
        // One tip is created on first use and reused for every later tip.
        tip = std::make_unique<LQtBubbleTip>();
    }
    tip->Show(*widget, text, title, ScreenArea(&owner));
}

void LQtHost::SetMenuBarEnabled(bool enabled) {
    // Every top-level window's menu bars are covered, not just one window's.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
            bar->setEnabled(enabled);
        }
    }
}

bool LQtHost::PumpEvents() {
    return LQtPumpEvents();
}

LUIWaitResult LQtHost::WaitForEvent(unsigned int ms, int wakeFd) {
    return LQtWaitForEvent(ms, wakeFd);
}

void LQtHost::SetTimer(LWindow& window, int id, unsigned int ms) {
    timers.Set(window, id, ms);
}

void LQtHost::KillTimer(LWindow& window, int id) {
    timers.Kill(window, id);
}

LMessageBoxAnswer LQtHost::ShowMessageBox(const LMessageBoxRequest& request) {
    LQtMessageBox box(request, WidgetOf(TopOf(request.parent)));
    // Boxes are stacked so that MessageBox() reports the innermost one while nested boxes are
    // open.
    boxes.push_back(&box);
    const LMessageBoxAnswer answer = box.Ask(BoxPosition(request, box.size()));
    boxes.pop_back();
    return answer;
}

bool LQtHost::ShowChooser(const LChooserRequest& request, LChooserAnswer& answer) {
    QFileDialog dialog(WidgetOf(TopOf(request.parent)));
    LQtSetUpFileDialog(dialog, request);
    // A sheet blocks only its parent window; any other chooser blocks the whole application.
    dialog.setWindowModality(request.sheet ? Qt::WindowModal : Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    answer = LQtChooserAnswer(dialog, request);
    // An accepted dialog with no selected path still counts as no choice.
    return !answer.paths.empty();
}

void LQtHost::SetClipboardText(const std::string& text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard(); clipboard != nullptr) {
        clipboard->setText(LQtString(text));
    }
}

void LQtHost::OpenURL(const std::string& url) {
    // Help pages come as "file://" and a plain path: a '%' or '#' in the path is part of the
    // name, not an escape or a fragment.
    static const std::string kFileScheme = "file://";
    if (url.compare(0, kFileScheme.size(), kFileScheme) == 0) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(
            QFile::decodeName(QByteArray::fromStdString(url.substr(kFileScheme.size())))));
        return;
    }
    // Tolerant mode accepts a URL with stray characters instead of rejecting it.
    QDesktopServices::openUrl(QUrl(LQtString(url), QUrl::TolerantMode));
}

LQtWindow* LQtHost::Window(const LWindow& window) const {
    auto found = windows.find(&window);
    return found != windows.end() ? found->second.data() : nullptr;
}

QWidget* LQtHost::Widget(const LWindow& window, int id) const {
    LQtWindow* shown = Window(window);
    return shown != nullptr ? shown->WidgetFor(id) : nullptr;
}

LQtMessageBox* LQtHost::MessageBox() const {
    return boxes.empty() ? nullptr : boxes.back();
}

QWidget* LQtHost::WidgetOf(const LWindow* window) const {
    return window != nullptr ? Window(*window) : nullptr;
}

QPoint LQtHost::BoxPosition(const LMessageBoxRequest& request, const QSize& size) {
    QWidget* parent = WidgetOf(TopOf(request.parent));
    // A sheet placed on a parent widget ignores centreOnParent and the screen area.
    if (request.sheet && parent != nullptr) {
        // A sheet is a window-modal dialog here, centred on its parent as such dialogs are.
        QRect placed(QPoint(), size);
        placed.moveCenter(parent->geometry().center());
        return placed.topLeft();
    }
    // Without centreOnParent, the primary screen's area is used and the box is placed by
    // LPlaceDialog rather than centred.
    const LRect screen = ScreenArea(request.centreOnParent ? request.parent : nullptr);
    const LRect placed = request.centreOnParent ? LPlaceCentred(screen, size.width(), size.height())
                                                : LPlaceDialog(screen, size.width(), size.height());
    return {placed.x, placed.y};
}
