#pragma once

#include <string>

// Writes all of text to fd, resuming after system signals; gives up quietly when the other
// end is gone (nothing more can be said there anyway).
void LTerminalWriteAll(int fd, const std::string& text);

// Text that may hold names from outside (a container's entries) as one line on fd: its
// display form (LUTF8EscapeForDisplay), so it cannot move the cursor or rewrite what is shown,
// and a line break.
void LTerminalWriteLine(int fd, const std::string& text);

// A line on stderr: "zel: " and text, in its display form.
void LTerminalSayOnStderr(const std::string& text);
