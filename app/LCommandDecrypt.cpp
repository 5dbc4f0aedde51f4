#include "LCommandDecrypt.h"

#include "LCommandPassword.h"
#include "LContainerProbe.h"
#include "LDecryptProcess.h"
#include "LPath.h"
#include "LUserSettings.h"

namespace {

// Types 0 and 1 both put the files beside the container, since nobody is asked here; any
// other value leaves the destination to the run.
std::string DestinationBySetting(const std::string& containerPath) {
    const int type = LUserSettingGet<int>("Crypto", "OutputLocationType", 0);
    if (type == 0 || type == 1) {
        return LPathGetFolder(containerPath);
    }
    std::string location;
    if (type == 2) {
        LUserSettingGet("Crypto", "OutputLocation", "", location);
    }
    return location;
}

}  // namespace

LCommandOutcome LCommandDecryptQuiet(LCommandRequest& request, LProcessInterface& process,
                                     bool canAsk) {
    LCryptData& data = request.data;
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
    data.destination = request.destination.empty() ? DestinationBySetting(data.containerPath)
                                                   : request.destination;
    LDecryptProcess run{&data};
    const LProcessResult result = Process(process, run);
    outcome = LCommandOutcome(LDecryptResult(result, data, kLDecryptQuietWording));
    if (result == LProcessResultSuccess) {
        outcome.leftOut = data.leftOut;
    } else if (result == LProcessResultFailed && !data.errorText.empty()) {
        outcome.leftOut.push_back(data.errorText);
    }
    return outcome;
}
