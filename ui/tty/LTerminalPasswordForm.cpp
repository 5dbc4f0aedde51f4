/*
 * Runs a dialog whose only inputs are password fields as a series of prompts. The fields are
 * gathered once, each labelled by the static text before it. Each round blanks every field and
 * asks them in turn, printing any label the dialog changed in response, then presses Return (or
 * dispatches OK). This repeats until the dialog ends, so a dialog that rejects the password and
 * stays open is asked again.
 */
#include "LTerminalPasswordForm.h"

#include "LCommand.h"
#include "LTerminalDevice.h"
#include "LTerminalForm.h"
#include "LWindow.h"

#include <map>
#include <string>
#include <vector>

namespace {

struct Field {
    int id;
    std::string label;
};

bool IsInput(LControlKind kind) {
    return kind != LControlKind::StaticText && kind != LControlKind::Separator &&
           kind != LControlKind::PushButton && kind != LControlKind::GroupBox;
}

// The password fields in order, each with the last text declared before it.
std::vector<Field> PasswordFields(const LWindow& dialog) {
    std::vector<Field> fields;
    std::string label;
    for (const LControl& control : dialog.Controls()) {
        // The label is reset after each field. For example, text "Old:" followed by two fields
        // labels them "Old:" and "Password:".
        if (control.kind == LControlKind::StaticText && !control.text.empty()) {
            label = control.text;
        } else if (control.kind == LControlKind::PasswordField) {
            fields.push_back({control.id, label.empty() ? "Password:" : label});
            label.clear();
        }
    }
    return fields;
}

std::map<int, std::string> Labels(const LWindow& dialog) {
    std::map<int, std::string> labels;
    for (const LControl& control : dialog.Controls()) {
        // A static text with id -1 cannot be told apart by id, so it is left out.
        if (control.kind == LControlKind::StaticText && control.id != -1) {
            labels[control.id] = control.text;
        }
    }
    return labels;
}

// The labels that changed since before and are not empty, one a line.
void ShowChanged(const LTerminalDevice& terminal, const LWindow& dialog,
                 const std::map<int, std::string>& before) {
    for (const auto& [id, label] : Labels(dialog)) {
        const auto old = before.find(id);
        if (!label.empty() && (old == before.end() || old->second != label)) {
            terminal.WriteLine(label);
        }
    }
}

// Asks each field once; false when the user gave up.
bool AskFields(const LTerminalDevice& terminal, LWindow& dialog, const std::vector<Field>& fields) {
    for (size_t i = 0; i < fields.size(); ++i) {
        // The snapshot is taken before the field is set, so ShowChanged prints only what the
        // dialog changed in reaction to this entry. After the last field, Return follows instead.
        const std::map<int, std::string> before = Labels(dialog);
        std::string typed;
        // Any result other than a full line abandons the whole round.
        if (terminal.ReadLine(fields[i].label + " ", typed, false) != LTerminalReadResult::Line) {
            return false;
        }
        dialog.UserSetText(fields[i].id, typed);
        if (i + 1 < fields.size()) {
            ShowChanged(terminal, dialog, before);
        }
    }
    return true;
}

}  // namespace

bool LTerminalIsPasswordForm(const LWindow& dialog) {
    bool any = false;
    for (const LControl& control : dialog.Controls()) {
        if (control.kind == LControlKind::PasswordField) {
            any = true;
        } else if (IsInput(control.kind)) {
            // Any other input means the general form is needed; true requires at least one
            // password field.
            return false;
        }
    }
    return any;
}

void LTerminalRunPasswordForm(const LTerminalDevice& terminal, LWindow& dialog) {
    const std::vector<Field> fields = PasswordFields(dialog);
    terminal.WriteLine(dialog.GetTitle());
    while (!dialog.IsEnded()) {
        for (const Field& field : fields) {
            // Blanked each round, so a retry does not start from the rejected text.
            dialog.UserSetText(field.id, {});
        }
        if (!AskFields(terminal, dialog, fields)) {
            LTerminalCancel(dialog);
            return;
        }
        // When Return does nothing, OK is dispatched directly.
        if (!dialog.UserPressReturn()) {
            dialog.DispatchCommand(kLCommandOK);
        }
    }
}
