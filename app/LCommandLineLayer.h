#pragma once

#include "LCommandOutcome.h"
#include "LCommandRequest.h"
#include "LProcessInterface.h"
#include "LQORAPIServerGUILayer.h"

class LWindow;

// The interpreter of command vectors: reads the words, shows the preferences when asked, then
// starts one run (email, else decryption, else encryption) and writes its result text. The exit
// status chosen with the text, and what the text cannot say (a cancelled question, files left out,
// the reason of a failure), are kept in Outcome() for the caller.
//
// Run on its own (a terminal, a window of its own) it has no main window: its dialogs stand
// free and -show and -quiet change no window. The main window derives from it and gives its
// own.
class LCommandLineLayer : public LQORAPIServerGUILayer {
public:
    // Runs without a window (the quiet decryption) go through process when one is set,
    // else through a silent interface that never stops.
    void SetWindowlessProcess(LProcessInterface* process) { windowless = process; }
    // Whether questions can be asked at all; when not, a missing password cancels the run
    // with a line on stderr saying how to give it.
    void SetCanAsk(bool can) { canAsk = can; }
    // Whether the decrypt flow shows its result in a message box too, as a window does; a
    // terminal that prints the result line turns this off so that each event is said once.
    void SetShowsResults(bool shows) { showsResults = shows; }

    int EvAPICommand(int count, const char* const* words, char* result) override;

    const LCommandOutcome& Outcome() const { return outcome; }
    bool ExitRequested() const { return exitRequested; }

protected:
    // The window the command's dialogs and progress windows hang on, or null.
    virtual LWindow* CommandParent() { return nullptr; }
    // -show (brought forward) and -quiet (hidden), which act at once: before any run starts and
    // also when the words end with an error or a hash.
    virtual void EvWindowRequest(LCommandWindow /*request*/) {}

private:
    LProcessInterface* windowless = nullptr;
    bool canAsk = true;
    bool showsResults = true;
    LCommandOutcome outcome;
    bool exitRequested = false;
};
