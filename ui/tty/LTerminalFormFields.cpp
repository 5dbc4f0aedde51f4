/*
 * Holds one terminal question per kind of input control, plus the parsing they share. Each
 * question shows the control's current state, reads the terminal, and passes a change to the
 * dialog only through owner's User* calls. Check boxes, radio groups and popups click or select
 * only when the answer differs from the current state. Radio groups and popups share AskChoice,
 * whose -1 (keep) and -2 (gave up) become true and false. A list view repeats until Return alone,
 * rebuilding its rows and action buttons each round because a click may change them.
 */
#include "LTerminalFormFields.h"

#include "LTerminalDevice.h"
#include "LTerminalFormLabel.h"
#include "LTerminalQuestion.h"
#include "LWindow.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

namespace {

// Needed because an empty line keeps the current text, so emptying a field takes this sign.
constexpr char kEmptyField[] = "-";
// Ends a multi-line entry.
constexpr char kEndOfText[] = ".";

bool IsShown(const LControl& control) {
    return control.enabled && control.visible;
}

// The 1-based number text spells within 1..count, or 0.
int NumberIn(const std::string& text, size_t count) {
    // At most four digits keeps stoi from overflowing. Examples: "", "12a" or "0" give 0, and "3"
    // with a count of 2 gives 0.
    const bool digits =
        !text.empty() && text.size() <= 4 &&
        std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    const int number = digits ? std::stoi(text) : 0;
    return number >= 1 && static_cast<size_t>(number) <= count ? number : 0;
}

void ListItems(const LTerminalDevice& terminal, const std::vector<std::string>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
        terminal.WriteLine("  " + std::to_string(i + 1) + ") " + items[i]);
    }
}

// Appended to the prompt. An empty field shows its emptyText hint in parentheses, or nothing; a
// password field never shows its text.
std::string ShownValue(const LControl& field) {
    if (field.text.empty()) {
        return field.emptyText.empty() ? std::string() : " (" + field.emptyText + ")";
    }
    return field.kind == LControlKind::PasswordField ? " [hidden]" : " [" + field.text + "]";
}

// Asks label's numbered choices until one is named; -1 keeps current, -2 gives up.
int AskChoice(const LTerminalDevice& terminal, const std::string& label,
              const std::vector<std::string>& items, int current) {
    terminal.WriteLine(label + ":");
    ListItems(terminal, items);
    // Example: three items with current 1 give "Choose 1-3 [2]: "; with current -1 no default is
    // shown.
    const std::string prompt =
        "Choose 1-" + std::to_string(items.size()) +
        (current >= 0 ? " [" + std::to_string(current + 1) + "]" : std::string()) + ": ";
    std::string line;
    while (terminal.ReadLine(prompt, line, true) == LTerminalReadResult::Line) {
        if (LTerminalTrim(line).empty()) {
            // Return alone keeps the current choice, or no choice when there was none.
            return -1;
        }
        if (const int chosen = LTerminalChoiceAnswer(items, line); chosen >= 0) {
            return chosen;
        }
        terminal.WriteLine("Please answer with a number from the list.");
    }
    // Reached only when ReadLine returns something other than a line: Ctrl-C or the end of input.
    return -2;
}

// Empty cells are skipped, so no double gaps appear in the row.
std::string RowText(const std::vector<std::string>& cells) {
    std::string text;
    for (const std::string& cell : cells) {
        if (!cell.empty()) {
            text += (text.empty() ? "" : "  ") + cell;
        }
    }
    return text;
}

std::vector<const LControl*> ListActions(const LWindow& owner, const LControl& list) {
    std::vector<const LControl*> actions;
    for (const LControl& control : owner.Controls()) {
        // Disabled buttons are still listed, marked "(not available)", and a click on one is
        // reported by LTerminalAskList.
        if (control.visible && LTerminalIsListAction(owner, control, list)) {
            actions.push_back(&control);
        }
    }
    return actions;
}

void ShowList(const LTerminalDevice& terminal, const LControl& list, const std::string& label,
              const std::vector<const LControl*>& actions) {
    terminal.WriteLine(label + ":");
    for (size_t row = 0; row < list.rows.size(); ++row) {
        // selected may be shorter than rows; rows beyond its end show as unselected.
        const bool selected = row < list.selected.size() && list.selected[row];
        terminal.WriteLine((selected ? "* " : "  ") + std::to_string(row + 1) + ") " +
                           RowText(list.rows[row]));
    }
    if (list.rows.empty()) {
        terminal.WriteLine("  (no rows)");
    }
    for (size_t i = 0; i < actions.size(); ++i) {
        // Actions are lettered from 'a' in Controls order; ParseListAnswer maps a letter back by
        // the same offset.
        terminal.WriteLine("  " + std::string(1, static_cast<char>('a' + i)) + ") " +
                           actions[i]->text + (actions[i]->enabled ? "" : " (not available)"));
    }
}

// rowsGiven tells "0" (clear the selection) apart from typing no rows at all (keep the selection).
struct ListAnswer {
    bool valid = false;
    bool rowsGiven = false;
    std::vector<int> rows;  // 0-based
    int action = -1;
};

// Row numbers (0 selects none) and at most one action letter, apart by spaces or commas.
ListAnswer ParseListAnswer(const std::string& line, size_t rowCount, size_t actionCount) {
    ListAnswer answer;
    std::string spaced = line;
    std::replace(spaced.begin(), spaced.end(), ',', ' ');
    std::istringstream words(spaced);
    for (std::string word; words >> word;) {
        // word is never empty, because >> reads at least one character.
        const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(word[0])));
        // "0" sets rowsGiven with no rows, which selects none.
        if (word == "0") {
            answer.rowsGiven = true;
        } else if (const int row = NumberIn(word, rowCount); row > 0) {
            answer.rowsGiven = true;
            answer.rows.push_back(row - 1);
        } else if (word.size() == 1 && letter >= 'a' &&
                   static_cast<size_t>(letter - 'a') < actionCount && answer.action < 0) {
            answer.action = letter - 'a';
        } else {
            return {};
        }
    }
    answer.valid = true;
    return answer;
}

}  // namespace

// Two controls outside any group box both give null and so count as the same group.
bool LTerminalIsListAction(const LWindow& owner, const LControl& button, const LControl& list) {
    return button.kind == LControlKind::PushButton && !button.isDefault && !button.isCancel &&
           !button.isHelp &&
           LTerminalFormGroupBox(owner, button) == LTerminalFormGroupBox(owner, list);
}

bool LTerminalAskText(const LTerminalDevice& terminal, LWindow& owner, const LControl& field,
                      const std::string& label) {
    const bool secret = field.kind == LControlKind::PasswordField;
    const bool combo = field.kind == LControlKind::ComboBox;
    // For a combo box the items are listed before the prompt, so a number can be typed instead of
    // a text.
    if (combo) {
        ListItems(terminal, field.items);
    }
    std::string line;
    if (terminal.ReadLine(label + ShownValue(field) + ": ", line, !secret) !=
        LTerminalReadResult::Line) {
        return false;
    }
    // An empty line keeps the text; it is not the same as "-".
    if (line.empty()) {
        return true;
    }
    std::string text = line == kEmptyField ? std::string() : line;
    // Example: with items {"A", "B"}, "2" sets "B", while "5" is outside the range and is stored
    // as the text "5". Other fields never parse numbers.
    if (const int item = combo ? NumberIn(LTerminalTrim(line), field.items.size()) : 0; item > 0) {
        text = field.items[static_cast<size_t>(item - 1)];
    }
    owner.UserSetText(field.id, text);
    return true;
}

bool LTerminalAskLines(const LTerminalDevice& terminal, LWindow& owner, const LControl& field,
                       const std::string& label) {
    const bool holdsText = !field.text.empty();
    if (holdsText) {
        terminal.WriteLine(label + " now:");
        std::istringstream current(field.text);
        for (std::string line; std::getline(current, line);) {
            terminal.WriteLine("  " + line);
        }
    }
    terminal.WriteLine(label + (holdsText ? " (Return keeps it; or type" : " (type") +
                       " lines, then a line holding only \".\"):");
    std::string text;
    std::string line;
    for (bool first = true;; first = false) {
        // No prompt per line; the heading above explains the entry.
        const LTerminalReadResult read = terminal.ReadLine({}, line, true);
        if (read == LTerminalReadResult::Interrupted) {
            return false;
        }
        // Only an empty first line keeps existing text. Any later empty line, or an empty first
        // line when the field was empty, becomes part of the text.
        if (first && holdsText && read == LTerminalReadResult::Line && line.empty()) {
            return true;
        }
        // End of input ends the text as "." does, and the lines read so far are still stored.
        if (read == LTerminalReadResult::EndOfInput || line == kEndOfText) {
            break;
        }
        text += (first ? "" : "\n") + line;
    }
    owner.UserSetText(field.id, text);
    return true;
}

bool LTerminalAskCheckBox(const LTerminalDevice& terminal, LWindow& owner, const LControl& box,
                          const std::string& label) {
    // A value of 1 is checked. The capital letter in the prompt marks the answer that Return
    // keeps.
    const bool checked = box.value == 1;
    const std::string prompt = label + (checked ? " [Y/n]: " : " [y/N]: ");
    std::string line;
    while (terminal.ReadLine(prompt, line, true) == LTerminalReadResult::Line) {
        std::string answer = LTerminalTrim(line);
        std::transform(answer.begin(), answer.end(), answer.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (answer.empty()) {
            return true;
        }
        if (answer == "y" || answer == "yes" || answer == "n" || answer == "no") {
            // A click toggles the box, so it is sent only when the answer differs. Example:
            // checked and "n" gives one click.
            if ((answer[0] == 'y') != checked) {
                owner.UserClick(box.id);
            }
            return true;
        }
        terminal.WriteLine("Please answer y or n.");
    }
    return false;
}

bool LTerminalAskRadioGroup(const LTerminalDevice& terminal, LWindow& owner,
                            const std::string& label) {
    std::vector<const LControl*> radios;
    std::vector<std::string> titles;
    int current = -1;
    for (const LControl& control : owner.Controls()) {
        if (control.kind == LControlKind::RadioButton && IsShown(control)) {
            // current is the index among shown radios only. With none checked it stays -1, the
            // prompt offers no default, and Return leaves none chosen.
            current = control.value == 1 ? static_cast<int>(radios.size()) : current;
            radios.push_back(&control);
            titles.push_back(control.text);
        }
    }
    const int chosen = AskChoice(terminal, label, titles, current);
    // Return (-1) or the choice already set clicks nothing.
    if (chosen >= 0 && chosen != current) {
        owner.UserClick(radios[static_cast<size_t>(chosen)]->id);
    }
    return chosen != -2;
}

bool LTerminalAskPopup(const LTerminalDevice& terminal, LWindow& owner, const LControl& popup,
                       const std::string& label) {
    // A selection of -1 shows no default in the prompt.
    const int chosen = AskChoice(terminal, label, popup.items, popup.selection);
    if (chosen >= 0 && chosen != popup.selection) {
        owner.UserSelectPopup(popup.id, chosen);
    }
    return chosen != -2;
}

bool LTerminalAskList(const LTerminalDevice& terminal, LWindow& owner, const LControl& list,
                      const std::string& label) {
    // The top-level window is watched, because an action button may end the whole dialog. The loop
    // also stops once the list is hidden or disabled.
    const LWindow& top = owner.TopLevel();
    while (!top.IsEnded() && IsShown(list)) {
        // Rebuilt every round, because a click may show or hide the buttons.
        const std::vector<const LControl*> actions = ListActions(owner, list);
        ShowList(terminal, list, label, actions);
        std::string line;
        const std::string prompt =
            actions.empty() ? "Select rows by number, or Return: "
                            : "Select rows by number and an action by letter, or Return: ";
        if (terminal.ReadLine(prompt, line, true) != LTerminalReadResult::Line) {
            return false;
        }
        if (LTerminalTrim(line).empty()) {
            return true;
        }
        const ListAnswer answer = ParseListAnswer(line, list.rows.size(), actions.size());
        if (!answer.valid) {
            terminal.WriteLine("Please answer with row numbers and a letter from the list.");
            continue;
        }
        if (answer.rowsGiven) {
            // Sent even with no rows, so "0" clears the selection.
            owner.UserSelectRows(list.id, answer.rows);
        }
        if (answer.action >= 0) {
            const LControl& button = *actions[static_cast<size_t>(answer.action)];
            // A false result is taken to mean the button did not act, so the user is told and the
            // list is shown again.
            if (!owner.UserClick(button.id)) {
                terminal.WriteLine("\"" + button.text + "\" is not available now.");
            }
        }
    }
    return true;
}
