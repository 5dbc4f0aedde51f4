/*
 * Serves the UI over a terminal: most window calls do nothing, and modal dialogs, message boxes
 * and choosers become prompts on the terminal device. Sheet and modeless windows are treated as
 * progress windows, kept newest last; the newest one is the window drawn on the single stderr
 * progress line and the one Ctrl-C cancels. Each prompt or stderr message clears that line first
 * and forces a redraw after, so the two never overwrite each other. Timers are stored with the
 * tick count they fall due at and are fired from PumpEvents, which WaitForEvent runs both before
 * and after it polls.
 */
#include "LTerminalHost.h"

#include "LBase64.h"
#include "LMessageBox.h"
#include "LTerminalChooser.h"
#include "LTerminalForm.h"
#include "LTerminalOutput.h"
#include "LTerminalPasswordForm.h"
#include "LTerminalQuestion.h"
#include "LTiming.h"
#include "LWindow.h"

#include <poll.h>
#include <algorithm>

namespace {

// The product name adds nothing after the program's own "zel: ".
std::string BoxText(const LMessageBoxRequest& request) {
    if (request.caption.empty() || request.caption == kLMessageBoxCaption) {
        return request.message;
    }
    // For example, caption "Save" with message "Disk full" gives "Save: Disk full"; an empty
    // message leaves the caption alone.
    return request.message.empty() ? request.caption : request.caption + ": " + request.message;
}

}  // namespace

// A fixed 1024 by 768 area at the origin, whatever the parent, since a terminal has no screen to
// measure.
LRect LTerminalHost::ScreenArea(const LWindow* /*parent*/) {
    return {0, 0, 1024, 768};
}

bool LTerminalHost::CanAttachSheet(const LWindow& /*parent*/) {
    return false;
}

bool LTerminalHost::CreateWindow(LWindow& window, LWindow* /*parent*/, LWindowForm form) {
    // These windows are pushed newest last, and only the last one is drawn or cancelled. Creating
    // never fails here.
    if (form == LWindowForm::Sheet || form == LWindowForm::Modeless) {
        progressWindows.push_back(&window);
    }
    return true;
}

void LTerminalHost::WindowChanged(LWindow& /*window*/) {}

void LTerminalHost::ControlChanged(LWindow& /*owner*/, const LControl& /*control*/) {}

void LTerminalHost::ShowWindow(LWindow& window, bool show) {
    // Only showing the newest progress window forces a redraw; hiding a window or showing any
    // other window changes nothing.
    if (show && !progressWindows.empty() && progressWindows.back() == &window) {
        RedrawProgress(true);
    }
}

void LTerminalHost::BringToFront(LWindow& /*window*/) {}

void LTerminalHost::BringProgramForward(LWindow& /*window*/) {}

bool LTerminalHost::IsCollapsed(const LWindow& /*window*/) {
    return false;
}

void LTerminalHost::SetFocus(LWindow& /*owner*/, const LControl& /*control*/) {}

void LTerminalHost::RunModalLoop(LWindow& window) {
    // A window that has already ended is not asked at all.
    if (window.IsEnded()) {
        return;
    }
    // A dialog whose only inputs are password fields goes to the password prompts; any other
    // dialog goes to a general form.
    const bool passwords = LTerminalIsPasswordForm(window);
    if (!HasTerminal()) {
        Say("\"" + window.GetTitle() +
            (passwords ? "\" needs a password, and there is no terminal to ask for it (give it "
                         "with -password); cancelled."
                       : "\" needs answers, and there is no terminal to ask on; cancelled."));
        LTerminalCancel(window);
        return;
    }
    // Otherwise the prompt text would be written over the progress line.
    progressLine.Clear();
    if (passwords) {
        LTerminalRunPasswordForm(terminal, window);
    } else {
        LTerminalForm form(terminal, window);
        // The form stays listed only while Run lasts, so ShowBubbleTip can reach it; it is popped
        // before the local object goes away.
        forms.push_back(&form);
        form.Run();
        forms.pop_back();
    }
    RedrawProgress(true);
}

void LTerminalHost::EndModalLoop(LWindow& /*window*/) {}

void LTerminalHost::DestroyWindow(LWindow& window) {
    // Removing the window lets the next redraw show the new newest window, if there is one. Its
    // timers go too, so FireTimers never calls EvTimer on a destroyed window.
    const auto found = std::find(progressWindows.begin(), progressWindows.end(), &window);
    if (found != progressWindows.end()) {
        progressWindows.erase(found);
        progressLine.Clear();
    }
    std::erase_if(timers, [&window](const Timer& timer) { return timer.window == &window; });
}

void LTerminalHost::BeginModalState(LWindow& /*window*/) {}

void LTerminalHost::EndModalState(LWindow& /*window*/) {}

void LTerminalHost::ShowBubbleTip(LWindow& owner, const LControl& control, const std::string& text,
                                  const std::string& title) {
    // The form asking owner prints it beside its questions and asks the field again.
    for (auto form = forms.rbegin(); form != forms.rend(); ++form) {
        // Searching from the innermost form outward; with no form showing owner, the tip goes to
        // stderr with its title in front.
        if ((*form)->Shows(owner)) {
            (*form)->Tip(owner, control, text, title);
            return;
        }
    }
    Say(title.empty() ? text : title + ": " + text);
}

void LTerminalHost::SetMenuBarEnabled(bool /*enabled*/) {}

bool LTerminalHost::PumpEvents() {
    // Both are computed before they are combined, so a taken interrupt does not keep due timers
    // from firing.
    const bool cancelled = TakeInterrupt();
    const bool fired = FireTimers();
    RedrawProgress(false);
    return cancelled || fired;
}

LUIWaitResult LTerminalHost::WaitForEvent(unsigned int ms, int wakeFd) {
    // Anything already pending returns at once, without polling.
    if (PumpEvents()) {
        return LUIWaitResult::Event;
    }
    // Ctrl-C wakes the wait only when a progress window is there to take it; otherwise it
    // would stay readable and turn the wait into a spin.
    const int interruptFd = progressWindows.empty() ? -1 : LTerminalInterrupt::WakeFd();
    // poll ignores negative descriptors, so an interruptFd of -1 is simply not watched.
    pollfd watched[2] = {{wakeFd, POLLIN, 0}, {interruptFd, POLLIN, 0}};
    // The timeout is shortened to the next timer, so timers fire on time even while nothing is
    // readable.
    const int ready = poll(watched, 2, LPollTimeout(UntilNextTimer(ms)));
    // A readable wakeFd wins. Otherwise the second pump takes the interrupt or fires the timers
    // that woke the poll.
    if (ready > 0 && (watched[0].revents & POLLIN) != 0) {
        return LUIWaitResult::Ready;
    }
    if (PumpEvents()) {
        return LUIWaitResult::Event;
    }
    return LUIWaitResult::TimedOut;
}

void LTerminalHost::SetTimer(LWindow& window, int id, unsigned int ms) {
    // Setting an id that is already set replaces that timer, so each window and id pair has at
    // most one timer. Once fired, a timer is gone until it is set again.
    KillTimer(window, id);
    timers.push_back({&window, id, GetTickCount() + ms});
}

void LTerminalHost::KillTimer(LWindow& window, int id) {
    std::erase_if(timers,
                  [&](const Timer& timer) { return timer.window == &window && timer.id == id; });
}

LMessageBoxAnswer LTerminalHost::ShowMessageBox(const LMessageBoxRequest& request) {
    // A one-button box only informs; its tick box, if any, is asked only where it can be, and
    // otherwise stays as it was.
    const bool question =
        request.buttons.size() > 1 || (!request.tickText.empty() && HasTerminal());
    if (!question) {
        Say(BoxText(request));
        return {0, request.tick};
    }
    if (!HasTerminal()) {
        Say("\"" + BoxText(request) +
            "\" needs an answer, and there is no terminal to ask on; cancelled.");
        // A button of -1 means cancelled, and the tick stays as it was.
        return {-1, request.tick};
    }
    progressLine.Clear();
    const LMessageBoxAnswer answer = LTerminalAsk(terminal, request);
    RedrawProgress(true);
    return answer;
}

bool LTerminalHost::ShowChooser(const LChooserRequest& request, LChooserAnswer& answer) {
    if (!HasTerminal()) {
        Say("\"" + request.prompt +
            "\" needs a path, and there is no terminal to ask for it; cancelled.");
        return false;
    }
    progressLine.Clear();
    const bool chosen = LTerminalChoose(terminal, request, answer);
    RedrawProgress(true);
    return chosen;
}

void LTerminalHost::SetClipboardText(const std::string& text) {
    LStringLongTemplate<char> encoded;
    // Encoded without line breaks, because the escape sequence has to stay one unbroken string
    // ending in BEL.
    LBase64Encode(text.data(), text.size(), encoded, LBase64FlagNoLineBreaks);
    terminal.Write("\x1b]52;c;" + encoded + "\x07");
}

void LTerminalHost::Say(const std::string& text) {
    progressLine.Clear();
    LTerminalSayOnStderr(text);
    RedrawProgress(true);
}

bool LTerminalHost::TakeInterrupt() {
    // With no progress window, Take is not called, so the interrupt stays pending.
    if (progressWindows.empty() || !LTerminalInterrupt::Take()) {
        return false;
    }
    progressWindows.back()->UserPressEscape();
    return true;
}

bool LTerminalHost::FireTimers() {
    const unsigned int now = GetTickCount();
    std::vector<Timer> due;
    // Due timers are removed first and fired after, so an EvTimer that sets or kills timers does
    // not change the vector while it is being erased.
    std::erase_if(timers, [&](const Timer& timer) {
        // Wrap-safe: due when the time to go has turned "negative".
        const bool ready = static_cast<int>(timer.due - now) <= 0;
        if (ready) {
            due.push_back(timer);
        }
        return ready;
    });
    for (const Timer& timer : due) {
        timer.window->EvTimer(timer.id);
    }
    return !due.empty();
}

unsigned int LTerminalHost::UntilNextTimer(unsigned int ms) const {
    const unsigned int now = GetTickCount();
    unsigned int wait = ms;
    for (const Timer& timer : timers) {
        const int left = static_cast<int>(timer.due - now);
        // An overdue timer gives 0, which makes the wait return at once. For example, with ms 1000
        // and one timer due in 250, the result is 250.
        wait = std::min(wait, left > 0 ? static_cast<unsigned int>(left) : 0u);
    }
    return wait;
}

void LTerminalHost::RedrawProgress(bool force) {
    // Only the newest progress window is drawn.
    if (!progressWindows.empty()) {
        progressLine.Draw(*progressWindows.back(), force);
    }
}
