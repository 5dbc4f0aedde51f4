#include "LCommandLineRun.h"

#include "LCommandLineLayer.h"
#include "LProcessInterfaceTerminal.h"
#include "LTerminalHost.h"

#include <cstdio>

int LCommandLineRun(const std::vector<const char*>& words) {
    LTerminalHost host;
    LUIHostScope scope(host);
    LProcessInterfaceTerminal windowless;
    LCommandLineLayer layer;
    layer.SetWindowlessProcess(&windowless);
    layer.SetCanAsk(host.HasTerminal());
    layer.SetShowsResults(false);
    char result[kAPIResultSize] = "";
    const int answer = layer.HandleAPICommand(static_cast<int>(words.size()), words.data(), result);
    if (*result != '\0') {
        std::printf("%s\n", result);
        std::fflush(stdout);
    }
    for (const std::string& line : layer.Outcome().leftOut) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    // The interpreter's own words (-version, -testapi) leave the outcome as it was made.
    return answer < 0 ? LExitUsage : layer.Outcome().status;
}
