#pragma once

#include "LCryptData.h"
#include "LProcessResult.h"

#include <string>

class LWindow;

// What the main window says after one of its encryptions: nothing when it was stopped;
// failureText in an error box when it failed; when it finished, "Encrypt process finished
// successfully" unless "Settings"/"ShowSuccessEncrypt" turned it off (the box's "Do not show
// again." tick is stored there), or, when some items could not be read, the run's count with
// what was left out.
void LShowEncryptOutcome(LWindow* parent, LProcessResult result, const LCryptData& data,
                         const std::string& failureText);
