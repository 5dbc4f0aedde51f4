#include "LSSLSocketTCP.h"

bool StartTLS(LProcessInterface&, LSSLSocketTCP&, const char*, LStringLongTemplate<char>* why) {
    // Without the TLS library the connection stays unusable for TLS: fail closed.
    if (why) {
        *why = "the secure connection could not be set up";
    }
    return false;
}
