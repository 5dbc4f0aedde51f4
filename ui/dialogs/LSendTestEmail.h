#pragma once

#include "LProcessResult.h"

class LWindow;

// Sends the test message to address the way the email settings say, under a progress window
// titled "Sending Email" (which reports a failure). Until the settings were once confirmed, the
// Email Settings dialog comes first; Cancel there sends nothing and gives Stopped.
LProcessResult SendTestEmail(LWindow* parent, const char* address);

// The "Send Test Email" command: asks for the address ("Send Test Email To...") and sends the
// test message there; Cancel sends nothing.
void SendTestEmailCommand(LWindow* parent);
