/*
 * Turns AppRun's words into one action. Help is looked for among all the words first, so "-h" wins
 * even beside a bad option. After that, an option, a second folder and an unusable path are
 * refused in that order, and the single folder left is made absolute and normalised.
 */
#include "LSelfDecryptArguments.h"

#include "LPath.h"

#include <filesystem>

namespace {

constexpr const char kUsage[] =
    R"(Usage: AppRun [FOLDER]

Restores the files that travel encrypted inside this bundle (Contents/Resources/target.zel).
It asks for the password on the terminal; started from a file manager, it opens a terminal
window to ask it.

  FOLDER      the folder to restore into (created if missing); without it, the files go
              into the folder that holds the bundle. A folder whose name begins with "-"
              is written ./-NAME.
  --help, -h  print this text

Exit status: 0 restored, 1 failed (wrong password, damaged container), 2 a usage error,
3 some files could not be written, 130 stopped (Ctrl-C).
)";

}  // namespace

const char* LSelfDecryptUsage() {
    return kUsage;
}

LSelfDecryptArguments LSelfDecryptReadArguments(const std::vector<std::string>& arguments,
                                                const std::string& bundle) {
    LSelfDecryptArguments read;
    for (const std::string& word : arguments) {
        if (word == "--help" || word == "-h") {
            read.action = LSelfDecryptArguments::Action::Usage;
            return read;
        }
    }
    // No words: the default Restore action, into the folder holding the bundle.
    if (arguments.empty()) {
        read.destination = LPathGetFolder(bundle);
        return read;
    }
    // Set now so that every early return below reports a refusal.
    read.action = LSelfDecryptArguments::Action::Refuse;
    for (const std::string& word : arguments) {
        // For example "-x" is refused with a hint to write ./-x; "./-x" does not start with '-'
        // and passes.
        if (word.starts_with('-')) {
            read.refusal = "Unknown option \"" + word +
                           "\"; a folder whose name begins with \"-\" is written ./" + word + ".";
            return read;
        }
    }
    if (arguments.size() > 1) {
        read.refusal = "Only one folder can be given; \"" + arguments[1] + "\" is one too many.";
        return read;
    }
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::absolute(arguments.front(), error);
    // An empty word is refused whatever absolute made of it.
    if (error || arguments.front().empty()) {
        read.refusal = "\"" + arguments.front() + "\" cannot be made a folder path.";
        return read;
    }
    read.action = LSelfDecryptArguments::Action::Restore;
    // lexically_normal folds "." and ".." without touching the disk: "/a/./b/../c" becomes "/a/c".
    read.destination = folder.lexically_normal().string();
    return read;
}
