#pragma once

#include "LCommandOutcome.h"
#include "LCommandRequest.h"

class LWindow;

// The encrypted email a command vector asked for: the encrypt-email flow with the command's
// files as the first attachments and -to, -subject and -message in the dialog's fields. With
// -send the dialog is not shown: its checks run on those fields (a refusal is a usage error
// with the dialog's text) and the password must come from -password or ZEL_PASSWORD. The
// outcome writes no result text; stderr says what happened: sent (status 0), the encryption or
// the send failed (1), cancelled or stopped (130).
// The dialog hangs on parent when there is one.
LCommandOutcome LCommandEmail(LWindow* parent, LCommandRequest& request);
