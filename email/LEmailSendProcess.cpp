/*
 * Fills a send record and routes it to one of two senders by the UseSendMail setting.
 * SetupEmailSendProcess prepares the record, and Process shows the recipients as status. Process
 * then copies the shared LEmailContent part into either a sendmail message or an SMTP message and
 * hands it to that path's sender. The SMTP server settings are read again for each send.
 */
#include "LEmailSendProcess.h"

#include "LEmailDefaults.h"
#include "LEmailSMTPSend.h"
#include "LEmailSendProcessSendMail.h"
#include "LEmailServerSettings.h"
#include "LEmailSettings.h"
#include "LTextBuffer.h"
#include "LUserSettings.h"

#include <string>

namespace {

LProcessResult SendWithSendMail(LProcessInterface& process, const LEmailSendProcess& record) {
    LEmailSendProcessSendMail message;
    // Only the LEmailContent base is assigned, so each message type's own fields keep their
    // defaults unless set below.
    static_cast<LEmailContent&>(message) = record;
    return Process(process, message);
}

LProcessResult SendWithSMTP(LProcessInterface& process, const LEmailSendProcess& record) {
    LEmailSMTPSendData message;
    static_cast<LEmailContent&>(message) = record;
    // UseSMTPHost defaults to true here, so with no stored value the configured server is tried.
    if (LUserSettingGet(kEmailSection, kEmailUseSMTPHost, true)) {
        LEmailServerSettings server = LEmailServerSettingsRead();
        message.host = server.host;
        message.user = server.user;
        // The server record is not used after this, so its password is moved into the message.
        message.password = std::move(server.password);
        message.directFallback = LUserSettingGet(kEmailSection, kEmailSendDirect, true);
        message.useSSL = server.useSSL;
    } else {
        // No server: every message goes straight to the recipients' mail exchangers.
        message.directFallback = true;
    }
    return ProcessSendEmailSMTP(process, message);
}

}  // namespace

void SetupEmailSendProcess(LEmailSendProcess& record, const char* to, const char* subject,
                           const char* body, const char* attachment) {
    ApplyEmailDefaults();
    record.to = to;
    record.subject = subject;
    record.body = body;
    record.attachments.clear();
    // The list was cleared above, so a null or empty attachment such as "" leaves the message with
    // no attachments.
    if (attachment != nullptr && *attachment != 0) {
        record.attachments.Add(attachment);
    }
    std::string from;
    LUserSettingGet(kEmailSection, kEmailReplyTo, "", from);
    record.from = from;
}

LProcessResult Process(LProcessInterface& process, LEmailSendProcess& record) {
    LStringLongTemplate<char> status;
    // The recipient list is cut to LTextBufferMaxLength characters for the status line; a shorter
    // list is shown whole.
    status.sprintf("To: %s", record.to.substr(0, LTextBufferMaxLength).c_str());
    process.SetStatus(status.c_str(), 0);
    process.SetStatus("Preparing message", 1);
    // UseSendMail defaults to false, so SMTP is the path unless it is set.
    if (LUserSettingGet(kEmailSection, kEmailUseSendMail, false)) {
        return SendWithSendMail(process, record);
    }
    return SendWithSMTP(process, record);
}
