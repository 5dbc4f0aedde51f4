/*
 * Runs command words and document lists on the terminal host, which is installed for the duration
 * of each call. It turns the layer's outcome into a line on standard output, lines on stderr and
 * an exit status.
 */
#include "LCommandLineRun.h"

#include "LCommandLineLayer.h"
#include "LCommandLineUsage.h"
#include "LOpenDocumentsFlow.h"
#include "LProcessInterfaceTerminal.h"
#include "LTerminalHost.h"
#include "LTerminalInterrupt.h"
#include "LTerminalOutput.h"

#include <unistd.h>

int LCommandLineReport(const LCommandLineLayer& layer, int answer, const char* result) {
    if (*result != '\0') {
        LTerminalWriteLine(STDOUT_FILENO, result);
    }
    for (const std::string& line : layer.Outcome().leftOut) {
        LTerminalWriteLine(STDERR_FILENO, line);
    }
    // The interpreter's own words (-version, -testapi) leave the outcome as it was made.
    const int status = answer < 0 ? LExitUsage : layer.Outcome().status;
    // A stopped or cancelled run exits with the status that LTerminalInterrupt gives, not with
    // LExitStopped itself.
    return status == LExitStopped ? LTerminalInterrupt::StopStatus() : status;
}

int LCommandLineRun(const std::vector<const char*>& words) {
    LTerminalHost host;
    LUIHostScope scope(host);
    LProcessInterfaceTerminal windowless;
    LCommandLineLayer layer;
    layer.SetWindowlessProcess(&windowless);
    // Questions can be asked only when there is a terminal; without one, a missing password
    // cancels the run with a hint on stderr.
    layer.SetCanAsk(host.HasTerminal());
    layer.SetShowsResults(false);
    char result[kAPIResultSize] = "";
    const int answer = layer.HandleAPICommand(static_cast<int>(words.size()), words.data(), result);
    const int status = LCommandLineReport(layer, answer, result);
    // An empty word list gets the help hint after the layer's own reply.
    if (words.empty()) {
        LTerminalWriteLine(STDERR_FILENO, kLCommandLineHelpHint);
    }
    return status;
}

int LOpenDocumentsRun(const std::vector<std::string>& documents) {
    LTerminalHost host;
    LUIHostScope scope(host);
    const LExitStatus status = LOpenDocumentsFlow(nullptr, documents);
    return status == LExitStopped ? LTerminalInterrupt::StopStatus() : status;
}
