#include "LInstanceReceiver.h"

#include "LAppEvents.h"
#include "LInstanceDocuments.h"
#include "LInstanceMessage.h"

#include <QLocalSocket>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>

namespace {

// A bound for a sender that connected and never finished its request.
constexpr int kUnfinishedBoundMs = 10000;

bool PeerIsThisUser(const QLocalSocket& connection) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(static_cast<int>(connection.socketDescriptor()), SOL_SOCKET, SO_PEERCRED,
                      &peer, &size) == 0 &&
           peer.uid == geteuid();
}

// What message asks of events, or nothing when there is nothing to do.
bool Accept(LInstanceMessage& message) {
    if (message.request == LInstanceRequest::Reopen) {
        return true;
    }
    message.paths = LInstanceAcceptDocuments(message.paths);
    return !message.paths.empty();
}

// Queued on the server: a delivery still waiting when the server closes goes with it.
void Deliver(QObject& server, LAppEvents& events, const LInstanceMessage& message) {
    QMetaObject::invokeMethod(
        &server,
        [&events, message] {
            if (message.request == LInstanceRequest::Reopen) {
                events.EvReopen();
            } else {
                events.EvOpenDocuments(message.paths);
            }
        },
        Qt::QueuedConnection);
}

void Drop(QLocalSocket& connection) {
    connection.abort();
    connection.deleteLater();
}

// Takes what arrived; once the request is whole, answers it.
void ReadRequest(QLocalSocket& connection, std::string& received, QObject& server,
                 LAppEvents& events) {
    const QByteArray bytes = connection.readAll();
    received.append(bytes.constData(), static_cast<size_t>(bytes.size()));
    LInstanceMessage message;
    switch (LInstanceMessageDecode(received, message)) {
        case LInstanceDecode::Incomplete:
            return;
        case LInstanceDecode::Malformed:
            Drop(connection);
            return;
        case LInstanceDecode::Complete:
            break;
    }
    if (!Accept(message)) {
        Drop(connection);
        return;
    }
    connection.write(&kInstanceAcknowledged, 1);
    connection.disconnectFromServer();
    Deliver(server, events, message);
}

}  // namespace

void LInstanceReceive(QLocalSocket& connection, QObject& server, LAppEvents& events) {
    QObject::connect(&connection, &QLocalSocket::disconnected, &connection, &QObject::deleteLater);
    if (!PeerIsThisUser(connection)) {
        Drop(connection);
        return;
    }
    // Qt stops reading from the socket once this much waits unread: the decoder refuses a
    // longer message on its length alone.
    connection.setReadBufferSize(static_cast<qint64>(kInstanceMessageLimit));
    auto received = std::make_shared<std::string>();
    QObject::connect(&connection, &QLocalSocket::readyRead, &connection,
                     [&connection, received, &server, &events] {
                         ReadRequest(connection, *received, server, events);
                     });
    QTimer::singleShot(kUnfinishedBoundMs, &connection, [&connection] { Drop(connection); });
}
