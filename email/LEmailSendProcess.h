#pragma once

#include "LEmailContent.h"
#include "LProcessInterface.h"

// One message to send the way the email settings say: through the sendmail tool, the
// configured SMTP server, or directly to the recipients' mail exchangers. Its from is the
// settings' reply address.
struct LEmailSendProcess : LEmailContent {};

// Applies the first-use email defaults, then fills the record: to, subject and body as given,
// attachment as the one attachment (none when null or empty), and the sender from ReplyToEmail.
void SetupEmailSendProcess(LEmailSendProcess& record, const char* to, const char* subject,
                           const char* body, const char* attachment);

// Sends the message: with UseSendMail through the sendmail tool; otherwise over SMTP, to
// MailSMTPHost (with the account when SMTPAuthOn, STARTTLS when UseSSL, falling back to direct
// delivery when SendDirect allows) when UseSMTPHost, else directly to each recipient's mail
// exchanger. The result and any failure text are those of the way chosen.
LProcessResult Process(LProcessInterface& process, LEmailSendProcess& record);
