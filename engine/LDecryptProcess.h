#pragma once

#include "LCryptData.h"
#include "LProcessInterface.h"

// The parameter record of the run: the job record it works on, owned by the caller.
struct LDecryptProcess {
    LCryptData* data = nullptr;
};

// Restores every file, folder and link of the container at containerPath into
// the destination, asking for the destination and the password when the job
// record has none. Success when every entry was handled (those that could not
// be restored are listed in leftOut and counted in failedCount, those restored
// in doneCount), Stopped when the user declined a question or stopped the run,
// Failed when the container cannot be opened, is not a container, is damaged or
// refuses the password (errorText then says why). A container that cannot be
// opened or is none is refused before any question.
LProcessResult Process(LProcessInterface& process, LDecryptProcess& params);
