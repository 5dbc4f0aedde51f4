/*
 * Shows a progress window as one line on stderr: a bar from the window's progress bar control plus
 * its two status texts, cut to the terminal width. The line is redrawn in place with a carriage
 * return and an erase to the end of the line. Unforced draws come at most every kRedrawMs and are
 * skipped when nothing changed, and Clear erases the line before other output. Nothing is drawn
 * when stderr is not a terminal.
 */
#include "LTerminalProgressLine.h"

#include "LProgressLayouts.h"
#include "LTerminalOutput.h"
#include "LTiming.h"
#include "LUTF8.h"
#include "LWindow.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr int kBarWidth = 20;
constexpr unsigned int kRedrawMs = 100;
constexpr int kDefaultWidth = 80;

// Cuts text to at most columns characters, never inside a UTF-8 sequence.
std::string CutToColumns(const std::string& text, int columns) {
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only bytes that are not 10xxxxxx continuation bytes start a character. For example,
        // "héllo" cut to 2 columns gives "hé".
        const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (starts && count++ == columns) {
            return text.substr(0, i);
        }
    }
    return text;
}

std::string Bar(const LControl& bar, int tick) {
    std::string cells(kBarWidth, ' ');
    if (bar.indeterminate) {
        // A short block that sweeps back and forth: busy, with no amount to show.
        const int span = kBarWidth - 3;
        const int step = tick % (2 * span);
        // With span 17, the block moves right for ticks 0 to 17 and back after. For example, tick
        // 20 puts it at 14, and at most at 17, so it always fits in the 20 cells.
        const int at = step < span ? step : 2 * span - step;
        cells.replace(static_cast<size_t>(at), 3, "<=>");
        return "[" + cells + "]     ";
    }
    // For example, value 45 fills 9 cells and pads "45%" to "  45%". That is five characters, the
    // same as the indeterminate form's trailing spaces, so the line keeps its width.
    const int filled = bar.value * kBarWidth / 100;
    cells.replace(0, static_cast<size_t>(filled), std::string(static_cast<size_t>(filled), '#'));
    std::string percent = std::to_string(bar.value) + "%";
    percent.insert(0, 5 - percent.size(), ' ');
    return "[" + cells + "]" + percent;
}

}  // namespace

LTerminalProgressLine::LTerminalProgressLine() : enabled(isatty(STDERR_FILENO) == 1) {}

std::string LTerminalProgressLine::Compose(const LWindow& window, int width, int tick) {
    std::string line;
    if (const LControl* bar = window.FindControl(kLProgressBar); bar != nullptr) {
        line = Bar(*bar, tick);
    }
    for (int id : {kLProgressStatus0, kLProgressStatus1}) {
        const std::string text = window.GetItemText(id);
        if (!text.empty()) {
            line += " " + LUTF8EscapeForDisplay(text);
        }
    }
    return CutToColumns(line, width);
}

void LTerminalProgressLine::Draw(const LWindow& window, bool force) {
    if (!enabled) {
        return;
    }
    const unsigned int now = GetTickCount();
    // The unsigned difference stays correct across tick count wrap-around.
    if (!force && shown && now - drawnAt < kRedrawMs) {
        return;
    }
    // One column is left free so the line never wraps onto a second row.
    const std::string line = Compose(window, Width() - 1, tick++);
    // An unchanged line is not rewritten, and drawnAt keeps its old time.
    if (shown && line == drawn) {
        return;
    }
    LTerminalWriteAll(STDERR_FILENO, "\r" + line + "\x1b[K");
    drawn = line;
    drawnAt = now;
    shown = true;
}

void LTerminalProgressLine::Clear() {
    if (!shown) {
        return;
    }
    LTerminalWriteAll(STDERR_FILENO, "\r\x1b[K");
    shown = false;
    drawn.clear();
}

int LTerminalProgressLine::Width() const {
    winsize size{};
    // Requiring more than one column keeps the composed width at least 1. The fallback is used
    // when the size cannot be read.
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 1) {
        return size.ws_col;
    }
    return kDefaultWidth;
}
