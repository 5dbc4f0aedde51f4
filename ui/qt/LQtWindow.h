#pragma once

#include "LControl.h"
#include "LMenu.h"
#include "LUIHost.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

class LWindow;
class QMenuBar;

// The Qt window of one top-level window of the model: a widget for every control of the window and
// of its pages, at the control's rectangle, kept in step with the model. Keys and the close control
// go to the model (Return, Escape, close request), which decides. A main window (form Main) has a
// menu bar above its controls, built from the model's menus: choosing an item goes to
// UserChooseMenuItem, and a key press that is an item's key equivalent to UserKeyDown, once.
class LQtWindow : public QWidget {
public:
    LQtWindow(LWindow& model, QWidget* parent, LWindowForm form);

    LWindow& Model() const { return model; }
    LWindowForm Form() const { return form; }

    // Brings every widget up to date, making and removing widgets as controls come and go.
    void Sync();
    // One control of owner (the window or one of its pages) changed.
    void SyncControl(LWindow& owner, const LControl& control);
    // The widget of control, or null.
    QWidget* WidgetFor(const LControl& control) const;
    // The widget under id as the user reaches it: on a shown page first, then the window.
    QWidget* WidgetFor(int id) const;
    // The widget the controls are on, whose coordinates are the model's: the window itself, or
    // for a main window the area below its menu bar.
    QWidget* Content() const { return content; }
    // A main window's menu bar; null for other windows.
    QMenuBar* MenuBar() const { return menuBar; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    // Files dragged onto a control that accepts drops go to the model; dragged anywhere else on a
    // window that accepts window drops, to the model with the point; onto any other window
    // itself, to its first control that accepts drops. Other drags are left to the widgets.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        LWindow* owner;
        LControlKind kind;
        QPointer<QWidget> widget;
    };

    void SyncFrame();
    void SyncMenus();
    int MenuBarHeight() const;
    // A key press that is a key equivalent of the window's menus goes to the model; false for
    // any other.
    bool TakeMenuKey(const QKeyEvent& event);
    // A drag of paths over watched, on a window that accepts drops anywhere.
    void TakeWindowDrop(QObject* watched, QDropEvent& drag, const std::vector<std::string>& paths);
    void SyncTabOrder();
    void SyncOwner(LWindow& owner, bool ownerShown, std::map<const LControl*, Entry>& kept);
    QWidget* Widget(LWindow& owner, const LControl& control);
    void ApplyWithin(LWindow& owner, const LControl& control);
    void SyncAfterInput(LWindow& owner, int id);
    bool IsShownOwner(const LWindow& owner) const;
    // The control that takes files dropped on watched (the window or one of its widgets), with
    // its owner; null when none does.
    const LControl* DropTarget(QObject* watched, LWindow*& owner) const;

    LWindow& model;
    LWindowForm form;
    QWidget* content;
    QMenuBar* menuBar = nullptr;
    std::vector<LMenu> shownMenus;
    std::map<const LControl*, Entry> widgets;
};
