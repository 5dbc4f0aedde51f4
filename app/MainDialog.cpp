/*
 * Builds the main window from a fixed layout and menus, and runs its quit sequence and its queue
 * of documents. A quit from the Quit item, the close box, -exit or a signal records its status and
 * goes through TryQuit. TryQuit cancels a running progress window and retries on a zero timer
 * until none runs; EndProgram then saves the window's place and ends the loop through
 * endEventLoop. Documents wait in heldDocuments until FinishStartUp sets ready and nothing is
 * busy; FlowScope counts flows and schedules the documents when the last one ends. Create comes
 * first, then the command words, then FinishStartUp.
 */
#include "MainDialog.h"

#include "LAboutBox.h"
#include "LApplicationModal.h"
#include "LChecksumDialog.h"
#include "LDecryptFlow.h"
#include "LDropDecryptFlow.h"
#include "LDropEncryptFlow.h"
#include "LEncryptEmailFlow.h"
#include "LEncryptWizardFlow.h"
#include "LLayout.h"
#include "LOpenDocumentsFlow.h"
#include "LPlacement.h"
#include "LPreferences.h"
#include "LProgressDialog.h"
#include "LProgressEventPump.h"
#include "LUserSettings.h"
#include "LVersion.h"

#include <climits>
#include <utility>

namespace {

// Buttons a little larger than the classic 70 x 50, so that the name under the icon reads
// whole at the desktop's default font; the row keeps its order and gaps.
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 72;
constexpr int kButtonTop = 41;
constexpr int kMargin = 7;
// Between the email and decrypt buttons: 7 points, the separator, 8 points.
constexpr int kWindowWidth =
    kMargin + kButtonWidth + 7 + kButtonWidth + 7 + 8 + kButtonWidth + kMargin;
// With these sizes the window is 7+96+7+96+7+8+96+7 = 324 wide and 41+72+12 = 125 high, which
// leaves 12 below the buttons.
constexpr int kWindowHeight = kButtonTop + kButtonHeight + 12;

// Two distinct ids, so that EvTimer can tell a retried quit from the turn of the held documents.
constexpr int kQuitTimer = 1;
constexpr int kDocumentsTimer = 2;

// Where the window was left, kept when the program quits.
constexpr const char* kLeftKey = "MainWindowLeft";
constexpr const char* kTopKey = "MainWindowTop";

std::string Caption() {
    return std::string("ZEL Encryption Software v ") + kLVersion;
}

std::vector<LMenu> MainMenus() {
    return {
        {"Zel",
         {{MainDialog::kEncryptFiles, "Encrypt files or folders...", "Ctrl+E"},
          {MainDialog::kEncryptEmail, "Encrypt an email...", "Ctrl+M"},
          {MainDialog::kDecryptFile, "Decrypt a file...", "Ctrl+D"},
          {0, "", ""},
          {MainDialog::kQuit, "Quit", "Ctrl+Q"}}},
        {"Tools",
         {{MainDialog::kValidateHash, "Validate hash...", "Ctrl+H"},
          {0, "", ""},
          {MainDialog::kPreferences, "Preferences...", "Ctrl+,"}}},
        {"Help", {{MainDialog::kHelp, "Zel Help", "F1"}, {MainDialog::kAbout, "About Zel", ""}}},
    };
}

// The border itself counts as outside. For a button at x 7 with width 96, x 7 and x 103 miss, and
// 8 to 102 hit.
bool StrictlyInside(const LRect& rect, const LPoint& point) {
    return point.x > rect.x && point.x < rect.x + rect.width && point.y > rect.y &&
           point.y < rect.y + rect.height;
}

}  // namespace

void DlgGendlgMAINWINDOW(LWindow& window, int x, int y, bool /*standardButtons*/) {
    // With x = 0 the buttons start at 7, 110 and 221, the separator sits at 213, and the row's top
    // is at 41.
    const int encryptX = x + kMargin;
    const int emailX = encryptX + kButtonWidth + 7;
    const int separatorX = emailX + kButtonWidth + 7;
    const int decryptX = separatorX + 8;
    const int top = y + kButtonTop;
    // The row's top margin says what the buttons take besides a click.
    LLayoutStaticText(window, -1, "Choose a task, or drop files on its button.",
                      LTextAlignment::Left, {encryptX, y + 12, kWindowWidth - 2 * kMargin, 20});
    LLayoutIconButton(window, MainDialog::kEncryptFiles, "Encrypt Files", "document-encrypt",
                      {encryptX, top, kButtonWidth, kButtonHeight});
    LLayoutIconButton(window, MainDialog::kEncryptEmail, "Encrypt Email", "mail-send",
                      {emailX, top, kButtonWidth, kButtonHeight});
    LLayoutVerticalSeparator(window, MainDialog::kSeparator, separatorX, top, kButtonHeight);
    LLayoutIconButton(window, MainDialog::kDecryptFile, "Decrypt File", "document-decrypt",
                      {decryptX, top, kButtonWidth, kButtonHeight});
}

MainDialog::MainDialog(std::function<void(int status)> endLoop)
    : LDialog(LDialogTemplate{kWindowWidth, kWindowHeight, Caption(), 0, DlgGendlgMAINWINDOW}),
      endEventLoop(std::move(endLoop)) {}

bool MainDialog::Create() {
    if (!Open(nullptr, LWindowForm::Main, false)) {
        return false;
    }
    SetMenus(MainMenus());
    AcceptWindowDrops();
    return true;
}

void MainDialog::FinishStartUp() {
    // The command words already ended the program, so nothing is shown and the held documents
    // never run.
    if (quitStatus) {
        return;
    }
    if (!hiddenByWords && LUserSettingGet<bool>("Settings", "MainWindowShownAtStartup", true)) {
        Show(true);
    }
    // Held documents start from a zero timer rather than here, so they run once the event loop is
    // going.
    ready = true;
    if (!heldDocuments.empty()) {
        LUIHostCurrent().SetTimer(*this, kDocumentsTimer, 0);
    }
}

LRect MainDialog::Placement() const {
    const LRect placed = LDialog::Placement();
    // INT_MIN, for a place never saved, fails the check below, so the default placement is used.
    const int left = LUserSettingGet<int>("Settings", kLeftKey, INT_MIN);
    const int top = LUserSettingGet<int>("Settings", kTopKey, INT_MIN);
    const LRect screen = LUIHostCurrent().ScreenArea(nullptr);
    // A place on a screen that is no longer there is forgotten.
    if (left < screen.x || top < screen.y || left + placed.width > screen.x + screen.width ||
        top + placed.height > screen.y + screen.height) {
        return placed;
    }
    return {left, top, placed.width, placed.height};
}

void MainDialog::RequestQuit(int status) {
    // Nothing is done once the loop was ended, nor for a plain quit under an application-modal
    // window, unless a signal's quit is already under way.
    if (quitStatus || (!quitForSignal && LApplicationModalOpen())) {
        return;
    }
    // The first request's status is kept while the quit is retried; only EvQuitSignal overwrites
    // it.
    if (!quitRequested) {
        requestedStatus = status;
    }
    quitRequested = true;
    TryQuit();
}

void MainDialog::EvQuitSignal(int signal) {
    if (quitStatus) {
        return;
    }
    quitForSignal = true;
    quitRequested = true;
    // For example, SIGTERM (15) gives 143.
    requestedStatus = 128 + signal;
    TryQuit();
}

void MainDialog::TryQuit() {
    if (!quitRequested || quitStatus) {
        return;
    }
    if (!quitForSignal && LApplicationModalOpen()) {
        // Cleared so that a retry from the timer does not quit later by itself; the user must ask
        // again.
        quitRequested = false;
        return;
    }
    if (LProgressDialog* running = LProgressDialog::Running()) {
        // Cancel once per run; the quit is tried again once the events before it are done,
        // until the run has stopped.
        if (cancelledRun != running) {
            // Only compared, never used as a pointer: a new run gets its own cancel, while the
            // same run is not cancelled twice.
            cancelledRun = running;
            running->Close(kLCommandCancel);
        }
        LUIHostCurrent().SetTimer(*this, kQuitTimer, 0);
        return;
    }
    EndProgram();
}

void MainDialog::EndProgram() {
    // Set first, so that any quit call reached while events are pumped below returns at once.
    quitStatus = requestedStatus;
    PumpPendingEvents();
    Show(false);
    LUserSettingSet<int>("Settings", kLeftKey, Frame().x);
    LUserSettingSet<int>("Settings", kTopKey, Frame().y);
    endEventLoop(*quitStatus);
}

int MainDialog::EvAPICommand(int count, const char* const* words, char* result) {
    {
        // The braces end the flow before the quit is asked for, so flows is back to its earlier
        // count when TryQuit runs.
        FlowScope flow(*this);
        LCommandLineLayer::EvAPICommand(count, words, result);
    }
    if (ExitRequested()) {
        RequestQuit(Outcome().status);
    }
    // Returns 0 whatever the words did; their status reaches the quit through Outcome().
    return 0;
}

void MainDialog::EvWindowRequest(LCommandWindow request) {
    // Any request other than Hide clears the flag, so FinishStartUp may show the window again.
    hiddenByWords = request == LCommandWindow::Hide;
    if (request == LCommandWindow::Show) {
        BringProgramForward();
    } else {
        Show(false);
    }
}

void MainDialog::BringProgramForward() {
    BringForward();
    if (LProgressDialog* running = LProgressDialog::Running()) {
        LUIHostCurrent().BringProgramForward(*running);
    }
}

void MainDialog::EvReopen() {
    // The running progress window is what the user is waiting on, so it comes forward in place of
    // the main window.
    if (LProgressDialog* running = LProgressDialog::Running()) {
        LUIHostCurrent().BringProgramForward(*running);
        return;
    }
    BringForward();
}

void MainDialog::EvOpenDocuments(const std::vector<std::string>& paths) {
    // Appended, so the documents of several starts queue in the order they arrived.
    heldDocuments.insert(heldDocuments.end(), paths.begin(), paths.end());
    if (ready && !Busy()) {
        DecryptHeldDocuments();
    }
}

void MainDialog::DecryptHeldDocuments() {
    // Once a quit was asked for, no held document is decrypted any more.
    if (!ready || Busy() || quitRequested || heldDocuments.empty()) {
        return;
    }
    FlowScope flow(*this);
    // The list is emptied before the flow runs, so documents that arrive during it wait for the
    // next turn, which FlowScope schedules.
    LOpenDocumentsFlow(this, std::exchange(heldDocuments, {}));
}

bool MainDialog::Busy() const {
    return flows > 0 || LApplicationModalOpen() || LProgressDialog::Running() != nullptr;
}

void MainDialog::EvTimer(int id) {
    if (id == kQuitTimer) {
        TryQuit();
    } else if (id == kDocumentsTimer) {
        DecryptHeldDocuments();
    }
}

void MainDialog::Command(int id) {
    if (id == kQuit) {
        // Quit and About run outside a FlowScope, so neither counts as a flow that holds documents
        // back.
        RequestQuit(0);
        return;
    }
    if (id == kAbout) {
        LShowAboutBox(this);
        return;
    }
    FlowScope flow(*this);
    RunCommand(id);
}

void MainDialog::RunCommand(int id) {
    switch (id) {
        case kEncryptFiles:
            LEncryptWizardFlow(this);
            break;
        case kEncryptEmail:
            EncryptEmailFlow(this, {});
            break;
        case kDecryptFile:
            LDecryptFlow(this, "", true, true);
            break;
        case kValidateHash:
            ShowChecksumDialog(this);
            break;
        case kPreferences:
            ShowPreferences(this);
            break;
        default:
            break;
    }
}

bool MainDialog::EvCancel() {
    RequestQuit(0);
    // False keeps the window open; only the quit sequence ends the program.
    return false;
}

bool MainDialog::EvKeyDown(const std::string& key) {
    const int command = LMenuCommandForKey(Menus(), key);
    // Command 0 means no menu item has this key, and false is returned without choosing anything.
    return command != 0 && UserChooseMenuItem(command);
}

void MainDialog::EvDropFilesAt(const LPoint& point, const std::vector<std::string>& paths) {
    // Only the first button that holds the point acts; after its flow the loop ends.
    for (const int id : {kEncryptEmail, kDecryptFile, kEncryptFiles}) {
        const LControl* button = FindControl(id);
        // A button that is not found is skipped, like a point outside it.
        if (button == nullptr || !StrictlyInside(button->rect, point)) {
            continue;
        }
        FlowScope flow(*this);
        if (id == kEncryptEmail) {
            EncryptEmailFlow(this, paths);
        } else if (id == kDecryptFile) {
            LDropDecryptFlow(this, paths);
        } else {
            LDropEncryptFlow(this, paths);
        }
        return;
    }
}

MainDialog::FlowScope::FlowScope(MainDialog& window) : dialog(window) {
    ++dialog.flows;
}

MainDialog::FlowScope::~FlowScope() {
    --dialog.flows;
    // Documents that came while the flow ran get their turn once it is over.
    if (dialog.flows == 0 && dialog.ready && !dialog.heldDocuments.empty()) {
        LUIHostCurrent().SetTimer(dialog, kDocumentsTimer, 0);
    }
}
