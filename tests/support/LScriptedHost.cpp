/*
 * Implements the scripted UI host. Builder calls append Steps to one deque, and host callbacks
 * consume them from its front. RunModalLoop interleaves timers with control steps until its window
 * ends, handing each step to Apply and ApplyToControl. ShowMessageBox and ShowChooser look at the
 * front for their own kinds and leave it in place when it does not fit. Windows are held by raw
 * pointer in progressWindows, collapsed and timers, and DestroyWindow purges all three.
 * EventPoint, reached through PumpEvents and WaitForEvent, counts calls and presses the scheduled
 * Cancel.
 */
#include "LScriptedHost.h"

#include "LCommand.h"
#include "LTiming.h"
#include "LWindow.h"

#include <poll.h>
#include <algorithm>
#include <utility>

// Each builder appends one Step that sets only the fields its kind reads; the rest keep Step's
// defaults. Returning *this lets a test chain the calls.
LScriptedHost& LScriptedHost::Type(int id, const std::string& text) {
    return Add({.kind = StepKind::Type, .id = id, .text = text});
}

LScriptedHost& LScriptedHost::Click(int id) {
    return Add({.kind = StepKind::Click, .id = id});
}

LScriptedHost& LScriptedHost::SelectItem(int id, int index) {
    return Add({.kind = StepKind::SelectItem, .id = id, .number = index});
}

LScriptedHost& LScriptedHost::SelectRows(int id, const std::vector<int>& rows) {
    return Add({.kind = StepKind::SelectRows, .id = id, .rows = rows});
}

LScriptedHost& LScriptedHost::ResizeColumn(int id, int column, int width) {
    return Add({.kind = StepKind::ResizeColumn, .id = id, .number = column, .width = width});
}

LScriptedHost& LScriptedHost::DropFiles(int id, const std::vector<std::string>& paths) {
    return Add({.kind = StepKind::DropFiles, .id = id, .paths = paths});
}

LScriptedHost& LScriptedHost::PressReturn() {
    return Add({.kind = StepKind::PressReturn});
}

LScriptedHost& LScriptedHost::PressEscape() {
    return Add({.kind = StepKind::PressEscape});
}

LScriptedHost& LScriptedHost::CloseWindow() {
    return Add({.kind = StepKind::CloseWindow});
}

LScriptedHost& LScriptedHost::Inspect(std::function<void(LWindow&)> check) {
    return Add({.kind = StepKind::Inspect, .check = std::move(check)});
}

// The button goes into number, which ShowMessageBox hands back as the answer.
LScriptedHost& LScriptedHost::Answer(int button, bool tick) {
    return Add({.kind = StepKind::Answer, .number = button, .tick = tick});
}

// The filter index shares the number field, and ShowChooser copies it into the answer.
LScriptedHost& LScriptedHost::Choose(const std::vector<std::string>& paths, int filterIndex) {
    return Add({.kind = StepKind::Choose, .number = filterIndex, .paths = paths});
}

LScriptedHost& LScriptedHost::CancelChooser() {
    return Add({.kind = StepKind::CancelChooser});
}

LScriptedHost& LScriptedHost::CancelProgressAfter(int events) {
    // The target is absolute. For example, with 5 points counted and events 3, cancelAt becomes 8,
    // so the third later PumpEvents or WaitForEvent call presses Cancel. A cancelAt of 0 means
    // nothing is pending, so a call of 0 before any event point schedules nothing.
    cancelAt = eventPoints + events;
    return *this;
}

LRect LScriptedHost::ScreenArea(const LWindow* /*parent*/) {
    return screen;
}

bool LScriptedHost::CanAttachSheet(const LWindow& /*parent*/) {
    return sheets;
}

bool LScriptedHost::CreateWindow(LWindow& window, LWindow* /*parent*/, LWindowForm form) {
    // A refused window is neither logged nor tracked.
    if (creationFails) {
        return false;
    }
    log.push_back("window: " + window.GetTitle());
    // Only these forms are candidates for CancelProgressAfter; the newest one, at the back, is the
    // one cancelled.
    if (form == LWindowForm::Sheet || form == LWindowForm::Modeless) {
        progressWindows.push_back(&window);
    }
    return true;
}

void LScriptedHost::WindowChanged(LWindow& /*window*/) {}

void LScriptedHost::ControlChanged(LWindow& /*owner*/, const LControl& /*control*/) {}

void LScriptedHost::ShowWindow(LWindow& /*window*/, bool /*show*/) {}

void LScriptedHost::BringToFront(LWindow& /*window*/) {}

void LScriptedHost::BringProgramForward(LWindow& window) {
    log.push_back("forward: " + window.GetTitle());
    // Bringing the program forward also clears the collapsed state that SetCollapsed recorded.
    SetCollapsed(window, false);
}

bool LScriptedHost::IsCollapsed(const LWindow& window) {
    return std::find(collapsed.begin(), collapsed.end(), &window) != collapsed.end();
}

void LScriptedHost::SetCollapsed(const LWindow& window, bool collapse) {
    // Erasing first keeps at most one entry per window, whether collapsing or not.
    std::erase(collapsed, &window);
    if (collapse) {
        collapsed.push_back(&window);
    }
}

void LScriptedHost::SetFocus(LWindow& owner, const LControl& control) {
    focusWindow = &owner;
    focusId = control.id;
}

void LScriptedHost::RunModalLoop(LWindow& window) {
    while (!window.IsEnded()) {
        // A fired timer may end the window. In that case, or when no steps are left for it, the
        // loop rechecks before taking a step, so pending timers get their turn before the script
        // is declared ended.
        if (FireTimer() && (window.IsEnded() || steps.empty())) {
            continue;
        }
        if (steps.empty()) {
            Fault("the script ended while \"" + window.GetTitle() + "\" was open");
            window.UserRequestClose();
            window.Close(kLCommandCancel);
            return;
        }
        // The step leaves the queue before it is applied, so a dialog or box it opens takes the
        // steps after it, not this one again.
        const Step step = std::move(steps.front());
        steps.pop_front();
        // Box and chooser answers reaching a modal loop are dropped with a fault rather than left
        // to block every later step.
        if (!ActsOnDialog(step.kind)) {
            Fault(Describe(step) + " came while \"" + window.GetTitle() + "\" was open");
            continue;
        }
        Apply(window, step);
    }
}

void LScriptedHost::EndModalLoop(LWindow& /*window*/) {}

void LScriptedHost::DestroyWindow(LWindow& window) {
    std::erase(collapsed, &window);
    // Purging the pointer keeps EventPoint, IsCollapsed and FireTimer from reaching a destroyed
    // window.
    progressWindows.erase(std::remove(progressWindows.begin(), progressWindows.end(), &window),
                          progressWindows.end());
    std::erase_if(timers, [&window](const auto& timer) { return timer.first == &window; });
}

void LScriptedHost::BeginModalState(LWindow& /*window*/) {}

void LScriptedHost::EndModalState(LWindow& /*window*/) {}

void LScriptedHost::ShowBubbleTip(LWindow& owner, const LControl& control, const std::string& text,
                                  const std::string& title) {
    tips.push_back({&owner, control.id, text, title});
    log.push_back("tip: " + text);
    // A tip also moves the recorded focus to its control, so FocusWindow and FocusId report it.
    SetFocus(owner, control);
}

void LScriptedHost::SetMenuBarEnabled(bool enabled) {
    menuBarEnabled = enabled;
}

bool LScriptedHost::PumpEvents() {
    return EventPoint();
}

LUIWaitResult LScriptedHost::WaitForEvent(unsigned int ms, int wakeFd) {
    // A due cancel counts as an event and returns at once, without waiting.
    if (EventPoint()) {
        return LUIWaitResult::Event;
    }
    if (wakeFd >= 0) {
        pollfd member{wakeFd, POLLIN, 0};
        // A real descriptor is polled. Anything but a positive count, including a poll error,
        // reports a timeout.
        return poll(&member, 1, LPollTimeout(ms)) > 0 ? LUIWaitResult::Ready
                                                      : LUIWaitResult::TimedOut;
    }
    if (ms == 0xFFFFFFFFu) {
        // Nothing scripted can ever arrive: waiting would never end.
        Fault("a wait for ever with no event to come");
        return LUIWaitResult::Quitting;
    }
    Sleep(ms);
    return LUIWaitResult::TimedOut;
}

void LScriptedHost::SetTimer(LWindow& window, int id, unsigned int /*ms*/) {
    // Killing first keeps one entry per window and id, so setting it again moves it to the back of
    // the firing order. The interval is ignored.
    KillTimer(window, id);
    timers.emplace_back(&window, id);
}

void LScriptedHost::KillTimer(LWindow& window, int id) {
    std::erase(timers, std::pair{&window, id});
}

LMessageBoxAnswer LScriptedHost::ShowMessageBox(const LMessageBoxRequest& request) {
    boxes.push_back(request);
    log.push_back("box: " + request.caption + " | " + request.message);
    // A box with at most one button and no tick box takes no step and answers button 0 with the
    // request's own tick.
    if (request.buttons.size() <= 1 && request.tickText.empty()) {
        return {0, request.tick};
    }
    // The mismatched step stays queued for whoever asks next, and -1 is returned as the button.
    if (steps.empty() || steps.front().kind != StepKind::Answer) {
        Fault("the box \"" + request.message + "\" found no answer in the script");
        return {-1, request.tick};
    }
    const Step step = std::move(steps.front());
    steps.pop_front();
    return {step.number, step.tick};
}

bool LScriptedHost::ShowChooser(const LChooserRequest& request, LChooserAnswer& answer) {
    choosers.push_back(request);
    log.push_back("chooser: " + request.prompt);
    // On a missing or unfitting step, answer is left untouched and false is returned.
    if (steps.empty() ||
        (steps.front().kind != StepKind::Choose && steps.front().kind != StepKind::CancelChooser)) {
        Fault("the chooser \"" + request.prompt + "\" found no answer in the script");
        return false;
    }
    const Step step = std::move(steps.front());
    steps.pop_front();
    // A cancel is consumed, yet it reports the same false as a missing step.
    if (step.kind == StepKind::CancelChooser) {
        return false;
    }
    answer.paths = step.paths;
    answer.filterIndex = step.number;
    return true;
}

void LScriptedHost::SetClipboardText(const std::string& text) {
    clipboard = text;
    log.push_back("clipboard: " + text);
}

void LScriptedHost::OpenURL(const std::string& url) {
    urls.push_back(url);
    log.push_back("url: " + url);
}

bool LScriptedHost::ActsOnDialog(StepKind kind) {
    // Only steps for boxes and choosers are excluded; every other kind is applied to the open
    // window.
    return kind != StepKind::Answer && kind != StepKind::Choose && kind != StepKind::CancelChooser;
}

std::string LScriptedHost::Describe(const Step& step) {
    static const char* const kNames[] = {
        "Type",      "Click",       "SelectItem",    "SelectRows",  "ResizeColumn",
        "DropFiles", "PressReturn", "PressEscape",   "CloseWindow", "Inspect",
        "Answer",    "Choose",      "CancelChooser",
    };
    // The table is indexed by the enum value, so its order must match StepKind. For example, Click
    // with id 12 gives "Click(12)".
    std::string text = kNames[static_cast<int>(step.kind)];
    // The kinds up to DropFiles target a control, so only they show an id.
    if (step.kind <= StepKind::DropFiles) {
        text += "(" + std::to_string(step.id) + ")";
    }
    return text;
}

LScriptedHost& LScriptedHost::Add(Step step) {
    steps.push_back(std::move(step));
    return *this;
}

void LScriptedHost::Apply(LWindow& window, const Step& step) {
    switch (step.kind) {
        case StepKind::PressReturn:
            if (!window.UserPressReturn()) {
                Fault("Return found no enabled default button in \"" + window.GetTitle() + "\"");
            }
            return;
        case StepKind::PressEscape:
            window.UserPressEscape();
            return;
        case StepKind::CloseWindow:
            window.UserRequestClose();
            return;
        case StepKind::Inspect:
            step.check(window);
            return;
        default:
            // The remaining kinds act on one control, and a failure there becomes a fault naming
            // the step.
            if (!ApplyToControl(window, step)) {
                Fault(Describe(step) + " could not be done in \"" + window.GetTitle() + "\"");
            }
    }
}

bool LScriptedHost::ApplyToControl(LWindow& window, const Step& step) {
    // The control is looked up from the outermost dialog by id. With no owner found, the step
    // fails.
    LWindow* owner = window.FindInputOwner(step.id);
    if (owner == nullptr) {
        return false;
    }
    switch (step.kind) {
        case StepKind::Type:
            return owner->UserSetText(step.id, step.text);
        case StepKind::Click:
            return owner->UserClick(step.id);
        case StepKind::SelectItem:
            return owner->UserSelectPopup(step.id, step.number);
        case StepKind::SelectRows:
            return owner->UserSelectRows(step.id, step.rows);
        case StepKind::ResizeColumn:
            return owner->UserResizeColumn(step.id, step.number, step.width);
        case StepKind::DropFiles:
            return owner->UserDropFiles(step.id, step.paths);
        // Kinds without a control action fail here rather than act.
        default:
            return false;
    }
}

bool LScriptedHost::FireTimer() {
    if (timers.empty()) {
        return false;
    }
    // One-shot: it is gone before it runs, so its handler may set it again.
    const auto [window, id] = timers.front();
    timers.erase(timers.begin());
    window->EvTimer(id);
    return true;
}

bool LScriptedHost::EventPoint() {
    ++eventPoints;
    // Every call is counted, even with nothing scheduled. A due cancel with no progress window
    // open stays pending for a later point.
    if (cancelAt == 0 || eventPoints < cancelAt || progressWindows.empty()) {
        return false;
    }
    // Resetting first makes each CancelProgressAfter press Cancel once, even if the Escape handler
    // triggers more event points.
    cancelAt = 0;
    progressWindows.back()->UserPressEscape();
    return true;
}

void LScriptedHost::Fault(const std::string& text) {
    // Faults are only collected and never stop the run, so a test checks them afterwards through
    // Faults or TakeFaults.
    faults.push_back(text);
}
