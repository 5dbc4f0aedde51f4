#pragma once

#include "LEmailSMTPSendData.h"
#include "LProcessInterface.h"

// Delivers the message over SMTP: to the configured server (port 587, then 25; STARTTLS and
// AUTH LOGIN as configured), or, when there is none or it cannot be reached and direct delivery
// is allowed, to each recipient's mail exchanger, one run per recipient. Reports status lines
// and progress, and words every failure it recognises with SetError.
LProcessResult ProcessSendEmailSMTP(LProcessInterface& process, LEmailSMTPSendData& message);
