#pragma once

#include "LFileDigest.h"
#include "LProcessResult.h"

#include <string>

class LProcessInterface;

// The three digests a user can ask for by name.
enum class LDigestAlgorithm { MD5, SHA1, Tiger };

// The stoppable file digest of the algorithm.
LFileDigestProcessFunction LDigestFunction(LDigestAlgorithm algorithm);

// The progress window's title for a hash run: "Creating MD5 Hash", "Validiating SHA-1 Hash", ...
const char* LDigestProcessTitle(LDigestAlgorithm algorithm, bool validate);

// One hash of one file, run on a worker thread while the caller's window stays alive.
struct LDigestProcess {
    std::string path;
    char result[260] = "";  // the digest text; empty when stopped or unreadable
    LFileDigestProcessFunction digestFunction = nullptr;
    int validate = 0;   // 1 when the hash is checked against one the user gave
    int readError = 0;  // errno of an open or read that failed, else 0
};

// The hash runs at this priority; it is recorded on the worker but never raised above normal.
inline constexpr int kLDigestPriority = 31;

// Runs the digest on a worker thread and waits for it through window, which keeps the user
// interface alive and answers the stop request (Cancel, Ctrl-C). Success once the digest has
// ended by itself, whatever it found (readError tells a file that could not be read);
// Stopped when window asked to stop, with the worker stopped and joined; Failed when no worker
// could be started.
LProcessResult Process(LProcessInterface& window, LDigestProcess& run);
