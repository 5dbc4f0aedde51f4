#include "LCommandDecrypt.h"

#include "LCommandPassword.h"
#include "LDecryptProcess.h"
#include "LOutputLocation.h"

#include <cstdio>

namespace {}  // namespace

LCommandOutcome LCommandDecryptQuiet(LCommandRequest& request, LProcessInterface& process,
                                     bool canAsk) {
    LCommandOutcome outcome;
    LCryptData& data = request.data;
    if (!LCommandSettlePassword(data.password, false, canAsk)) {
        outcome.cancelled = true;
        return outcome;
    }
    data.destination = request.destination.empty() ? LOutputDestination(data.containerPath, false)
                                                   : request.destination;
    LDecryptProcess run{&data};
    switch (Process(process, run)) {
        case LProcessResultSuccess:
            outcome.text = "Decryption finished successfully.";
            outcome.leftOut = data.leftOut;
            break;
        case LProcessResultStopped:
            outcome.text = "Decryption is stopped by user.";
            break;
        default:
            outcome.text = "Decryption aborted due to errors.";
            // The result text is fixed; the reason goes beside it.
            if (!data.errorText.empty()) {
                std::fprintf(stderr, "%s\n", data.errorText.c_str());
            }
            break;
    }
    return outcome;
}
