/*
 * Shows message boxes through the host. Each public function builds a request with the sheet
 * parent, icon, caption and message with normalised line ends. It sets the buttons, the cancel
 * index and an optional tick box, and passes the request to Ask. Ask holds a menu-bar lock and an
 * application-modal scope during the host call and turns a failed or out-of-range answer into the
 * cancel button. Callers then map the button index to their own result.
 */
#include "LMessageBox.h"

#include "LApplicationModal.h"
#include "LCommand.h"
#include "LMenuBarLock.h"
#include "LSheet.h"
#include "LUIHost.h"
#include "LWindow.h"

#include <string>

namespace {

// Line ends written "\r\n" become "\n". A lone "\r" stays: it belongs to a name, which the
// host shows as it is (the terminal in its escaped form), not silently shortened.
std::string WithPlainLineEnds(const std::string& message) {
    std::string text;
    text.reserve(message.size());
    for (size_t i = 0; i < message.size(); ++i) {
        // A "\r" is dropped only when a "\n" follows it. "a\r\nb" becomes "a\nb", while "a\rb" and
        // a trailing "\r" stay.
        if (message[i] != '\r' || i + 1 == message.size() || message[i + 1] != '\n') {
            text += message[i];
        }
    }
    return text;
}

LMessageBoxRequest Request(LWindow* parent, const std::string& message, const std::string& caption,
                           LMessageBoxIcon icon) {
    LMessageBoxRequest request;
    request.parent = LSheetParent(parent);
    request.sheet = LShowAsSheet(parent);
    request.icon = icon;
    request.caption = caption;
    request.message = WithPlainLineEnds(message);
    return request;
}

// The index of the button chosen; a box that could not be asked gives its cancel button, or
// its only button.
LMessageBoxAnswer Ask(const LMessageBoxRequest& request) {
    LMenuBarLock menusOff;
    LApplicationModalScope modal;
    LMessageBoxAnswer answer = LUIHostCurrent().ShowMessageBox(request);
    // Any index outside the button list, including a negative one from a host failure, is treated
    // as not asked.
    if (answer.button < 0 || answer.button >= static_cast<int>(request.buttons.size())) {
        // With OKCancel (cancel index 1) a failed ask gives 1, so it returns false. A lone-button
        // box gives 0. Otherwise the result is -1.
        answer.button = request.cancelButton >= 0 ? request.cancelButton
                                                  : (request.buttons.size() == 1 ? 0 : -1);
        // A failed ask keeps the tick the caller passed in, so the caller's setting is not
        // changed.
        answer.tick = request.tick;
    }
    return answer;
}

void OneButton(LWindow* parent, const std::string& message, const std::string& caption,
               LMessageBoxIcon icon, const std::string& button) {
    LMessageBoxRequest request = Request(parent, message, caption, icon);
    request.buttons = {button};
    // The answer is ignored; the call only waits until the box is dismissed.
    Ask(request);
}

}  // namespace

void LMessageBoxError(LWindow* parent, const std::string& message, const std::string& caption) {
    OneButton(parent, message, caption, LMessageBoxIcon::Stop, "OK");
}

void LMessageBoxWarning(LWindow* parent, const std::string& message, const std::string& caption) {
    OneButton(parent, message, caption, LMessageBoxIcon::Caution, "OK");
}

void LMessageBoxInfo(LWindow* parent, const std::string& message, const std::string& caption) {
    OneButton(parent, message, caption, LMessageBoxIcon::Note, "OK");
}

void LMessageBoxButton(LWindow* parent, const std::string& message, const std::string& caption,
                       const std::string& button) {
    OneButton(parent, message, caption, LMessageBoxIcon::Note, button);
}

bool LMessageBoxOKCancel(LWindow* parent, const std::string& message, const std::string& caption,
                         const std::string& button) {
    LMessageBoxRequest request = Request(parent, message, caption, LMessageBoxIcon::Note);
    request.buttons = {button, "Cancel"};
    request.cancelButton = 1;
    // Only the first button returns true; Cancel and a failed ask both give 1.
    return Ask(request).button == 0;
}

bool LMessageBoxTwoButtons(LWindow* parent, const std::string& message, const std::string& caption,
                           const std::string& first, const std::string& second) {
    LMessageBoxRequest request = Request(parent, message, caption, LMessageBoxIcon::Note);
    request.buttons = {first, second};
    // No cancel index is set here, so only a press of the first button returns true.
    return Ask(request).button == 0;
}

int LMessageBoxThreeButtons(LWindow* parent, const std::string& message, const std::string& caption,
                            const std::string& first, const std::string& cancel,
                            const std::string& other) {
    LMessageBoxRequest request = Request(parent, message, caption, LMessageBoxIcon::Note);
    request.buttons = {first, cancel, other};
    request.cancelButton = 1;
    // Button 0 maps to OK, 1 to Cancel and 2 to Other. A failed ask falls back to 1, which gives
    // kLCommandCancel.
    static constexpr int kCommands[] = {kLCommandOK, kLCommandCancel, kLCommandOther};
    return kCommands[Ask(request).button];
}

int LMessageBoxThreeButtonsTick(LWindow* parent, const std::string& message,
                                const std::string& caption, const std::string& tickText, bool& tick,
                                const std::string& first, const std::string& second,
                                const std::string& third) {
    LMessageBoxRequest request = Request(parent, message, caption, LMessageBoxIcon::Note);
    request.buttons = {first, second, third};
    // The third button is the cancel one, so a failed ask gives index 2.
    request.cancelButton = 2;
    request.tickText = tickText;
    request.tick = tick;
    const LMessageBoxAnswer answer = Ask(request);
    tick = answer.tick;
    // Maps button index to result: 0 gives 1, 1 gives 3 and 2 gives 2. A failed ask therefore
    // returns 2.
    static constexpr int kResults[] = {1, 3, 2};
    return kResults[answer.button];
}

void LMessageBoxDontShowAgain(LWindow* parent, const std::string& message,
                              const std::string& caption, const std::string& tickText, bool& tick,
                              const std::string& button) {
    LMessageBoxRequest request = Request(parent, message, caption, LMessageBoxIcon::Application);
    // Forced free-standing and centred on the parent, overriding whatever Request chose from the
    // parent.
    request.sheet = false;
    request.centreOnParent = true;
    request.buttons = {button};
    request.tickText = tickText;
    request.tick = tick;
    request.minimumWidth = 474;
    request.minimumHeight = 134;
    tick = Ask(request).tick;
}
