#pragma once

#include "LIPSocketTCP.h"

#include <cstddef>

// A minimal HTTP/1.0 GET client for the product services (update check, component download).

// Sends a GET for path on host and reads the raw response (status line, header and body) into
// buffer, at most bufferSize - 1 bytes, zero-terminated. The server closing or falling silent
// ends the response, so only Stopped and a failed send are not Success. A socket of -1 gives
// Success and an empty buffer. Instantiated for LIPSocketTCPRef.
template <class Socket>
LProcessResult ProcessHTTPGetTemplated(LProcessInterface& process, Socket& socket, const char* host,
                                       const char* path, char* buffer, size_t bufferSize,
                                       unsigned int timeout);

// Connects to the URL's host (port 80 unless it names one) and GETs its path into buffer; a
// failed connect leaves the buffer empty.
LProcessResult ProcessHTTPGetToBuffer(LProcessInterface& process, const char* url, char* buffer,
                                      size_t bufferSize, unsigned int timeout);

// The most redirects one download follows; a further one fails it.
constexpr unsigned int LHTTPRedirectLimit = 5;

// GETs the URL on the connected socket and writes the body of a 2xx reply into the file at
// path (created or emptied, under an exclusive lock). With followRedirects, a 3xx reply's
// Location is downloaded instead, each on a new connection. Any other reply fails without
// creating the file; a stop, or a body shorter than its stated length, deletes it. A socket of
// -1 gives Success and does nothing.
LProcessResult ProcessHTTPGetToFile(LProcessInterface& process, LIPSocketTCPRef socket,
                                    const char* url, const char* path, bool followRedirects);

// ProcessHTTPGetToFile on a connection of its own to the URL's host, closed before a redirect
// is followed.
LProcessResult ProcessHTTPDownloadToFile(LProcessInterface& process, const char* url,
                                         const char* path, bool followRedirects);
