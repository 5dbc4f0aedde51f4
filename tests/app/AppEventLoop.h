#pragma once

#include "LAppEvents.h"
// Its QApplication, one for the whole test program, serves these tests too.
#include "QtHostTest.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// Runs the event loop until done() holds, or a bound for a broken program passes.
inline bool PumpUntil(const std::function<bool()>& done) {
    QTimer bound;
    bound.setSingleShot(true);
    bound.start(20000);
    while (!done() && bound.isActive()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return done();
}

// Runs work on a thread of its own while the event loop turns, as a second program would talk
// to this one, and returns what work returned.
template <class Result>
Result WhilePumping(const std::function<Result()>& work) {
    std::atomic<bool> done{false};
    Result result{};
    std::thread worker([&] {
        result = work();
        done = true;
        QCoreApplication::instance()->thread()->eventDispatcher()->wakeUp();
    });
    PumpUntil([&] { return done.load(); });
    worker.join();
    return result;
}

// What the desktop asked, as it arrived.
class RecordedAppEvents : public LAppEvents {
public:
    int reopens = 0;
    std::vector<std::vector<std::string>> opened;
    std::vector<int> quitSignals;

    void EvReopen() override { ++reopens; }
    void EvOpenDocuments(const std::vector<std::string>& paths) override {
        opened.push_back(paths);
    }
    void EvQuitSignal(int signal) override { quitSignals.push_back(signal); }
    int Count() const { return reopens + static_cast<int>(opened.size() + quitSignals.size()); }
};
