#include "LCommandLineLayer.h"

#include "LCommandDecrypt.h"
#include "LCommandEmail.h"
#include "LCommandEncrypt.h"
#include "LCommandRequest.h"
#include "LDecryptFlow.h"
#include "LEmailSettingsAndTest.h"
#include "LPreferences.h"
#include "LProcessInterfaceSilent.h"

#include <cstdio>

namespace {

LCommandOutcome RunRequest(LCommandRequest& request, LProcessInterface& windowless, bool canAsk,
                           bool showsResults) {
    // The defaults are settled before any run the other words ask for reads them.
    if (request.preferences && !ShowPreferences(nullptr)) {
        return LCommandOutcome::Cancel();
    }
    if (request.emailSettings) {
        // No preferences window here: the dialog stands on its own.
        return EmailSettingsAndTest(nullptr) ? LCommandOutcome{} : LCommandOutcome::Cancel();
    }
    if (request.email) {
        return LCommandEmail(request);
    }
    if (request.decrypt) {
        if (request.data.quiet) {
            return LCommandDecryptQuiet(request, windowless, canAsk);
        }
        return LDecryptFlow(nullptr, request.data.containerPath, canAsk, showsResults);
    }
    if (request.encrypt) {
        return LCommandEncrypt(request, canAsk);
    }
    return {};
}

}  // namespace

int LCommandLineLayer::EvAPICommand(int count, const char* const* words, char* result) {
    outcome = {};
    if (count == 0) {
        return 0;
    }
    LCommandRequest request;
    if (LCommandReadWords(count, words, request, outcome)) {
        LProcessInterfaceSilent silent;
        outcome = RunRequest(request, windowless ? *windowless : silent, canAsk, showsResults);
    }
    exitRequested = request.exit;
    if (!outcome.text.empty()) {
        std::snprintf(result, kAPIResultSize, "%s", outcome.text.c_str());
    }
    return 0;
}
