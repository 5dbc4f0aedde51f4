#include "LSMTPCommand.h"

#include "LEmailHeaderText.h"
#include "LStringBasics.h"
#include "LTextBuffer.h"

LProcessResult ProcessSendEmailSMTPSend(LProcessInterface& process, LSSLSocketTCP& connection,
                                        const char* prefix, const char* argument,
                                        const char* suffix) {
    // The line keeps 259 bytes; what is cut is the argument's end, never the suffix, so the
    // command still ends with its CR LF and the server answers it instead of waiting for more.
    const size_t suffixLength = tstrlen(suffix);
    LStringLongTemplate<char> line(prefix);
    line.Append(LEmailHeaderText(argument));
    if (line.size() + suffixLength > LTextBufferMaxLength) {
        line.resize(LTextBufferMaxLength > suffixLength ? LTextBufferMaxLength - suffixLength : 0);
    }
    line.Append(suffix);
    return ProcessSendString(process, connection, line.GetString(), LSMTPCommandTimeout);
}
