#pragma once

#include "LProcessInterface.h"

#include <netinet/in.h>
#include <cstddef>
#include <cstdint>

// Owns one IPv4 stream socket; -1 when it holds none. Closed when the object goes.
class LIPSocketTCP {
public:
    LIPSocketTCP() = default;
    ~LIPSocketTCP() { Close(); }
    LIPSocketTCP(const LIPSocketTCP&) = delete;
    LIPSocketTCP& operator=(const LIPSocketTCP&) = delete;

    int Get() const { return fd; }
    bool IsOpen() const { return fd >= 0; }
    // Closes what is held and takes descriptor instead.
    void Reset(int descriptor = -1);
    void Close() { Reset(-1); }

private:
    int fd = -1;
};

// The descriptor of an LIPSocketTCP, passed by value; it never closes it.
struct LIPSocketTCPRef {
    LIPSocketTCPRef(const LIPSocketTCP& socket) : fd(socket.Get()) {}
    explicit LIPSocketTCPRef(int descriptor) : fd(descriptor) {}
    int fd;
};

// A new socket as every connection of the program wants it: IPv4 stream, non-blocking, closed
// on exec, a 32768-byte send buffer. -1 when the system refuses one.
int LIPSocketCreate();

// The outcome of one short wait on a socket.
enum class LIPWaitOutcome { Ready, TimedOut, Failed };

// Every network wait is made of these steps, so a stop request is seen between two of them.
constexpr unsigned int LIPWaitStep = 200;

// One wait of at most ms milliseconds for the socket to become readable (forWrite false) or
// writable. An error or hang-up on the socket counts as ready: the call that follows reports it.
// An interrupting signal counts as a wait that timed out, so the caller asks whether to stop.
LIPWaitOutcome LIPSocketWait(int fd, bool forWrite, unsigned int ms = LIPWaitStep);

// Takes one step from a time-out in milliseconds; false when the time-out had no full step
// left (so a time-out of 0 still allows the one wait already made).
bool LIPTimeoutTakeStep(unsigned int& remaining);

// Connects the socket to one IPv4 address, closing what it held first. On Failed and Stopped
// the socket is closed. A socket that connected stays non-blocking.
LProcessResult ProcessConnectAddress(LProcessInterface& process, LIPSocketTCP& socket,
                                     const sockaddr_in& address, unsigned int timeout);

// Resolves the host text ("name" or "name:port") and tries each of its addresses in turn, each
// with the whole time-out, until one connects or the stop request ends the attempt.
template <class T>
LProcessResult ProcessConnect(LProcessInterface& process, LIPSocketTCP& socket, const T* host,
                              uint16_t defaultPort, unsigned int timeout);
template <>
LProcessResult ProcessConnect<char>(LProcessInterface& process, LIPSocketTCP& socket,
                                    const char* host, uint16_t defaultPort, unsigned int timeout);

// Sends every byte; only waits in which nothing could be sent count against the time-out.
LProcessResult ProcessSendBytes(LProcessInterface& process, LIPSocketTCPRef socket,
                                const void* data, size_t length, unsigned int timeout);
LProcessResult ProcessSendString(LProcessInterface& process, LIPSocketTCPRef socket,
                                 const char* text, unsigned int timeout);

// Waits until the socket has something to read (or the peer has gone).
LProcessResult ProcessWaitForRecvReady(LProcessInterface& process, LIPSocketTCPRef socket,
                                       unsigned int timeout);

// Receives exactly size bytes unless the peer closes or a wait fails first; received tells how
// many arrived either way.
LProcessResult ProcessRecvBytes(LProcessInterface& process, LIPSocketTCPRef socket, void* buffer,
                                size_t size, size_t& received, unsigned int timeout);
