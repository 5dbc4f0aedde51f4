/*
 * Finds a terminal label for a control from the dialog's layout. Check boxes and radio buttons use
 * their own text first. Otherwise the label is the nearest static text to the left in the same
 * row, or else one above in the same columns with nothing between, or else the title of the
 * innermost titled group box around the control, and last its tooltip. Controls without a height
 * get the usual toolkit heights, and kSlack lets a label reach a few points into its field. Radio
 * groups prefer the group box title, since a button's own text names only its option.
 */
#include "LTerminalFormLabel.h"

#include "LWindow.h"

#include <algorithm>

namespace {

// Single-line fields and texts leave their height to the toolkit; these are its usual ones.
constexpr int kFieldHeight = 22;
constexpr int kTextHeight = 16;
// Labels may reach a few points into the field they name.
constexpr int kSlack = 8;

// A height of zero or less falls back to the defaults. Example: a static text at y 10 with height
// 0 has its bottom at 26.
int Height(const LControl& control) {
    if (control.rect.height > 0) {
        return control.rect.height;
    }
    return control.kind == LControlKind::StaticText ? kTextHeight : kFieldHeight;
}

int Bottom(const LControl& control) {
    return control.rect.y + Height(control);
}

int Right(const LControl& control) {
    return control.rect.x + control.rect.width;
}

// The intervals are half-open, so controls whose edges only touch do not overlap.
bool RowsOverlap(const LControl& a, const LControl& b) {
    return a.rect.y < Bottom(b) && b.rect.y < Bottom(a);
}

bool ColumnsOverlap(const LControl& a, const LControl& b) {
    return a.rect.x < Right(b) && b.rect.x < Right(a);
}

bool IsLabel(const LControl& control) {
    return control.kind == LControlKind::StaticText && control.visible && !control.text.empty();
}

// Such controls neither block a label above nor claim a text as the label of their row.
bool IsDecoration(const LControl& control) {
    return control.kind == LControlKind::StaticText || control.kind == LControlKind::GroupBox ||
           control.kind == LControlKind::Separator;
}

// Example: " Name:\n" becomes " Name: ", then " Name" once trailing spaces and colons go, then
// "Name".
std::string Clean(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    while (!text.empty() && (text.back() == ' ' || text.back() == ':')) {
        text.pop_back();
    }
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

const LControl* LeftOf(const LWindow& owner, const LControl& field) {
    const LControl* best = nullptr;
    for (const LControl& text : owner.Controls()) {
        // The text nearest on the left wins, meaning the one with the largest right edge.
        if (IsLabel(text) && Right(text) <= field.rect.x + kSlack && RowsOverlap(text, field) &&
            (best == nullptr || Right(text) > Right(*best))) {
            best = &text;
        }
    }
    return best;
}

// Whether a control other than the two lies in the band between label and field.
bool AnythingBetween(const LWindow& owner, const LControl& label, const LControl& field) {
    // Example: a label whose bottom is 30 and a field at y 60. A shown, column-overlapping control
    // with its top at 22 or more and its bottom at 68 or less blocks the label.
    return std::any_of(owner.Controls().begin(), owner.Controls().end(), [&](const LControl& c) {
        return &c != &field && !IsDecoration(c) && c.visible && ColumnsOverlap(c, field) &&
               c.rect.y >= Bottom(label) - kSlack && Bottom(c) <= field.rect.y + kSlack;
    });
}

// Whether text has a control to its right in its own row: then it labels that one.
bool LabelsItsRow(const LWindow& owner, const LControl& text) {
    return std::any_of(owner.Controls().begin(), owner.Controls().end(), [&](const LControl& c) {
        return !IsDecoration(c) && c.visible && RowsOverlap(c, text) &&
               c.rect.x >= Right(text) - kSlack;
    });
}

const LControl* Above(const LWindow& owner, const LControl& field) {
    const LControl* best = nullptr;
    for (const LControl& text : owner.Controls()) {
        if (IsLabel(text) && Bottom(text) <= field.rect.y + kSlack && ColumnsOverlap(text, field) &&
            (best == nullptr || Bottom(text) > Bottom(*best))) {
            best = &text;
        }
    }
    // The nearest text above is used only when nothing lies between and it does not already label
    // a control in its own row.
    return best != nullptr && !AnythingBetween(owner, *best, field) && !LabelsItsRow(owner, *best)
               ? best
               : nullptr;
}

// The innermost group box around the field's corner, titled or any.
const LControl* GroupAround(const LWindow& owner, const LControl& field, bool titled) {
    const LControl* best = nullptr;
    for (const LControl& box : owner.Controls()) {
        // The box must hold the field's top-left corner, and the smallest area wins, which picks
        // the innermost box.
        if (box.kind == LControlKind::GroupBox && box.visible && (!titled || !box.text.empty()) &&
            field.rect.x >= box.rect.x && field.rect.x < Right(box) && field.rect.y >= box.rect.y &&
            field.rect.y < Bottom(box) &&
            (best == nullptr || box.rect.width * Height(box) < best->rect.width * Height(*best))) {
            best = &box;
        }
    }
    return best;
}

std::string TextLabel(const LWindow& owner, const LControl& field) {
    if (const LControl* left = LeftOf(owner, field); left != nullptr) {
        return Clean(left->text);
    }
    if (const LControl* above = Above(owner, field); above != nullptr) {
        return Clean(above->text);
    }
    return {};
}

}  // namespace

std::string LTerminalFormLabel(const LWindow& owner, const LControl& control) {
    std::string label;
    // A check box or radio button is named by its own text, cleaned.
    if (control.kind == LControlKind::CheckBox || control.kind == LControlKind::RadioButton) {
        label = Clean(control.text);
    }
    if (label.empty()) {
        label = TextLabel(owner, control);
    }
    if (const LControl* box = GroupAround(owner, control, true); label.empty() && box != nullptr) {
        label = Clean(box->text);
    }
    // The tooltip is the last resort and may be empty, in which case LTerminalForm uses its
    // fallback word.
    return label.empty() ? Clean(control.tooltip) : label;
}

// The group box title comes first, because the first radio's own text names only its option.
std::string LTerminalFormGroupLabel(const LWindow& owner, const LControl& firstRadio) {
    if (const LControl* box = GroupAround(owner, firstRadio, true); box != nullptr) {
        return Clean(box->text);
    }
    return TextLabel(owner, firstRadio);
}

const LControl* LTerminalFormGroupBox(const LWindow& owner, const LControl& control) {
    return GroupAround(owner, control, false);
}
