#include "LDigestProcess.h"

#include "LProcessInterface.h"
#include "LProcessThread.h"

#include <cerrno>

namespace {

// How long one wait for the worker lasts before the window is asked again. The wait itself wakes
// as soon as the worker finishes or an event arrives: this only bounds how stale a stop request
// can get on a host whose waits do not wake for it.
constexpr unsigned int kWaitStepMs = 100;

// The digest on its own thread; the worker's stop signal is the digest's stop request.
class LDigestThread : public LProcessThread {
public:
    explicit LDigestThread(LDigestProcess& record) : run(record) {}
    ~LDigestThread() override { Stop(); }
    LDigestThread(const LDigestThread&) = delete;
    LDigestThread& operator=(const LDigestThread&) = delete;

protected:
    void ThreadMain() override {
        errno = 0;
        if (run.digestFunction(*this, run.path, run.result) < 0) {
            run.readError = errno != 0 ? errno : EIO;
        }
    }

private:
    LDigestProcess& run;
};

// Waits for the worker without spinning: each step sleeps in the window's event wait until the
// worker's finished signal, an event or the step's end.
LProcessResult AwaitWorker(LProcessInterface& window, LDigestThread& worker) {
    for (;;) {
        if (window.IsToStop()) {
            return LProcessResultStopped;
        }
        if (!worker.IsRunning()) {
            return LProcessResultSuccess;
        }
        window.ProcessWaitSignal(worker.FinishedSignal(), kWaitStepMs);
    }
}

}  // namespace

LFileDigestProcessFunction LDigestFunction(LDigestAlgorithm algorithm) {
    switch (algorithm) {
        case LDigestAlgorithm::MD5:
            return LMD5FileCreateDigestProcess;
        case LDigestAlgorithm::SHA1:
            return LSHA1FileCreateDigestProcess;
        case LDigestAlgorithm::Tiger:
            break;
    }
    return LTigerFileCreateDigestProcess;
}

const char* LDigestProcessTitle(LDigestAlgorithm algorithm, bool validate) {
    switch (algorithm) {
        case LDigestAlgorithm::MD5:
            return validate ? "Validiating MD5 Hash" : "Creating MD5 Hash";
        case LDigestAlgorithm::SHA1:
            return validate ? "Validiating SHA-1 Hash" : "Creating SHA-1 Hash";
        case LDigestAlgorithm::Tiger:
            break;
    }
    return validate ? "Validiating Tiger Tree Hash" : "Creating Tiger Tree Hash";
}

LProcessResult Process(LProcessInterface& window, LDigestProcess& run) {
    run.result[0] = '\0';
    run.readError = 0;
    window.SetStatus(run.validate != 0 ? "Validating Hash" : "Creating Hash", 0);
    window.SetStatus("Please wait, this may take a few minutes.", 1);
    window.SetProgressIndeterminateOn();
    LDigestThread worker(run);
    if (!worker.Start(kLDigestPriority)) {
        return LProcessResultFailed;
    }
    const LProcessResult outcome = AwaitWorker(window, worker);
    // Stopping a finished worker only joins it; either way the record is read after the join.
    worker.Stop();
    return outcome;
}
