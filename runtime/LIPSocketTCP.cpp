#include "LIPSocketTCP.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>

void LIPSocketTCP::Reset(int descriptor) {
    if (fd >= 0 && fd != descriptor) {
        // Linux releases the descriptor even when close is interrupted: never retry.
        ::close(fd);
    }
    fd = descriptor;
}

int LIPSocketCreate() {
    // Linux has no per-socket "no SIGPIPE" option: every send passes MSG_NOSIGNAL instead.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    const int sendBuffer = 32768;
    setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
    return fd;
}

LIPWaitOutcome LIPSocketWait(int fd, bool forWrite, unsigned int ms) {
    // poll rather than select: a descriptor above FD_SETSIZE must not overrun an fd_set.
    pollfd entry{fd, static_cast<short>(forWrite ? POLLOUT : POLLIN), 0};
    const int ready = ::poll(&entry, 1, static_cast<int>(ms));
    if (ready > 0) {
        return (entry.revents & POLLNVAL) ? LIPWaitOutcome::Failed : LIPWaitOutcome::Ready;
    }
    if (ready == 0 || errno == EINTR) {
        return LIPWaitOutcome::TimedOut;
    }
    return LIPWaitOutcome::Failed;
}

bool LIPTimeoutTakeStep(unsigned int& remaining) {
    if (remaining <= LIPWaitStep) {
        return false;
    }
    remaining -= LIPWaitStep;
    return true;
}
