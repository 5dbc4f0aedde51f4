#pragma once

#include "LAppEvents.h"
#include "LCommand.h"
#include "LCommandLineLayer.h"
#include "LDialog.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Layout of the main window: the three task buttons and the separator between them.
void DlgGendlgMAINWINDOW(LWindow& window, int x, int y, bool standardButtons);

// The program's main window: three task buttons and the menus start the flows (encrypt files,
// encrypt an email, decrypt a file, validate a hash, preferences), files dropped on a button
// start that button's flow with them, documents the desktop opens are decrypted, and the
// command words of the start-up are interpreted with the window there. It is not modal: it
// lives for the program's event loop, and a quit (the Quit item, its close box, -exit, a
// signal) ends that loop through the quit sequence.
class MainDialog : public LDialog, public LCommandLineLayer, public LAppEvents {
public:
    // The commands of its buttons and menu items.
    enum Commands {
        kEncryptFiles = 110,
        kEncryptEmail = 112,
        kDecryptFile = 113,
        kSeparator = 114,
        kValidateHash = 2002,
        kPreferences = kLCommandPreferences,
        kQuit = kLCommandQuit,
        kHelp = kLCommandHelp,
        kAbout = LFourCharCode("abou"),
    };

    // endEventLoop ends the application's event loop with the program's exit status.
    explicit MainDialog(std::function<void(int status)> endEventLoop);

    // Makes the window hidden, with its menus, at the place it was left last time.
    bool Create();
    // The start-up's last steps once the command words (if any) were handled: the window is
    // shown when "Settings"/"MainWindowShownAtStartup" says so (unless the words quit, or hid
    // it with -quiet) and documents held so far get their turn.
    void FinishStartUp();

    // A quit of the program (the Quit item, the close box): the quit sequence, ending with
    // status. Ignored while an application-modal window is open.
    void RequestQuit(int status);
    // The status the event loop was ended with, once the quit sequence has ended it.
    std::optional<int> QuitStatus() const { return quitStatus; }

    // Interprets command words with the window there; -exit then quits with the command's
    // exit status.
    int EvAPICommand(int count, const char* const* words, char* result) override;

    void EvReopen() override;
    // Held until the window is ready and no flow runs, then decrypted one by one.
    void EvOpenDocuments(const std::vector<std::string>& paths) override;
    // The quit sequence, ending with 128 + signal; an open dialog does not hold it up.
    void EvQuitSignal(int signal) override;

    void Command(int id) override;
    // The close box quits the program; the window itself never closes on its own.
    bool EvCancel() override;
    bool EvKeyDown(const std::string& key) override;
    // The point is tested against the buttons 112, 113 and 110, in that order, strictly
    // inside; a drop anywhere else does nothing.
    void EvDropFilesAt(const LPoint& point, const std::vector<std::string>& paths) override;
    void EvTimer(int id) override;

protected:
    LWindow* CommandParent() override { return this; }
    void EvWindowRequest(LCommandWindow request) override;
    LRect Placement() const override;

private:
    // Counts a flow of the window as running while it lives; when the last one ends, what was
    // held back for it (documents, a quit) gets its turn.
    class FlowScope {
    public:
        explicit FlowScope(MainDialog& window);
        ~FlowScope();
        FlowScope(const FlowScope&) = delete;
        FlowScope& operator=(const FlowScope&) = delete;

    private:
        MainDialog& dialog;
    };

    void RunCommand(int id);
    // The program brought forward with its topmost window: a running progress window, else
    // this one.
    void BringProgramForward();
    // One try of the quit sequence: dropped under an open dialog (unless a signal asked),
    // tried again later while a run is being stopped, else the end.
    void TryQuit();
    void EndProgram();
    void DecryptHeldDocuments();
    bool Busy() const;

    std::function<void(int)> endEventLoop;
    std::vector<std::string> heldDocuments;
    bool ready = false;
    bool hiddenByWords = false;
    int flows = 0;
    bool quitRequested = false;
    bool quitForSignal = false;
    int requestedStatus = 0;
    const void* cancelledRun = nullptr;
    std::optional<int> quitStatus;
};
