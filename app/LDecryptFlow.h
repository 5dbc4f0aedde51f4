#pragma once

#include "LCommandOutcome.h"

#include <string>

class LWindow;

// The decrypt flow of the main window and of -decrypt without -quiet: asks for the container
// when path is empty, tests its extension and its password, settles the destination, runs the
// decryption under a progress window titled "Decrypting files" and offers to extract a
// restored "crypted.zip". A container that cannot be opened or is none is refused before the
// password is asked. The outcome's text is the flow's last message ("All files decrypted
// successfully.", "Invalid Password", ...), empty when the user cancelled; it is shown on the
// host too (with what could not be written listed) when showsResult is set, as a window shows
// it. A password in ZEL_PASSWORD is used as if typed in the dialog.
LCommandOutcome LDecryptFlow(LWindow* parent, std::string path, bool canAsk, bool showsResult);
