/*
 * Pictures the main window as it stands after start-up, then the first menu of its menu bar pulled
 * down over it, then the About box. The About picture is registered before LShowAboutBox blocks,
 * and the box is closed with its first button. Nothing is pictured when Create fails.
 */
#include "LAboutBox.h"
#include "LQtMessageBox.h"
#include "LQtWindow.h"
#include "LScreenshots.h"
#include "MainDialog.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

void LScreenshotMainWindow(LScreenshots& studio) {
    LQtHost& host = studio.Host();
    MainDialog main([](int) {});
    if (!main.Create()) {
        return;
    }
    main.FinishStartUp();
    QWidget* window = host.Window(main);
    QCoreApplication::processEvents();
    studio.Save("main-window", {window});

    // The "Zel" menu pulled down from the menu bar.
    auto* bar = window->findChild<QMenuBar*>();
    QAction* first = bar != nullptr && !bar->actions().empty() ? bar->actions().front() : nullptr;
    if (first != nullptr && first->menu() != nullptr) {
        QMenu* menu = first->menu();
        // The menu opens at the bottom-left corner of its menu-bar item. It is pictured together
        // with the window, and the menu is drawn last, so it lies on top.
        menu->popup(bar->mapToGlobal(bar->actionGeometry(first).bottomLeft()));
        QCoreApplication::processEvents();
        studio.Save("main-window-menu", {window, menu});
        menu->hide();
    }

    studio.WhenShown(
        "about-box",
        [&host, window] {
            return LScreenshots::Widgets{window, host.MessageBox()};
        },
        {}, [&host] { host.MessageBox()->Buttons().front()->click(); });
    LShowAboutBox(&main);
    main.Dispose();
}
