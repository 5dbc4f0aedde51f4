#pragma once

// Exit statuses of the program when it ends after a command, and of the self-decrypting
// program. Each is chosen with the result text it goes with, never worked out from the text.
enum LExitStatus {
    LExitSuccess = 0,
    LExitFailed = 1,
    LExitUsage = 2,
    LExitIncomplete = 3,  // finished, but some files were left out or could not be written
    LExitStopped = 130,   // Ctrl-C; a stop by SIGTERM or SIGHUP ends with 128 + its number
};
