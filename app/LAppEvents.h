#pragma once

#include <string>
#include <vector>

// What the desktop asks of a running program, delivered on the event loop.
class LAppEvents {
public:
    virtual ~LAppEvents() = default;
    // Started again with no documents: bring the program forward.
    virtual void EvReopen() = 0;
    // Started again with documents, or given them by the desktop: absolute paths of regular files.
    virtual void EvOpenDocuments(const std::vector<std::string>& paths) = 0;
    // SIGTERM, SIGHUP or Ctrl-C (SIGINT) arrived: quit as the user's own Quit would, even under
    // a modal dialog, and end with 128 + signal.
    virtual void EvQuitSignal(int signal) = 0;
};
