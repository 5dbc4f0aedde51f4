/*
 * Talks to the controlling terminal through /dev/tty directly, whatever the standard streams are.
 * ReadLine writes the prompt, with echo optionally off for the read, and collects bytes until a
 * line break. It watches both the terminal and an interrupt wake descriptor, so Ctrl-C ends a
 * blocked read. An interrupted read moves the cursor to a fresh line before returning.
 */
#include "LTerminalDevice.h"

#include "LTerminalInterrupt.h"
#include "LTerminalOutput.h"
#include "LUTF8.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <optional>

namespace {

// Turns the echo off for its lifetime (the line break still shows, so the cursor moves on),
// and puts the settings back however the read ends.
class EchoOff {
public:
    // When the settings cannot be read, nothing changes and active stays false, so the destructor
    // restores nothing.
    explicit EchoOff(int terminal) : fd(terminal) {
        if (tcgetattr(fd, &saved) != 0) {
            return;
        }
        termios quiet = saved;
        quiet.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHOE | ECHOK));
        quiet.c_lflag |= ECHONL;
        // TCSAFLUSH also throws away input typed before the prompt, so earlier keys cannot land in
        // a hidden answer.
        active = tcsetattr(fd, TCSAFLUSH, &quiet) == 0;
    }
    ~EchoOff() {
        if (active) {
            tcsetattr(fd, TCSANOW, &saved);
        }
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    int fd;
    termios saved{};
    bool active = false;
};

}  // namespace

// O_NOCTTY keeps /dev/tty from becoming a controlling terminal, and O_CLOEXEC keeps it out of
// child processes.
LTerminalDevice::LTerminalDevice() : fd(open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC)) {}

void LTerminalDevice::Write(const std::string& text) const {
    LTerminalWriteAll(fd.Get(), text);
}

void LTerminalDevice::WriteLine(const std::string& text) const {
    LTerminalWriteLine(fd.Get(), text);
}

LTerminalReadResult LTerminalDevice::ReadLine(const std::string& prompt, std::string& line,
                                              bool echo) const {
    line.clear();
    if (!IsOpen()) {
        return LTerminalReadResult::EndOfInput;
    }
    LTerminalReadResult result;
    {
        // The inner scope ends before the interrupt line break is written, so echo is already back
        // on when it goes out.
        std::optional<EchoOff> quiet;
        if (!echo) {
            quiet.emplace(fd.Get());
        }
        Write(LUTF8EscapeForDisplay(prompt));
        result = ReadUntilLineBreak(line);
    }
    if (result == LTerminalReadResult::Interrupted) {
        // The next text starts on a line of its own, after the "^C" the terminal showed.
        Write("\n");
    }
    return result;
}

LTerminalReadResult LTerminalDevice::ReadUntilLineBreak(std::string& line) const {
    pollfd watched[2] = {{fd.Get(), POLLIN, 0}, {LTerminalInterrupt::WakeFd(), POLLIN, 0}};
    for (;;) {
        if (LTerminalInterrupt::Take()) {
            return LTerminalReadResult::Interrupted;
        }
        // A negative wake descriptor leaves only the terminal watched. The loop waits without a
        // timeout, and each round first checks whether an interrupt has been taken.
        if (poll(watched, watched[1].fd >= 0 ? 2 : 1, -1) < 0 && errno != EINTR) {
            return LTerminalReadResult::EndOfInput;
        }
        if ((watched[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
            continue;
        }
        char buffer[256];
        const ssize_t n = read(fd.Get(), buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        // End of input with part of a line still returns that part as a Line, and EndOfInput only
        // when nothing was read.
        if (n <= 0) {
            return line.empty() ? LTerminalReadResult::EndOfInput : LTerminalReadResult::Line;
        }
        line.append(buffer, static_cast<size_t>(n));
        // The line ends at the first line break. The break and any bytes read after it in the same
        // chunk are cut off.
        if (const size_t end = line.find('\n'); end != std::string::npos) {
            line.erase(end);
            return LTerminalReadResult::Line;
        }
    }
}
