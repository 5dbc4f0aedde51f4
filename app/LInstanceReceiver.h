#pragma once

class LAppEvents;
class QLocalSocket;
class QObject;

// Serves one connection of the channel: reads one framed request, answers it and closes.
// Only a peer of this same user is heard. A reopen, or open documents with at least one path
// that LInstanceAcceptDocuments keeps, is acknowledged first and then delivered to events from
// the event loop (so the sender ends at once, whatever the delivery starts); a malformed,
// oversized or empty request, or one that stays unfinished, is dropped and the connection
// closed. The connection deletes itself once closed; deliveries are queued on server, and go
// with it.
void LInstanceReceive(QLocalSocket& connection, QObject& server, LAppEvents& events);
