#pragma once

#include "LCryptData.h"
#include "LProcessResult.h"

#include <string>

class LWindow;

// Decrypts one container the user handed over (dropped or opened) with a job record holding
// only its path, so the run asks for the destination and the password itself (a password in
// ZEL_PASSWORD is taken as typed), under a progress window titled "Decrypting files". data is
// the run's record, for its counts and what it left out.
LProcessResult LDecryptDocument(LWindow* parent, const std::string& path, LCryptData& data);

// Whether the run restored what it was to restore: it finished, and not every entry it tried
// failed.
bool LDecryptDocumentFinished(LProcessResult result, const LCryptData& data);
