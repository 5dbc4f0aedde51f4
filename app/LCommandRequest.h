#pragma once

#include "LCommandOutcome.h"
#include "LCryptData.h"

#include <string>
#include <vector>

// What -show and -quiet ask of the main window; the later of the two decides, as each acts at
// once.
enum class LCommandWindow {
    Unchanged,
    Show,  // brought forward
    Hide,
};

// What one command vector asks for, as its words are read.
struct LCommandRequest {
    LCryptData data;  // -password, -decrypt, -alg, -selfdecrypt, -compress and -quiet
    std::vector<std::string> items;  // -encrypt and -list
    std::string destination;         // -destination
    // The encrypt-email dialog's fields as -to, -subject and -message fill them (the message
    // as the path of its file, "-" for standard input), and -send: send without the dialog.
    std::string to;
    std::string subject;
    std::string messageFile;
    bool send = false;
    bool encrypt = false;
    bool decrypt = false;
    bool email = false;
    bool emailSettings = false;  // -emailsettings: the "Email Settings..." command
    bool preferences = false;    // -preferences
    bool exit = false;
    LCommandWindow window = LCommandWindow::Unchanged;
};

// Reads the words left to right into request. True when they ask for a run (or for nothing);
// false when the interpretation ended with an outcome: the first error (a usage error), or a
// hash command's answer (with the reason on its leftOut when the file could not be read, and
// the cancelled outcome when the user stopped it).
// Paths are made absolute as LCommandAbsolutePath says; exit is set when "-exit" occurs
// anywhere, before anything else is read.
bool LCommandReadWords(int count, const char* const* words, LCommandRequest& request,
                       LCommandOutcome& outcome);
