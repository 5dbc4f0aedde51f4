#include "LOpenURL.h"

#include "LChildProcess.h"

#include <string>
#include <system_error>
#include <thread>

void LOpenURL(const char* url) {
    if (url == nullptr || *url == '\0') {
        return;
    }
    LChildSpec spec{{"xdg-open", url}, {}};
    spec.output = LChildStream::Null;
    // The page stays open when we end; the opener may take its time, and a detached thread
    // waits for it.
    spec.diesWithProgram = false;
    try {
        std::thread([spec] {
            LChild child;
            int exitCode = -1;
            if (LChildStart(spec, child)) {
                LChildWait(child.pid, exitCode);
            }
        }).detach();
    } catch (const std::system_error&) {
    }
}
