#pragma once

#include "LIPAddressList.h"
#include "LIPSocketTCP.h"
#include "LStringLongTemplate.h"

#include <netinet/in.h>
#include <cstddef>

// OpenSSL's own object types, only ever held by pointer: the program does not link the library
// and has none of its headers.
struct ssl_st;
struct ssl_ctx_st;

// A TCP connection that starts in plain text and can be switched to TLS (STARTTLS).
class LSSLSocketTCP {
public:
    LSSLSocketTCP() = default;
    ~LSSLSocketTCP();
    LSSLSocketTCP(const LSSLSocketTCP&) = delete;
    LSSLSocketTCP& operator=(const LSSLSocketTCP&) = delete;

    ssl_st* ssl = nullptr;          // null while the connection is plain
    ssl_ctx_st* context = nullptr;  // null until a handshake is attempted
    LIPSocketTCP socket;            // -1 while closed
};

LProcessResult ProcessConnectAddress(LProcessInterface& process, LSSLSocketTCP& connection,
                                     const sockaddr_in& address, unsigned int timeout);
// Each address of the list, on the list's port, until a result other than Failed.
LProcessResult ProcessConnectAddressList(LProcessInterface& process, LSSLSocketTCP& connection,
                                         const LIPAddressList& list, unsigned int timeout);

LProcessResult ProcessSendBytes(LProcessInterface& process, LSSLSocketTCP& connection,
                                const void* data, size_t length, unsigned int timeout);
LProcessResult ProcessSendString(LProcessInterface& process, LSSLSocketTCP& connection,
                                 const char* text, unsigned int timeout);
LProcessResult ProcessWaitForRecvReady(LProcessInterface& process, LSSLSocketTCP& connection,
                                       unsigned int timeout);
// Waits and receives up to size bytes; a peer that closed closes the connection and is Failed.
LProcessResult ProcessRecvSome(LProcessInterface& process, LSSLSocketTCP& connection, void* buffer,
                               size_t size, size_t& received, unsigned int timeout);
size_t GetBytesAvailable(LSSLSocketTCP& connection);

// The client handshake over the connected socket, verifying the server's certificate against
// the system's trust store and its name against host (the host text connected to; a port after
// a colon is ignored). True when TLS is on afterwards. On false the connection must not be used
// for TLS nor trusted in plain text; why, when given, receives a short reason for the user
// ("the server's certificate is not trusted", ...). Bounded in time; a stop request ends it.
bool StartTLS(LProcessInterface& process, LSSLSocketTCP& connection, const char* host,
              LStringLongTemplate<char>* why = nullptr);

// Ends TLS (close notification) and closes the socket.
void Disconnect(LSSLSocketTCP& connection);
// Disconnect, then frees the TLS context.
void Release(LSSLSocketTCP& connection);
