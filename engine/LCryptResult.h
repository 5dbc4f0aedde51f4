#pragma once

#include "LCryptData.h"
#include "LExitStatus.h"
#include "LProcessResult.h"

#include <string>

// How a run ended, as the user is told: the result text and the exit status that goes with it.
// An empty text means the user cancelled and there is nothing to say.
struct LCryptResult {
    std::string text;
    LExitStatus status = LExitSuccess;
};

// The wording of a decryption's two plain ends, which differs between the quiet run (and the
// self-decrypting program) and the decrypt flow.
struct LDecryptWording {
    const char* finished;
    const char* aborted;
    bool saysStopped;  // whether a stop has a text of its own, or ends silently as cancelled
};

constexpr LDecryptWording kLDecryptQuietWording{"Decryption finished successfully.",
                                                "Decryption aborted due to errors.", true};
constexpr LDecryptWording kLDecryptFlowWording{"All files decrypted successfully.",
                                               "Decryption aborted due to errors", false};
constexpr LDecryptWording kLSelfDecryptWording{"All files decrypted successfully.",
                                               "Decryption aborted due to errors.", true};

// The result of an encryption run from its outcome and the counts of its job record: a run
// that could read none of its items has already failed (LEncryptProcess.h); one that could not
// read some says how many.
LCryptResult LEncryptResult(LProcessResult result, const LCryptData& data);

// The result of a decryption: when every entry that was to be written failed the run is
// aborted, when some failed it finished with how many.
LCryptResult LDecryptResult(LProcessResult result, const LCryptData& data,
                            const LDecryptWording& wording);
