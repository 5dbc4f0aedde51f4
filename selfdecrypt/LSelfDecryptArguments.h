#pragma once

#include <string>
#include <vector>

// What the arguments of AppRun ask for. It takes one optional folder to restore into; --help
// (or -h) asks for the usage, and any other word beginning with "-" is refused rather than
// taken for a folder name (a folder called so is written ./-NAME).
struct LSelfDecryptArguments {
    enum class Action {
        Restore,
        Usage,
        Refuse,
    };
    Action action = Action::Restore;
    std::string destination;  // Restore: the folder, absolute and normalised
    std::string refusal;      // Refuse: why, one line
};

// Reads the arguments (those after the program's name); without a folder the files go next to
// the bundle.
LSelfDecryptArguments LSelfDecryptReadArguments(const std::vector<std::string>& arguments,
                                                const std::string& bundle);

// The usage text of --help.
const char* LSelfDecryptUsage();
