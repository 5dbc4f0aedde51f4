/*
 * Writes a whole string to a descriptor, retrying after EINTR and stopping on any other error or
 * zero-byte write. The line helpers escape text for display first, and a negative fd writes
 * nothing.
 */
#include "LTerminalOutput.h"

#include "LUTF8.h"

#include <unistd.h>
#include <cerrno>

void LTerminalWriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (fd >= 0 && done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        done += static_cast<size_t>(n);
    }
}

void LTerminalWriteLine(int fd, const std::string& text) {
    LTerminalWriteAll(fd, LUTF8EscapeForDisplay(text) + "\n");
}

void LTerminalSayOnStderr(const std::string& text) {
    LTerminalWriteLine(STDERR_FILENO, "zel: " + text);
}
