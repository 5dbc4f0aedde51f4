/*
 * Interprets one command vector. It reads the words into a request, acts on any window request,
 * runs the request, and copies the result text into the caller's buffer. The full outcome and the
 * -exit wish are kept for the caller to read afterwards.
 */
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

LCommandOutcome RunRequest(LWindow* parent, LCommandRequest& request, LProcessInterface& windowless,
                           bool canAsk, bool showsResults) {
    // The defaults are settled before any run the other words ask for reads them.
    if (request.preferences && !ShowPreferences(parent)) {
        return LCommandOutcome::Cancel();
    }
    if (request.emailSettings) {
        // No preferences window here: the dialog stands on its own.
        return EmailSettingsAndTest(parent) ? LCommandOutcome{} : LCommandOutcome::Cancel();
    }
    // Only one run happens, chosen in this order: email settings, email, decryption, encryption.
    // With both -decrypt and -encrypt, only the decryption runs.
    if (request.email) {
        return LCommandEmail(parent, request);
    }
    if (request.decrypt) {
        if (request.data.quiet) {
            return LCommandDecryptQuiet(request, windowless, canAsk);
        }
        return LDecryptFlow(parent, request.data.containerPath, canAsk, showsResults);
    }
    if (request.encrypt) {
        return LCommandEncrypt(parent, request, canAsk);
    }
    return {};
}

}  // namespace

int LCommandLineLayer::EvAPICommand(int count, const char* const* words, char* result) {
    // The outcome is reset first so that Outcome() never shows an earlier command's end; an empty
    // vector returns with it reset and writes no text.
    outcome = {};
    if (count == 0) {
        return 0;
    }
    LCommandRequest request;
    const bool run = LCommandReadWords(count, words, request, outcome);
    if (request.window != LCommandWindow::Unchanged) {
        EvWindowRequest(request.window);
    }
    if (run) {
        LProcessInterfaceSilent silent;
        outcome = RunRequest(CommandParent(), request, windowless ? *windowless : silent, canAsk,
                             showsResults);
    }
    exitRequested = request.exit;
    if (!outcome.text.empty()) {
        // snprintf cuts the text to fit kAPIResultSize and always ends it with a NUL; with no
        // text, the buffer keeps what the caller put in it.
        std::snprintf(result, kAPIResultSize, "%s", outcome.text.c_str());
    }
    return 0;
}
