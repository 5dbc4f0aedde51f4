#pragma once

#include "LTextBuffer.h"

#include <cstdint>

// This computer's IPv4 address (network byte order) as other hosts are most likely to know it:
// of the addresses its host name resolves to (or, failing that, of its first interface other
// than loopback), the last private one, else the first. False when none was found.
bool LGetLocalIPAddress(uint32_t& address);

// How this computer names itself in HELO and EHLO: the name of its address, else the official
// name of its host name. An address stands as an address literal ("[192.0.2.7]"), and
// "[127.0.0.1]" is the last resort.
void LGetLocalHostName(char (&name)[LTextBufferSize]);
