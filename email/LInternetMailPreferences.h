#pragma once

#include "LTextBuffer.h"

// The system's Internet preferences for mail: the outgoing server and the user's account.
// Linux has no such service, so both come back empty; always true.
bool LGetInternetMailPreferences(char (&host)[LTextBufferSize], char (&account)[LTextBufferSize]);
