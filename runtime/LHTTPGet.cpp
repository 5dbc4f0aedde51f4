/*
 * Fetches over plain HTTP/1.0 on port 80. ProcessHTTPGetToBuffer sends one GET and keeps whatever
 * bytes arrive, as text. File downloads go from DownloadFollowing to DownloadOne to GetOneToFile,
 * which reads the status line and then either collects a redirect target, writes a 2xx reply's
 * body to a locked file through ReceiveToFile, or fails. Each redirect is followed on a new
 * connection, up to LHTTPRedirectLimit of them. A stop seen while a body is being written removes
 * the partly written file.
 */
#include "LHTTPGet.h"

#include "LFileDescriptor.h"
#include "LFileIO.h"
#include "LFileLock.h"
#include "LHTTPResponse.h"
#include "LIPRecvLine.h"
#include "LStringLongTemplate.h"
#include "LURL.h"

#include <unistd.h>
#include <algorithm>

namespace {

constexpr uint16_t DefaultPort = 80;
constexpr unsigned int ConnectTimeout = 22000;
constexpr unsigned int RequestTimeout = 10000;
constexpr unsigned int LineTimeout = 10000;
constexpr unsigned int BodyTimeout = 7500;
constexpr unsigned int FileLockTimeout = 200;
constexpr size_t PathSize = 1024;
constexpr size_t RequestLimit = 2047;
constexpr size_t BodyBlock = 1028;

template <class Socket>
LProcessResult SendRequest(LProcessInterface& process, Socket& socket, const char* host,
                           const char* path, unsigned int timeout) {
    LStringLongTemplate<char> request;
    // With HTTP/1.0 the server closes the connection after its reply, so each connection carries
    // exactly one request.
    request.sprintf("GET %s HTTP/1.0\r\nHost: %s\r\n\r\n", path, host);
    // For a very long path, only the first 2047 characters of the request are sent.
    if (request.size() > RequestLimit) {
        request.resize(RequestLimit);
    }
    return ProcessSendString(process, socket, request.GetString(), timeout);
}

// A file that was being written and must not stay.
LProcessResult Discard(LFileDescriptor& file, const char* path, LProcessResult result) {
    // The descriptor is closed and the path is removed, so no partly written download stays
    // behind.
    file.Reset();
    ::unlink(path);
    return result;
}

// The header after a redirect's status line, up to its Location, resolved against url.
LProcessResult ReadRedirect(LProcessInterface& process, LIPSocketTCPRef socket, const char* url,
                            LStringLongTemplate<char>& redirect) {
    LStringLongTemplate<char> line;
    for (;;) {
        const LProcessResult read = ProcessRecvLine(process, socket, line, LineTimeout);
        // The empty line ends the header: reaching it without a Location is a failure, like any
        // failed read, while Stopped is passed on unchanged.
        if (read != LProcessResultSuccess || line.IsEmpty()) {
            return read == LProcessResultStopped ? read : LProcessResultFailed;
        }
        // The first Location line found ends the read; the rest of the header is left unread.
        if (const char* location = LHTTPLocationValue(line.GetString())) {
            return LURLResolveLocation(redirect, url, location) ? LProcessResultSuccess
                                                                : LProcessResultFailed;
        }
    }
}

// Reads the header lines up to the empty one (or a failed read) and returns the last read's
// result; length is the stated one, or LHTTPLengthNotStated.
LProcessResult ReadHeader(LProcessInterface& process, LIPSocketTCPRef socket, uint32_t& length,
                          bool& stated) {
    length = LHTTPLengthNotStated;
    stated = false;
    char line[LIPLineBufferSize];
    LProcessResult read;
    do {
        read = ProcessRecvLine(process, socket, line, LineTimeout);
        // stated stays true once any line has given a length.
        if (LHTTPContentLength(line, length)) {
            stated = true;
        }
    } while (line[0] != 0);
    return read;
}

// The header and body of a 2xx reply into the file.
LProcessResult ReceiveToFile(LProcessInterface& process, LIPSocketTCPRef socket, const char* path) {
    LFileDescriptor file(LFileOpenWriteLocked(path, FileLockTimeout));
    if (!file.IsOpen()) {
        return LProcessResultFailed;
    }
    uint32_t length;
    bool stated;
    const LProcessResult header = ReadHeader(process, socket, length, stated);
    // A stated length of 0 means there is no body: the file is kept empty after a clean header,
    // and removed if the header read failed or was stopped.
    if (stated && length == 0) {
        return header == LProcessResultSuccess ? header : Discard(file, path, header);
    }
    uint32_t remaining = length;
    double progress = 0;
    char block[BodyBlock];
    while (remaining != 0) {
        if (process.IsToStop()) {
            return Discard(file, path, LProcessResultStopped);
        }
        size_t received = 0;
        const LProcessResult read = ProcessRecvBytes(
            process, socket, block, std::min<size_t>(remaining, BodyBlock), received, BodyTimeout);
        // With a stated length, a failed read before all the bytes have come is an error. Without
        // one, the failure is the server closing, and the bytes from that last read are still
        // written.
        if (read == LProcessResultStopped || (read == LProcessResultFailed && stated)) {
            return Discard(file, path, read);
        }
        if (LFileWrite(file.Get(), block, received) != received) {
            return Discard(file, path, LProcessResultFailed);
        }
        // Each block adds BodyBlock / length whatever was actually received: for a length of 2056,
        // each block adds 0.5.
        progress += static_cast<double>(BodyBlock) / length;
        process.SetProgress(progress);
        // Since each request asks for at most remaining bytes, received never exceeds remaining
        // and the count cannot wrap.
        remaining -= static_cast<uint32_t>(received);
        if (read == LProcessResultFailed) {
            // Without a stated length, the server closing is the end of the body.
            break;
        }
    }
    return LProcessResultSuccess;
}

// One request and its reply. A redirect to follow leaves its absolute target in redirect (never
// empty then) and touches no file.
LProcessResult GetOneToFile(LProcessInterface& process, LIPSocketTCPRef socket, const char* url,
                            const char* path, bool followRedirects,
                            LStringLongTemplate<char>& redirect) {
    redirect.clear();
    // A closed socket yields success with an empty redirect and no file written.
    if (socket.fd < 0) {
        return LProcessResultSuccess;
    }
    char host[LURLTextSize];
    char hostPath[PathSize];
    LURLSplit(url, host, hostPath, sizeof hostPath);
    LProcessResult result = SendRequest(process, socket, host, hostPath, RequestTimeout);
    if (result != LProcessResultSuccess) {
        return result;
    }
    char status[LIPLineBufferSize];
    result = ProcessRecvLine(process, socket, status, LineTimeout);
    if (result != LProcessResultSuccess) {
        return result;
    }
    int code = 0;
    if (!LHTTPStatusLineCode(status, code)) {
        return LProcessResultFailed;
    }
    // When redirects are not followed, the code is judged by the 200–299 check below.
    if (followRedirects && LHTTPIsRedirectCode(code)) {
        return ReadRedirect(process, socket, url, redirect);
    }
    if (code >= 200 && code <= 299) {
        return ReceiveToFile(process, socket, path);
    }
    return LProcessResultFailed;
}

// One request on a connection of its own, closed on return.
LProcessResult DownloadOne(LProcessInterface& process, const char* url, const char* path,
                           bool followRedirects, LStringLongTemplate<char>& redirect) {
    redirect.clear();
    char host[LURLTextSize];
    char hostPath[PathSize];
    LURLSplit(url, host, hostPath, sizeof hostPath);
    LIPSocketTCP socket;
    const LProcessResult connected =
        ProcessConnect(process, socket, host, DefaultPort, ConnectTimeout);
    if (connected != LProcessResultSuccess) {
        return connected;
    }
    return GetOneToFile(process, socket, url, path, followRedirects, redirect);
}

// Downloads url, following redirects one connection after another; followed counts those
// already taken to reach it.
LProcessResult DownloadFollowing(LProcessInterface& process, const char* url, const char* path,
                                 bool followRedirects, unsigned int followed) {
    LStringLongTemplate<char> current(url);
    LStringLongTemplate<char> redirect;
    for (;;) {
        const LProcessResult result =
            DownloadOne(process, current.GetString(), path, followRedirects, redirect);
        // Success with no redirect means the body is in the file.
        if (result != LProcessResultSuccess || redirect.IsEmpty()) {
            return result;
        }
        // Starting from 0, up to LHTTPRedirectLimit redirects are taken; the one after that fails.
        if (followed == LHTTPRedirectLimit) {
            return LProcessResultFailed;
        }
        ++followed;
        // current is a copy because DownloadOne clears redirect before it uses the URL.
        current.Assign(redirect);
    }
}

}  // namespace

template <class Socket>
LProcessResult ProcessHTTPGetTemplated(LProcessInterface& process, Socket& socket, const char* host,
                                       const char* path, char* buffer, size_t bufferSize,
                                       unsigned int timeout) {
    // With no room at all, nothing is written, not even the terminating zero.
    if (bufferSize == 0) {
        return LProcessResultSuccess;
    }
    buffer[0] = 0;
    if (socket.fd < 0) {
        return LProcessResultSuccess;
    }
    const LProcessResult sent = SendRequest(process, socket, host, path, timeout);
    if (sent != LProcessResultSuccess) {
        return sent;
    }
    size_t received = 0;
    // One byte is kept for the terminator: a bufferSize of 100 takes at most 99 bytes, followed by
    // the zero.
    const LProcessResult read =
        ProcessRecvBytes(process, socket, buffer, bufferSize - 1, received, timeout);
    buffer[received] = 0;
    // A failed or timed-out read still gives success with whatever has arrived; only a stop is
    // reported.
    return read == LProcessResultStopped ? read : LProcessResultSuccess;
}

// Instantiated here for LIPSocketTCPRef, so that other files can call this template, which is
// defined only in this file.
template LProcessResult ProcessHTTPGetTemplated(LProcessInterface&, LIPSocketTCPRef&, const char*,
                                                const char*, char*, size_t, unsigned int);

LProcessResult ProcessHTTPGetToBuffer(LProcessInterface& process, const char* url, char* buffer,
                                      size_t bufferSize, unsigned int timeout) {
    // The buffer is empty even when the connection cannot be made.
    if (bufferSize > 0) {
        buffer[0] = 0;
    }
    char host[LURLTextSize];
    char path[PathSize];
    LURLSplit(url, host, path, sizeof path);
    LIPSocketTCP socket;
    const LProcessResult connected = ProcessConnect(process, socket, host, DefaultPort, timeout);
    if (connected != LProcessResultSuccess) {
        return connected;
    }
    LIPSocketTCPRef ref(socket);
    return ProcessHTTPGetTemplated(process, ref, host, path, buffer, bufferSize, timeout);
}

LProcessResult ProcessHTTPGetToFile(LProcessInterface& process, LIPSocketTCPRef socket,
                                    const char* url, const char* path, bool followRedirects) {
    LStringLongTemplate<char> redirect;
    const LProcessResult result =
        GetOneToFile(process, socket, url, path, followRedirects, redirect);
    if (result != LProcessResultSuccess || redirect.IsEmpty()) {
        return result;
    }
    // The caller's connection is the caller's to close; every further one closes before the next.
    return DownloadFollowing(process, redirect.GetString(), path, true, 1);
}

LProcessResult ProcessHTTPDownloadToFile(LProcessInterface& process, const char* url,
                                         const char* path, bool followRedirects) {
    // followed starts at 0: no redirect has been taken yet.
    return DownloadFollowing(process, url, path, followRedirects, 0);
}
