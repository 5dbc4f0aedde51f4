/*
 * Holds a dialog's whole state in the model (controls, menus, frame, pages) and tells the current
 * host after each change. Program-side setters find a control by id through Resolve, which
 * searches this window and then each container above it. They change the control and call Changed,
 * which reaches the host only once the top-level window is created. The User* operations are what
 * the host calls for input: each checks that the control is enabled and visible, updates it and
 * sends its command. A page routes that command to its container; a top-level window dispatches it
 * to EvOK, EvCancel, EvHelp or Command.
 */
#include "LWindow.h"

#include "LCommand.h"
#include "LHelpTopics.h"
#include "LListColumnSettings.h"
#include "LMenuBarLock.h"
#include "LOpenHelpTopic.h"
#include "LStringBasics.h"
#include "LUIHost.h"
#include "LUTF8.h"

#include <algorithm>

namespace {

constexpr size_t kPasswordBufferSize = 260;

// Only these kinds can count as edited in SetItemText, and only these accept UserSetText.
bool IsTextEntry(LControlKind kind) {
    return kind == LControlKind::EditField || kind == LControlKind::PasswordField ||
           kind == LControlKind::MultiLineEdit || kind == LControlKind::ComboBox;
}

// FocusFirstControl picks the first control of a text-entry kind or a list view.
bool TakesFocus(LControlKind kind) {
    return IsTextEntry(kind) || kind == LControlKind::ListView;
}

}  // namespace

LWindow::LWindow(const LDialogTemplate& declared) : dialogTemplate(declared) {}

void LWindow::EvHelp() {
    LOpenHelpTopic(LHelpTopic::kIndex);
}

void LWindow::Close(int command) {
    // Only a modally run window that has not ended yet can close. A second Close is ignored, so
    // the first command decides endedWithOK. The command is reduced by LCommandNumber before it is
    // compared with OK.
    if (!runModally || ended) {
        return;
    }
    ended = true;
    endedWithOK = LCommandNumber(command) == kLCommandOK;
    // Before a platform window exists, only the flags change. RunModalLoop then returns at once
    // because ended is already set.
    if (created) {
        LUIHostCurrent().EndModalLoop(*this);
    }
}

void LWindow::Show(bool show) {
    visible = show;
    // A page has no platform window of its own, so showing or hiding it refreshes the whole
    // top-level window. A top-level window that is not created only records the flag.
    if (container != nullptr) {
        container->NotifyWindowChanged();
    } else if (created) {
        LUIHostCurrent().ShowWindow(*this, show);
    }
}

void LWindow::SetTitle(const std::string& title) {
    dialogTemplate.title = title;
    NotifyWindowChanged();
}

void LWindow::BringForward() {
    // The model counts the window as shown even before creation; the host is told only once
    // created.
    visible = true;
    if (created) {
        LUIHostCurrent().BringProgramForward(*this);
    }
}

void LWindow::SetMenus(std::vector<LMenu> newMenus) {
    menus = std::move(newMenus);
    NotifyWindowChanged();
}

void LWindow::AcceptWindowDrops() {
    acceptsWindowDrops = true;
    NotifyWindowChanged();
}

LControl& LWindow::AddControl(LControl control) {
    // A control without a command sends its own id when clicked, because UserClick sends
    // control.command. Adding a control does not notify the host.
    if (control.command == 0) {
        control.command = control.id;
    }
    controls.push_back(std::move(control));
    return controls.back();
}

void LWindow::SetItemText(int id, const std::string& text) {
    LWindow* owner = nullptr;
    LControl* control = Resolve(id, owner);
    if (control == nullptr) {
        return;
    }
    // A field set to a text that differs only in case does not count as edited.
    const bool edited = IsTextEntry(control->kind) && control->notifyOnEdit &&
                        tstricmp(control->text.c_str(), text.c_str()) != 0;
    // edited was computed above against the old text, so it has to come before this overwrite.
    control->text = text;
    // The host gets the new text before the notify command runs. The command goes through the
    // owner, so a page's command reaches its container.
    Changed(*owner, *control);
    if (edited) {
        owner->SendCommand(control->notifyCommand);
    }
}

std::string LWindow::GetItemText(int id) const {
    const LControl* control = FindControl(id);
    return control != nullptr ? control->text : std::string();
}

std::string LWindow::GetPasswordText(int id) const {
    const LControl* control = FindControl(id);
    if (control == nullptr) {
        return {};
    }
    // Passwords live in 260-byte buffers wherever they go; cutting here keeps every reader of
    // the field agreed on the same 259 bytes.
    char buffer[kPasswordBufferSize];
    // The result is sized by the length the copy returns, so a 300-byte text comes back with at
    // most 259 bytes.
    const size_t length = LUTF8CopyBounded(buffer, sizeof buffer, control->text.c_str());
    return std::string(buffer, length);
}

void LWindow::EnableItem(int id, bool enable) {
    LWindow* owner = nullptr;
    if (LControl* control = Resolve(id, owner); control != nullptr) {
        control->enabled = enable;
        Changed(*owner, *control);
    }
}

void LWindow::ShowItem(int id, bool show) {
    LWindow* owner = nullptr;
    if (LControl* control = Resolve(id, owner); control != nullptr) {
        control->visible = show;
        Changed(*owner, *control);
    }
}

bool LWindow::IsItemEnabled(int id) const {
    const LControl* control = FindControl(id);
    return control != nullptr && control->enabled;
}

bool LWindow::IsItemVisible(int id) const {
    const LControl* control = FindControl(id);
    return control != nullptr && control->visible;
}

bool LWindow::IsChecked(int id) const {
    const LControl* control = FindControl(id);
    // Only value 1 reads as checked. SetChecked, UserClick and CheckRadio write only 0 or 1.
    return control != nullptr && control->value == 1;
}

void LWindow::SetChecked(int id, bool checked) {
    LWindow* owner = nullptr;
    LControl* control = Resolve(id, owner);
    if (control == nullptr) {
        return;
    }
    // Checking a radio button clears every other radio button of its owner. Unchecking one only
    // sets it to 0, which can leave none checked.
    if (checked && control->kind == LControlKind::RadioButton) {
        CheckRadio(*owner, *control);
        return;
    }
    control->value = checked ? 1 : 0;
    Changed(*owner, *control);
}

void LWindow::PopupClear(int id) {
    LWindow* owner = nullptr;
    if (LControl* control = Resolve(id, owner); control != nullptr) {
        control->items.clear();
        // -1 means no selection, the value PopupGetSelection also returns for an unknown id.
        control->selection = -1;
        Changed(*owner, *control);
    }
}

void LWindow::PopupAdd(int id, const std::string& text) {
    LWindow* owner = nullptr;
    if (LControl* control = Resolve(id, owner); control != nullptr) {
        control->items.push_back(text);
        Changed(*owner, *control);
    }
}

void LWindow::PopupSelect(int id, int index) {
    LWindow* owner = nullptr;
    LControl* control = Resolve(id, owner);
    if (control == nullptr) {
        return;
    }
    // An out-of-range index falls back to the first item, or to -1 when there are no items. With
    // three items, PopupSelect(id, 7) selects 0.
    const bool exists = index >= 0 && index < static_cast<int>(control->items.size());
    control->selection = exists ? index : (control->items.empty() ? -1 : 0);
    Changed(*owner, *control);
}

int LWindow::PopupGetSelection(int id) const {
    const LControl* control = FindControl(id);
    return control != nullptr ? control->selection : -1;
}

int LWindow::ListGetCount(int id) const {
    const LControl* control = FindControl(id);
    return control != nullptr ? static_cast<int>(control->rows.size()) : 0;
}

int LWindow::ListGetSelectedCount(int id) const {
    const LControl* control = FindControl(id);
    // selected has one flag per row, because ListAddRow, ListRemoveRow and UserSelectRows always
    // change both together.
    return control != nullptr ? static_cast<int>(std::count(control->selected.begin(),
                                                            control->selected.end(), true))
                              : 0;
}

bool LWindow::ListIsSelected(int id, int row) const {
    const LControl* control = FindControl(id);
    return control != nullptr && row >= 0 && row < static_cast<int>(control->selected.size()) &&
           control->selected[static_cast<size_t>(row)];
}

std::string LWindow::ListGetText(int id, int row, int column) const {
    const LControl* control = FindControl(id);
    if (control == nullptr || row < 0 || row >= static_cast<int>(control->rows.size())) {
        return {};
    }
    const std::vector<std::string>& cells = control->rows[static_cast<size_t>(row)];
    return column >= 0 && column < static_cast<int>(cells.size())
               ? cells[static_cast<size_t>(column)]
               : std::string();
}

int LWindow::ListAddRow(int id, const std::string& text) {
    LWindow* owner = nullptr;
    LControl* control = Resolve(id, owner);
    if (control == nullptr) {
        return -1;
    }
    // A row has one cell per column, and at least one when no columns are set, so the text always
    // lands in cell 0. With three columns the row is {text, "", ""}. It starts unselected, and its
    // index (the old row count) is returned.
    std::vector<std::string> cells(std::max<size_t>(control->columns.size(), 1));
    cells[0] = text;
    control->rows.push_back(std::move(cells));
    control->selected.push_back(false);
    Changed(*owner, *control);
    return static_cast<int>(control->rows.size()) - 1;
}

void LWindow::ListRemoveRow(int id, int row) {
    LWindow* owner = nullptr;
    LControl* control = Resolve(id, owner);
    if (control == nullptr || row < 0 || row >= static_cast<int>(control->rows.size())) {
        return;
    }
    // Read before the erase; rows and selected are erased together so they stay the same length.
    const bool wasSelected = control->selected[static_cast<size_t>(row)];
    control->rows.erase(control->rows.begin() + row);
    control->selected.erase(control->selected.begin() + row);
    Changed(*owner, *control);
    // Losing a selected row changes the selection, as the toolkit's lists report it.
    if (wasSelected && control->notifyOnEdit) {
        owner->SendCommand(control->notifyCommand);
    }
}

void LWindow::ListSetColumns(int id, const std::vector<LListColumn>& columns, const char* section) {
    LWindow* owner = nullptr;
    LControl* control = Resolve(id, owner);
    if (control == nullptr) {
        return;
    }
    // A null section becomes empty. An empty section loads no stored widths, because the callback
    // gives nullopt, and saves none, because StoreColumnWidth skips it.
    control->columnSection = section != nullptr ? section : "";
    const std::string stored = control->columnSection;
    control->columns = LListColumnsLayout(columns, control->rect.width, [&stored](int column) {
        return stored.empty() ? std::nullopt : LListColumnStoredWidth(stored, column);
    });
    control->editHint = LListColumnsEditHint(columns);
    // Existing rows are cut to or padded up to the new column count, keeping at least one cell.
    for (std::vector<std::string>& cells : control->rows) {
        cells.resize(std::max<size_t>(control->columns.size(), 1));
    }
    Changed(*owner, *control);
}

void LWindow::SetTooltips(const std::vector<LTooltip>& table) {
    for (const LTooltip& tip : table) {
        LWindow* owner = nullptr;
        // Entries whose id matches no control are skipped; a null text clears the tooltip.
        if (LControl* control = Resolve(tip.id, owner); control != nullptr) {
            control->tooltip = tip.text != nullptr ? tip.text : "";
            Changed(*owner, *control);
        }
    }
}

void LWindow::SetTextColour(int id, LColour colour) {
    LWindow* owner = nullptr;
    if (LControl* control = Resolve(id, owner); control != nullptr) {
        control->hasTextColour = true;
        control->textColour = colour;
        Changed(*owner, *control);
    }
}

void LWindow::NotifyOnEdit(int id, int command) {
    LWindow* owner = nullptr;
    // From now on, SetItemText and UserSetText edits, a changed UserSelectRows selection and the
    // removal of a selected row send command through the owner.
    if (LControl* control = Resolve(id, owner); control != nullptr) {
        control->notifyOnEdit = true;
        control->notifyCommand = command;
    }
}

void LWindow::SetDefaultButton(int id) {
    LWindow* owner = nullptr;
    LControl* chosen = Resolve(id, owner);
    if (chosen == nullptr) {
        return;
    }
    // Only the chosen control's owner is cleared. Defaults on other pages or on the container stay
    // set, and UserPressReturn tries a visible page's default before the window's own.
    for (LControl& control : owner->controls) {
        if (control.isDefault && &control != chosen) {
            control.isDefault = false;
            Changed(*owner, control);
        }
    }
    chosen->isDefault = true;
    Changed(*owner, *chosen);
}

void LWindow::ShowBubbleTip(int id, const std::string& text, const std::string& title) {
    LWindow* owner = nullptr;
    LControl* control = Resolve(id, owner);
    // Before the window is created the tip is dropped, not queued.
    if (control != nullptr && IsCreated()) {
        LUIHostCurrent().ShowBubbleTip(*owner, *control, text, title);
    }
}

void LWindow::AcceptDrops(int id) {
    LWindow* owner = nullptr;
    LControl* control = Resolve(id, owner);
    // Other kinds are ignored without notice; UserDropFiles refuses any control without
    // acceptsDrops.
    if (control != nullptr &&
        (control->kind == LControlKind::ListView || control->kind == LControlKind::EditField)) {
        control->acceptsDrops = true;
        Changed(*owner, *control);
    }
}

void LWindow::SetItemEmptyText(int id, const std::string& text) {
    LWindow* owner = nullptr;
    if (LControl* control = Resolve(id, owner); control != nullptr) {
        control->emptyText = text;
        Changed(*owner, *control);
    }
}

void LWindow::ComboAddItem(int id, const std::string& text) {
    // Combo boxes keep their entries in the same items list that popups use.
    PopupAdd(id, text);
}

int LWindow::ComboGetCount(int id) const {
    const LControl* control = FindControl(id);
    return control != nullptr ? static_cast<int>(control->items.size()) : 0;
}

std::string LWindow::ComboGetItem(int id, int index) const {
    const LControl* control = FindControl(id);
    if (control == nullptr || index < 0 || index >= static_cast<int>(control->items.size())) {
        return {};
    }
    return control->items[static_cast<size_t>(index)];
}

void LWindow::SetProgressValue(int id, int percent) {
    LWindow* owner = nullptr;
    if (LControl* control = Resolve(id, owner); control != nullptr) {
        // A value leaves busy mode. The percent is clamped, so 150 shows as 100 and -5 as 0.
        control->indeterminate = false;
        control->value = std::clamp(percent, 0, 100);
        Changed(*owner, *control);
    }
}

void LWindow::SetProgressIndeterminate(int id, bool on) {
    LWindow* owner = nullptr;
    if (LControl* control = Resolve(id, owner); control != nullptr) {
        control->indeterminate = on;
        Changed(*owner, *control);
    }
}

bool LWindow::UserSetText(int id, const std::string& text) {
    LWindow* owner = nullptr;
    LControl* control = Resolve(id, owner);
    // False means the control is unknown, disabled, hidden or not a text field.
    if (!TakesInput(control) || !IsTextEntry(control->kind)) {
        return false;
    }
    // Unlike SetItemText, any difference counts, even one only of case. The host is not told of a
    // change that came from it, and an unchanged text still returns true.
    if (control->text != text) {
        control->text = text;
        if (control->notifyOnEdit) {
            owner->SendCommand(control->notifyCommand);
        }
    }
    return true;
}

bool LWindow::UserClick(int id) {
    LWindow* owner = nullptr;
    LControl* control = Resolve(id, owner);
    if (!TakesInput(control)) {
        return false;
    }
    // A push button changes no state, a check box toggles between 0 and 1, and a radio button
    // checks itself and clears the others. Every other kind is refused without sending a command.
    switch (control->kind) {
        case LControlKind::PushButton:
            break;
        case LControlKind::CheckBox:
            control->value = control->value == 1 ? 0 : 1;
            Changed(*owner, *control);
            break;
        case LControlKind::RadioButton:
            CheckRadio(*owner, *control);
            break;
        default:
            return false;
    }
    owner->SendCommand(control->command);
    return true;
}

bool LWindow::UserSelectPopup(int id, int index) {
    LWindow* owner = nullptr;
    LControl* control = Resolve(id, owner);
    // Combo boxes are not selectable here. Unlike PopupSelect, an out-of-range index is refused,
    // not clamped, and the control's command is sent, not notifyCommand.
    const bool selectable = control != nullptr && (control->kind == LControlKind::PopupMenu ||
                                                   control->kind == LControlKind::TabControl);
    if (!TakesInput(control) || !selectable || index < 0 ||
        index >= static_cast<int>(control->items.size())) {
        return false;
    }
    control->selection = index;
    Changed(*owner, *control);
    owner->SendCommand(control->command);
    return true;
}

bool LWindow::UserSelectRows(int id, const std::vector<int>& rows) {
    LWindow* owner = nullptr;
    LControl* control = Resolve(id, owner);
    if (!TakesInput(control) || control->kind != LControlKind::ListView) {
        return false;
    }
    // The new selection is built in full first, so one bad row rejects the whole call and leaves
    // the old selection in place. Duplicate rows do no harm. With 3 rows, {0, 2} gives {true,
    // false, true} and {0, 3} returns false.
    std::vector<bool> selected(control->rows.size(), false);
    for (int row : rows) {
        if (row < 0 || row >= static_cast<int>(selected.size())) {
            return false;
        }
        selected[static_cast<size_t>(row)] = true;
    }
    const bool changed = selected != control->selected;
    control->selected = std::move(selected);
    Changed(*owner, *control);
    // The host is told even when nothing changed; the notify command goes only on a real change.
    if (changed && control->notifyOnEdit) {
        owner->SendCommand(control->notifyCommand);
    }
    return true;
}

bool LWindow::UserResizeColumn(int id, int column, int width) {
    LWindow* owner = nullptr;
    LControl* control = Resolve(id, owner);
    if (!TakesInput(control) || column < 0 || column >= static_cast<int>(control->columns.size())) {
        return false;
    }
    LListViewColumn& resized = control->columns[static_cast<size_t>(column)];
    // The width never drops below the column's minimum. With a minimum of 40, a drag to 10 gives
    // 40, and 40 is what gets stored.
    resized.width = std::max(width, resized.minimumWidth);
    StoreColumnWidth(*control, column, resized.width);
    Changed(*owner, *control);
    return true;
}

bool LWindow::UserDropFiles(int id, const std::vector<std::string>& paths) {
    LWindow* owner = nullptr;
    const LControl* control = Resolve(id, owner);
    if (!TakesInput(control) || !control->acceptsDrops || paths.empty()) {
        return false;
    }
    // The owner's handler gets the drop, and its controls are refreshed after it.
    owner->EvDropFiles(id, paths);
    owner->RefreshControls();
    return true;
}

bool LWindow::UserPressReturn() {
    auto isDefault = [](const LControl& control) { return control.isDefault; };
    // Visible pages are searched in attach order before the window's own controls. When a page's
    // default is disabled or hidden, its refused click is the result, and the window's own default
    // is not tried.
    for (LWindow* page : pages) {
        if (page->visible) {
            auto found = std::find_if(page->controls.begin(), page->controls.end(), isDefault);
            if (found != page->controls.end()) {
                return page->UserClick(found->id);
            }
        }
    }
    auto found = std::find_if(controls.begin(), controls.end(), isDefault);
    return found != controls.end() && UserClick(found->id);
}

bool LWindow::UserPressEscape() {
    // Only the window's own controls are searched.
    auto found = std::find_if(controls.begin(), controls.end(),
                              [](const LControl& control) { return control.isCancel; });
    // With no cancel control, Escape counts as a close request and always reports handled. A
    // cancel control that is disabled or hidden makes it return false instead.
    if (found == controls.end()) {
        UserRequestClose();
        return true;
    }
    return UserClick(found->id);
}

void LWindow::UserRequestClose() {
    // The window closes only when EvCancel agrees and the window runs modally.
    DispatchCommand(kLCommandCancel);
}

void LWindow::UserMoveTo(const LPoint& position) {
    // Only the position is taken: the size stays, and the host, which made the move, is not told.
    frame.x = position.x;
    frame.y = position.y;
}

bool LWindow::UserMenuCommand(int code) {
    const int command = LCommandNumber(code);
    // Only standard menu commands pass. They go straight to Command, so the OK, Cancel and Help
    // handling of DispatchCommand is skipped.
    if (!LCommandIsStandardMenuCommand(command)) {
        return false;
    }
    Command(command);
    return true;
}

bool LWindow::UserChooseMenuItem(int command) {
    // Refused while any menu-bar lock is held or when no item of this window's menus carries the
    // command.
    if (LMenuBarLock::Depth() != 0 || !LMenuHasCommand(menus, command)) {
        return false;
    }
    DispatchCommand(command);
    return true;
}

bool LWindow::UserKeyDown(const std::string& key) {
    return EvKeyDown(key);
}

bool LWindow::UserDropFilesAt(const LPoint& point, const std::vector<std::string>& paths) {
    if (!acceptsWindowDrops || paths.empty()) {
        return false;
    }
    EvDropFilesAt(point, paths);
    RefreshControls();
    return true;
}

void LWindow::DispatchCommand(int code) {
    const int command = LCommandNumber(code);
    // OK and Cancel close the window only when their handler returns true.
    if (command == kLCommandOK) {
        if (EvOK()) {
            Close(kLCommandOK);
        }
    } else if (command == kLCommandCancel) {
        if (EvCancel()) {
            Close(kLCommandCancel);
        }
    } else if (command == kLCommandHelp) {
        EvHelp();
    } else {
        Command(command);
    }
}

const LControl* LWindow::FindControl(int id) const {
    // Goes through Resolve, so a page can read its containers' controls too.
    return const_cast<LWindow*>(this)->Find(id);
}

LWindow* LWindow::FindInputOwner(int id) {
    // Searches downward, depth first: visible pages and their own pages win over this window's
    // controls, and hidden pages are skipped whole. Id -1 never has an owner.
    for (LWindow* page : pages) {
        if (page->visible) {
            if (LWindow* owner = page->FindInputOwner(id); owner != nullptr) {
                return owner;
            }
        }
    }
    auto own = std::find_if(controls.begin(), controls.end(),
                            [id](const LControl& control) { return control.id == id; });
    return id != -1 && own != controls.end() ? this : nullptr;
}

LWindow& LWindow::TopLevel() {
    LWindow* top = this;
    // Pages are created with no platform window of their own; host calls are always made for the
    // top of this chain.
    while (top->container != nullptr) {
        top = top->container;
    }
    return *top;
}

void LWindow::RouteFromPage(LWindow& page, int command) {
    // A page's command goes to the page's own Command, never to DispatchCommand, so OK or Cancel
    // sent from a page does not run EvOK or EvCancel here.
    page.Command(LCommandNumber(command));
}

void LWindow::AttachPage(LWindow& page) {
    // The window stores only a pointer, so the page must stay alive while it is attached.
    page.container = this;
    page.parent = this;
    pages.push_back(&page);
}

void LWindow::ClearControls() {
    // Nothing is reported to the host here.
    controls.clear();
    for (LWindow* page : pages) {
        page->controls.clear();
    }
}

void LWindow::SetFrame(const LRect& rect) {
    frame = rect;
    NotifyWindowChanged();
}

void LWindow::NotifyWindowChanged() {
    // The host renders the whole window with its pages, so every structural change is reported on
    // the top-level window.
    if (LWindow& top = TopLevel(); top.created) {
        LUIHostCurrent().WindowChanged(top);
    }
}

void LWindow::FocusFirstControl() {
    // Only this window's own controls are searched, in creation order. The search stops at the
    // first match even when nothing is created to focus.
    for (const LControl& control : controls) {
        if (TakesFocus(control.kind) && control.enabled && control.visible) {
            if (IsCreated()) {
                LUIHostCurrent().SetFocus(*this, control);
            }
            return;
        }
    }
}

void LWindow::NotifyControlChanged(const LControl& control) {
    Changed(*this, control);
}

bool LWindow::IsCreated() const {
    return const_cast<LWindow*>(this)->TopLevel().created;
}

LControl* LWindow::Find(int id) {
    LWindow* owner = nullptr;
    return Resolve(id, owner);
}

// Searches upward: this window first, then each container, so a page reaches its container's
// controls but a window cannot reach its pages' controls. The first match wins when ids repeat,
// and -1 is never found.
LControl* LWindow::Resolve(int id, LWindow*& owner) {
    if (id == -1) {
        return nullptr;
    }
    for (LWindow* window = this; window != nullptr; window = window->container) {
        auto found = std::find_if(window->controls.begin(), window->controls.end(),
                                  [id](const LControl& control) { return control.id == id; });
        if (found != window->controls.end()) {
            owner = window;
            return &*found;
        }
    }
    return nullptr;
}

void LWindow::Changed(LWindow& owner, const LControl& control) {
    // The host is given the owner (the page or the window), which matches how it lays out the
    // controls.
    if (IsCreated()) {
        LUIHostCurrent().ControlChanged(owner, control);
    }
}

void LWindow::SendCommand(int command) {
    // A page hands its command to its container, and only a window without a container dispatches
    // it.
    if (container != nullptr) {
        container->RouteFromPage(*this, command);
    } else {
        DispatchCommand(command);
    }
}

void LWindow::CheckRadio(LWindow& owner, LControl& radio) {
    // One radio group per window: checking one clears the others.
    for (LControl& control : owner.controls) {
        // Only radio buttons that were set send a change; the chosen one is always sent.
        if (control.kind == LControlKind::RadioButton && control.value != 0 && &control != &radio) {
            control.value = 0;
            Changed(owner, control);
        }
    }
    radio.value = 1;
    Changed(owner, radio);
}

void LWindow::StoreColumnWidth(const LControl& list, int column, int width) {
    if (!list.columnSection.empty()) {
        // Stored widths are keyed one above the column index, so column 0 is saved as 1.
        LListColumnStoreWidth(list.columnSection, column + 1, width);
    }
}

bool LWindow::TakesInput(const LControl* control) {
    // Every User* operation refuses a control that is unknown, disabled or hidden.
    return control != nullptr && control->enabled && control->visible;
}
