/*
 * Runs sendmail as a child with a pipe on its standard input and its output discarded. The message
 * is written through an LEmailSendMailPipe, then the input is closed and the child awaited. Every
 * failure other than a stop becomes the single user-facing text in kCannotRunSendMail.
 */
#include "LEmailSendProcessSendMail.h"

#include "LChildProcess.h"
#include "LEmailHeaderText.h"
#include "LEmailSendMailMessage.h"
#include "LFileDescriptor.h"

namespace {

const char kCannotRunSendMail[] =
    "Unable to run the unix \"sendmail\" tool to send the email. We suggest you try selecting the "
    "SMTP email option using Email Settings.";

constexpr size_t kFromLength = 259;

LProcessResult Fail(LProcessInterface& process) {
    process.SetError(kCannotRunSendMail);
    return LProcessResultFailed;
}

}  // namespace

LProcessResult Process(LProcessInterface& process, LEmailSendProcessSendMail& message) {
    process.SetStatus("Sending Email", 0);
    process.SetStatus(message.to.c_str(), 1);
    LChildSpec spec;
    spec.argv = {"sendmail", "-f", LEmailHeaderText(message.from.substr(0, kFromLength).c_str()),
                 "-oi", "-t"};
    spec.input = LChildStream::Pipe;
    spec.output = LChildStream::Null;
    LChild child;
    if (!LChildStart(spec, child)) {
        return Fail(process);
    }
    // LFileDescriptor owns the write end; the pipe only borrows its number through Get.
    LFileDescriptor input(child.inputFd);
    LEmailSendMailPipe pipe(process, input.Get());
    const LProcessResult written = ProcessWriteEmailSendMailMessage(process, message, pipe);
    int exitCode = -1;
    if (written != LProcessResultSuccess) {
        // Killed while its input is still open: the tool never sees the end of a partial
        // message, which it would take as complete and deliver.
        LChildKill(child.pid);
        LChildWait(child.pid, exitCode);
        return written == LProcessResultStopped ? LProcessResultStopped : Fail(process);
    }
    // With -t and -oi, sendmail reads until end of input, so the input must be closed before the
    // wait or the child would never finish.
    input.Reset();
    const LProcessResult ended = ProcessWaitChild(process, child.pid, exitCode);
    // Only Failed is replaced by the user message; Success and Stopped pass through unchanged.
    return ended == LProcessResultFailed ? Fail(process) : ended;
}
