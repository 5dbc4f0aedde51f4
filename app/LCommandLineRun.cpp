#include "LCommandLineRun.h"

#include "LCommandLineLayer.h"
#include "LCommandLineUsage.h"
#include "LProcessInterfaceTerminal.h"
#include "LQtHost.h"
#include "LTerminalHost.h"
#include "LTerminalInterrupt.h"
#include "LTerminalOutput.h"

#include <QApplication>

#include <strings.h>
#include <unistd.h>

namespace {

// Hands the words to the interpreter on the host installed now; prints the result text on
// standard output and what was left out on stderr, and returns the exit status.
int Run(LCommandLineLayer& layer, const std::vector<const char*>& words) {
    char result[kAPIResultSize] = "";
    const int answer = layer.HandleAPICommand(static_cast<int>(words.size()), words.data(), result);
    if (*result != '\0') {
        LTerminalWriteLine(STDOUT_FILENO, result);
    }
    for (const std::string& line : layer.Outcome().leftOut) {
        LTerminalWriteLine(STDERR_FILENO, line);
    }
    // The interpreter's own words (-version, -testapi) leave the outcome as it was made.
    const int status = answer < 0 ? LExitUsage : layer.Outcome().status;
    return status == LExitStopped ? LTerminalInterrupt::StopStatus() : status;
}

}  // namespace

int LCommandLineRun(const std::vector<const char*>& words) {
    LTerminalHost host;
    LUIHostScope scope(host);
    LProcessInterfaceTerminal windowless;
    LCommandLineLayer layer;
    layer.SetWindowlessProcess(&windowless);
    layer.SetCanAsk(host.HasTerminal());
    layer.SetShowsResults(false);
    const int status = Run(layer, words);
    if (words.empty()) {
        LTerminalWriteLine(STDERR_FILENO, kLCommandLineHelpHint);
    }
    return status;
}

int LCommandLineRunInWindows(const std::vector<const char*>& words) {
    // Qt reads its own options out of the arguments it is given; the words are none of them.
    int argc = 1;
    char name[] = "zel";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    LQtHost host;
    LUIHostScope scope(host);
    LCommandLineLayer layer;
    return Run(layer, words);
}

bool LCommandLineOpensWindow(const std::vector<const char*>& words) {
    for (const char* word : words) {
        if (strcasecmp(word, "-preferences") == 0) {
            return true;
        }
    }
    return false;
}
