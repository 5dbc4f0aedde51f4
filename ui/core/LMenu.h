#pragma once

#include <string>
#include <vector>

// One item of a window's menu. Command 0 with an empty text is a separator. key is the item's
// key equivalent in the portable text form of key sequences ("Ctrl+E", "Ctrl+Shift+Q"), empty
// for none.
struct LMenuItem {
    int command = 0;
    std::string text;
    std::string key;

    bool operator==(const LMenuItem&) const = default;
};

// One menu of a window's menu bar, items in the order shown.
struct LMenu {
    std::string title;
    std::vector<LMenuItem> items;

    bool operator==(const LMenu&) const = default;
};

// The command of the item whose key equivalent is key (compared without regard to case), or 0
// when no item has it. An empty key matches nothing.
int LMenuCommandForKey(const std::vector<LMenu>& menus, const std::string& key);

// Whether an item with this command is on one of the menus (separators aside).
bool LMenuHasCommand(const std::vector<LMenu>& menus, int command);
