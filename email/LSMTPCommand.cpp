#include "LSMTPCommand.h"

#include "LFixedLengthStringWriterTemplate.h"
#include "LStringBasics.h"
#include "LTextBuffer.h"

LProcessResult ProcessSendEmailSMTPSend(LProcessInterface& process, LSSLSocketTCP& connection,
                                        const char* prefix, const char* argument,
                                        const char* suffix) {
    char line[LTextBufferSize];
    LFixedLengthStringWriterTemplate<char> writer(line, LTextBufferMaxLength);
    writer.Write(prefix, tstrlen(prefix));
    for (const char* c = argument; c && *c; ++c) {
        if (*c != '\r' && *c != '\n') {
            writer.Write(*c);
        }
    }
    writer.Write(suffix, tstrlen(suffix));
    return ProcessSendString(process, connection, line, LSMTPCommandTimeout);
}
