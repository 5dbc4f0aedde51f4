#pragma once

#include "LFileDescriptor.h"

#include <string>
#include <vector>

// What the encrypted email's message text file says: the fields as the user wrote them and the
// attachments whose names it lists.
struct LEmailMessageText {
    std::string from;
    std::string to;
    std::string subject;
    std::string body;
    std::vector<std::string> attachments;  // full paths; only their last components are named
};

// The file's bytes: 0xFF, the "From:", "To:" and "Subject:" lines (no space after the colons),
// a blank line, the body and a blank line, then, when files are attached, "Attached files:"
// and one line a name. Lines end with CR LF; nothing ends the text.
std::string LEmailMessageCompose(const LEmailMessageText& text);

// Creates LTempRoot()/message<N>.txt for the first N from 0 whose name is free, taking the name
// and the file in one exclusive create (so two runs never share one), private to the user
// (0600) and never through a link. path receives the file's path; the descriptor is not open
// when no file could be made.
LFileDescriptor LEmailMessageFileCreate(std::string& path);
