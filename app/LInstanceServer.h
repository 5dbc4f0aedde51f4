#pragma once

#include "LInstancePlace.h"

#include <memory>

class LAppEvents;
class QLocalServer;

enum class LInstanceListen {
    Listening,     // later starts on this display hand their requests to this program
    OtherListens,  // another program got there first: hand this start's request to it
    Unavailable,   // no private place, or it cannot be used: run on its own, unreached
};

// The running windowed program's end of the channel: takes the requests of later starts and
// delivers them to events on the event loop. Needs the QApplication, made before it and
// living longer; closing (or destroying) it removes the socket.
class LInstanceServer {
public:
    LInstanceServer();
    ~LInstanceServer();
    LInstanceServer(const LInstanceServer&) = delete;
    LInstanceServer& operator=(const LInstanceServer&) = delete;

    // Listens at the place of this user and display (LInstancePlaceFind).
    LInstanceListen Listen(LAppEvents& events);
    // Listens at place. The check for a program already there and the new listen happen under
    // the lock file, so of two starts at once only one listens; a socket nobody answers on is
    // what a program that ended left behind, and is replaced.
    LInstanceListen ListenAt(const LInstancePlace& place, LAppEvents& events);
    void Close();

private:
    std::unique_ptr<QLocalServer> server;
};
