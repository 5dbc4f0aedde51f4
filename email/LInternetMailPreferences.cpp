/*
 * Linux form of the system mail preferences: both buffers are emptied and the call reports
 * success.
 */
#include "LInternetMailPreferences.h"

bool LGetInternetMailPreferences(char (&host)[LTextBufferSize], char (&account)[LTextBufferSize]) {
    host[0] = 0;
    account[0] = 0;
    return true;
}
