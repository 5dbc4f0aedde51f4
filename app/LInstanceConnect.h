#pragma once

#include "LFileDescriptor.h"

#include <string>

enum class LInstanceConnectResult {
    Connected,  // a program listens there
    Refused,    // nobody listens: a socket left by a program that ended (or not a socket)
    Absent,     // no file at all
    Failed,     // anything else: no access, no answer in time
};

// Connects a local stream socket to path. The connection's sends and receives, and the
// connect itself, give up after ms: a program that stopped answering never holds a start.
LInstanceConnectResult LInstanceConnect(const std::string& path, unsigned int ms,
                                        LFileDescriptor& connection);
