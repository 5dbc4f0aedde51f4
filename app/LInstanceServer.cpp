#include "LInstanceServer.h"

#include "LFileDescriptor.h"
#include "LFileLock.h"
#include "LInstanceConnect.h"
#include "LInstanceReceiver.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bounds for a program that holds the lock or the socket and stopped answering.
constexpr unsigned int kLockBoundMs = 10000;
constexpr unsigned int kProbeBoundMs = 10000;

// A socket of this user that nobody listens on goes; anything else there is left alone.
bool RemoveStaleSocket(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) &&
           status.st_uid == geteuid() && unlink(path.c_str()) == 0;
}

// Under the lock: whether this program may listen at path now.
LInstanceListen Claim(const std::string& path) {
    LFileDescriptor probe;
    switch (LInstanceConnect(path, kProbeBoundMs, probe)) {
        case LInstanceConnectResult::Connected:
            return LInstanceListen::OtherListens;
        case LInstanceConnectResult::Absent:
            return LInstanceListen::Listening;
        case LInstanceConnectResult::Refused:
            return RemoveStaleSocket(path) ? LInstanceListen::Listening
                                           : LInstanceListen::Unavailable;
        case LInstanceConnectResult::Failed:
            break;
    }
    return LInstanceListen::Unavailable;
}

}  // namespace

LInstanceServer::LInstanceServer() = default;

LInstanceServer::~LInstanceServer() {
    Close();
}

LInstanceListen LInstanceServer::Listen(LAppEvents& events) {
    return ListenAt(LInstancePlaceFind(), events);
}

LInstanceListen LInstanceServer::ListenAt(const LInstancePlace& place, LAppEvents& events) {
    Close();
    if (place.socketPath.empty()) {
        return LInstanceListen::Unavailable;
    }
    // The lock file is never removed, so every start locks the same file.
    LFileDescriptor lock(
        open(place.lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!lock.IsOpen() || !LFileLockWithRetry(lock.Get(), LOCK_EX, kLockBoundMs)) {
        return LInstanceListen::Unavailable;
    }
    const LInstanceListen claim = Claim(place.socketPath);
    if (claim != LInstanceListen::Listening) {
        return claim;
    }
    auto listening = std::make_unique<QLocalServer>();
    listening->setSocketOptions(QLocalServer::UserAccessOption);
    if (!listening->listen(QString::fromStdString(place.socketPath)) ||
        chmod(place.socketPath.c_str(), 0600) != 0) {
        return LInstanceListen::Unavailable;
    }
    QLocalServer* raw = listening.get();
    QObject::connect(raw, &QLocalServer::newConnection, raw, [raw, &events] {
        while (QLocalSocket* connection = raw->nextPendingConnection()) {
            LInstanceReceive(*connection, *raw, events);
        }
    });
    server = std::move(listening);
    return LInstanceListen::Listening;
}

void LInstanceServer::Close() {
    if (server) {
        server->close();
        server.reset();
    }
}
