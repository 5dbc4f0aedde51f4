#pragma once

#include "LCryptResult.h"
#include "LExitStatus.h"

#include <string>
#include <vector>

// How one command ended: its result text with the exit status chosen together with it, and the
// lines that go beside the result on stderr (what a run left out, or why it failed). A
// cancelled question writes no text.
struct LCommandOutcome {
    std::string text;  // the result text; empty when none is written
    LExitStatus status = LExitSuccess;
    std::vector<std::string> leftOut;

    LCommandOutcome() = default;
    LCommandOutcome(std::string resultText, LExitStatus exitStatus)
        : text(std::move(resultText)), status(exitStatus) {}
    explicit LCommandOutcome(LCryptResult result)
        : text(std::move(result.text)), status(result.status) {}

    bool Cancelled() const { return text.empty() && status == LExitStopped; }
    static LCommandOutcome Cancel() { return {"", LExitStopped}; }
};
