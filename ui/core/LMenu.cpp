/*
 * Searches a window's menus item by item, in menu order, to map key equivalents or command ids to
 * what the menu bar holds.
 */
#include "LMenu.h"

#include "LStringBasics.h"

int LMenuCommandForKey(const std::vector<LMenu>& menus, const std::string& key) {
    if (key.empty()) {
        return 0;
    }
    for (const LMenu& menu : menus) {
        for (const LMenuItem& item : menu.items) {
            // Separators (command 0) are skipped. The first item whose key matches, ignoring case,
            // wins, so "ctrl+e" finds an item keyed "Ctrl+E".
            if (item.command != 0 && tstricmp(item.key.c_str(), key.c_str()) == 0) {
                return item.command;
            }
        }
    }
    return 0;
}

bool LMenuHasCommand(const std::vector<LMenu>& menus, int command) {
    // 0 is the separator command, so asking for it never matches.
    if (command == 0) {
        return false;
    }
    for (const LMenu& menu : menus) {
        for (const LMenuItem& item : menu.items) {
            if (item.command == command) {
                return true;
            }
        }
    }
    return false;
}
