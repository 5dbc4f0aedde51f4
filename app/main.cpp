#include "LCommandLineRun.h"
#include "LCommandLineUsage.h"
#include "LCommandPassword.h"
#include "LCommandPaths.h"
#include "LCoreDumps.h"
#include "LDocumentArguments.h"
#include "LInstallRecord.h"
#include "LSharedFolderMigration.h"
#include "LStartup.h"
#include "LTempFolderClean.h"
#include "LUIMode.h"
#include "LWindowedProgram.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    LDisableCoreDumps();
    LCommandTakePasswordVariable();
    // The user's umask is kept: every file is created with the mode it asks for, less it.
    const std::vector<std::string> arguments = LCaptureArguments(argc, argv);
    LSetLocaleFromEnvironment();
    LRaiseOpenFileLimit();
    // What a run killed outright left behind goes before anything new is made.
    LTempFolderRemoveStale();
    LSharedFolderMigrate();
    if (arguments.size() >= 2 && arguments[1] == "-installer") {
        LInstallRecordWrite();
        return 0;
    }
    if (!LInstallRecordIsCurrent()) {
        LInstallRecordWrite();
    }
    const std::vector<std::string> given(arguments.begin() + 1, arguments.end());
    // Paths of existing files and nothing else: the desktop opening documents with the program.
    if (LArgumentsAreDocuments(given)) {
        std::vector<std::string> documents;
        for (const std::string& path : given) {
            documents.push_back(LCommandAbsolutePath(path));
        }
        if (LChooseUIMode(true) == LUIMode::Window) {
            return LWindowedProgram({}, documents);
        }
        return LOpenDocumentsRun(documents);
    }
    std::vector<const char*> words;
    for (const std::string& word : given) {
        words.push_back(word.c_str());
    }
    if (int status = 0; LCommandLineAnswerConvention(words, status)) {
        return status;
    }
    if (LChooseUIMode(!words.empty()) == LUIMode::Window) {
        return LWindowedProgram(words, {});
    }
    return LCommandLineRun(words);
}
