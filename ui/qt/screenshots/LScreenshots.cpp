/*
 * Takes pictures of shown Qt windows for the scenes. WhenShown starts a timer that keeps polling
 * inside whatever modal loop the scene enters next. Once every widget is visible it prepares,
 * saves and closes. Save combines the grabs of several top-level widgets into one PNG at their
 * screen places. Type feeds text to a control as key presses.
 */
#include "LScreenshots.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// A poll every 10 ms, given up after 10000 ms, which is about 1000 polls.
constexpr int kPollMs = 10;
constexpr int kGiveUpMs = 10000;

// An empty list counts as not shown, so a find that cannot yet see its window keeps the poll
// waiting rather than saving nothing.
bool AllShown(const LScreenshots::Widgets& widgets) {
    if (widgets.empty()) {
        return false;
    }
    for (const QWidget* widget : widgets) {
        if (widget == nullptr || !widget->isVisible()) {
            return false;
        }
    }
    return true;
}

}  // namespace

LScreenshots::LScreenshots(LQtHost& qtHost, std::string outputFolder)
    : host(qtHost), folder(std::move(outputFolder)) {}

void LScreenshots::WhenShown(const std::string& name, std::function<Widgets()> find,
                             std::function<void()> prepare, std::function<void()> close) {
    // The timer and clock are on the heap because the callback runs long after WhenShown returns.
    // Inside its own timeout the timer can only be freed with deleteLater, while the clock is
    // deleted at once.
    auto* poll = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    poll->setInterval(kPollMs);
    QObject::connect(poll, &QTimer::timeout,
                     [this, poll, clock, name, find = std::move(find), prepare = std::move(prepare),
                      close = std::move(close)] {
                         const Widgets widgets = find();
                         if (!AllShown(widgets)) {
                             if (clock->elapsed() > kGiveUpMs) {
                                 std::fprintf(stderr, "screenshots: %s never appeared\n",
                                              name.c_str());
                                 // _Exit ends the process without unwinding, since the scene is
                                 // stuck in a modal loop that nothing will close.
                                 std::_Exit(1);
                             }
                             return;
                         }
                         poll->stop();
                         poll->deleteLater();
                         delete clock;
                         if (prepare) {
                             prepare();
                         }
                         // Let layouts and pending updates settle before the picture.
                         QCoreApplication::processEvents();
                         Save(name, widgets);
                         close();
                     });
    poll->start();
}

bool LScreenshots::Save(const std::string& name, const Widgets& widgets) {
    // The picture covers the union of all the widget geometries. Areas no widget covers stay light
    // grey.
    QRect bounds;
    for (const QWidget* widget : widgets) {
        bounds = bounds.united(widget->geometry());
    }
    QImage picture(bounds.size(), QImage::Format_ARGB32);
    picture.fill(QColor(0xE0, 0xE0, 0xE0));
    QPainter painter(&picture);
    for (QWidget* widget : widgets) {
        const QRect place = widget->geometry().translated(-bounds.topLeft());
        painter.drawPixmap(place.topLeft(), widget->grab());
        // An outline where the window frame would be, so overlapping windows stay apart.
        painter.setPen(QColor(0x80, 0x80, 0x80));
        // Shrinking by one pixel keeps the one-pixel outline inside the widget's own rectangle, on
        // its last row and column.
        painter.drawRect(place.adjusted(0, 0, -1, -1));
    }
    painter.end();
    const std::string path = folder + "/" + name + ".png";
    if (!picture.save(QString::fromStdString(path), "PNG")) {
        std::fprintf(stderr, "screenshots: could not write %s\n", path.c_str());
        // A failed write is counted and left out of Saved, so main can end with status 1.
        ++failures;
        return false;
    }
    saved.push_back(path);
    return true;
}

void LScreenshots::Type(const LWindow& window, int id, const std::string& text) {
    QWidget* widget = host.Widget(window, id);
    for (char c : text) {
        const QString typed(QChar::fromLatin1(c));
        // Each byte becomes a press whose key code is its upper-case character and whose text is
        // the byte itself: 'c' is sent as key C with text "c".
        QKeyEvent press(QEvent::KeyPress, typed.toUpper().at(0).unicode(), Qt::NoModifier, typed);
        QCoreApplication::sendEvent(widget, &press);
    }
}
