/*
 * Drives a dialog from the terminal. Run prints its title, walks its askable input fields in tab
 * order, then offers its push buttons as numbered choices and presses the chosen one through the
 * dialog as a click. Walk rebuilds the field sequence after every answer, because an answer can
 * enable, disable or reveal controls, and it resumes after the control it asked last. Tip records
 * the control the dialog complained about while a click or answer was running, and AskTipped asks
 * that field before anything else. shownPages holds the pages that were visible at the last walk:
 * a new page prints the dialog's headings and, after a button, leads back to the fields.
 */
#include "LTerminalForm.h"

#include "LCommand.h"
#include "LTerminalDevice.h"
#include "LTerminalFormFields.h"
#include "LTerminalFormLabel.h"
#include "LTerminalQuestion.h"
#include "LWindow.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace {

// Only these kinds become fields; push buttons, static texts, group boxes and every other kind are
// left out of Sequence.
bool IsInput(LControlKind kind) {
    switch (kind) {
        case LControlKind::EditField:
        case LControlKind::PasswordField:
        case LControlKind::MultiLineEdit:
        case LControlKind::CheckBox:
        case LControlKind::RadioButton:
        case LControlKind::PopupMenu:
        case LControlKind::ComboBox:
        case LControlKind::ListView:
        case LControlKind::TabControl:
            return true;
        default:
            return false;
    }
}

// Disabled or hidden fields stay in Sequence but are never asked or offered, because IsAskable and
// Choices both test this.
bool IsShown(const LControl& control) {
    return control.enabled && control.visible;
}

// Whether a shown list of owner offers button as one of its actions.
bool IsAtList(const LWindow& owner, const LControl& button) {
    // Buttons matched here are left out of Choices, since LTerminalAskList offers them by letter
    // beside their list.
    return std::any_of(owner.Controls().begin(), owner.Controls().end(), [&](const LControl& c) {
        return c.kind == LControlKind::ListView && IsShown(c) &&
               LTerminalIsListAction(owner, button, c);
    });
}

// A button titled only with signs ("...") is named by its label: "Output Folder ...".
std::string ButtonTitle(const LWindow& owner, const LControl& button) {
    // The label is looked up only when the title holds no letter or digit. Example: "..." beside a
    // static "Output Folder:" gives "Output Folder ...", while "Browse" stays "Browse".
    const bool words = std::any_of(button.text.begin(), button.text.end(),
                                   [](unsigned char c) { return std::isalnum(c) != 0; });
    const std::string label = words ? std::string() : LTerminalFormLabel(owner, button);
    return label.empty() ? button.text : label + " " + button.text;
}

// The first radio button of owner that takes input: where its group is asked.
const LControl* FirstRadio(const LWindow& owner) {
    // Returns the first match in Controls order. IsAskable lets only this button stand for the
    // group, so each owner's radio buttons are asked once, as one group.
    for (const LControl& control : owner.Controls()) {
        if (control.kind == LControlKind::RadioButton && IsShown(control)) {
            return &control;
        }
    }
    return nullptr;
}

// Used when no label is found; edit fields, combo boxes, multi-line edits and check boxes all fall
// to "Text".
std::string Fallback(LControlKind kind) {
    switch (kind) {
        case LControlKind::PasswordField:
            return "Password";
        case LControlKind::ListView:
            return "List";
        case LControlKind::TabControl:
            return "Page";
        case LControlKind::RadioButton:
        case LControlKind::PopupMenu:
            return "Choice";
        default:
            return "Text";
    }
}

}  // namespace

// The dialog first gets its own chance to handle the close request. Close is called only when that
// request left it running, so the dialog is not closed a second time.
void LTerminalCancel(LWindow& dialog) {
    dialog.UserRequestClose();
    if (!dialog.IsEnded()) {
        dialog.Close(kLCommandCancel);
    }
}

LTerminalForm::LTerminalForm(const LTerminalDevice& device, LWindow& window)
    : terminal(device), dialog(window) {}

void LTerminalForm::Run() {
    terminal.WriteLine(dialog.GetTitle());
    // walk says whether the fields come before the buttons on this pass. It starts true, so the
    // first pass asks the form.
    bool walk = true;
    while (!dialog.IsEnded()) {
        if (walk && !Walk()) {
            Cancel();
            return;
        }
        // A field answer, such as a check box click, may end the dialog on its own, so buttons are
        // offered only while it still runs.
        if (dialog.IsEnded()) {
            return;
        }
        // Choices are rebuilt on every pass, because answers and clicks change which buttons are
        // shown and enabled.
        const std::vector<Choice> choices = Choices();
        const int chosen = AskChoice(choices);
        // -1 comes from Ctrl-C, the end of input, or having nothing at all to offer.
        if (chosen < 0) {
            Cancel();
            return;
        }
        const Choice& choice = choices[static_cast<size_t>(chosen)];
        // The empty choice ("Change the answers") goes back to the fields without pressing
        // anything.
        walk = choice.button == nullptr;
        if (walk) {
            continue;
        }
        // Clearing the tip first means only a tip shown by this click is asked below.
        tipControl = nullptr;
        // Copied before the click, because only the button as it was when pressed decides the walk
        // below.
        const bool isDefault = choice.button->isDefault;
        choice.owner->UserClick(choice.button->id);
        if (dialog.IsEnded()) {
            return;
        }
        // Starts true, so when no tip is pending AskTipped leaves it true. Example: OK pressed,
        // EvOK refuses with a message box and shows no tip, so walk becomes true and the fields
        // are asked again.
        bool unaskable = true;
        if (!AskTipped(unaskable)) {
            Cancel();
            return;
        }
        // A refusal that names no field, or another page: the form again. Any other button
        // (one that opens a dialog of its own, say) comes back to the buttons.
        walk = unaskable && (isDefault || ShownPages() != shownPages);
    }
}

// Compares by address: a different window with the same content does not count.
bool LTerminalForm::Shows(const LWindow& owner) const {
    if (&owner == &dialog) {
        return true;
    }
    const std::vector<LWindow*>& pages = dialog.Pages();
    return std::find(pages.begin(), pages.end(), &owner) != pages.end();
}

void LTerminalForm::Tip(const LWindow& owner, const LControl& control, const std::string& text,
                        const std::string& title) {
    // Each line of the tip is printed on its own. The title prefixes only the first line, and a
    // tip with no text prints the title alone.
    std::istringstream lines(text);
    bool first = true;
    for (std::string line; std::getline(lines, line); first = false) {
        terminal.WriteLine(first && !title.empty() ? title + ": " + line : line);
    }
    if (first && !title.empty()) {
        terminal.WriteLine(title);
    }
    // The pair is consumed by AskTipped, which runs after the click or answer whose handling
    // showed the tip.
    tipOwner = &owner;
    tipControl = &control;
}

// The dialog's controls come first, then those of each visible page in Pages order. The sequence
// is rebuilt on every call, since answers can show or hide pages.
std::vector<LTerminalForm::Field> LTerminalForm::Sequence() const {
    std::vector<Field> fields;
    auto add = [&fields](LWindow& owner) {
        for (const LControl& control : owner.Controls()) {
            if (IsInput(control.kind)) {
                fields.push_back({&owner, &control});
            }
        }
    };
    add(dialog);
    for (LWindow* page : dialog.Pages()) {
        if (page->IsVisible()) {
            add(*page);
        }
    }
    return fields;
}

// A radio group is asked only through its first shown button, a popup only when it has items, and
// a tab control only when there are at least two tabs.
bool LTerminalForm::IsAskable(const Field& field) const {
    const LControl& control = *field.control;
    if (!IsShown(control)) {
        return false;
    }
    switch (control.kind) {
        case LControlKind::RadioButton:
            return FirstRadio(*field.owner) == &control;
        case LControlKind::PopupMenu:
            return !control.items.empty();
        case LControlKind::TabControl:
            return control.items.size() > 1;  // one tab leaves nothing to choose
        default:
            return true;
    }
}

// The result is compared as a vector of pointers, so both the order of the pages and their
// identity count.
std::vector<const LWindow*> LTerminalForm::ShownPages() const {
    std::vector<const LWindow*> pages;
    for (const LWindow* page : dialog.Pages()) {
        if (page->IsVisible()) {
            pages.push_back(page);
        }
    }
    return pages;
}

void LTerminalForm::ShowHeadingsOfNewPage() {
    const std::vector<const LWindow*> pages = ShownPages();
    // Example: a dialog with no pages gives an empty vector, which equals the initial shownPages,
    // so no headings are printed. A dialog with pages prints its headings on the first walk.
    if (pages == shownPages) {
        return;
    }
    shownPages = pages;
    // Only the dialog's own controls are searched, not its pages'; the test here does not check
    // enabled.
    for (const LControl& control : dialog.Controls()) {
        if (control.kind == LControlKind::StaticText && control.font == LFontStyle::Bold &&
            control.visible && !control.text.empty()) {
            terminal.WriteLine(control.text);
        }
    }
}

// Position is kept as the last control asked, not as an index, because Sequence is rebuilt after
// each answer and indexes can shift when pages appear.
bool LTerminalForm::Walk() {
    ShowHeadingsOfNewPage();
    const LControl* last = nullptr;
    for (;;) {
        const std::vector<Field> fields = Sequence();
        size_t next = 0;
        if (last != nullptr) {
            const auto at = std::find_if(fields.begin(), fields.end(),
                                         [last](const Field& f) { return f.control == last; });
            // If the last control has left the sequence (its page was hidden), next becomes
            // fields.size() and the walk ends.
            next =
                at == fields.end() ? fields.size() : static_cast<size_t>(at - fields.begin()) + 1;
        }
        while (next < fields.size() && !IsAskable(fields[next])) {
            ++next;
        }
        if (next == fields.size()) {
            return true;
        }
        // Whether the tip named something askable does not matter in a walk; it simply goes on
        // with the next field.
        bool unaskable = false;
        if (!Ask(fields[next]) || !AskTipped(unaskable)) {
            return false;
        }
        if (dialog.IsEnded()) {
            return true;
        }
        last = fields[next].control;
    }
}

// A radio group is labelled as a group, because each button's own text names only its option.
bool LTerminalForm::Ask(const Field& field) {
    LWindow& owner = *field.owner;
    const LControl& control = *field.control;
    std::string label = control.kind == LControlKind::RadioButton
                            ? LTerminalFormGroupLabel(owner, control)
                            : LTerminalFormLabel(owner, control);
    if (label.empty()) {
        label = Fallback(control.kind);
    }
    switch (control.kind) {
        case LControlKind::MultiLineEdit:
            return LTerminalAskLines(terminal, owner, control, label);
        case LControlKind::CheckBox:
            return LTerminalAskCheckBox(terminal, owner, control, label);
        case LControlKind::RadioButton:
            return LTerminalAskRadioGroup(terminal, owner, label);
        case LControlKind::PopupMenu:
        case LControlKind::TabControl:
            return LTerminalAskPopup(terminal, owner, control, label);
        case LControlKind::ListView:
            return LTerminalAskList(terminal, owner, control, label);
        default:
            return LTerminalAskText(terminal, owner, control, label);
    }
}

// Loops because asking the tipped field can raise another tip. tipControl is cleared before Ask,
// so a tip set during Ask counts as new.
bool LTerminalForm::AskTipped(bool& unaskable) {
    while (tipControl != nullptr && !dialog.IsEnded()) {
        const LControl* named = tipControl;
        const LWindow* namedOwner = tipOwner;
        tipControl = nullptr;
        const std::vector<Field> fields = Sequence();
        // A field matches only in the tip's own window, and only while it can still be asked.
        const auto at = std::find_if(fields.begin(), fields.end(), [&](const Field& field) {
            if (field.owner != namedOwner || !IsAskable(field)) {
                return false;
            }
            // A tip on any button of a radio group names the group.
            return field.control == named || (named->kind == LControlKind::RadioButton &&
                                              field.control->kind == LControlKind::RadioButton);
        });
        // The tip names nothing askable, such as a disabled control or one on a hidden page:
        // nothing is asked and the form goes on.
        if (at == fields.end()) {
            unaskable = true;
            return true;
        }
        unaskable = false;
        if (!Ask(*at)) {
            return false;
        }
    }
    return true;
}

// Three buckets put default buttons first, then cancel buttons, then the rest. Within each bucket,
// buttons of visible pages come before the dialog's own, the reverse of Sequence. Help buttons are
// never offered.
std::vector<LTerminalForm::Choice> LTerminalForm::Choices() const {
    std::vector<Choice> defaults;
    std::vector<Choice> cancels;
    std::vector<Choice> others;
    auto add = [&](LWindow& owner) {
        for (const LControl& control : owner.Controls()) {
            if (control.kind != LControlKind::PushButton || !IsShown(control) || control.isHelp ||
                IsAtList(owner, control)) {
                continue;
            }
            (control.isDefault  ? defaults
             : control.isCancel ? cancels
                                : others)
                .push_back({&owner, &control});
        }
    };
    for (LWindow* page : dialog.Pages()) {
        if (page->IsVisible()) {
            add(*page);
        }
    }
    add(dialog);
    std::vector<Choice> choices = defaults;
    choices.insert(choices.end(), cancels.begin(), cancels.end());
    choices.insert(choices.end(), others.begin(), others.end());
    const std::vector<Field> fields = Sequence();
    // The "go through the fields" choice is added last, and only when at least one field can still
    // be asked.
    if (std::any_of(fields.begin(), fields.end(),
                    [this](const Field& field) { return IsAskable(field); })) {
        choices.push_back({});
    }
    return choices;
}

// Example: every button disabled and no askable field gives an empty list, -1, and a cancel.
int LTerminalForm::AskChoice(const std::vector<Choice>& choices) {
    if (choices.empty()) {
        return -1;
    }
    std::vector<std::string> titles;
    for (size_t i = 0; i < choices.size(); ++i) {
        titles.push_back(choices[i].button != nullptr
                             ? ButtonTitle(*choices[i].owner, *choices[i].button)
                             : std::string("Change the answers"));
        terminal.WriteLine("  " + std::to_string(i + 1) + ") " + titles.back());
    }
    const std::string prompt = "Choose 1-" + std::to_string(choices.size()) + " [1]: ";
    std::string line;
    while (terminal.ReadLine(prompt, line, true) == LTerminalReadResult::Line) {
        // Return alone takes choice 1, which is the default button whenever there is one, as the
        // "[1]" in the prompt shows.
        if (LTerminalTrim(line).empty()) {
            return 0;
        }
        // A non-negative result is the index of the choice; anything else asks again.
        if (const int chosen = LTerminalChoiceAnswer(titles, line); chosen >= 0) {
            return chosen;
        }
        terminal.WriteLine("Please answer with a number from the list.");
    }
    return -1;
}

void LTerminalForm::Cancel() {
    LTerminalCancel(dialog);
}
