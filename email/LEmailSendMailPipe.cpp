#include "LEmailSendMailPipe.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <ctime>

namespace {

constexpr size_t kGatherSize = 65536;
constexpr int kWaitSliceMs = 200;

// A reader that went away must end the delivery, not the program. The tool's input is a pipe,
// where MSG_NOSIGNAL (sockets only) does not exist, and how SIGPIPE is handled belongs to the
// whole program; so SIGPIPE is blocked on this thread around the write, and one that the write
// itself raised is taken back before the mask is restored. One already pending stays pending.
class SigPipeBlocked {
public:
    SigPipeBlocked() {
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
        sigset_t pending;
        sigpending(&pending);
        wasPending = sigismember(&pending, SIGPIPE) == 1;
    }
    ~SigPipeBlocked() { pthread_sigmask(SIG_SETMASK, &previous, nullptr); }
    SigPipeBlocked(const SigPipeBlocked&) = delete;
    SigPipeBlocked& operator=(const SigPipeBlocked&) = delete;

    void TakeBackRaised() {
        if (wasPending) {
            return;
        }
        const timespec now{};
        while (sigtimedwait(&pipeSignal, nullptr, &now) < 0 && errno == EINTR) {
        }
    }

private:
    sigset_t pipeSignal;
    sigset_t previous;
    bool wasPending = false;
};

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
    SigPipeBlocked blocked;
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
        if (n < 0 && errno == EPIPE) {
            blocked.TakeBackRaised();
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
