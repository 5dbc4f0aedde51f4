/*
 * Copies the text after the last '@' of an address into a fixed buffer, leaving it empty on
 * failure.
 */
#include "LEmailAddressDomain.h"

#include "LStringBasics.h"

#include <cstring>

bool GetServerFromEmailAddress(const char* address, char (&domain)[LTextBufferSize]) {
    domain[0] = 0;
    const char* at = address ? std::strrchr(address, '@') : nullptr;
    if (!at || at[1] == 0) {
        return false;
    }
    tstrcpy(domain, at + 1);
    return true;
}
