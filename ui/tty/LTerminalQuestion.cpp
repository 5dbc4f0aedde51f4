/*
 * Asks a message box on the terminal and reads the answers. It first lists the caption, the
 * message and the numbered buttons, repeats the button prompt until an answer names a button, and
 * then asks the tick box as yes or no. Numbers and case-insensitive titles or title prefixes are
 * parsed by LTerminalChoiceAnswer, which other callers share. Ctrl-C or the end of input abandons
 * the box with -1 and the tick unchanged.
 */
#include "LTerminalQuestion.h"

#include "LTerminalDevice.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The caption, the message and the numbered buttons, each line in its display form.
void ShowListing(const LTerminalDevice& terminal, const LMessageBoxRequest& request) {
    if (!request.caption.empty()) {
        terminal.WriteLine(request.caption);
    }
    if (!request.message.empty()) {
        terminal.WriteLine(request.message);
    }
    // A single button is never asked about, so it is not numbered.
    for (size_t i = 0; request.buttons.size() > 1 && i < request.buttons.size(); ++i) {
        terminal.WriteLine("  " + std::to_string(i + 1) + ") " + request.buttons[i]);
    }
}

// -1 on Ctrl-C or the end of input.
int AskButton(const LTerminalDevice& terminal, const LMessageBoxRequest& request) {
    // For example, three buttons with default 1 give "Choose 1-3 [2]: ".
    const std::string prompt = "Choose 1-" + std::to_string(request.buttons.size()) + " [" +
                               std::to_string(request.defaultButton + 1) + "]: ";
    std::string line;
    while (terminal.ReadLine(prompt, line, true) == LTerminalReadResult::Line) {
        const int button = LTerminalButtonAnswer(request, line);
        if (button >= 0) {
            return button;
        }
        terminal.WriteLine("Please answer with a number from the list.");
    }
    return -1;
}

// The tick's new state; unchanged by an empty answer. False when the question was abandoned.
bool AskTick(const LTerminalDevice& terminal, const std::string& text, bool& tick) {
    // The capital letter marks the current state, which an empty answer keeps.
    const std::string prompt = text + (tick ? " [Y/n]: " : " [y/N]: ");
    std::string line;
    while (terminal.ReadLine(prompt, line, true) == LTerminalReadResult::Line) {
        const std::string answer = Lower(LTerminalTrim(line));
        if (answer.empty()) {
            return true;
        }
        if (answer == "y" || answer == "yes" || answer == "n" || answer == "no") {
            // Only y, yes, n and no reach here, so the first letter decides.
            tick = answer[0] == 'y';
            return true;
        }
        terminal.WriteLine("Please answer y or n.");
    }
    return false;
}

}  // namespace

std::string LTerminalTrim(const std::string& answer) {
    const size_t first = answer.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    // For example, "  Yes \r" becomes "Yes".
    return answer.substr(first, answer.find_last_not_of(" \t\r") - first + 1);
}

int LTerminalChoiceAnswer(const std::vector<std::string>& titles, const std::string& answer) {
    const std::string typed = Lower(LTerminalTrim(answer));
    const int count = static_cast<int>(titles.size());
    if (typed.empty()) {
        return -1;
    }
    if (std::all_of(typed.begin(), typed.end(), [](unsigned char c) { return std::isdigit(c); })) {
        // Anything over three digits is refused before stoi, so a long number cannot overflow.
        // "007" names 7, and "0" names nothing.
        const int number = typed.size() <= 3 ? std::stoi(typed) : 0;
        return number >= 1 && number <= count ? number - 1 : -1;
    }
    int found = -1;
    for (int i = 0; i < count; ++i) {
        const std::string title = Lower(titles[static_cast<size_t>(i)]);
        if (title == typed) {
            return i;
        }
        if (title.compare(0, typed.size(), typed) == 0) {
            // A second prefix match sets -2, which marks the answer as ambiguous, but an exact
            // title still wins. For example, with "Save" and "Save All", "save" gives 0, "save a"
            // gives 1, and "sa" gives -1.
            found = found == -1 ? i : -2;
        }
    }
    return found >= 0 ? found : -1;
}

int LTerminalButtonAnswer(const LMessageBoxRequest& request, const std::string& answer) {
    // An empty answer returns the default as it is, without checking it against the button count.
    return LTerminalTrim(answer).empty() ? request.defaultButton
                                         : LTerminalChoiceAnswer(request.buttons, answer);
}

LMessageBoxAnswer LTerminalAsk(const LTerminalDevice& terminal, const LMessageBoxRequest& request) {
    LMessageBoxAnswer answer{-1, request.tick};
    ShowListing(terminal, request);
    // A single button is answered 0 without asking.
    answer.button = request.buttons.size() == 1 ? 0 : AskButton(terminal, request);
    if (answer.button < 0) {
        return {-1, request.tick};
    }
    // If the tick question is abandoned, the chosen button is dropped as well and the original
    // tick comes back.
    if (!request.tickText.empty() && answer.button != request.cancelButton &&
        !AskTick(terminal, request.tickText, answer.tick)) {
        return {-1, request.tick};
    }
    return answer;
}
