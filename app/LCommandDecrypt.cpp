/*
 * Runs a decryption that asks no questions. It probes the container, settles the password, picks
 * the output folder and runs the decrypt process through the given interface, then turns the
 * result into an outcome with its stderr lines.
 */
#include "LCommandDecrypt.h"

#include "LCommandPassword.h"
#include "LContainerProbe.h"
#include "LDecryptProcess.h"
#include "LOutputLocation.h"

LCommandOutcome LCommandDecryptQuiet(LCommandRequest& request, LProcessInterface& process,
                                     bool canAsk) {
    LCryptData& data = request.data;
    // The outcome starts as a failure with the fixed quiet wording, so a container that fails the
    // probe ends as a failed run with the probe's reason on stderr.
    LCommandOutcome outcome(LDecryptResult(LProcessResultFailed, data, kLDecryptQuietWording));
    // The result text is fixed; the reason goes beside it.
    std::string reason;
    if (!LContainerProbe(data.containerPath, reason)) {
        outcome.leftOut.push_back(reason);
        return outcome;
    }
    if (!LCommandSettlePassword(data.password, false, canAsk)) {
        return LCommandOutcome::Cancel();
    }
    data.destination = request.destination.empty() ? LOutputDestination(data.containerPath, false)
                                                   : request.destination;
    LDecryptProcess run{&data};
    const LProcessResult result = Process(process, run);
    outcome = LCommandOutcome(LDecryptResult(result, data, kLDecryptQuietWording));
    // A success lists what the run left out; a failure carries the run's error text, if any.
    if (result == LProcessResultSuccess) {
        outcome.leftOut = data.leftOut;
    } else if (result == LProcessResultFailed && !data.errorText.empty()) {
        outcome.leftOut.push_back(data.errorText);
    }
    return outcome;
}
