#pragma once

#include <string>
#include <vector>

class LTerminalDevice;
class LWindow;
struct LControl;

// Any dialog of the model asked on a terminal as a form built from the dialog itself: its
// input controls in tab order (the dialog's own, then those of its shown pages), each labelled
// as LTerminalFormLabel finds it and asked as LTerminalFormFields asks its kind; disabled and
// hidden controls are passed over, and the form is read again after every answer, since the
// dialog may enable or disable controls in answer. Then the push buttons that are no list's
// actions are offered as numbered choices, the default button (OK) first, the cancel button
// next, and pressed through the model as a click would: the dialog's own EvOK decides. A
// bubble tip the dialog shows is printed and the field it names is asked again; a refusal that
// names no field (a message box) goes through the form again, as does another page coming up.
// Ctrl-C or the end of input cancels.
class LTerminalForm {
public:
    LTerminalForm(const LTerminalDevice& terminal, LWindow& dialog);

    // Asks until the dialog has ended.
    void Run();
    // Whether owner is the dialog or one of its pages.
    bool Shows(const LWindow& owner) const;
    // The dialog showed a bubble tip on control of owner: printed at once, and the field is
    // asked next.
    void Tip(const LWindow& owner, const LControl& control, const std::string& text,
             const std::string& title);

private:
    struct Field {
        LWindow* owner;
        const LControl* control;
    };
    struct Choice {
        LWindow* owner = nullptr;  // null: go through the fields again
        const LControl* button = nullptr;
    };

    // Every input control in tab order, disabled ones too.
    std::vector<Field> Sequence() const;
    bool IsAskable(const Field& field) const;
    std::vector<const LWindow*> ShownPages() const;
    // When another page is shown than at the last walk (a wizard moved on): the dialog's
    // headings (its own bold texts), which name the page.
    void ShowHeadingsOfNewPage();
    // Asks every askable field once, from the first; false when the user gave up.
    bool Walk();
    bool Ask(const Field& field);
    // Asks the field of a pending tip; false when the user gave up. Sets unaskable when the
    // tip named nothing the form can ask.
    bool AskTipped(bool& unaskable);
    // The buttons offered after the fields.
    std::vector<Choice> Choices() const;
    // -1 when the user gave up.
    int AskChoice(const std::vector<Choice>& choices);
    void Cancel();

    const LTerminalDevice& terminal;
    LWindow& dialog;
    const LWindow* tipOwner = nullptr;
    const LControl* tipControl = nullptr;
    std::vector<const LWindow*> shownPages;
};

// Cancels dialog as its close control would, and ends it even when its EvCancel refuses.
void LTerminalCancel(LWindow& dialog);
