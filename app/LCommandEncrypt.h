#pragma once

#include "LCommandOutcome.h"
#include "LCommandRequest.h"

class LWindow;

// The encryption a command vector asked for: names the container (by -destination, else by
// "Crypto"/"OutputLocationType"), settles the password and runs the encryption under a
// progress window titled "Encrypting files".
// The progress window hangs on parent when there is one.
LCommandOutcome LCommandEncrypt(LWindow* parent, LCommandRequest& request, bool canAsk);
