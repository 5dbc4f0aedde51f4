#pragma once

#include <string>

class LTerminalDevice;
class LWindow;
struct LControl;

// The questions of a terminal form, one per kind of input control. Each shows the control's
// current value as the answer Return keeps and hands what was typed to the dialog as the
// user's input (LWindow::User*), so the dialog's commands and notifications run as they would
// for a click or a keystroke. Each returns false when the user gave up: Ctrl-C, or the end of
// input (which only ends the text of a multi-line edit).

// An edit field or combo box as a line (a number from the combo box's list takes that item),
// a password field without echo. A line holding only "-" empties the field.
bool LTerminalAskText(const LTerminalDevice& terminal, LWindow& owner, const LControl& field,
                      const std::string& label);

// A multi-line edit read line by line until a line holding only "." or the end of input; when
// it holds text, an empty first line keeps it.
bool LTerminalAskLines(const LTerminalDevice& terminal, LWindow& owner, const LControl& field,
                       const std::string& label);

// A check box as yes or no.
bool LTerminalAskCheckBox(const LTerminalDevice& terminal, LWindow& owner, const LControl& box,
                          const std::string& label);

// Owner's radio group (its enabled buttons) as numbered choices; none chosen stays so on
// Return.
bool LTerminalAskRadioGroup(const LTerminalDevice& terminal, LWindow& owner,
                            const std::string& label);

// A popup menu or tab control as numbered choices.
bool LTerminalAskPopup(const LTerminalDevice& terminal, LWindow& owner, const LControl& popup,
                       const std::string& label);

// A list view as numbered rows with its actions (below) by letter: the rows typed become the
// selection and the letter presses its button; asked again after each answer until Return
// alone.
bool LTerminalAskList(const LTerminalDevice& terminal, LWindow& owner, const LControl& list,
                      const std::string& label);

// Whether button, one of owner's controls, is an action of list: a push button other than OK,
// Cancel and Help in the same group box as the list (or, like it, in none).
bool LTerminalIsListAction(const LWindow& owner, const LControl& button, const LControl& list);
