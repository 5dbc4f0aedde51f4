#include "LEmailSendMailPipe.h"

#include "LPipeSignalBlock.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <cerrno>

namespace {

constexpr size_t kGatherSize = 65536;
constexpr int kWaitSliceMs = 200;

// Waits for room in the pipe, a slice at a time, asking between slices whether to stop.
LProcessResult WaitForRoom(LEmailSendMailPipe& pipe) {
    for (;;) {
        pollfd room{pipe.fd, POLLOUT, 0};
        const int ready = poll(&room, 1, kWaitSliceMs);
        if (ready > 0) {
            return LProcessResultSuccess;
        }
        if (ready < 0 && errno != EINTR) {
            return LProcessResultFailed;
        }
        if (pipe.process.IsToStop()) {
            return LProcessResultStopped;
        }
    }
}

LProcessResult WriteAll(LEmailSendMailPipe& pipe, const char* data, size_t length) {
    // Our end only: the tool's end of the pipe is a description of its own and stays blocking.
    const int flags = fcntl(pipe.fd, F_GETFL);
    if (flags < 0 || fcntl(pipe.fd, F_SETFL, flags | O_NONBLOCK) != 0) {
        return LProcessResultFailed;
    }
    // A reader that went away must end the delivery, not the program.
    const LPipeSignalBlock blocked;
    while (length > 0) {
        const ssize_t n = write(pipe.fd, data, length);
        if (n > 0) {
            data += n;
            length -= static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const LProcessResult waited = WaitForRoom(pipe);
            if (waited != LProcessResultSuccess) {
                return waited;
            }
            continue;
        }
        return LProcessResultFailed;
    }
    return LProcessResultSuccess;
}

}  // namespace

void LEmailSendMailWrite(LEmailSendMailPipe& pipe, const char* data, size_t length) {
    if (pipe.state != LProcessResultSuccess) {
        return;
    }
    pipe.gathered.append(data, length);
    if (pipe.gathered.size() >= kGatherSize) {
        LEmailSendMailFlush(pipe);
    }
}

void LEmailSendMailWrite(LEmailSendMailPipe& pipe, const LStringLongTemplate<char>& text) {
    LEmailSendMailWrite(pipe, text.data(), text.size());
}

LProcessResult LEmailSendMailFlush(LEmailSendMailPipe& pipe) {
    if (pipe.state == LProcessResultSuccess && !pipe.gathered.empty()) {
        pipe.state = WriteAll(pipe, pipe.gathered.data(), pipe.gathered.size());
    }
    pipe.gathered.clear();
    return pipe.state;
}
