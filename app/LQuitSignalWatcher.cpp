#include "LQuitSignalWatcher.h"

#include "LAppEvents.h"

#include <QSocketNotifier>

LQuitSignalWatcher::LQuitSignalWatcher(LAppEvents& events) {
    if (LTerminalInterrupt::WakeFd() < 0) {
        return;  // no pipe to watch (out of descriptors)
    }
    notifier =
        std::make_unique<QSocketNotifier>(LTerminalInterrupt::WakeFd(), QSocketNotifier::Read);
    // Taken before the call, so another signal during a long quit is a new request.
    QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(), [&events] {
        if (LTerminalInterrupt::Take()) {
            events.EvQuitSignal(LTerminalInterrupt::LastSignal());
        }
    });
}

LQuitSignalWatcher::~LQuitSignalWatcher() = default;
