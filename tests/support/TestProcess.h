#pragma once

#include "LProcessInterfaceSilent.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

// A process interface for tests of runs and network waits: it records what the run reports and
// answers IsToStop from a flag any thread may set, or from a condition asked at every query (for
// example "the peer has seen the connection"), so a test stops a run on an event, never a delay.
class TestProcess : public LProcessInterfaceSilent {
public:
    std::atomic<bool> stop{false};
    std::function<bool()> stopWhen;  // asked at every query while stop is false
    unsigned int stopQueries = 0;    // how many times IsToStop was asked
    std::vector<std::string> errors;
    std::vector<std::string> statuses[2];
    std::vector<double> progress;

    bool IsToStop() override {
        ++stopQueries;
        if (!stop && stopWhen && stopWhen()) {
            stop = true;
        }
        return stop;
    }
    void SetError(const char* text) override { errors.emplace_back(text); }
    void SetStatus(const char* text, int line) override {
        if (line == 0 || line == 1) {
            statuses[line].emplace_back(text);
        }
    }
    void SetProgress(double fraction) override { progress.push_back(fraction); }
};
