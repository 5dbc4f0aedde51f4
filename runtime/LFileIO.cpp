/*
 * Wraps POSIX descriptor calls so that callers get counts and booleans instead of errno. Reads and
 * writes are repeated after EINTR. LFileReadFull and LFileWrite loop over short transfers, and
 * LFileWriteString and LFileWriteLine rely on LFileWrite's count to tell whether every byte went
 * out.
 */
#include "LFileIO.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>

int LFileOpenRead(const std::string& path) {
    // O_NONBLOCK only for the open itself: a FIFO without a writer must not hang us.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0) {
        // Later reads on the descriptor then wait for data in the usual way.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
    return fd;
}

int LFileOpenWrite(const std::string& path) {
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        return -1;
    }
    // Emptied only once the lock is ours, so a file another process is using stays whole.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || ftruncate(fd, 0) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

size_t LFileRead(int fd, void* buffer, size_t size) {
    if (fd < 0) {
        return 0;
    }
    ssize_t n;
    do {
        n = read(fd, buffer, size);
    } while (n < 0 && errno == EINTR);
    // An error and the end of the file both give 0, so a caller cannot tell them apart from the
    // result.
    return n > 0 ? static_cast<size_t>(n) : 0;
}

ssize_t LFileReadFull(int fd, void* buffer, size_t size) {
    unsigned char* into = static_cast<unsigned char*>(buffer);
    size_t filled = 0;
    while (filled < size) {
        // Asks only for what is still missing: for a size of 10, a read of 4 is followed by a
        // request for 6.
        const ssize_t n = read(fd, into + filled, size - filled);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return -1;
        }
        if (n == 0) {
            break;
        }
        filled += static_cast<size_t>(n);
    }
    // Short only at the end: a request for 10 bytes from a 3-byte file gives 3.
    return static_cast<ssize_t>(filled);
}

size_t LFileWrite(int fd, const void* data, size_t size) {
    if (fd < 0) {
        return 0;
    }
    const char* bytes = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size) {
        ssize_t n = write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A write of 0 bytes also stops the loop, so it cannot spin without progress.
        if (n <= 0) {
            break;
        }
        done += static_cast<size_t>(n);
    }
    return done;
}

bool LFileTruncate(int fd) {
    // After 100 bytes are written over a 300-byte file, the position is 100 and the file is cut to
    // 100 bytes.
    off_t position = lseek(fd, 0, SEEK_CUR);
    return position >= 0 && ftruncate(fd, position) == 0;
}

bool LFileWriteString(int fd, const std::string& text) {
    // A partial write counts as a failure.
    return LFileWrite(fd, text.data(), text.size()) == text.size();
}

bool LFileWriteLine(int fd, const std::string& text) {
    // One write, so that lines from two writers never interleave halfway.
    return LFileWriteString(fd, text + '\n');
}
